#pragma once
// The ad waterfall, on the scene object "AdsController". Interstitials and rewarded videos
// each have a fixed priority list of networks: a load asks every network in the list to
// prepare an ad, a show plays the ad of the first network that has one ready. The preference
// "productPurchased" = 1 switches all of it off.
//
// Requests arrive as named messages (see Monotization): "LoadAd", "LoadAd_Rewards", "ShowAd",
// "ShowAdNonZindle", "ShowAd_Reward". The reward message "HandleShowResult" is received by the
// rewarded-video component on the same object (VexaRewardedVideoCalling).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "monetization/NetworkType.h"

class GameObject;
class Text;

class AdsController : public Component {
public:
    AdsController();

    // The priority lists, filled once for the life of the process and only read front to back.
    static inline std::unique_ptr<std::deque<NetworkType>> NetWorks;
    static inline std::unique_ptr<std::deque<NetworkType>> R_NetWorks;

    // Set in the scene (optional): an on-screen debug log.
    Text* text = nullptr;

    void LoadAd();
    void LoadAd_Rewards();
    void ShowAd();
    void ShowAdNonZindle();
    void ShowAd_Reward();
    void printQueuePeek();

    // A rewarded video is ready on one of the rewarded networks (and ads are on).
    bool RewardedVideoReady();
    // Appends a line to the debug text (with its "#" separator line).
    void AppendDebug(const std::string& line);

    static bool AdsRemoved();
    // Makes the object "AdsController" with this component and the rewarded-video receiver,
    // as every scene that shows ads has it.
    static GameObject* CreateSceneObject(GameObject* parent = nullptr);
    // Forgets the priority lists (tests start clean).
    static void ResetForTests();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const std::deque<NetworkType>& Interstitials();
    static const std::deque<NetworkType>& Rewarded();
    void ShowFirstReady(const std::deque<NetworkType>& queue, bool rewarded, bool skipZindle);
    std::vector<int> marlowHandlers_;
};
