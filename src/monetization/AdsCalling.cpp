/*
 * Passes each button handler on to the matching static Monotization call; it keeps no state and
 * reports no result to the button.
 */
#include "monetization/AdsCalling.h"

#include "monetization/Monotization.h"

void AdsCalling::LoadAd() { Monotization::LoadAds(); }
void AdsCalling::ShowAd() { Monotization::ShowAds(); }
void AdsCalling::LoadAdReward() { Monotization::LoadRewardAds(); }
void AdsCalling::ShowReward() { Monotization::ShowRewardAds(); }
void AdsCalling::ShowBanner() { Monotization::ShowBannerAd(); }
void AdsCalling::HideBanner() { Monotization::HideBannerAd(); }
