#pragma once
// Demo stand-in for the Marlow ad SDK: interstitials and rewarded videos cached per location,
// with static events for what happens to them.
#include <string>

#include "platform/DemoAdEvent.h"

class MarlowSdk {
public:
    static inline const std::string DEFAULT_LOCATION = "Default";
    // Error names reported by the failure events.
    static inline const std::string NO_AD_FOUND = "NO_AD_FOUND";

    static inline DemoAdEvent<const std::string&> didCacheInterstitial;
    static inline DemoAdEvent<const std::string&, const std::string&> didFailToLoadInterstitial;
    static inline DemoAdEvent<const std::string&> didCacheRewardedVideo;
    static inline DemoAdEvent<const std::string&, const std::string&> didFailToLoadRewardedVideo;
    static inline DemoAdEvent<const std::string&, int> didCompleteRewardedVideo;

    static void cacheInterstitial(const std::string& location);
    static void showInterstitial(const std::string& location);
    static bool hasInterstitial(const std::string& location);
    static void cacheRewardedVideo(const std::string& location);
    static void showRewardedVideo(const std::string& location);
    static bool hasRewardedVideo(const std::string& location);
    // Forgets cached ads and every handler (tests).
    static void ResetForTests();
};
