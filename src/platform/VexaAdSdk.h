#pragma once
// Demo stand-in for the VexaAd SDK. After Initialize it prepares an ad for each of its
// placements by itself ("video" is the default placement, "rewardedVideo" the rewarded one)
// and prepares the next one after each show; a load that finds no ad is tried again.
#include <functional>
#include <string>

class VexaAdSdk {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    static inline const std::string DEFAULT_PLACEMENT = "video";
    static inline const std::string REWARDED_PLACEMENT = "rewardedVideo";

    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static bool IsReady(const std::string& placementId = DEFAULT_PLACEMENT);
    static void Show(const std::string& placementId = DEFAULT_PLACEMENT);
    // The result comes when the ad is closed (or at once, Failed, when nothing could be shown).
    static void Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback);
    static void ResetForTests();
};
