/*
 * Caches and shows Marlow rewarded videos, skipping the cache request while hasAd says one is
 * ready.
 */
#include "monetization/R_Marlow.h"

#include "platform/MarlowSdk.h"

R_Marlow* R_Marlow::Instance() {
    if (!_instance) _instance.reset(new R_Marlow());
    return _instance.get();
}

void R_Marlow::ini() {}

void R_Marlow::LoadAds() {
    if (!hasAd) MarlowSdk::cacheRewardedVideo(MarlowSdk::DEFAULT_LOCATION);
}

void R_Marlow::ShowAds() {
    // Cleared first, so a cached event arriving during the show can set it again.
    hasAd = false;
    MarlowSdk::showRewardedVideo(MarlowSdk::DEFAULT_LOCATION);
}

bool R_Marlow::IsAviableIntersitial() { return hasAd; }
