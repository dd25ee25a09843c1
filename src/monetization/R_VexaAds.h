#pragma once
// Rewarded videos of the network VexaAd (placement "rewardedVideo"). The SDK prepares them by
// itself; a video watched to its end grants the reward.
#include <memory>
#include <string>

#include "monetization/IAds.h"
#include "platform/VexaAdSdk.h"

class R_VexaAds : public IAds {
public:
    static R_VexaAds* Instance();
    static void ResetForTests() { _instance.reset(); }

    bool hasAd = false;
    std::string myPlacementId = "rewardedVideo";

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

    // The SDK's answer when the video closes.
    static void HandleShowResult(VexaAdSdk::ShowResult result);

private:
    static inline std::unique_ptr<R_VexaAds> _instance;
};
