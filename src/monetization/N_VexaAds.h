#pragma once
// Interstitials of the network VexaAd (its default placement). The SDK prepares ads by itself; made, the adapter starts the SDK.
#include <memory>

#include "monetization/IAds.h"

class N_VexaAds : public IAds {
public:
    static N_VexaAds* Instance();
    // Forgets the instance (tests start clean).
    static void ResetForTests() { _instance.reset(); }

    bool hasAd = false;

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

private:
    static inline std::unique_ptr<N_VexaAds> _instance;
};
