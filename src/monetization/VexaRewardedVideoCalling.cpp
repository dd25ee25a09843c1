/*
 * Remembers what a rewarded video is being watched for and pays out when the reward message
 * arrives. Buttons set a pending flag, ShowRewardedAd asks for the video, and HandleShowResult
 * reads and clears the flags it pays for. The flag therefore has to be set before the reward
 * arrives. Update keeps the watch buttons in step with the readiness of a video.
 */
#include "monetization/VexaRewardedVideoCalling.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "monetization/AdsController.h"
#include "monetization/Monotization.h"

VexaRewardedVideoCalling::VexaRewardedVideoCalling() {
    RegisterMessage("HandleShowResult", [this] { HandleShowResult(); });
}

void VexaRewardedVideoCalling::Start() { lockBtnDisable(); }

void VexaRewardedVideoCalling::Update() {
    if (watchButtons.empty()) return;
    // The AdsController is looked up on this component's own object; without one there, the
    // buttons stay disabled.
    auto* ads = gameObject->GetComponent<AdsController>();
    const bool ready = ads && ads->RewardedVideoReady();
    for (Button* b : watchButtons)
        if (b) b->interactable = ready;
}

void VexaRewardedVideoCalling::ShowRewardedAd() { Monotization::ShowRewardAds(); }

void VexaRewardedVideoCalling::menuVideos() { menuVideo = true; }
void VexaRewardedVideoCalling::levelsVideos() { levelsVideo = true; }
void VexaRewardedVideoCalling::mp5() { gunsVideo1 = true; }

void VexaRewardedVideoCalling::ak47() {
    PlayerPrefs::SetInt("rewardgun2", 1);
    gunsVideo2 = true;
}
void VexaRewardedVideoCalling::m416() {
    PlayerPrefs::SetInt("rewardgun3", 1);
    gunsVideo3 = true;
}
void VexaRewardedVideoCalling::shootgun() {
    PlayerPrefs::SetInt("rewardgun4", 1);
    gunsVideo4 = true;
}
void VexaRewardedVideoCalling::sniper() {
    PlayerPrefs::SetInt("rewardgun5", 1);
    gunsVideo5 = true;
}

// Setting one offer clears the other, so HandleShowResult never finds both pending.
void VexaRewardedVideoCalling::powerUpVideos() {
    powerUpVideo = true;
    retryVideo = false;
}
void VexaRewardedVideoCalling::retryVideos() {
    retryVideo = true;
    powerUpVideo = false;
}

void VexaRewardedVideoCalling::lockBtnDisable() {
    for (int i = 0; i < 5; ++i) {
        // Keys count from 1 and the array from 0: "rewardgun2", written by ak47, belongs to
        // rewardBtn[1].
        if (PlayerPrefs::GetInt("rewardgun" + std::to_string(i + 1), 0) != 1) continue;
        if (rewardBtn[size_t(i)]) rewardBtn[size_t(i)]->SetActive(false);
        return;
    }
}

void VexaRewardedVideoCalling::HandleShowResult() {
    // The next video is requested first, whatever is pending.
    Monotization::LoadRewardAds();
    Debug::Log("The ad was successfully shown.");
    if (menuVideo) {
        // Adds to the stored balance, which counts as 0 when missing: 250 becomes 350. Save writes
        // it out at once.
        PlayerPrefs::SetInt("TotalCash", PlayerPrefs::GetInt("TotalCash", 0) + 100);
        PlayerPrefs::Save();
        menuVideo = false;
    }
    gunsVideo1 = gunsVideo2 = gunsVideo3 = gunsVideo4 = gunsVideo5 = false;
    if (powerUpVideo || retryVideo) {
        // The choice is copied and both flags are cleared before the receiver runs, so an offer
        // the receiver sets up itself is not wiped out afterwards.
        const bool forPowerUp = powerUpVideo;
        powerUpVideo = retryVideo = false;
        if (videoRewardReceiver) videoRewardReceiver(forPowerUp);
        else Debug::LogWarning("Rewarded video: a reward was earned but nothing is set to receive it");
    }
}
