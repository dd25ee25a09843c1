#pragma once
// Rewarded videos of the network Marlow at the SDK's default location. The SDK's cached event (AdsController) sets hasAd; its completed event grants the reward.
#include <memory>

#include "monetization/IAds.h"

class R_Marlow : public IAds {
public:
    static R_Marlow* Instance();
    // Forgets the instance (tests start clean).
    static void ResetForTests() { _instance.reset(); }

    bool hasAd = false;

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

private:
    static inline std::unique_ptr<R_Marlow> _instance;
};
