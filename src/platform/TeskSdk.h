#pragma once
// Demo stand-in for the Tesk ad SDK: started with an application key and the ad units the app
// uses; one interstitial at a time.
#include <string>
#include <vector>

class TeskSdk {
public:
    enum class AdUnit { INTERSTITIAL, REWARDED_VIDEO, BANNER };
    static void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits);
    static bool IsInitialized();
    static void LoadInterstitial();
    static void ShowInterstitial();
    static bool IsInterstitialReady();
    static void ResetForTests();
};
