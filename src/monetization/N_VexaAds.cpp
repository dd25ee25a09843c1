/*
 * Shows VexaAd interstitials and asks the SDK for readiness; loading needs no call.
 */
#include "monetization/N_VexaAds.h"

#include "monetization/AdsConfig.h"
#include "platform/VexaAdSdk.h"

N_VexaAds* N_VexaAds::Instance() {
    if (!_instance) {
        _instance.reset(new N_VexaAds());
        _instance->ini();
    }
    return _instance.get();
}

void N_VexaAds::ini() { VexaAdSdk::Initialize(AdsConfig::VexaAdAdID(), false); }

void N_VexaAds::LoadAds() {}

void N_VexaAds::ShowAds() { VexaAdSdk::Show(); }

bool N_VexaAds::IsAviableIntersitial() {
    // hasAd is only a copy of the latest answer and ShowAds leaves it alone, so ask this method
    // rather than reading the field.
    hasAd = VexaAdSdk::IsReady(VexaAdSdk::DEFAULT_PLACEMENT);
    return hasAd;
}
