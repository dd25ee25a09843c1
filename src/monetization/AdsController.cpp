/*
 * Drives the ad networks from the messages registered in the constructor. Start prepares every
 * listed network, the load requests ask all of them for an ad, and the show requests go through
 * ShowFirstReady, which stops at the first one that is ready. The priority lists are static and
 * shared by all controllers, while the SDK event handlers belong to one controller and last from
 * OnEnable to OnDisable. The purchase preference is read again at each load or show, so a change
 * counts from the next request.
 */
#include "monetization/AdsController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "monetization/AdsConfig.h"
#include "monetization/Monotization.h"
#include "monetization/N_Marlow.h"
#include "monetization/NetworkFactory.h"
#include "monetization/R_Marlow.h"
#include "monetization/VexaRewardedVideoCalling.h"
#include "monetization/ZindleLogger.h"
#include "platform/MarlowSdk.h"

AdsController::AdsController() {
    // Registered at once, so a request made while the scene is still being built arrives.
    RegisterMessage("LoadAd", [this] { LoadAd(); });
    RegisterMessage("LoadAd_Rewards", [this] { LoadAd_Rewards(); });
    RegisterMessage("ShowAd", [this] { ShowAd(); });
    RegisterMessage("ShowAdNonZindle", [this] { ShowAdNonZindle(); });
    RegisterMessage("ShowAd_Reward", [this] { ShowAd_Reward(); });
    RegisterMessage("printQueuePeek", [this] { printQueuePeek(); });
}

// An absent preference reads as 0, and values other than 1 leave the ads on.
bool AdsController::AdsRemoved() { return PlayerPrefs::GetInt("productPurchased", 0) == 1; }

// Built on first use because a request can arrive before Start has run.
const std::deque<NetworkType>& AdsController::Interstitials() {
    if (!NetWorks) {
        const auto order = AdsConfig::NetWorks();
        NetWorks = std::make_unique<std::deque<NetworkType>>(order.begin(), order.end());
    }
    return *NetWorks;
}

const std::deque<NetworkType>& AdsController::Rewarded() {
    if (!R_NetWorks) {
        const auto order = AdsConfig::RewardsNetWorks();
        R_NetWorks = std::make_unique<std::deque<NetworkType>>(order.begin(), order.end());
    }
    return *R_NetWorks;
}

void AdsController::ResetForTests() {
    NetWorks.reset();
    R_NetWorks.reset();
}

void AdsController::Start() {
    ZindleLogger::Instance()->ini();
    // These two calls must come before the loops below, which dereference NetWorks and R_NetWorks
    // directly.
    Interstitials();
    Rewarded();
    // With the ads removed the lists still exist, but no network is initialised here.
    if (AdsRemoved()) return;
    for (NetworkType type : *NetWorks) NetworkFactory::Network(type, gameObject)->ini();
    for (NetworkType type : *R_NetWorks) NetworkFactory::Network_Rewards(type, gameObject)->ini();
}

void AdsController::OnEnable() {
    // The Marlow SDK's events, for as long as this controller is enabled. (They are taken off
    // again when it goes: each scene's controller would otherwise add another set, and a
    // completed video would grant its reward once per controller ever made.)
    marlowHandlers_.push_back(MarlowSdk::didCacheInterstitial.Add([this](const std::string&) {
        // The flag sits on the shared N_Marlow instance, not on this controller, so it outlives a
        // change of scene.
        N_Marlow::Instance()->hasAd = true;
        AppendDebug("didCacheInterstitial");
    }));
    marlowHandlers_.push_back(MarlowSdk::didFailToLoadInterstitial.Add(
        [this](const std::string&, const std::string& error) { AppendDebug("didFailToLoadInterstitial" + error); }));
    marlowHandlers_.push_back(
        MarlowSdk::didCacheRewardedVideo.Add([](const std::string&) { R_Marlow::Instance()->hasAd = true; }));
    marlowHandlers_.push_back(MarlowSdk::didFailToLoadRewardedVideo.Add(
        [this](const std::string&, const std::string& error) { AppendDebug("didFailToLoadRewardedVideo" + error); }));
    // The reward is given out when the video completes, not when it is shown; the handler needs
    // nothing from this controller and so captures no this.
    marlowHandlers_.push_back(
        MarlowSdk::didCompleteRewardedVideo.Add([](const std::string&, int) { Monotization::BroadcastReward(); }));
}

void AdsController::OnDisable() {
    // The ids are matched to their events by the order of the push_back calls in OnEnable. Adding
    // or moving an event there means changing this count and these indexes too, or handlers that
    // capture this would stay registered after the controller is gone. Without an earlier OnEnable
    // the list is empty and nothing is removed.
    if (marlowHandlers_.size() == 5) {
        MarlowSdk::didCacheInterstitial.Remove(marlowHandlers_[0]);
        MarlowSdk::didFailToLoadInterstitial.Remove(marlowHandlers_[1]);
        MarlowSdk::didCacheRewardedVideo.Remove(marlowHandlers_[2]);
        MarlowSdk::didFailToLoadRewardedVideo.Remove(marlowHandlers_[3]);
        MarlowSdk::didCompleteRewardedVideo.Remove(marlowHandlers_[4]);
    }
    marlowHandlers_.clear();
}

void AdsController::AppendDebug(const std::string& line) {
    // The debug text is optional; without it the line is dropped.
    if (!text) return;
    text->text += "\n" + line;
    text->text += "\n##################";
}

void AdsController::LoadAd() {
    ZindleLogger::Instance()->logEvent("loadAd");
    if (AdsRemoved()) return;
    // Each network is asked, not just the first, so that a later show has others to fall back on.
    for (NetworkType type : Interstitials()) NetworkFactory::Network(type, gameObject)->LoadAds();
}

void AdsController::LoadAd_Rewards() {
    ZindleLogger::Instance()->logEvent("loadAd");
    if (AdsRemoved()) return;
    for (NetworkType type : Rewarded()) NetworkFactory::Network_Rewards(type, gameObject)->LoadAds();
}

// Walks the list without changing it, so each request starts again from the top. If Zindle has
// nothing and VexaAd is ready, VexaAd plays, and Tesk and Pellar are not asked. When no network is
// ready nothing is shown and the caller is not told.
void AdsController::ShowFirstReady(const std::deque<NetworkType>& queue, bool rewarded, bool skipZindle) {
    ZindleLogger::Instance()->logEvent("displayad");
    if (AdsRemoved()) return;
    for (NetworkType type : queue) {
        if (skipZindle && type == Zindle) continue;
        IAds* ads = rewarded ? NetworkFactory::Network_Rewards(type, gameObject) : NetworkFactory::Network(type, gameObject);
        // Despite its name, this is also the readiness question for rewarded videos, whose objects
        // come from Network_Rewards.
        if (!ads->IsAviableIntersitial()) continue;
        ads->ShowAds();
        AppendDebug("simple" + NetworkTypeName(type));
        // Leaving here keeps one request from playing several ads in a row.
        return;
    }
}

void AdsController::ShowAd() { ShowFirstReady(Interstitials(), false, false); }
void AdsController::ShowAdNonZindle() { ShowFirstReady(Interstitials(), false, true); }
void AdsController::ShowAd_Reward() { ShowFirstReady(Rewarded(), true, false); }

// Asks every interstitial network and logs the answers without showing anything; the purchase
// preference is not consulted.
void AdsController::printQueuePeek() {
    for (NetworkType type : Interstitials()) {
        const bool ready = NetworkFactory::Network(type, gameObject)->IsAviableIntersitial();
        Debug::Log(NetworkTypeName(type) + " has ad =" + (ready ? "True" : "False"));
    }
}

// Asks the same networks the same question as ShowAd_Reward, so true means that a show made right
// now would find a video.
bool AdsController::RewardedVideoReady() {
    if (AdsRemoved()) return false;
    for (NetworkType type : Rewarded())
        if (NetworkFactory::Network_Rewards(type, gameObject)->IsAviableIntersitial()) return true;
    return false;
}

GameObject* AdsController::CreateSceneObject(GameObject* parent) {
    // Stays in force until the return, so the object and both components are made inside it.
    GameObject::BuildScope scope;
    GameObject* go = GameObject::Create("AdsController", parent);
    go->AddComponent<AdsController>();
    go->AddComponent<VexaRewardedVideoCalling>();
    return go;
}
