// Running between the wickets inside the ball's small match scene: what the fielders' return
// finds when it reaches the keeper, the batsman's shot picture giving way to the runners, and
// the run holding still through a pause. Frames are exactly one physics step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "match/MatchFixture.h"

namespace {

using matchtest::MatchTest;
using matchtest::Outcome;

class RBTWMatchTest : public MatchTest {
protected:
    // A return thrown from close in, so it reaches the keeper in a few steps.
    static constexpr Vector2 THROW_FROM{40, -120};

    void SetUp() override {
        MatchTest::SetUp();
        ShowRunControls();
    }
    // As after a hit.
    void ShowRunControls() { rbtw->gameObject->SetActive(true); }
    int StepUntilIdle(int limit = 200) {
        return StepUntil([&] { return !rbtw->isRunning(); }, limit);
    }
    int Throw(int limit = 300) {
        ball->SetBallReturnToKeeper(THROW_FROM, 170, false);
        return StepUntil([&] { return !hud->reports.empty(); }, limit);
    }
};

TEST_F(RBTWMatchTest, AReturnWhileTheyRunIsARunOutCarryingTheCompletedRunsAndBetweenRunsScoresThem) {
    // How long the return takes with nobody running.
    const int F = Throw();
    ASSERT_GT(F, 0);
    ASSERT_EQ(hud->reports.size(), 1u);
    EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::NOT_OUT);
    EXPECT_EQ(hud->reports[0].outcome, Outcome::Runs(0));

    // Times in physics steps from the throw, which reaches the keeper at step F; a run
    // pressed at step p is made at step p + 34.
    constexpr int NONE = 1 << 20;
    struct Case {
        const char* name;
        int runsFirst;   // runs completed before the throw's timeline starts
        int pressAt;     // the next run is started (NONE: no more running)
        int turnBackAt;  // ... and turned back
        Outcome outcome;
    };
    const Case cases[] = {
        {"first run under way", 0, 0, NONE, Outcome::Out(GamePlayController::RUNOUT, 0)},
        {"second run under way", 1, F - 20, NONE, Outcome::Out(GamePlayController::RUNOUT, 1)},
        {"turning back from the fourth", 3, F - 20, F - 5, Outcome::Out(GamePlayController::RUNOUT, 3)},
        {"third run made the step before", 2, F - 35, NONE, Outcome::Runs(3)},
        {"second run due on the step the ball comes in", 1, F - 34, NONE, Outcome::Out(GamePlayController::RUNOUT, 1)},
        {"back home from a turn-back", 1, F - 30, F - 20, Outcome::Runs(1)},
        {"after one run", 1, NONE, NONE, Outcome::Runs(1)},
        {"after three runs", 3, NONE, NONE, Outcome::Runs(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rbtw->Reset();
        ShowRunControls();
        hud->reports.clear();
        for (int i = 0; i < c.runsFirst; ++i) {
            rbtw->OnRunState();
            ASSERT_GT(StepUntilIdle(), 0);
        }
        const int start = std::min({0, c.pressAt, c.turnBackAt});
        for (int t = start; hud->reports.empty() && t < F + 100; ++t) {
            if (t == 0) {
                gc->delivery->Begin();
                ball->SetBallReturnToKeeper(THROW_FROM, 170, false);
            }
            if (t == c.pressAt || t == c.turnBackAt) rbtw->OnRunState();
            Step();
        }
        ASSERT_EQ(hud->reports.size(), 1u);
        EXPECT_EQ(hud->reports[0].outcome, c.outcome);
        // The ball back with the keeper ends the running for this ball.
        EXPECT_FALSE(rbtw->isRunning());
        EXPECT_FALSE(rbtw->RunStatusButton->gameObject->activeSelf());
        const int runs = rbtw->Runs();
        const float s = rbtw->Batsman->transform().localPosition.x;
        Step(40);
        EXPECT_EQ(rbtw->Runs(), runs);
        EXPECT_FLOAT_EQ(rbtw->Batsman->transform().localPosition.x, s);
        EXPECT_EQ(hud->reports.size(), 1u);
    }
}

TEST_F(RBTWMatchTest, TheRunButtonPutsAwayTheBatsmansShotPicture) {
    ASSERT_NE(batsman->curBatsmanAnim, nullptr);
    ASSERT_TRUE(batsman->curBatsmanAnim->gameObject->activeSelf());
    rbtw->OnRunState();
    EXPECT_FALSE(batsman->curBatsmanAnim->gameObject->activeSelf()) << "the running figure is the striker now";
    EXPECT_TRUE(rbtw->isTakingRun);
}

TEST_F(RBTWMatchTest, ARunHoldsStillWhileTheMatchIsPaused) {
    rbtw->OnRunState();
    Step(10);
    const float s = rbtw->Batsman->transform().localPosition.x;
    const Vector3 striker = rbtw->StrikerAnim->transform().localPosition;
    gc->SetPauseState(true);
    Step(100);
    EXPECT_TRUE(rbtw->isTakingRun);
    EXPECT_EQ(rbtw->Runs(), 0);
    EXPECT_FLOAT_EQ(rbtw->Batsman->transform().localPosition.x, s) << "held where it was";
    EXPECT_FLOAT_EQ(rbtw->StrikerAnim->transform().localPosition.y, striker.y);
    gc->SetPauseState(false);
    const int rest = StepUntilIdle();
    EXPECT_EQ(rbtw->Runs(), 1);
    // 35 steps in all: the press, the 10 before the pause and the rest after it.
    EXPECT_EQ(1 + 10 + rest, 35);
}

}  // namespace
