/*
 * Runs the interstitial and rewarded waterfalls against simulated ad networks, from the choice of
 * adapter to the ad on screen. Most tests build a controller, ask the Monotization facade to load,
 * step the clock past the load delays, then show and compare the controller's debug text with the
 * exact text expected. That text names the network that was picked, so a match also rules out a
 * second one. Fill rates and delays come from settings, and SDK state is shared between calls,
 * which is why the order of load, step, show and close matters within a test.
 */
#include "monetization/AdsCalling.h"
#include "monetization/Monotization.h"
#include "monetization/N_CustomAds.h"
#include "monetization/N_Marlow.h"
#include "monetization/N_Pellar.h"
#include "monetization/N_Tesk.h"
#include "monetization/N_VexaAds.h"
#include "monetization/N_ZindleAds.h"
#include "monetization/R_Marlow.h"
#include "monetization/R_VexaAds.h"
#include "monetization/R_ZindleAds.h"
#include "monetization/AdsFixture.h"
#include "engine/UI.h"
#include "platform/ZindleAd.h"

namespace {
// Closes each message in the debug text. The tests compare the whole text, so a single separator
// in the expected value means exactly one message.
const std::string kSep = "\n##################";
}

class AdsWaterfallTest : public AdsTest {};

TEST_F(AdsWaterfallTest, FactoryMapsEveryNetworkToItsAdapters) {
    GameObject* owner = MakeObject("AdsController");
    struct Row {
        // A plain int, so the table can also hold 42 and -1, which test the fallback for unknown
        // values.
        int type;
        IAds* interstitial;
        IAds* rewarded;
    };
    // Adapters are compared by pointer, so each Instance() must keep returning the same object.
    // Types without a rewarded adapter of their own get R_VexaAds: Pellar, for example, pairs
    // N_Pellar with R_VexaAds.
    const Row rows[] = {
        {CustomeAds, N_CustomAds::Instance(), R_VexaAds::Instance()},
        {Marlow, N_Marlow::Instance(), R_Marlow::Instance()},
        {VexaAd, N_VexaAds::Instance(), R_VexaAds::Instance()},
        {Zindle, N_ZindleAds::Instance(owner), R_ZindleAds::Instance(owner)},
        {Pellar, N_Pellar::Instance(), R_VexaAds::Instance()},
        {Orgy, N_CustomAds::Instance(), R_VexaAds::Instance()},
        {Tesk, N_Tesk::Instance(), R_VexaAds::Instance()},
        {42, N_CustomAds::Instance(), R_VexaAds::Instance()},
        {-1, N_CustomAds::Instance(), R_VexaAds::Instance()},
    };
    for (const Row& r : rows) {
        // All rows share the same two checks, so the trace tells which type failed.
        SCOPED_TRACE(r.type);
        EXPECT_EQ(NetworkFactory::Network(NetworkType(r.type), owner), r.interstitial);
        EXPECT_EQ(NetworkFactory::Network_Rewards(NetworkType(r.type), owner), r.rewarded);
    }
    // The Zindle adapters record the latest object on every call.
    GameObject* other = MakeObject("Other");
    NetworkFactory::Network(Zindle, other);
    EXPECT_EQ(N_ZindleAds::Instance(other)->_gameobject, other);
    EXPECT_EQ(AdsConfig::NetWorks(), (std::vector<NetworkType>{Zindle, VexaAd, Tesk, Pellar}));
    EXPECT_EQ(AdsConfig::RewardsNetWorks(), (std::vector<NetworkType>{VexaAd, Zindle}));
}

TEST_F(AdsWaterfallTest, ShowPicksTheFirstReadyNetworkAndNonZindleSkipsZindle) {
    AdsController* ads = MakeController();
    Text* debug = MakeObject("Debug")->AddComponent<Text>();
    ads->text = debug;
    Monotization::LoadAds();
    StepSeconds(3.1);  // Zindle 2 s, VexaAd 3 s (shipped demo delays)
    ASSERT_TRUE(N_ZindleAds::Instance(ads->gameObject)->hasAd);
    ASSERT_TRUE(VexaAdSdk::IsReady());

    Monotization::ShowAds();
    // VexaAd is ready too, so this text shows that list order decides: Zindle comes first and the
    // search stops there.
    EXPECT_EQ(debug->text, "\nsimpleZindle" + kSep);
    ASSERT_TRUE(DemoAdNetwork::AdOnScreen());
    EXPECT_FALSE(N_ZindleAds::Instance(ads->gameObject)->hasAd);
    CloseAd();
    StepFrames(1);
    EXPECT_FALSE(DemoAdNetwork::AdOnScreen());

    debug->text.clear();
    Monotization::LoadAds();
    // 2.1 s covers Zindle's 2 s but not VexaAd's 3 s. VexaAd can still be shown below because its
    // ad from the first load was never used.
    StepSeconds(2.1);  // Zindle is ready again
    ASSERT_TRUE(N_ZindleAds::Instance(ads->gameObject)->hasAd);
    Monotization::ShowAdsNonZindle();
    EXPECT_EQ(debug->text, "\nsimpleVexaAd" + kSep);
    EXPECT_TRUE(N_ZindleAds::Instance(ads->gameObject)->hasAd) << "Zindle is not asked";
}

TEST_F(AdsWaterfallTest, OnlyPellarReadyIsShownAfterTheOthersAreAsked) {
    // A rate of 0 never fills and 1 fills on each load, which leaves Pellar, last in the
    // interstitial order, as the only network with an ad. The default delay of 1 s explains the
    // 1.1 s step.
    Network("zindle", 0);
    Network("vexaad", 0);
    Network("tesk", 0);
    Network("pellar", 1);
    AdsController* ads = MakeController();
    ads->text = MakeObject("Debug")->AddComponent<Text>();
    Monotization::LoadAds();
    StepSeconds(1.1);
    ads->printQueuePeek();
    const std::string& log = Debug::Captured();
    const size_t z = log.find("Zindle has ad =False"), v = log.find("VexaAd has ad =False"),
                 t = log.find("Tesk has ad =False"), p = log.find("Pellar has ad =True");
    ASSERT_NE(z, std::string::npos);
    ASSERT_NE(v, std::string::npos);
    ASSERT_NE(t, std::string::npos);
    ASSERT_NE(p, std::string::npos);
    EXPECT_TRUE(z < v && v < t && t < p) << "printQueuePeek follows the interstitial order";
    // One line for each of the four interstitial networks, so none is reported twice and no other
    // network is listed.
    EXPECT_EQ(Count(log, " has ad ="), 4);

    Monotization::ShowAds();
    EXPECT_EQ(ads->text->text, "\nsimplePellar" + kSep);
    ASSERT_NE(DemoAdNetwork::CurrentOverlay(), nullptr);
    // This SDK reports readiness as text, not as a bool, and showing the ad has used it up.
    EXPECT_EQ(PellarSdk::IsInterstitialReady(), "false");

    // With nothing ready, a show does nothing and loads nothing.
    CloseAd();
    StepFrames(1);
    ads->text->text.clear();
    Monotization::ShowAds();
    EXPECT_EQ(ads->text->text, "");
    EXPECT_FALSE(DemoAdNetwork::AdOnScreen());
    EXPECT_FALSE(DemoAdNetwork::Get("Pellar").Loading());
}

TEST_F(AdsWaterfallTest, ProductPurchasedSwitchesInterstitialsAndRewardedOff) {
    // Must be set before the controller starts, because the checks right after it expect that no
    // SDK was initialised.
    PlayerPrefs::SetInt("productPurchased", 1);
    AdsController* ads = MakeController();
    ads->text = MakeObject("Debug")->AddComponent<Text>();
    EXPECT_FALSE(VexaAdSdk::IsInitialized()) << "no network is initialised";
    EXPECT_FALSE(TeskSdk::IsInitialized());
    Monotization::LoadAds();
    for (const char* n : {"Zindle", "VexaAd", "Tesk", "Pellar"}) EXPECT_FALSE(DemoAdNetwork::Get(n).Loading()) << n;
    // Longer than the shipped 2 s and 3 s delays, so a load that had wrongly started would have
    // had time to fill and be shown.
    StepSeconds(4);
    Monotization::ShowAds();
    Monotization::ShowRewardAds();
    EXPECT_FALSE(DemoAdNetwork::AdOnScreen());
    EXPECT_EQ(ads->text->text, "");
    EXPECT_FALSE(ads->RewardedVideoReady());
}

TEST_F(AdsWaterfallTest, LoadWhileAZindleInterstitialIsPreparedMakesNoNewAd) {
    AdsController* ads = MakeController();
    Monotization::LoadAds();
    StepSeconds(2.1);
    N_ZindleAds* zindle = N_ZindleAds::Instance(ads->gameObject);
    ASSERT_TRUE(zindle->hasAd);
    // Holding the pointer keeps the first ad alive, so a new ad could not reuse its address and
    // pass the comparison below.
    std::shared_ptr<ZindleAd> first = zindle->interstitialAd;
    Monotization::LoadAds();
    EXPECT_EQ(zindle->interstitialAd, first);
    EXPECT_EQ(first->PlacementId(), AdsConfig::ZindleAdID());
    EXPECT_EQ(first->RegisteredObject(), ads->gameObject);
}

TEST_F(AdsWaterfallTest, RequestsWithoutAControllerDoNothingAndButtonsReachTheFacade) {
    Monotization::LoadAds();
    Monotization::ShowAds();
    Monotization::ShowBannerAd();
    EXPECT_FALSE(DemoAdNetwork::Get("Zindle").Loading());
    EXPECT_NE(Debug::Captured().find("Banner - Show"), std::string::npos);

    AdsController* ads = MakeController();
    auto* calling = MakeObject("Buttons")->AddComponent<AdsCalling>();
    calling->LoadAd();
    EXPECT_TRUE(DemoAdNetwork::Get("Zindle").Loading());
    // Drops earlier log lines, so the matches below can only come from the button calls.
    Debug::ClearCapture();
    calling->ShowReward();
    EXPECT_NE(Debug::Captured().find("ShowRewardAds"), std::string::npos);
    calling->HideBanner();
    EXPECT_NE(Debug::Captured().find("Banner - Hide"), std::string::npos);
    (void)ads;
}

TEST_F(AdsWaterfallTest, MarlowEventsServeTheLiveControllerOnly) {
    Network("marlow", 1);
    {
        AdsController* first = MakeController();
        // The first controller is destroyed and a frame stepped before the second starts. Handlers
        // left behind would make the count below 2 and could deliver a reward twice.
        GameObject::Destroy(first->gameObject);
        StepFrames(1);
    }
    AdsController* ads = MakeController();
    ads->text = MakeObject("Debug")->AddComponent<Text>();
    EXPECT_EQ(MarlowSdk::didCompleteRewardedVideo.Count(), 1) << "a gone controller's handlers are taken off";

    // The adapters are called directly because Marlow is in neither priority list, so the facade
    // would not reach it.
    N_Marlow::Instance()->LoadAds();
    R_Marlow::Instance()->LoadAds();
    StepSeconds(1.1);
    EXPECT_TRUE(N_Marlow::Instance()->IsAviableIntersitial());
    EXPECT_TRUE(R_Marlow::Instance()->IsAviableIntersitial());
    // Both ads were cached, yet there is one message: only the interstitial event writes to the
    // debug text.
    EXPECT_EQ(ads->text->text, "\ndidCacheInterstitial" + kSep);

    auto* receiver = ads->gameObject->GetComponent<VexaRewardedVideoCalling>();
    int rewards = 0;
    receiver->videoRewardReceiver = [&](bool) { ++rewards; };
    receiver->powerUpVideos();
    Debug::ClearCapture();
    R_Marlow::Instance()->ShowAds();
    EXPECT_FALSE(R_Marlow::Instance()->hasAd);
    // Steps just past the length of the video. The reward arrives while the ad is still open,
    // before CloseAd.
    StepSeconds(DemoAdNetwork::RewardedSeconds() + 0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Count(Debug::Captured(), "The ad was successfully shown."), 1);
    CloseAd();

    StepFrames(1);
    N_Marlow::Instance()->ShowAds();  // uses up the cached interstitial
    EXPECT_FALSE(N_Marlow::Instance()->hasAd);
    CloseAd();
    // Changing the rate now affects the next load only. The cached interstitial had to be used up
    // first, so that this load really asks the network and fails.
    Network("marlow", 0);
    ads->text->text.clear();
    N_Marlow::Instance()->LoadAds();
    StepSeconds(1.1);
    // The failure reason follows the event name with nothing between them.
    EXPECT_EQ(ads->text->text, "\ndidFailToLoadInterstitialNO_AD_FOUND" + kSep);
}
