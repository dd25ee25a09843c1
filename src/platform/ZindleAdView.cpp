/*
 * Loads a banner through the shared banner network and owns the strip object that shows it. LoadAd
 * must succeed before Show does anything, and Dispose ends the view for good. Callbacks capture
 * the raw view pointer, so each first checks a weak copy of alive_, which expires with the view.
 */
#include "platform/ZindleAdView.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/DemoAdNetwork.h"
#include "platform/DemoAdOverlay.h"

ZindleAdView::ZindleAdView(std::string placementId, AdSize size) : placementId_(std::move(placementId)), size_(size) {}

ZindleAdView::~ZindleAdView() {
    *alive_ = false;
    Dispose();
}

void ZindleAdView::Register(GameObject* gameObject) { registered_ = gameObject; }

void ZindleAdView::LoadAd() {
    if (disposed_ || loading_ || loaded_) return;
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    DemoAdNetwork::Banner().Load([this, alive](bool filled) {
        if (alive.expired() || disposed_) return;
        loading_ = false;
        if (placementId_.empty()) filled = false;
        if (filled) {
            loaded_ = true;
            if (AdViewDidLoad) AdViewDidLoad();
        } else if (AdViewDidFailWithError) {
            AdViewDidFailWithError(placementId_.empty() ? NO_PLACEMENT : NO_FILL);
        }
    });
}

void ZindleAdView::Show(AdPosition position) {
    // A strip already on screen makes a second Show do nothing, even for another position.
    if (!loaded_ || disposed_ || strip_) return;
    std::weak_ptr<bool> alive = alive_;
    strip_ = DemoAdNetwork::Banner().ShowBanner(
        [this, alive] {
            if (!alive.expired() && AdViewDidClick) AdViewDidClick();
        },
        [this, alive] {
            // Forgets a strip that is gone, so Dispose does not destroy it again and Show can make
            // a new one.
            if (!alive.expired()) strip_ = nullptr;
        });
    if (position == AdPosition::BOTTOM) {
        // Mirrors each child vertically: one at y 300 moves to y -300. Other positions keep the
        // layout as built.
        for (GameObject* c : strip_->children()) c->transform.localPosition.y = -c->transform.localPosition.y;
    }
    if (AdViewWillLogImpression) AdViewWillLogImpression();
}

void ZindleAdView::Dispose() {
    disposed_ = true;
    if (strip_) {
        GameObject* s = strip_;
        strip_ = nullptr;
        GameObject::Destroy(s);
    }
}
