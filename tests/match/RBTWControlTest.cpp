// Running between the wickets on its own: the run control as the scene builds it (strip,
// markers, button and the five figures from blank frames timed like the drawn ones), with no
// match around it. Frames are exactly one physics step.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "art/HudArt.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/actors/RBTWControl.h"
#include "support/EngineFixture.h"

namespace {

// Drives the run control alone and checks the strip's markers, the figures on the ground, the
// button and the run count against each other. OnRunState starts a run or, before the middle is
// reached, turns it back; the press makes the first move and physics steps make the rest. A
// completed run adds to the count and the next goes the other way, while StopRBTW freezes a run
// uncounted. Reset puts the control away, so the tests set it active again before the next press.
FigureAnim Blank(const std::string& name, int frames, float stay) {
    FigureAnim a;
    a.name = name;
    a.frames.resize(size_t(frames));
    a.stayTimes.assign(size_t(frames), stay);
    return a;
}

// The pictures are empty but the timing counts: a running cycle lasts 8 x 0.06 = 0.48 s, less than
// a run, so it has to loop, while a reach plays once for 5 x 0.08 = 0.4 s.
RunnerArt::Anims BlankRunners() {
    RunnerArt::Anims art;
    art.RBTW_RunFront = Blank("RBTW_RunFront", 8, 0.06f);
    art.RBTW_RunBack = Blank("RBTW_RunBack", 8, 0.06f);
    art.RBTW_ReachFront = Blank("RBTW_ReachFront", 5, 0.08f);
    art.RBTW_ReachBack = Blank("RBTW_ReachBack", 5, 0.08f);
    art.RunnerStand = Blank("RunnerStand", 2, 0.4f);
    return art;
}

constexpr Vector3 STRIKER_START{-18, -205, 0};
constexpr Vector3 STRIKER_L{-24, -225, 0};
constexpr Vector3 STRIKER_R{24, -225, 0};
constexpr Vector3 RUNNER_L{-24, 235, 0};
constexpr Vector3 RUNNER_R{24, 235, 0};
constexpr float REACH_OFFSET = 12;
// Added to the expected place of a figure arriving at the near crease. Arrivals at the far crease
// and the starts of runs are not lowered.
constexpr Vector3 LOWER{0, -REACH_OFFSET, 0};

// The tolerance is absolute because a position is built up by adding a rounded step many times,
// which need not give exactly the product the tests compute.
void ExpectNear(Vector3 a, Vector3 b, const char* what, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class RBTWControlTest : public EngineTest {
protected:
    static constexpr float DT = 0.02f;
    // The strip's creases.
    const float HALF = HudArt::RunStripHalfLength();

    GameObject* hud = nullptr;
    GameObject* ground = nullptr;
    RBTWControl* r = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        hud = MakeObject("HUD");
        ground = MakeObject("FieldGround");
        RBTWControl::Layout l;
        l.hudPosition = {150, -200};
        l.stripY = -40;
        l.buttonOffset = {0, 40};
        l.groundStrikerPosStart = STRIKER_START;
        l.groundStrikerPosL = STRIKER_L;
        l.groundStrikerPosR = STRIKER_R;
        l.groundRunnerPosL = RUNNER_L;
        l.groundRunnerPosR = RUNNER_R;
        l.ReachAnimOffset = REACH_OFFSET;
        r = RBTWControl::Build(hud, ground, BlankRunners(), l);
    }

    void Step(int n = 1) { StepFrames(n, DT); }
    // S and N are the x positions of the striker's and the non-striker's markers on the strip,
    // each between -HALF and HALF. The figures on the ground move separately and are read with At.
    float S() const { return r->Batsman->transform().localPosition.x; }
    float N() const { return r->Runner->transform().localPosition.x; }
    bool ButtonShown() const { return r->RunStatusButton->gameObject->activeSelf(); }
    Vector3 At(const AnimationManager* a) const { return a->transform().localPosition; }
    // Steps until the run or turn-back in progress ends; the steps taken, or -1.
    int StepUntilIdle(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (!r->isRunning()) return i;
        }
        // A run that never ends gives -1 and not the limit, so the ASSERT_GT(TakeRun(), 0) checks
        // stop a test whose run got stuck.
        return -1;
    }
    // Presses and runs the run out; the steps after the press.
    int TakeRun() {
        // A full run returns 34: it takes 35 moves, and the press has already made the first.
        r->OnRunState();
        return StepUntilIdle();
    }
};

TEST_F(RBTWControlTest, BuiltIdleWithTheNonStrikerStandingAndTheStripRuleHeld) {
    EXPECT_FLOAT_EQ(r->runningTime, 0.7f);
    EXPECT_FLOAT_EQ(r->pitchLength, 2 * HALF);
    EXPECT_FLOAT_EQ(r->hudStrikerPos.x, -HALF);
    EXPECT_FLOAT_EQ(r->hudRunnerPos.x, HALF);
    // Speed is the distance per physics step: 0.02 / 0.7 is one thirty-fifth of the strip, which
    // is where the 35 moves of a run come from.
    EXPECT_FLOAT_EQ(r->speed, 2 * HALF / 0.7f * DT);
    EXPECT_EQ(r->Runs(), 0);
    EXPECT_FALSE(r->isRunning());
    EXPECT_EQ(r->RunStatusButton->sprite, r->TakeRun);
    EXPECT_TRUE(r->TakeRun && r->CancelRun && r->TakeRun != r->CancelRun);
    // The figures cover their own distances in the same 35 moves. The striker's first run goes
    // from y -205 to 235, 440 / 35 or about 12.57 a move; the non-striker goes from 235 to -225,
    // about -13.14. From his crease at -225 the striker's later runs also take about 13.14.
    EXPECT_FLOAT_EQ(r->groundSpeedStriker.y, (RUNNER_L.y - STRIKER_START.y) / 0.7f * DT);
    EXPECT_FLOAT_EQ(r->groundSpeedStriker.x, (RUNNER_L.x - STRIKER_START.x) / 0.7f * DT);
    EXPECT_FLOAT_EQ(r->groundSpeedRunner.y, (STRIKER_R.y - RUNNER_R.y) / 0.7f * DT);
    // The striker's current figure is already the near-end arrival, although it stays hidden until
    // he has run; the ShownFrame check below confirms that.
    EXPECT_EQ(r->StrikerAnim, r->RBTW_ReachFront);
    EXPECT_EQ(r->RunnerAnim, r->RunnerStand);
    EXPECT_TRUE(r->RunnerStand->playing);
    ExpectNear(At(r->RunnerStand), RUNNER_R, "the non-striker stands at the far crease");
    EXPECT_EQ(animtest::ShownFrame(r->RBTW_ReachFront), -1) << "the batsman's own figure shows the striker";
    EXPECT_EQ(r->RBTW_RunFront->gameObject->parent(), ground);
    EXPECT_EQ(Debug::Captured().find("RBTWControl"), std::string::npos) << Debug::Captured();
}

TEST_F(RBTWControlTest, ARunTakesThirtyFiveStepsOfAPhysicsStepAndEndsWithBothAtTheFarEnd) {
    // Read before the press, so the moves are measured against the idle speed and not against a
    // value set by the press itself.
    const float speed = r->speed;
    // The button is the builder's: a press takes the first step at once.
    Button* button = r->RunStatusButton->gameObject->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    ASSERT_TRUE(r->isTakingRun);
    EXPECT_FALSE(r->isGoingBack);
    EXPECT_EQ(r->RunStatusButton->sprite, r->CancelRun);
    EXPECT_NEAR(S(), -HALF + speed, 1e-3f);
    EXPECT_NEAR(N(), HALF - speed, 1e-3f);
    EXPECT_EQ(r->StrikerAnim, r->RBTW_RunBack);
    EXPECT_EQ(r->RunnerAnim, r->RBTW_RunFront);
    EXPECT_TRUE(r->RBTW_RunBack->playing && r->RBTW_RunBack->Loop);
    EXPECT_FALSE(r->RunnerStand->playing);
    // Both figures moved one step from where the first run starts.
    ExpectNear(At(r->StrikerAnim), STRIKER_START + Vector3{r->groundSpeedStriker.x, r->groundSpeedStriker.y, 0},
               "striker after the first step");
    ExpectNear(At(r->RunnerAnim), RUNNER_R + Vector3{r->groundSpeedRunner.x, r->groundSpeedRunner.y, 0},
               "non-striker after the first step");

    // 35 steps of 0.02 s in all: the press and 34 physics steps.
    int steps = 0;
    // The bound of 100 keeps a run that never arrives from hanging the test; the count of 35 below
    // then fails.
    while (r->isRunning() && steps < 100) {
        Step();
        ++steps;
        // The arriving step is left out, since by then the run is over and the stricter checks
        // after the loop apply.
        if (r->isRunning()) {
            EXPECT_NEAR(S(), -HALF + (steps + 1) * speed, 1e-3f) << "step " << steps;
            EXPECT_NEAR(S() + N(), 0, 1e-3f) << "the markers mirror each other";
        }
    }
    EXPECT_EQ(steps + 1, 35);
    EXPECT_EQ(r->Runs(), 1);
    // Compared far more tightly than the moves before it, because an arrival must leave the
    // markers on the creases, without the rounding of 35 additions.
    EXPECT_FLOAT_EQ(S(), HALF);
    EXPECT_FLOAT_EQ(N(), -HALF);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(r->RunStatusButton->sprite, r->TakeRun);
    // The view follows the end reached: the batsman at the far crease is shown from the back, the
    // one at the near crease from the front.
    EXPECT_EQ(r->StrikerAnim, r->RBTW_ReachBack);
    EXPECT_EQ(r->RunnerAnim, r->RBTW_ReachFront);
    EXPECT_TRUE(r->StrikerAnim->playing && !r->StrikerAnim->Loop);
    ExpectNear(At(r->StrikerAnim), RUNNER_L, "striker arrives at the far crease");
    ExpectNear(At(r->RunnerAnim), STRIKER_R + LOWER, "non-striker arrives at the near crease, lowered");
    EXPECT_EQ(animtest::ShownFrame(r->RBTW_RunBack), -1);
    EXPECT_EQ(animtest::ShownFrame(r->RBTW_RunFront), -1);
    // The striker's later runs start from his crease.
    EXPECT_FLOAT_EQ(r->groundSpeedStriker.y, (RUNNER_L.y - STRIKER_L.y) / 0.7f * DT);

    // Idle: nothing moves until the next press.
    Step(40);
    EXPECT_EQ(r->Runs(), 1);
    EXPECT_FLOAT_EQ(S(), HALF);
    EXPECT_FALSE(r->isRunning());
}

TEST_F(RBTWControlTest, TheButtonOffersTheTurnBackUntilTheStrikerCrossesTheMiddleThenHides) {
    r->OnRunState();
    // Counts moves, not steps: the press is move 1, and the button is looked at before each
    // further step.
    int hiddenAtMove = -1;
    for (int move = 1; move <= 35 && hiddenAtMove < 0; ++move) {
        if (!ButtonShown()) hiddenAtMove = move;
        else {
            EXPECT_EQ(r->RunStatusButton->sprite, r->CancelRun);
            EXPECT_LT(S(), 0) << "move " << move;
        }
        if (hiddenAtMove < 0) Step();
    }
    // Half of 35 steps: the 18th step takes the marker over the middle.
    EXPECT_EQ(hiddenAtMove, 18);
    // A move is 2 x HALF / 35, so 17 moves leave the marker at -HALF / 35 and 18 take it to +HALF
    // / 35. That is half a move past the middle, hence between 0 and one speed.
    EXPECT_GE(S(), 0);
    EXPECT_LT(S(), r->speed);
    EXPECT_TRUE(r->isTakingRun);
    StepUntilIdle();
    EXPECT_EQ(r->Runs(), 1);
    EXPECT_TRUE(ButtonShown());

    // Back towards the striker's end the middle is crossed the same way.
    r->OnRunState();
    // The way back has a negative speed, so the bounds at the end of this test are mirrored: the
    // marker lies between speed and 0.
    EXPECT_LT(r->speed, 0);
    int steps = 0;
    while (ButtonShown() && steps < 40) {
        EXPECT_GT(S(), 0);
        Step();
        ++steps;
    }
    EXPECT_EQ(steps + 1, 18);
    EXPECT_LE(S(), 0);
    EXPECT_GT(S(), r->speed);
}

TEST_F(RBTWControlTest, ConsecutiveRunsAlternateByParityAndStartFromTheCreases) {
    // The striker keeps to the left places and the non-striker to the right ones, whichever end
    // they leave from. Only the first run of a ball starts at STRIKER_START; later runs from that
    // end start at STRIKER_L.
    struct Expect {
        Vector3 strikerFrom, runnerFrom;
        bool forward;
        bool strikerAway;  // the striker runs away from the camera
    };
    const Expect runs[] = {
        {STRIKER_START, RUNNER_R, true, true},  // first run of the ball
        {RUNNER_L, STRIKER_R, false, false},    // second: from the far crease
        {STRIKER_L, RUNNER_R, true, true},      // third: from the striker's crease
        {RUNNER_L, STRIKER_R, false, false},
        {STRIKER_L, RUNNER_R, true, true},      // fifth
        {RUNNER_L, STRIKER_R, false, false},
    };
    for (size_t i = 0; i < std::size(runs); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        const Expect& e = runs[i];
        r->OnRunState();
        ASSERT_TRUE(r->isTakingRun);
        EXPECT_EQ(r->speed > 0, e.forward);
        EXPECT_EQ(r->groundSpeedRunner.y < 0, e.forward) << "the non-striker runs the other way";
        EXPECT_EQ(r->groundSpeedStriker.y > 0, e.forward);
        EXPECT_EQ(r->StrikerAnim, e.strikerAway ? r->RBTW_RunBack : r->RBTW_RunFront);
        EXPECT_EQ(r->RunnerAnim, e.strikerAway ? r->RBTW_RunFront : r->RBTW_RunBack);
        // The first step was taken at the press.
        const Vector3 gs{r->groundSpeedStriker.x, r->groundSpeedStriker.y, 0};
        const Vector3 gr{r->groundSpeedRunner.x, r->groundSpeedRunner.y, 0};
        // The press has already moved both figures, so taking one ground step off again gives the
        // place where the run began.
        ExpectNear(At(r->StrikerAnim) - gs, e.strikerFrom, "striker's start");
        ExpectNear(At(r->RunnerAnim) - gr, e.runnerFrom, "non-striker's start");
        EXPECT_EQ(StepUntilIdle() + 1, 35);
        EXPECT_EQ(r->Runs(), int(i) + 1);
        EXPECT_FLOAT_EQ(S(), e.forward ? HALF : -HALF);
        EXPECT_FLOAT_EQ(N(), e.forward ? -HALF : HALF);
        if (e.forward) {
            ExpectNear(At(r->StrikerAnim), RUNNER_L, "far arrival");
            EXPECT_EQ(r->StrikerAnim, r->RBTW_ReachBack);
        } else {
            ExpectNear(At(r->StrikerAnim), STRIKER_L + LOWER, "near arrival");
            ExpectNear(At(r->RunnerAnim), RUNNER_R, "non-striker back at the far crease");
            EXPECT_EQ(r->StrikerAnim, r->RBTW_ReachFront);
            EXPECT_EQ(r->RunnerAnim, r->RBTW_ReachBack);
        }
    }
}

TEST_F(RBTWControlTest, ATurnBackReturnsToTheCreaseLeftWithoutCountingAndTheSameRunCanBeTakenAgain) {
    // The cases cover both directions and the two extremes. With 0 steps the second press follows
    // the first directly; with 16 steps 17 moves have been made, the last position before the
    // middle, where the button still offers the turn-back.
    struct Case {
        int runsBefore;
        int stepsOut;  // physics steps after the press before turning back
    } cases[] = {{0, 5}, {0, 15}, {1, 10}, {2, 0}, {4, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.runsBefore) + " runs, back after " + std::to_string(c.stepsOut));
        r->Reset();
        r->gameObject->SetActive(true);  // shown again, as after a hit
        for (int i = 0; i < c.runsBefore; ++i) ASSERT_GT(TakeRun(), 0);
        // After an even number of runs the striker is at his own end and the next run goes
        // forward; after an odd number he is at the far end.
        const bool forward = c.runsBefore % 2 == 0;
        const float sFrom = S(), nFrom = N();

        r->OnRunState();
        Step(c.stepsOut);
        ASSERT_TRUE(ButtonShown()) << "still before the middle";
        // Figures and places are noted before the second press, because that press swaps the two
        // figures and already makes the first move home.
        AnimationManager* strikerFigure = r->StrikerAnim;
        AnimationManager* runnerFigure = r->RunnerAnim;
        const Vector3 strikerAt = At(strikerFigure), runnerAt = At(runnerFigure);
        r->OnRunState();
        if (c.stepsOut > 0) {
            EXPECT_TRUE(r->isGoingBack);
            EXPECT_FALSE(r->isTakingRun);
            EXPECT_TRUE(r->isRunning());
            EXPECT_FALSE(ButtonShown()) << "no button while turning back";
            EXPECT_EQ(r->RunStatusButton->sprite, r->TakeRun);
            // Each takes the other's figure where he stands, facing home.
            EXPECT_EQ(r->StrikerAnim, runnerFigure);
            EXPECT_EQ(r->RunnerAnim, strikerFigure);
            EXPECT_TRUE(r->StrikerAnim->playing && r->StrikerAnim->Loop);
            // During a turn-back the ground speeds still point the way the run was going, so a
            // step towards home is subtracted from the place of turning.
            const Vector3 gs{r->groundSpeedStriker.x, r->groundSpeedStriker.y, 0};
            const Vector3 gr{r->groundSpeedRunner.x, r->groundSpeedRunner.y, 0};
            ExpectNear(At(r->StrikerAnim), strikerAt - gs, "the striker turned where he stood, one step back");
            ExpectNear(At(r->RunnerAnim), runnerAt - gr, "the non-striker turned where he stood, one step back");
            // Out for the press and stepsOut steps, back for the press and stepsOut - 1 steps.
            EXPECT_EQ(StepUntilIdle(), c.stepsOut);
        } else {
            EXPECT_FALSE(r->isRunning()) << "a double press: home at once";
        }
        EXPECT_EQ(r->Runs(), c.runsBefore) << "a turn-back is not a run";
        EXPECT_FLOAT_EQ(S(), sFrom);
        EXPECT_FLOAT_EQ(N(), nFrom);
        EXPECT_TRUE(ButtonShown());
        EXPECT_EQ(r->RunStatusButton->sprite, r->TakeRun);
        if (forward) {
            EXPECT_EQ(r->StrikerAnim, r->RBTW_ReachFront);
            // Even a first run, which set out from STRIKER_START, comes home to the crease
            // position, lowered like any other arrival at the near end.
            ExpectNear(At(r->StrikerAnim), STRIKER_L + LOWER, "back at the striker's crease");
            ExpectNear(At(r->RunnerAnim), RUNNER_R, "non-striker back at the far crease");
        } else {
            EXPECT_EQ(r->StrikerAnim, r->RBTW_ReachBack);
            ExpectNear(At(r->StrikerAnim), RUNNER_L, "back at the far crease");
            ExpectNear(At(r->RunnerAnim), STRIKER_R + LOWER, "non-striker back at the near crease");
        }

        // The next press runs the same run again, the same way.
        r->OnRunState();
        EXPECT_EQ(r->speed > 0, forward);
        EXPECT_EQ(StepUntilIdle() + 1, 35);
        EXPECT_EQ(r->Runs(), c.runsBefore + 1);
    }
}

TEST_F(RBTWControlTest, StopWhenIdleOnlyHidesTheButton) {
    // The three counts give the three idle pictures: the non-striker standing before any run, an
    // arrival with the striker at the far end, and one with him back at the near end.
    for (int runs : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(runs) + " runs");
        r->Reset();
        r->gameObject->SetActive(true);
        for (int i = 0; i < runs; ++i) ASSERT_GT(TakeRun(), 0);
        AnimationManager* striker = r->StrikerAnim;
        AnimationManager* runner = r->RunnerAnim;
        // The state is noted before the stop and compared afterwards, so the test demands no
        // change and need not know which figure is playing or which frame it shows.
        const bool strikerPlaying = striker->playing, runnerPlaying = runner->playing;
        const int strikerFrame = animtest::ShownFrame(striker), runnerFrame = animtest::ShownFrame(runner);
        const float s = S(), n = N(), speed = r->speed;

        r->StopRBTW();
        EXPECT_FALSE(ButtonShown());
        EXPECT_EQ(r->Runs(), runs);
        EXPECT_FALSE(r->isRunning());
        EXPECT_EQ(r->StrikerAnim, striker);
        EXPECT_EQ(r->RunnerAnim, runner);
        EXPECT_EQ(striker->playing, strikerPlaying) << "the arrival or the stand plays on";
        EXPECT_EQ(runner->playing, runnerPlaying);
        EXPECT_EQ(animtest::ShownFrame(striker), strikerFrame);
        EXPECT_EQ(animtest::ShownFrame(runner), runnerFrame);
        EXPECT_FLOAT_EQ(S(), s);
        EXPECT_FLOAT_EQ(N(), n);
        EXPECT_FLOAT_EQ(r->speed, speed);
        EXPECT_TRUE(r->gameObject->activeSelf()) << "the strip stays up";
    }
}

TEST_F(RBTWControlTest, StopDuringARunOrATurnBackFreezesThemWhereTheyAreAndCountsNothing) {
    // Counting the press, the third case has made 34 of 35 moves, so a single further step would
    // have completed the run. In the last case 11 moves out and 4 back leave them 7 moves from the
    // crease when stopped.
    struct Case {
        const char* name;
        int runsBefore;
        int stepsOut;
        bool turnBack;
    } cases[] = {
        {"first run, before the middle", 0, 6, false},
        {"first run, past the middle", 0, 25, false},
        {"third run, last step before arriving", 2, 33, false},
        {"turning back", 1, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->Reset();
        r->gameObject->SetActive(true);
        for (int i = 0; i < c.runsBefore; ++i) ASSERT_GT(TakeRun(), 0);
        r->OnRunState();
        Step(c.stepsOut);
        if (c.turnBack) {
            r->OnRunState();
            Step(3);
        }
        ASSERT_TRUE(r->isRunning());
        AnimationManager* striker = r->StrikerAnim;
        AnimationManager* runner = r->RunnerAnim;
        const int strikerFrame = animtest::ShownFrame(striker);
        const Vector3 strikerAt = At(striker), runnerAt = At(runner);
        const float s = S(), n = N();

        r->StopRBTW();
        EXPECT_FALSE(r->isRunning());
        EXPECT_FALSE(ButtonShown());
        EXPECT_FALSE(striker->playing);
        EXPECT_FALSE(runner->playing);
        // Makes sure a frame was showing, as the later comparison would also pass with -1 on both
        // sides.
        EXPECT_GE(strikerFrame, 0);
        // 60 steps are 1.2 s, longer than a whole run and two and a half running cycles, so a run
        // that went on would arrive and a figure still playing would show a different frame.
        Step(60);
        EXPECT_EQ(r->Runs(), c.runsBefore) << "the run in progress is not counted";
        EXPECT_EQ(animtest::ShownFrame(striker), strikerFrame) << "frozen on the frame it showed";
        ExpectNear(At(striker), strikerAt, "striker stays put");
        ExpectNear(At(runner), runnerAt, "non-striker stays put");
        EXPECT_FLOAT_EQ(S(), s);
        EXPECT_FLOAT_EQ(N(), n);
        EXPECT_FALSE(ButtonShown());
    }
}

TEST_F(RBTWControlTest, ResetBringsEverythingBackForTheNextBallAndHidesTheControl) {
    // These steps move as much as possible away from the starting state: a run counted, the
    // direction reversed, the figures frozen between the creases and the button hidden. Reset has
    // to undo all of it.
    ASSERT_GT(TakeRun(), 0);
    r->OnRunState();  // the second run, back towards the striker's end
    Step(8);
    r->StopRBTW();
    ASSERT_LT(r->speed, 0);

    r->Reset();
    EXPECT_FALSE(r->gameObject->activeSelf());
    EXPECT_EQ(r->Runs(), 0);
    EXPECT_FALSE(r->isRunning());
    EXPECT_FLOAT_EQ(S(), -HALF);
    EXPECT_FLOAT_EQ(N(), HALF);
    EXPECT_FLOAT_EQ(r->speed, 2 * HALF / 0.7f * DT);
    EXPECT_FLOAT_EQ(r->groundSpeedStriker.y, (RUNNER_L.y - STRIKER_START.y) / 0.7f * DT);
    EXPECT_FLOAT_EQ(r->groundSpeedRunner.y, (STRIKER_R.y - RUNNER_R.y) / 0.7f * DT);
    // The button's own switch is on again although the control holding it is hidden, so it appears
    // as soon as the control is shown.
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(r->RunStatusButton->sprite, r->TakeRun);
    EXPECT_EQ(r->RunnerAnim, r->RunnerStand);
    EXPECT_TRUE(r->RunnerStand->playing);
    for (AnimationManager* a : {r->RBTW_RunFront, r->RBTW_RunBack, r->RBTW_ReachFront, r->RBTW_ReachBack})
        EXPECT_EQ(animtest::ShownFrame(a), -1) << a->gameObject->name << " is put away";

    // Put away, the control takes no run.
    r->OnRunState();
    EXPECT_FALSE(r->isRunning());
    // The refused press leaves a log line, so a control that someone forgot to show does not fail
    // silently.
    EXPECT_NE(Debug::Captured().find("run control is hidden"), std::string::npos);

    // Shown after the next hit, the first run starts from the striker's start again.
    r->gameObject->SetActive(true);
    r->OnRunState();
    EXPECT_GT(r->speed, 0);
    const Vector3 gs{r->groundSpeedStriker.x, r->groundSpeedStriker.y, 0};
    ExpectNear(At(r->StrikerAnim) - gs, STRIKER_START, "first run of the new ball");
    EXPECT_EQ(StepUntilIdle() + 1, 35);
    EXPECT_EQ(r->Runs(), 1);
}

TEST_F(RBTWControlTest, RunningStateTellsTheBallWhetherTheBatsmenAreBetweenTheWickets) {
    // What a return arriving at a given step would read.
    EXPECT_FALSE(r->isRunning());
    EXPECT_EQ(r->Runs(), 0);
    ASSERT_GT(TakeRun(), 0);
    ASSERT_GT(TakeRun(), 0);
    EXPECT_FALSE(r->isRunning()) << "between runs: the two runs count";
    EXPECT_EQ(r->Runs(), 2);
    r->OnRunState();
    // The press and these 33 steps make 34 moves, so the batsmen are still running after each of
    // them; the single step after the loop is the 35th move, which completes the run and raises
    // the count.
    for (int i = 0; i < 33; ++i) {
        Step();
        EXPECT_TRUE(r->isRunning()) << "step " << i + 1;
        EXPECT_EQ(r->Runs(), 2) << "the third is not complete";
    }
    Step();
    EXPECT_FALSE(r->isRunning());
    EXPECT_EQ(r->Runs(), 3);
}

TEST_F(RBTWControlTest, ARunKeepsToPhysicsStepsAtAnyFrameRate) {
    for (float frame : {1.f / 60, 1.f / 30, 0.05f}) {
        SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
        r->Reset();
        r->gameObject->SetActive(true);
        Step();  // line up on a whole step
        // Taken after lining up and before the press. The press moves the batsmen without a
        // physics step, so a run adds 34 to the counter, not 35.
        const long from = Time::fixedStepCount;
        r->OnRunState();
        int frames = 0;
        while (r->isRunning() && frames < 500) {
            StepFrames(1, frame);
            ++frames;
        }
        EXPECT_EQ(r->Runs(), 1);
        // The press and 34 physics steps; a frame may run a step or two past the arrival.
        EXPECT_GE(Time::fixedStepCount - from, 34);
        EXPECT_LE(Time::fixedStepCount - from, 34 + 2);
        // 34 steps of 0.02 s are 0.68 s, but the end is noticed only when a frame is over, so the
        // time may be off by up to one frame: with 0.05 s frames, 14 of them give 0.70 s.
        EXPECT_NEAR(frames * frame, 0.68, frame + 1e-4);
    }
}

// Built by hand with the strip's length left unset: the markers' distance is used, with a
// log line, so a run still ends.
TEST_F(RBTWControlTest, AStripWithNoLengthTakesItFromTheMarkers) {
    RBTWControl* bare = nullptr;
    {
        // The markers and figures are set inside the scope, after the component is added, and the
        // message about the length is looked for once the scope has closed.
        GameObject::BuildScope scope;
        std::vector<AnimationManager*> figures;
        for (const char* name : {"RunFront", "RunBack", "ReachFront", "ReachBack", "Stand"})
            figures.push_back(animtest::MakeAnim(ground, name, {0.1f, 0.1f}));
        GameObject* obj = MakeObject("BareRunControls", hud);
        bare = obj->AddComponent<RBTWControl>();
        bare->Batsman = MakeObject("S", obj)->AddComponent<Image>();
        // The markers stand at -100 and 100, so the length taken from them is 200 and each of the
        // 35 moves is about 5.71.
        bare->Batsman->transform().localPosition = {-100, 0, 0};
        bare->Runner = MakeObject("N", obj)->AddComponent<Image>();
        bare->Runner->transform().localPosition = {100, 0, 0};
        bare->RBTW_RunFront = figures[0];
        bare->RBTW_RunBack = figures[1];
        bare->RBTW_ReachFront = figures[2];
        bare->RBTW_ReachBack = figures[3];
        bare->RunnerStand = figures[4];
    }
    EXPECT_NE(Debug::Captured().find("pitchLength 0 is not a length"), std::string::npos) << Debug::Captured();
    EXPECT_FLOAT_EQ(bare->pitchLength, 200);
    bare->OnRunState();  // no button picture set: the run goes on without one
    int steps = 0;
    while (bare->isRunning() && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps + 1, 35);
    EXPECT_EQ(bare->Runs(), 1);
    EXPECT_FLOAT_EQ(bare->Batsman->transform().localPosition.x, 100);
}

}  // namespace
