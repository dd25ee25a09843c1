/*
 * Drives rewarded videos from the request to the payout and checks that each watched video pays
 * once and an early close pays nothing. Start() builds the ads controller and hooks counting code
 * into its receiver; the tests mark what a video is for, show it, step game time past or short of
 * its length and read the counters and the captured log. Marking has to come before showing,
 * because the pending flag decides which reward the callback reports. The remaining tests cover
 * the menu flags, button states and the countdown bar without needing a reward.
 */
#include "engine/UI.h"
#include "monetization/AdsFixture.h"
#include "monetization/Monotization.h"
#include "monetization/R_ZindleAds.h"
#include "monetization/adProgressbar.h"

class RewardVideoTest : public AdsTest {
protected:
    VexaRewardedVideoCalling* receiver = nullptr;
    int powerUps = 0, retries = 0;

    // Replaces the receiver's reward callback with counters, so a test sees grants without any
    // match running. The callback captures this fixture, and the component belongs to the
    // controller's object, so receiver is only good until that object is destroyed.
    AdsController* Start() {
        AdsController* ads = MakeController();
        receiver = ads->gameObject->GetComponent<VexaRewardedVideoCalling>();
        // The conditional yields the counter itself, not a copy, so ++ raises powerUps for true
        // and retries for false.
        receiver->videoRewardReceiver = [this](bool forPowerUp) { ++(forPowerUp ? powerUps : retries); };
        return ads;
    }
};

// The Zindle SDK reports a watched video twice (its impression and the server's validation);
// the player gets one reward.
TEST_F(RewardVideoTest, AZindleVideoReportedTwiceGrantsOnce) {
    PlatformSettings::Set("ads.zindle.rewarded_placement", "100000000000000_200000000000003");
    Network("vexaad", 0);
    AdsController* ads = Start();
    Monotization::LoadRewardAds();
    StepSeconds(2.1);
    ASSERT_TRUE(R_ZindleAds::Instance(ads->gameObject)->hasAd);

    receiver->powerUpVideos();
    // Cleared just before the show, so the count of one broadcast below covers this video alone.
    Debug::ClearCapture();
    receiver->ShowRewardedAd();
    ASSERT_TRUE(DemoAdNetwork::AdOnScreen());
    // The extra 0.1 s carries the video past its end. The reward is then checked while the ad is
    // still open, which shows that it doesn't wait for the close.
    StepSeconds(DemoAdNetwork::RewardedSeconds() + 0.1);
    const std::string log = Debug::Captured();
    EXPECT_NE(log.find("RewardedVideo ad logged impression."), std::string::npos);
    EXPECT_NE(log.find("Rewarded video ad validated by server"), std::string::npos);
    EXPECT_EQ(powerUps, 1);
    EXPECT_EQ(Count(log, "The ad was successfully shown."), 1) << "one reward broadcast";

    CloseAd();
    StepFrames(1);
    EXPECT_NE(Debug::Captured().find("Rewarded video ad did close."), std::string::npos);
    EXPECT_EQ(Debug::Captured().find("destroyed without being closed"), std::string::npos);
    EXPECT_TRUE(R_ZindleAds::Instance(ads->gameObject)->didClose);

    // The reward prepared the next video; watching it grants again, once.
    StepSeconds(2.1);
    ASSERT_TRUE(R_ZindleAds::Instance(ads->gameObject)->hasAd);
    // The second video is marked as a retry. powerUps staying at 1 shows that the first video used
    // up its own flag.
    receiver->retryVideos();
    receiver->ShowRewardedAd();
    StepSeconds(DemoAdNetwork::RewardedSeconds() + 0.1);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(powerUps, 1);
}

TEST_F(RewardVideoTest, AZindleVideoClosedEarlyGrantsNothing) {
    PlatformSettings::Set("ads.zindle.rewarded_placement", "100000000000000_200000000000003");
    Network("vexaad", 0);
    AdsController* ads = Start();
    Monotization::LoadRewardAds();
    StepSeconds(2.1);
    receiver->powerUpVideos();
    receiver->ShowRewardedAd();
    // One second has to be shorter than RewardedSeconds(), or this would no longer be an early
    // close.
    StepSeconds(1);
    CloseAd();
    StepSeconds(1);
    EXPECT_EQ(powerUps, 0);
    EXPECT_TRUE(receiver->powerUpVideo) << "still pending for the next video";
    // Closing early still uses up the loaded video, even though the request it was meant for stays
    // pending.
    EXPECT_FALSE(R_ZindleAds::Instance(ads->gameObject)->hasAd);
}

TEST_F(RewardVideoTest, ZindleRewardedWithTheShippedEmptyPlacementNeverLoads) {
    Network("vexaad", 0);
    AdsController* ads = Start();
    Monotization::LoadRewardAds();
    // The same wait after which a video is ready in the tests that set a placement, so the missing
    // ad isn't just a load still under way.
    StepSeconds(2.1);
    EXPECT_FALSE(R_ZindleAds::Instance(ads->gameObject)->hasAd);
    EXPECT_FALSE(ads->RewardedVideoReady());
}

TEST_F(RewardVideoTest, VexaVideoWatchedGrantsAndSkippedDoesNot) {
    struct Case {
        float watch;
        int rewards;
        const char* line;
    };
    const float full = DemoAdNetwork::RewardedSeconds();
    for (const Case& c : {Case{full + 0.1f, 1, "The ad was successfully shown."},
                          Case{1.0f, 0, "The ad was skipped before reaching the end."}}) {
        SCOPED_TRACE(c.line);
        // Both cases run inside one fixture, so the networks, the SDK and the counter are put back
        // by hand; otherwise the skipped case could pass or fail on what the watched one left.
        NetworkFactory::ResetForTests();
        VexaAdSdk::ResetForTests();
        powerUps = 0;
        AdsController* ads = Start();
        StepSeconds(3.1);  // the SDK prepares its videos by itself
        ASSERT_TRUE(ads->RewardedVideoReady());
        receiver->powerUpVideos();
        Debug::ClearCapture();
        Monotization::ShowRewardAds();
        StepSeconds(c.watch);
        CloseAd();
        StepFrames(1);
        EXPECT_EQ(powerUps, c.rewards);
        EXPECT_NE(Debug::Captured().find(c.line), std::string::npos);
        // The next round builds its own controller, so this one goes first. receiver points into
        // it and must not be used until Start() assigns it again.
        GameObject::Destroy(ads->gameObject);
        StepFrames(1);
    }
}

TEST_F(RewardVideoTest, BookkeepingOfTheMenuRewards) {
    Start();
    receiver->menuVideos();
    receiver->levelsVideos();
    receiver->ak47();
    receiver->sniper();
    // The gun prefs are already written here, before any reward is broadcast.
    EXPECT_EQ(PlayerPrefs::GetInt("rewardgun2"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardgun5"), 1);
    PlayerPrefs::SetInt("TotalCash", 250);
    // The first broadcast pays the pending menu video, 250 + 100 = 350, and clears its flag; the
    // second finds nothing to pay.
    Monotization::BroadcastReward();
    Monotization::BroadcastReward();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 350) << "one pending menu video adds 100 once";
    EXPECT_FALSE(receiver->menuVideo);
    EXPECT_FALSE(receiver->gunsVideo2 || receiver->gunsVideo5);
    EXPECT_TRUE(receiver->levelsVideo) << "the levels flag stays";
    EXPECT_EQ(powerUps + retries, 0) << "nothing of the game's own offers was pending";
}

TEST_F(RewardVideoTest, LockBtnDisableHidesTheFirstRewardedButtonOnly) {
    // rewardgunN belongs to button N - 1, and the lowest owned number wins: {2, 4} hides index 1
    // and leaves index 3 shown, while {1, 5} hides index 0 only.
    struct Case {
        std::vector<int> owned;  // rewardgunN set to 1
        int hidden;              // button index, -1 none
    };
    for (const Case& c : {Case{{2, 4}, 1}, Case{{}, -1}, Case{{1, 5}, 0}, Case{{5}, 4}}) {
        SCOPED_TRACE(c.hidden);
        // Prefs outlive the loop body, so a gun owned in one case would otherwise hide a button in
        // the next.
        PlayerPrefs::DeleteAll();
        for (int n : c.owned) PlayerPrefs::SetInt("rewardgun" + std::to_string(n), 1);
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("AdsController");
        auto* calling = go->AddComponent<VexaRewardedVideoCalling>();
        for (int i = 0; i < 5; ++i) calling->rewardBtn[size_t(i)] = MakeObject("Btn" + std::to_string(i), go);
        calling->lockBtnDisable();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(calling->rewardBtn[size_t(i)]->activeSelf(), i != c.hidden) << i;
        GameObject::Destroy(go);
    }
}

TEST_F(RewardVideoTest, WatchButtonsWorkOnlyWhileAVideoIsReady) {
    AdsController* ads = Start();
    auto* watch = MakeObject("BtnShowAd")->AddComponent<Button>();
    receiver->watchButtons.push_back(watch);
    StepFrames(2);
    // Two frames are too few for a video to be ready, so the button has to be off even though
    // nobody has touched it.
    EXPECT_FALSE(watch->interactable);
    StepSeconds(3.1);
    EXPECT_TRUE(watch->interactable);
    Monotization::ShowRewardAds();
    StepFrames(1);
    EXPECT_FALSE(watch->interactable) << "the video is being watched";
    (void)ads;
}

TEST_F(RewardVideoTest, CountdownBarCountsThreeTwoOne) {
    GameObject* go = MakeObject("Countdown");
    auto* bar = go->AddComponent<adProgressbar>();
    bar->progressBar = MakeObject("Fill", go)->AddComponent<Image>();
    bar->progressBar->fillAmount = 0;
    bar->progressText = MakeObject("Label", go)->AddComponent<Text>();
    bar->progressText->text = "Get ready";
    // The steps add up to 58, 62, 118, 122, 178, 182 and 302 frames, so each label is checked just
    // before and just after the 60, 120 and 180 frame marks. The label changes when a third of the
    // bar is complete: "3" after one second, "2" after two, "1" after three, and it stays there
    // once the bar is full.
    struct Step {
        int frames;
        const char* text;
    };
    // 1/60 s frames: a third of the bar each second.
    for (const Step& s : {Step{58, "Get ready"}, Step{4, "3"}, Step{56, "3"}, Step{4, "2"}, Step{56, "2"},
                          Step{4, "1"}, Step{120, "1"}}) {
        StepFrames(s.frames);
        EXPECT_EQ(bar->progressText->text, s.text) << "after " << Time::frameCount << " frames";
    }
    EXPECT_FLOAT_EQ(bar->progressBar->fillAmount, 1.f);

    bar->waitTime = 0;  // no wait: full at once, and no division by zero
    bar->progressBar->fillAmount = 0;
    StepFrames(1);
    EXPECT_FLOAT_EQ(bar->progressBar->fillAmount, 1.f);
    EXPECT_EQ(bar->progressText->text, "1");
}
