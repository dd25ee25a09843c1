/*
 * Serves interstitials from one flag with no SDK behind it, so a load can neither wait nor fail.
 */
#include "monetization/N_CustomAds.h"

N_CustomAds* N_CustomAds::Instance() {
    if (!_instance) _instance.reset(new N_CustomAds());
    return _instance.get();
}

void N_CustomAds::ini() {}
void N_CustomAds::LoadAds() { hasAd = true; }
void N_CustomAds::ShowAds() { hasAd = false; }
bool N_CustomAds::IsAviableIntersitial() { return hasAd; }
