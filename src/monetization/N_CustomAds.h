#pragma once
// The game's own interstitial slot: a load makes an ad ready at once and a show uses it up; nothing is drawn.
#include <memory>

#include "monetization/IAds.h"

class N_CustomAds : public IAds {
public:
    static N_CustomAds* Instance();
    // Forgets the instance (tests start clean).
    static void ResetForTests() { _instance.reset(); }

    bool hasAd = false;

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

private:
    static inline std::unique_ptr<N_CustomAds> _instance;
};
