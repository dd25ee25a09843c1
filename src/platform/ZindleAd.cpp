/*
 * Carries one ad object from load to a single show, passing the network's answers on to whichever
 * handlers are set. LoadAd leads to AdDidLoad or AdDidFailWithError, and Show wires the playing
 * and closing events. The object must be owned by a shared_ptr, because both steps take a pointer
 * to it from enable_shared_from_this.
 */
#include "platform/ZindleAd.h"

#include "engine/Log.h"
#include "platform/DemoAdNetwork.h"
#include "platform/ZindleSdk.h"

ZindleAd::ZindleAd(Kind kind, std::string placementId) : kind_(kind), placementId_(std::move(placementId)) {}

void ZindleAd::Register(GameObject* gameObject) { registered_ = gameObject; }

void ZindleAd::LoadAd() {
    if (disposed_ || loading_ || loaded_) return;
    // Only a warning: the load goes ahead all the same.
    if (!ZindleSdk::IsInitialized()) Debug::LogWarning("Zindle: an ad was loaded before the SDK was initialised");
    loading_ = true;
    // Held weakly, so a pending load does not keep a dropped ad alive; its answer is then ignored.
    std::weak_ptr<ZindleAd> self = weak_from_this();
    DemoAdNetwork::Get("Zindle").Load([self](bool filled) {
        auto ad = self.lock();
        if (!ad || ad->disposed_) return;
        ad->loading_ = false;
        // An empty placement turns even a filled answer into a failure, reported as NO_PLACEMENT.
        if (ad->placementId_.empty()) filled = false;
        if (filled) {
            ad->loaded_ = true;
            if (ad->AdDidLoad) ad->AdDidLoad();
        } else if (ad->AdDidFailWithError) {
            ad->AdDidFailWithError(ad->placementId_.empty() ? NO_PLACEMENT : NO_FILL);
        }
    });
}

bool ZindleAd::IsValid() const { return loaded_ && !shown_ && !disposed_; }

bool ZindleAd::Show() {
    if (!IsValid()) {
        Debug::Log("Zindle: the ad is not loaded; nothing shown");
        return false;
    }
    // The SDK keeps the ad alive while it is on screen, even if the game lets go of it.
    std::shared_ptr<ZindleAd> keep = shared_from_this();
    DemoAdNetwork::ShowCallbacks cb;
    if (kind_ == Kind::REWARDED_VIDEO) {
        cb.onCompleted = [keep] {
            if (keep->AdWillLogImpression) keep->AdWillLogImpression();
            if (keep->RewardedVideoAdDidSucceed) keep->RewardedVideoAdDidSucceed();
        };
    } else {
        cb.onCompleted = nullptr;
    }
    cb.onClosed = [keep](bool) {
        if (keep->AdDidClose) keep->AdDidClose();
    };
    cb.onGone = [keep] {
        if (keep->kind_ == Kind::REWARDED_VIDEO && keep->RewardedVideoAdActivityDestroyed)
            keep->RewardedVideoAdActivityDestroyed();
    };
    const auto format =
        kind_ == Kind::REWARDED_VIDEO ? DemoAdNetwork::Format::REWARDED : DemoAdNetwork::Format::INTERSTITIAL;
    if (!DemoAdNetwork::Get("Zindle").Show(format, std::move(cb))) return false;
    // Set only after the network accepts the show, so a refused ad stays valid and can be tried
    // again.
    shown_ = true;
    // An interstitial logs its impression as soon as it is shown, a rewarded video only on
    // completion.
    if (kind_ == Kind::INTERSTITIAL && AdWillLogImpression) AdWillLogImpression();
    return true;
}

// Only sets the flag: later loads and shows are refused, and the answer of a pending load is
// dropped.
void ZindleAd::Dispose() { disposed_ = true; }
