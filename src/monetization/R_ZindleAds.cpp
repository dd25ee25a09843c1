/*
 * Loads a Zindle rewarded video, tracks it through the SDK's events and broadcasts its reward.
 * LoadAds builds a new ad object and attaches all its handlers before asking the SDK to load.
 * Handlers reach the adapter through _instance and the ad through a weak pointer, so either may be
 * gone when an event arrives.
 */
#include "monetization/R_ZindleAds.h"

#include "engine/Log.h"
#include "monetization/AdsConfig.h"
#include "monetization/Monotization.h"
#include "platform/ZindleAd.h"
#include "platform/ZindleSdk.h"

R_ZindleAds* R_ZindleAds::Instance(GameObject* gameObject) {
    if (!_instance) {
        _instance.reset(new R_ZindleAds());
        ZindleSdk::Initialize();
    }
    _instance->_gameobject = gameObject;
    return _instance.get();
}

void R_ZindleAds::ini() { ZindleSdk::Initialize(); }

void R_ZindleAds::LoadAds() {
    if (hasAd) return;
    auto ad = std::make_shared<ZindleAd>(ZindleAd::Kind::REWARDED_VIDEO, AdsConfig::ZindleAdID_Rewards());
    rewardedVideoAd = ad;
    didClose = false;
    ad->Register(_gameobject);
    // The ad stores these handlers, so a shared pointer captured in them would make the ad own
    // itself and never be freed.
    std::weak_ptr<ZindleAd> weak = ad;
    // The SDK reports a watched video both as an impression and as the server's validation;
    // the reward goes out for the first of them only, once per video.
    auto granted = std::make_shared<bool>(false);
    // Both reward handlers hold a copy of this lambda, but the copies share one bool. If the
    // impression comes first it sets the flag and broadcasts; the later validation finds it true
    // and returns.
    auto grantOnce = [granted] {
        if (*granted) return;
        *granted = true;
        // The flag is already set here, because the receiver of the message asks for the next
        // video while this call is still running.
        Monotization::BroadcastReward();
    };
    ad->AdDidLoad = [weak] {
        auto a = weak.lock();
        if (_instance) _instance->hasAd = a && a->IsValid();
    };
    ad->AdDidFailWithError = [](const std::string&) {
        if (_instance) _instance->hasAd = false;
    };
    ad->RewardedVideoAdDidSucceed = [grantOnce] {
        grantOnce();
        Debug::Log("Rewarded video ad validated by server");
    };
    ad->RewardedVideoAdDidFail = [] { Debug::Log("Rewarded video ad not validated, or no response from server"); };
    ad->AdWillLogImpression = [grantOnce] {
        Debug::Log("RewardedVideo ad logged impression.");
        grantOnce();
    };
    ad->AdDidClose = [weak] {
        Debug::Log("Rewarded video ad did close.");
        auto a = weak.lock();
        if (_instance) {
            _instance->didClose = true;
            // The reward may already have started loading the next video, so the pointer is
            // dropped only if it still refers to the one that closed.
            if (_instance->rewardedVideoAd == a) _instance->rewardedVideoAd.reset();
        }
        // The locked pointer keeps the ad alive up to this call, even when the reset above dropped
        // the adapter's own reference.
        if (a) a->Dispose();
    };
    ad->RewardedVideoAdActivityDestroyed = [] {
        if (_instance && !_instance->didClose) {
            Debug::Log("Rewarded video activity destroyed without being closed first.");
            Debug::Log("Game should resume. User should not get a reward.");
        }
    };
    ad->LoadAd();
}

void R_ZindleAds::ShowAds() {
    hasAd = false;
    if (rewardedVideoAd) rewardedVideoAd->Show();
}

bool R_ZindleAds::IsAviableIntersitial() { return hasAd; }
