/*
 * Passes interstitial requests to the Tesk SDK, which is asked for its state each time. Instance
 * starts the SDK once, when it makes the adapter, so no load or show through it can come before
 * Init.
 */
#include "monetization/N_Tesk.h"

#include "monetization/AdsConfig.h"
#include "platform/TeskSdk.h"

N_Tesk* N_Tesk::Instance() {
    if (!_instance) {
        _instance.reset(new N_Tesk());
        _instance->ini();
    }
    return _instance.get();
}

void N_Tesk::ini() { TeskSdk::Init(AdsConfig::Tesk(), {TeskSdk::AdUnit::INTERSTITIAL}); }

void N_Tesk::LoadAds() {
    if (!TeskSdk::IsInterstitialReady()) TeskSdk::LoadInterstitial();
}

void N_Tesk::ShowAds() { TeskSdk::ShowInterstitial(); }

bool N_Tesk::IsAviableIntersitial() { return TeskSdk::IsInterstitialReady(); }
