/*
 * Plays VexaAd rewarded videos and turns the SDK's result into a reward message. Making this
 * adapter does not start the SDK; N_VexaAds::Instance does that, and it has to happen before a
 * video can be ready.
 */
#include "monetization/R_VexaAds.h"

#include "engine/Log.h"
#include "monetization/Monotization.h"

R_VexaAds* R_VexaAds::Instance() {
    if (!_instance) _instance.reset(new R_VexaAds());
    return _instance.get();
}

void R_VexaAds::ini() {}
void R_VexaAds::LoadAds() {}

void R_VexaAds::ShowAds() { VexaAdSdk::Show(myPlacementId, &R_VexaAds::HandleShowResult); }

bool R_VexaAds::IsAviableIntersitial() {
    hasAd = VexaAdSdk::IsReady(myPlacementId);
    return hasAd;
}

void R_VexaAds::HandleShowResult(VexaAdSdk::ShowResult result) {
    switch (result) {
        case VexaAdSdk::ShowResult::Failed: Debug::LogError("The ad failed to be shown."); break;
        case VexaAdSdk::ShowResult::Skipped: Debug::Log("The ad was skipped before reaching the end."); break;
        case VexaAdSdk::ShowResult::Finished:
            // Only a finished video reaches the broadcast; a skipped or failed one is logged and
            // pays nothing.
            Monotization::BroadcastReward();
            Debug::Log("The ad was successfully shown.");
            break;
    }
}
