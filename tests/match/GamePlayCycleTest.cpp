// The delivery cycle: scene start, the draws of a delivery, the ball-cycle waits and the
// ground's ease into the match view, the end of a ball (reset, or leaving the match when the
// challenge is complete), leaving from the pause menu, and the bowler's change after an over.
#include <vector>

#include "GamePlaySceneFixture.h"

using namespace gpscene;

namespace {

class GamePlayCycleTest : public GamePlaySceneTest {
protected:
    std::vector<GamePlayController::AdCall> ads;
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        GamePlayController::MonotizationHook = [this](GamePlayController::AdCall c) { ads.push_back(c); };
    }
    bool RunUpStarted() const { return keeper->curState == KeeperManager::SIT_DOWN; }
    // Frames from a report to the result display's hand-back: the icon's pop-in (5 steps
    // of 0.02 s) and the 2 s stay.
    static constexpr int RESULT_FRAMES = 105;
};

TEST_F(GamePlayCycleTest, SceneStartSetsTheStartOfBallViewAndShowsTheFirstPanel) {
    EXPECT_EQ(GamePlayController::GetInstance(), gc);
    EXPECT_TRUE(gc->GamePaused());
    EXPECT_FALSE(gc->CheckBallHit());
    EXPECT_EQ(ground->transform.localPosition, gc->InitialGroundPos);
    EXPECT_EQ(ground->transform.localScale, gc->InitialGroundScale);
    EXPECT_TRUE(batting->gameObject->activeSelf());
    EXPECT_TRUE(batting->ShotTypeButton->gameObject->activeSelf());
    EXPECT_TRUE(panel->gameObject->activeSelf());
    EXPECT_EQ(panel->BowlInfo->text, "Right Arm Fast");
    EXPECT_EQ(panel->BowlSide->text, "Round the Wicket");
    EXPECT_EQ(gc->deliveryNumber, 0) << "no ball before the intro is tapped";
}

TEST_F(GamePlayCycleTest, SceneStartAsksForAdsAndHidesTheBanner) {
    // A fresh controller in a scene of its own start.
    ads.clear();
    GameObject* other = MakeObject("Other");
    other->AddComponent<GamePlayController>();
    Step(1);
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0], GamePlayController::AdCall::LoadAds);
    EXPECT_EQ(ads[1], GamePlayController::AdCall::HideBannerAd);
}

TEST_F(GamePlayCycleTest, ADeliveryDrawsLengthLineAndFourParametersInOrder) {
    const uint32_t seed = 2024;
    Random::InitState(seed);
    const float length = Random::Range(-100.f, 60.f);
    const float lineDraw = Random::Range(-20.f, 40.f);
    for (int i = 0; i < 4; ++i) Random::value();  // speed, swing, spin, flight
    const float after = Random::value();

    Random::InitState(seed);
    gc->InitiateNextBall();
    const float along = (length + 100.f) / 160.f;
    EXPECT_NEAR(ball->PitchPosition().x, along * 20.f + lineDraw, 1e-3);
    EXPECT_FLOAT_EQ(ball->PitchPosition().y, length);
    EXPECT_FLOAT_EQ(Random::value(), after) << "every ball draws all four, whatever the bowler";
    EXPECT_EQ(gc->deliveryNumber, 1);
}

TEST_F(GamePlayCycleTest, TheRunUpStartsTwoSecondsAfterTheBallIsPreparedThenTheGroundEases) {
    FaceBowler();
    gc->InitiateNextBall();
    Step(99);
    EXPECT_FALSE(RunUpStarted());
    Step(1);
    EXPECT_TRUE(RunUpStarted());
    EXPECT_EQ(batsman->CurrentAnimId(), BatsmanManager::GETTING_READY);

    // 0.95 s later the ground starts easing, 5 % of the way per physics step.
    Step(47);
    EXPECT_EQ(ground->transform.localPosition, gc->InitialGroundPos);
    Step(1);
    EXPECT_FLOAT_EQ(ground->transform.localPosition.y, -290.f);
    EXPECT_FLOAT_EQ(ground->transform.localScale.x, 1.285f);
    Step(1);
    EXPECT_FLOAT_EQ(ground->transform.localPosition.y, -280.5f);

    // Once within one unit of the match view it snaps there.
    Step(200);
    EXPECT_EQ(ground->transform.localPosition, Vector3(0, -100, 0));
    EXPECT_EQ(ground->transform.localScale, Vector3(1, 1, 1));
    EXPECT_EQ(gc->RunningRoutineCount(), 0);
}

TEST_F(GamePlayCycleTest, WhilePausedTheCycleWaitsForThePlayButton) {
    gc->InitiateNextBall();
    Step(300);
    EXPECT_FALSE(RunUpStarted());
    FaceBowler();
    EXPECT_FALSE(gc->GamePaused());
    Step(1);
    EXPECT_TRUE(RunUpStarted());
}

TEST_F(GamePlayCycleTest, APauseHoldsTheGroundEaseWhereItIs) {
    FaceBowler();
    gc->InitiateNextBall();
    Step(100 + 48 + 10);
    const Vector3 held = ground->transform.localPosition;
    ASSERT_LT(held.y, -101.f);
    gc->OnGamePause();
    Step(50);
    EXPECT_EQ(ground->transform.localPosition, held);
    pause->OnResume();
    Step(1);
    EXPECT_GT(ground->transform.localPosition.y, held.y);
}

TEST_F(GamePlayCycleTest, ABallHitDuringTheEaseLeavesTheGroundWhereTheEaseGotTo) {
    FaceBowler();
    gc->InitiateNextBall();
    Step(100 + 48 + 5);
    gc->ballCollideBat = true;  // the bat has met the ball
    const Vector3 pos = ground->transform.localPosition;
    const Vector3 scale = ground->transform.localScale;
    Step(150);
    EXPECT_EQ(ground->transform.localPosition, pos);
    EXPECT_EQ(ground->transform.localScale, scale);
    EXPECT_GT(scale.x, 1.f);
}

TEST_F(GamePlayCycleTest, AStartViewWithinOneUnitOfTheMatchViewSnapsOnTheFirstTest) {
    gc->InitialGroundPos = {0, -100.5f, 0};
    ground->transform.localPosition = gc->InitialGroundPos;
    FaceBowler();
    gc->InitiateNextBall();
    Step(100 + 47);
    EXPECT_FLOAT_EQ(ground->transform.localPosition.y, -100.5f);
    Step(1);
    EXPECT_EQ(ground->transform.localPosition, Vector3(0, -100, 0));
    EXPECT_EQ(ground->transform.localScale, Vector3(1, 1, 1));
}

TEST_F(GamePlayCycleTest, EndOfABallShowsThePanelResetsTheFieldAndPreparesTheNextBall) {
    FaceBowler();
    gc->InitiateNextBall();
    Step(100 + 48 + 20);
    gc->ballCollideBat = true;
    umpire->ShowOut();
    ball->StartBowlerBowl();

    gc->EndBallCycle();
    EXPECT_TRUE(gc->GamePaused());
    EXPECT_TRUE(panel->gameObject->activeSelf());
    EXPECT_EQ(ball->Phase(), Delivery::Phase::DEAD);
    EXPECT_FALSE(gc->CheckBallHit());
    EXPECT_FALSE(umpire->showingOut);
    EXPECT_EQ(ground->transform.localPosition, gc->InitialGroundPos);
    EXPECT_EQ(ground->transform.localScale, gc->InitialGroundScale);
    EXPECT_EQ(gc->deliveryNumber, 1);

    Step(9);
    EXPECT_EQ(gc->deliveryNumber, 1);
    Step(1);
    EXPECT_EQ(gc->deliveryNumber, 2) << "the next ball 0.2 s later";
    // Its cycle waits for the play button.
    Step(200);
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE);
    EXPECT_EQ(menuCalls, 0);
}

TEST_F(GamePlayCycleTest, EndBallCycleStopsTheRunningCycleBeforeTheNextBall) {
    FaceBowler();
    gc->InitiateNextBall();
    Step(50);  // the cycle is still in its first wait
    gc->EndBallCycle();
    Step(10);
    FaceBowler();
    // Only the new ball's cycle runs: the run-up starts 2 s after it was prepared, not after
    // the first one's.
    Step(99);
    EXPECT_FALSE(RunUpStarted());
    Step(1);
    EXPECT_TRUE(RunUpStarted());
}

class GamePlayLastBallTest : public GamePlayCycleTest {
protected:
    void SetUp() override {
        challenge = Challenge(/*ballToFace=*/1, /*runsToMake=*/30);
        GamePlayCycleTest::SetUp();
    }
};

TEST_F(GamePlayLastBallTest, TheBallCompletingTheChallengeIsShownThenTheMatchIsLeftWithoutAReset) {
    TapIntro();
    FaceBowler();
    Step(100 + 48 + 20);
    const Vector3 groundPos = ground->transform.localPosition;
    gc->ballCollideBat = true;
    ads.clear();

    gc->ReportDelivery(MatchContext::Outcome::Out(GamePlayController::CAUGHT));
    EXPECT_TRUE(result->ResIcon->gameObject->activeSelf()) << "the last ball is still shown";
    Step(RESULT_FRAMES);
    // The challenge is over: no panel, nothing reset, an interstitial asked for.
    EXPECT_FALSE(result->isResultShowing);
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_TRUE(umpire->showingOut);
    EXPECT_TRUE(gc->CheckBallHit());
    EXPECT_EQ(ground->transform.localPosition, groundPos);
    EXPECT_TRUE(gc->GamePaused());
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0], GamePlayController::AdCall::ShowAds);

    // 0.5 s later the menu.
    Step(24);
    EXPECT_EQ(menuCalls, 0);
    Step(1);
    EXPECT_EQ(menuCalls, 1);
    Step(100);
    EXPECT_EQ(menuCalls, 1);
    EXPECT_EQ(gc->deliveryNumber, 1);
}

TEST_F(GamePlayCycleTest, WithoutAMenuHookTheMatchLoadsTheMenuScene) {
    GamePlayController::ReturnToMenuHook = nullptr;
    Debug::SetQuiet(true);
    gc->LoadMenu();
    Step(25);
    Debug::SetQuiet(false);
    EXPECT_NE(Debug::Captured().find("no scene \"Menu\""), std::string::npos) << "this test registers no menu scene";
}

TEST_F(GamePlayCycleTest, QuittingDuringAResultLeavesOnceAndCountsNothingMore) {
    TapIntro();
    FaceBowler();
    Step(200);
    gc->ReportDelivery(MatchContext::Outcome::Runs(2));
    gc->OnGamePause();
    pause->OnHome();
    pause->OnQuitContinue();
    pause->OnQuitContinue();  // a second press changes nothing
    Step(25);
    EXPECT_EQ(menuCalls, 1);
    // The result display still ends its ball; the match is being left, so nothing is reset or
    // started, and a late report is not counted.
    Step(RESULT_FRAMES);
    gc->ReportDelivery(MatchContext::Outcome::Four());
    Step(200);
    EXPECT_EQ(menuCalls, 1);
    EXPECT_EQ(gc->deliveryNumber, 1);
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_EQ(Record().currentBall, 19);
    EXPECT_EQ(Record().currentRun, 42);
}

class GamePlayOverChangeTest : public GamePlayCycleTest {
protected:
    void SetUp() override {
        challenge = Challenge();
        challenge.currentBall = 17;  // the next ball is the last of the third over
        GamePlayCycleTest::SetUp();
    }
    // Plays one ball through to the next-ball panel: tap play, the ball is reported as a dot.
    void PlayDot() {
        FaceBowler();
        Step(150);
        gc->ReportDelivery(MatchContext::Outcome::Runs(0));
        Step(RESULT_FRAMES);
    }
};

TEST_F(GamePlayOverChangeTest, ThePanelNamesTheOverJustFinishedAndTheOffSpinnerBowlsTheNextBall) {
    TapIntro();
    PlayDot();  // ball 18: end of the over
    ASSERT_EQ(Record().currentBall, 18);
    EXPECT_TRUE(panel->gameObject->activeSelf());
    EXPECT_EQ(panel->BowlInfo->text, "Right Arm Fast");
    Step(10);
    EXPECT_EQ(gc->deliveryNumber, 2);
    EXPECT_EQ(bowler->CurrentBowler().type, BowlerAttribute::OFF_SPIN);
    PlayDot();
    EXPECT_EQ(panel->BowlInfo->text, "Off Spin");
    EXPECT_EQ(panel->BowlSide->text, "Round the Wicket");
}

}  // namespace
