/*
 * Caches and shows Marlow interstitials at the SDK's default location, with hasAd deciding whether
 * a load is still needed.
 */
#include "monetization/N_Marlow.h"

#include "platform/MarlowSdk.h"

N_Marlow* N_Marlow::Instance() {
    if (!_instance) _instance.reset(new N_Marlow());
    return _instance.get();
}

void N_Marlow::ini() {}

void N_Marlow::LoadAds() {
    if (!hasAd) MarlowSdk::cacheInterstitial(MarlowSdk::DEFAULT_LOCATION);
}

void N_Marlow::ShowAds() {
    // Cleared before the SDK call, so an event raised during the show is not overwritten
    // afterwards.
    hasAd = false;
    MarlowSdk::showInterstitial(MarlowSdk::DEFAULT_LOCATION);
}

bool N_Marlow::IsAviableIntersitial() { return hasAd; }
