#pragma once
// The one way game code asks for ads: each request finds the scene object "AdsController" (or
// "BannerController" for banners) and sends it the request as a named message. Where the
// scene has no such object the request does nothing.
#include <string>

class Monotization {
public:
    static void LoadAds();            // "LoadAd", then LoadRewardAds()
    static void LoadRewardAds();      // "LoadAd_Rewards"
    static void ShowAds();            // "ShowAd"
    static void ShowAdsNonZindle();   // "ShowAdNonZindle"
    static void ShowRewardAds();      // "ShowAd_Reward"
    static void ShowBannerAd();       // "showBanner" to the banner controller
    static void HideBannerAd();       // "hideBanner" to the banner controller
    static void BroadcastReward();    // "HandleShowResult": a rewarded video granted its reward

private:
    static void Send(const std::string& objectName, const std::string& message);
};
