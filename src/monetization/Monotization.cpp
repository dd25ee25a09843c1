/*
 * Turns static calls into named messages for scene objects. Send looks the target up by name on
 * each call, so no pointer is kept between requests and a replaced scene object is picked up by
 * the next one.
 */
#include "monetization/Monotization.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void Monotization::Send(const std::string& objectName, const std::string& message) {
    if (GameObject* target = GameObject::Find(objectName)) target->SendMessage(message);
}

void Monotization::LoadAds() {
    Send("AdsController", "LoadAd");
    LoadRewardAds();
}

void Monotization::LoadRewardAds() { Send("AdsController", "LoadAd_Rewards"); }

void Monotization::ShowAds() { Send("AdsController", "ShowAd"); }

void Monotization::ShowAdsNonZindle() { Send("AdsController", "ShowAdNonZindle"); }

void Monotization::ShowRewardAds() {
    Debug::Log("ShowRewardAds");
    Send("AdsController", "ShowAd_Reward");
}

void Monotization::ShowBannerAd() {
    Debug::Log("Banner - Show");
    Send("BannerController", "showBanner");
}

void Monotization::HideBannerAd() {
    Debug::Log("Banner - Hide");
    Send("BannerController", "hideBanner");
}

// Goes to the same object as the load and show requests; VexaRewardedVideoCalling registers a
// handler under this message name and pays out there.
void Monotization::BroadcastReward() { Send("AdsController", "HandleShowResult"); }
