/*
 * Fills both ad hooks of LoadingProgress; unlike Loading, requests no banner.
 */
#include "shell/Loadinggameplay.h"

void Loadinggameplay::CreatedAdCalls() { CallAds(AdCall::LoadAds); }

void Loadinggameplay::LoadStartAdCall() { CallAds(AdCall::ShowAdsNonZindle); }
