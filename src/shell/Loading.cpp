/*
 * Fills the two ad hooks that LoadingProgress calls around its timed steps.
 */
#include "shell/Loading.h"

void Loading::CreatedAdCalls() {
    CallAds(AdCall::ShowBannerAd);
    CallAds(AdCall::LoadAds);
}

void Loading::LoadStartAdCall() { CallAds(AdCall::ShowAds); }
