#pragma once
// Interstitials of the network Zindle: one SDK ad object at a time, made by a load and used up
// by a show. The scene object of the asking ads controller receives the SDK's callbacks.
#include <memory>

#include "monetization/IAds.h"

class GameObject;
class ZindleAd;

class N_ZindleAds : public IAds {
public:
    // Records gameObject as the callbacks' object on every call; made, starts the SDK.
    static N_ZindleAds* Instance(GameObject* gameObject);
    static void ResetForTests() { _instance.reset(); }

    bool hasAd = false;
    std::shared_ptr<ZindleAd> interstitialAd;
    GameObject* _gameobject = nullptr;

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

private:
    static inline std::unique_ptr<N_ZindleAds> _instance;
};
