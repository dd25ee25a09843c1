/*
 * Creates and destroys the one banner object on request. The messages act on the controller that
 * receives them, while RemoveForGood and BannerGone reach the latest one through current_.
 * newBanner tells whether a banner exists and must be null once that object is gone, or showBanner
 * would refuse to make another.
 */
#include "monetization/BannerController.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "monetization/Zindle_Banner.h"

BannerController::BannerController() {
    RegisterMessage("showBanner", [this] { showBanner(); });
    RegisterMessage("hideBanner", [this] { hideBanner(); });
}

void BannerController::Awake() {
    // Keeps the controller, and the banner pointer it holds, across scene changes.
    GameObject::DontDestroyOnLoad(gameObject);
    current_ = this;
}

void BannerController::OnDestroy() {
    // An older controller being destroyed must not unhook a newer one that has taken over
    // current_.
    if (current_ == this) current_ = nullptr;
}

bool BannerController::BannerRemoved() {
    // Only the purchase: the ads switch "productPurchased" alone (a previous version's, say)
    // leaves the banner as it was.
    return PlayerPrefs::GetInt(REMOVE_ADS_KEY, 0) == 1;
}

void BannerController::showBanner() {
    if (BannerRemoved()) {
        Debug::Log("BannerController: the ads were bought away; no banner");
        return;
    }
    // A repeated request keeps the existing banner instead of stacking a second one.
    if (newBanner) return;
    if (!Banner.valid()) {
        Debug::LogError("BannerController: no banner template set");
        return;
    }
    newBanner = Banner.Instantiate(nullptr);
    if (newBanner) {
        newBanner->transform.localPosition = {0, 0, 0};
        newBanner->transform.localRotation = 0;
    }
}

void BannerController::hideBanner() {
    if (!showingbanner) return;
    showingbanner = false;
    if (newBanner) {
        GameObject* banner = newBanner;
        // Cleared before Destroy, so the field does not keep pointing at an object on its way out.
        newBanner = nullptr;
        GameObject::Destroy(banner);
    }
}

// Unlike hideBanner, this removes the banner even when showingbanner is false. It does not write
// the purchase preference; showBanner stays blocked only while that reads 1.
void BannerController::RemoveForGood() {
    showingbanner = false;
    if (!current_ || !current_->newBanner) return;
    GameObject* banner = current_->newBanner;
    current_->newBanner = nullptr;
    GameObject::Destroy(banner);
}

void BannerController::BannerGone(GameObject* banner) {
    // The comparison keeps a late notice about an old banner from clearing the pointer to its
    // successor.
    if (current_ && current_->newBanner == banner) current_->newBanner = nullptr;
}

GameObject* BannerController::CreateSceneObject() {
    if (current_) return current_->gameObject;
    GameObject::BuildScope scope;
    GameObject* go = GameObject::Create("BannerController");
    auto* controller = go->AddComponent<BannerController>();
    // This just stores the recipe; the banner is built when showBanner instantiates it.
    controller->Banner = Template([](GameObject* parent) {
        GameObject* banner = GameObject::Create("ZindleBanner", parent);
        banner->AddComponent<Zindle_Banner>();
        return banner;
    });
    return go;
}
