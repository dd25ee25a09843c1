/*
 * Logs a tap on the icon, then leaves the handling to CrossPromoRotation.
 */
#include "monetization/crossPromo_IconAd.h"

#include "engine/Log.h"

void crossPromo_IconAd::BannerClick() {
    Debug::Log("clicks");
    CrossPromoRotation::BannerClick();
}
