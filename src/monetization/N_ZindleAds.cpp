/*
 * Loads and shows Zindle interstitials through an SDK ad object whose load event sets hasAd. Call
 * Instance with the current scene object before LoadAds, which registers the ad with the object
 * recorded last.
 */
#include "monetization/N_ZindleAds.h"

#include "monetization/AdsConfig.h"
#include "platform/ZindleAd.h"
#include "platform/ZindleSdk.h"

N_ZindleAds* N_ZindleAds::Instance(GameObject* gameObject) {
    if (!_instance) {
        _instance.reset(new N_ZindleAds());
        ZindleSdk::Initialize();
    }
    _instance->_gameobject = gameObject;
    return _instance.get();
}

void N_ZindleAds::ini() { ZindleSdk::Initialize(); }

void N_ZindleAds::LoadAds() {
    // A ready ad is kept, along with the object it was registered with, even if Instance has since
    // recorded another.
    if (hasAd) return;
    interstitialAd = std::make_shared<ZindleAd>(ZindleAd::Kind::INTERSTITIAL, AdsConfig::ZindleAdID());
    interstitialAd->Register(_gameobject);
    // The handlers reach the adapter through its instance: the ad may outlive it.
    interstitialAd->AdDidLoad = [] {
        if (_instance) _instance->hasAd = true;
    };
    interstitialAd->AdDidFailWithError = [](const std::string&) {};
    interstitialAd->LoadAd();
}

void N_ZindleAds::ShowAds() {
    hasAd = false;
    // Before the first load there is no ad object, and the show does nothing.
    if (interstitialAd) interstitialAd->Show();
}

bool N_ZindleAds::IsAviableIntersitial() { return hasAd; }
