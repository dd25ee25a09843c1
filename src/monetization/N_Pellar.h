#pragma once
// Interstitials of the network Pellar; the SDK keeps the state. Made, the adapter starts the SDK.
#include <memory>

#include "monetization/IAds.h"

class N_Pellar : public IAds {
public:
    static N_Pellar* Instance();
    // Forgets the instance (tests start clean).
    static void ResetForTests() { _instance.reset(); }

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

private:
    static inline std::unique_ptr<N_Pellar> _instance;
};
