#pragma once
// Interstitials of the network Tesk; the SDK keeps the state. Made, the adapter starts the SDK with the application key.
#include <memory>

#include "monetization/IAds.h"

class N_Tesk : public IAds {
public:
    static N_Tesk* Instance();
    // Forgets the instance (tests start clean).
    static void ResetForTests() { _instance.reset(); }

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

private:
    static inline std::unique_ptr<N_Tesk> _instance;
};
