#pragma once
// Rewarded videos of the network Zindle: one SDK video object at a time, made by a load and
// disposed when it closes. A video grants its reward once, however many of the SDK's reward
// events (the impression, the server's validation) it reports.
#include <memory>

#include "monetization/IAds.h"

class GameObject;
class ZindleAd;

class R_ZindleAds : public IAds {
public:
    static R_ZindleAds* Instance(GameObject* gameObject);
    static void ResetForTests() { _instance.reset(); }

    bool hasAd = false;
    bool didClose = false;
    std::shared_ptr<ZindleAd> rewardedVideoAd;
    GameObject* _gameobject = nullptr;

    void ini() override;
    void LoadAds() override;
    void ShowAds() override;
    bool IsAviableIntersitial() override;

private:
    static inline std::unique_ptr<R_ZindleAds> _instance;
};
