#pragma once
// Receives the reward of a rewarded video ("HandleShowResult", on the object "AdsController")
// and keeps the menu's bookkeeping of what the video was watched for. Buttons say what a video
// is for before it plays (menuVideos, the weapon buttons, or the game's own power-up and retry
// offers); the reward then pays out what is pending and prepares the next video.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

class Button;
class GameObject;

class VexaRewardedVideoCalling : public Component {
public:
    VexaRewardedVideoCalling();

    bool menuVideo = false, levelsVideo = false;
    bool gunsVideo1 = false, gunsVideo2 = false, gunsVideo3 = false, gunsVideo4 = false, gunsVideo5 = false;
    std::string prefname;
    // Set in the scene: the five reward buttons.
    std::array<GameObject*, 5> rewardBtn{};

    // The game's own offers: a video for a power-up, or for a retry of the lost match. One is
    // pending at a time; the reward hands it to videoRewardReceiver (set in the menu scene).
    bool powerUpVideo = false, retryVideo = false;
    std::function<void(bool forPowerUp)> videoRewardReceiver;
    // Set in the scene: buttons that start a video; they can be pressed only while one is ready.
    std::vector<Button*> watchButtons;

    void ShowRewardedAd();
    void menuVideos();
    void levelsVideos();
    void mp5();
    void ak47();
    void m416();
    void shootgun();
    void sniper();
    void powerUpVideos();
    void retryVideos();
    void lockBtnDisable();
    void HandleShowResult();

    void Start() override;
    void Update() override;
};
