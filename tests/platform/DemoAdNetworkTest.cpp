/*
 * Checks the demo ad network on its own: loads answer after a configured delay, a shown ad runs a
 * countdown on an overlay, and the Vexa SDK built on it reloads after a show. Settings are set
 * before the call they affect, and time moves only when a test steps frames, so delays can be
 * checked to the frame. One overlay is shared by all networks, which is why a second show is
 * refused while an ad is up.
 */
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "platform/DemoAdNetwork.h"
#include "platform/DemoAdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/VexaAdSdk.h"
#include "support/EngineFixture.h"

class DemoAdNetworkTest : public EngineTest {
protected:
    // The engine comes up first, then the settings are read afresh, and only then are the networks
    // and the SDK reset, so no load or ad from an earlier test is left over.
    void SetUp() override {
        EngineTest::SetUp();
        PlatformSettings::Reload();
        DemoAdNetwork::ResetAll();
        VexaAdSdk::ResetForTests();
    }
    void TearDown() override {
        EngineTest::TearDown();
        DemoAdNetwork::ResetAll();
    }
};

TEST_F(DemoAdNetworkTest, LoadsTakeTheirDelayInGameTimeAndDeliverFromTheFrameLoop) {
    PlatformSettings::Set("demo.tesk.load_delay", 0.5);
    PlatformSettings::Set("demo.tesk.fill_rate", 1.0);
    DemoAdNetwork& net = DemoAdNetwork::Get("Tesk");
    int filled = 0, failed = 0;
    // The callback holds references to these locals, so the load has to be answered before the
    // test returns; the stepping below sees to that.
    net.Load([&](bool f) { ++(f ? filled : failed); });
    EXPECT_EQ(filled + failed, 0) << "never inside the request";
    EXPECT_TRUE(net.Loading());
    // 0.5 s at 60 frames a second is 30 frames, so after 29 the answer must still be outstanding.
    StepFrames(29);
    EXPECT_EQ(filled, 0);
    StepFrames(1);  // 30 frames of 1/60 s
    EXPECT_EQ(filled, 1);
    EXPECT_FALSE(net.Loading());

    PlatformSettings::Set("demo.tesk.fill_rate", 0.0);
    // The same network object picks up the changed fill rate, so the setting is not fixed when the
    // network is first fetched.
    net.Load([&](bool f) { ++(f ? filled : failed); });
    StepSeconds(0.6);
    EXPECT_EQ(failed, 1);

    // A partial fill rate: the seeded stream decides, and both outcomes occur.
    PlatformSettings::Set("demo.tesk.fill_rate", 0.5);
    filled = failed = 0;
    // All 40 requests are open at once, and each must get its own answer. The bounds below are
    // loose, as only the mix matters and not the exact split.
    for (int i = 0; i < 40; ++i) net.Load([&](bool f) { ++(f ? filled : failed); });
    StepSeconds(0.6);
    EXPECT_EQ(filled + failed, 40);
    EXPECT_GT(filled, 5);
    EXPECT_GT(failed, 5);
}

TEST_F(DemoAdNetworkTest, ARewardedVideoCountsDownThenCompletesAndAnEarlyCloseSkips) {
    PlatformSettings::Set("demo.rewarded.seconds", 3.0);
    struct Case {
        double watch;
        bool completed;
    };
    // 3.05 s runs just past the 3 s video; 1.0 s leaves two seconds on the countdown.
    for (const Case& c : {Case{3.05, true}, Case{1.0, false}}) {
        SCOPED_TRACE(c.watch);
        int completions = 0, closes = 0;
        bool closedCompleted = false;
        DemoAdNetwork::ShowCallbacks cb;
        cb.onCompleted = [&] { ++completions; };
        cb.onClosed = [&](bool done) {
            ++closes;
            closedCompleted = done;
        };
        ASSERT_TRUE(DemoAdNetwork::Get("VexaAd").Show(DemoAdNetwork::Format::REWARDED, cb));
        // A different network is asked here, so the refusal holds across networks and not just
        // within one.
        EXPECT_FALSE(DemoAdNetwork::Get("Zindle").Show(DemoAdNetwork::Format::INTERSTITIAL, {})) << "one at a time";
        DemoAdOverlay* ad = DemoAdNetwork::CurrentOverlay();
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->countdownText->text, "Reward in 3 s");
        EXPECT_EQ(ad->gameObject->FindChild("DemoAdPanel/DemoAdNetworkName")->GetComponent<Text>()->text, "VexaAd");
        EXPECT_EQ(ad->gameObject->FindChild("DemoAdPanel/DemoAdTitle")->GetComponent<Text>()->text, "Demo ad");
        StepSeconds(c.watch);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        if (!c.completed) {
            EXPECT_EQ(ad->countdownText->text, "Reward in 2 s");
        }
        // The ad covers the game: a press anywhere lands on it.
        EXPECT_EQ(UI::HandlerAt({0, 0}), nullptr);
        EXPECT_EQ(UI::HandlerAt({212, 412}), ad->closeButton);
        // onClosed runs inside the press, so its result is checked with no frame in between. The
        // overlay object itself is gone a frame later, and ad must not be used after that.
        ad->closeButton->Press();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(closedCompleted, c.completed);
        EXPECT_FALSE(DemoAdNetwork::AdOnScreen());
        StepFrames(1);
        EXPECT_EQ(GameObject::Find("DemoAd"), nullptr);
    }
}

TEST_F(DemoAdNetworkTest, VexaPreparesItsPlacementsAgainAfterEachShow) {
    PlatformSettings::Set("demo.vexaad.load_delay", 1.0);
    VexaAdSdk::Initialize("1000001", false);
    EXPECT_FALSE(VexaAdSdk::IsReady());
    // Slightly more than the 1.0 s load delay. Both the default and the rewarded placement are
    // ready without a load having been asked for.
    StepSeconds(1.05);
    EXPECT_TRUE(VexaAdSdk::IsReady());
    EXPECT_TRUE(VexaAdSdk::IsReady(VexaAdSdk::REWARDED_PLACEMENT));
    VexaAdSdk::Show();
    EXPECT_FALSE(VexaAdSdk::IsReady());
    DemoAdNetwork::CurrentOverlay()->closeButton->Press();
    StepSeconds(1.05);
    EXPECT_TRUE(VexaAdSdk::IsReady());
    int failed = 0;
    // No frame is stepped before the check, so an unknown placement must report its failure within
    // the call. The comparison adds 1 for Failed and 0 for any other result.
    VexaAdSdk::Show("noSuchPlacement", [&](VexaAdSdk::ShowResult r) { failed += r == VexaAdSdk::ShowResult::Failed; });
    EXPECT_EQ(failed, 1);
}
