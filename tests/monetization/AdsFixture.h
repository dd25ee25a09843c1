#pragma once
// A headless engine with the ads layer started from nothing: no adapters, no priority lists,
// no demo SDK state, settings read afresh from this test's data folder. Demo networks are set
// through the settings file, as a deployment would.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "monetization/AdsConfig.h"
#include "monetization/AdsController.h"
#include "monetization/BannerController.h"
#include "monetization/NetworkFactory.h"
#include "monetization/VexaRewardedVideoCalling.h"
#include "platform/DemoAdNetwork.h"
#include "platform/DemoAdOverlay.h"
#include "platform/MarlowSdk.h"
#include "platform/PellarSdk.h"
#include "platform/PlatformSettings.h"
#include "platform/TeskSdk.h"
#include "platform/VexaAdSdk.h"
#include "platform/ZindleSdk.h"
#include "support/EngineFixture.h"

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NetworkFactory::ResetForTests();
        AdsController::ResetForTests();
        DemoAdNetwork::ResetAll();
        MarlowSdk::ResetForTests();
        VexaAdSdk::ResetForTests();
        ZindleSdk::ResetForTests();
        PellarSdk::ResetForTests();
        TeskSdk::ResetForTests();
        PlatformSettings::Reload();
        BannerController::showingbanner = false;
    }
    void TearDown() override {
        EngineTest::TearDown();
        NetworkFactory::ResetForTests();
        DemoAdNetwork::ResetAll();
        MarlowSdk::ResetForTests();
    }

    // Every network fills at once-per-delay with this rate; delay 1 s.
    static void Network(const std::string& key, double fill, double delay = 1.0) {
        PlatformSettings::Set("demo." + key + ".fill_rate", fill);
        PlatformSettings::Set("demo." + key + ".load_delay", delay);
    }

    // The scene object "AdsController" with its controller and reward receiver, started.
    AdsController* MakeController() {
        GameObject* go = AdsController::CreateSceneObject();
        StepFrames(1);
        return go->GetComponent<AdsController>();
    }

    static int Count(const std::string& haystack, const std::string& needle) {
        int n = 0;
        for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
        return n;
    }

    // The demo ad on screen: press its close button.
    static void CloseAd() {
        DemoAdOverlay* ad = DemoAdNetwork::CurrentOverlay();
        ASSERT_NE(ad, nullptr);
        ad->closeButton->Press();
    }
};
