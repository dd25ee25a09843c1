/*
 * Loads a Zindle banner view, shows it when the SDK reports it loaded and tells BannerController
 * about it. Start runs Load with the component's own object, and the handlers then update both
 * this component and the shared showingbanner flag. The handlers that capture this rely on the
 * component, which owns the view, still being there when they run.
 */
#include "monetization/Zindle_Banner.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "monetization/AdsConfig.h"
#include "monetization/BannerController.h"

void Zindle_Banner::Awake() { GameObject::DontDestroyOnLoad(gameObject); }

void Zindle_Banner::Start() { Load(gameObject); }

void Zindle_Banner::Load(GameObject* gameobject) {
    bannerView = std::make_unique<ZindleAdView>(AdsConfig::ZindleAdID_Banner(), ZindleAdView::AdSize::BANNER_HEIGHT_50);
    bannerView->Register(gameobject);
    currentAdViewPosition = ZindleAdView::AdPosition::BOTTOM;
    bannerView->AdViewDidLoad = [this] {
        // Only a width above the height counts as landscape: 1920 by 1080 does, while a square
        // screen is taken as portrait.
        currentScreenOrientation = Screen::width > Screen::height ? ScreenOrientation::LANDSCAPE : ScreenOrientation::PORTRAIT;
        bannerView->Show(ZindleAdView::AdPosition::TOP);
        showingad = true;
        BannerController::showingbanner = true;
    };
    bannerView->AdViewDidFailWithError = [](const std::string& error) {
        Debug::Log("Banner failed to load with error: " + error);
        BannerController::showingbanner = false;
    };
    bannerView->AdViewWillLogImpression = [] { Debug::Log("Banner logged impression."); };
    bannerView->AdViewDidClick = [] { Debug::Log("Banner clicked."); };
    bannerView->LoadAd();
}

void Zindle_Banner::HideBanner() {}

void Zindle_Banner::tryToDispose() {
    // showingad is set only once the view has loaded, so a banner that failed to load is not
    // disposed here.
    if (showingad && bannerView) bannerView->Dispose();
}

void Zindle_Banner::OnDestroy() {
    // The view is disposed before BannerController hears that this object is gone.
    tryToDispose();
    BannerController::BannerGone(gameObject);
}
