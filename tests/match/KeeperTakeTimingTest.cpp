// A whole delivery through the real bowler, ball and keeper: the run-up's release frame lets
// the ball go, the ball predicts its arrival at the keeper line, and the keeper's gloves close
// (the end of the take's frame 3, or the dive's frame 4) on the step the ball gets there.
// Frames are exactly one physics step (0.02 s).
#include <cmath>
#include <vector>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "match/BallDynamics.h"
#include "match/BowlerManager.h"
#include "match/GamePlayController.h"
#include "match/actors/KeeperManager.h"
#include "modes/ChallengeManager.h"
#include "support/EngineFixture.h"

using namespace animtest;

namespace {
// The step length handed to StepFrames and the divisor that turns clip times into step numbers, so
// the two must stay the same value. A clip time of 0.42 s, for instance, is 21 steps.
constexpr float DT = 0.02f;

// The parentheses matter: they ask for n copies of stay, where braces would ask for a list of two
// values.
std::vector<float> Frames(int n, float stay) { return std::vector<float>(size_t(n), stay); }

class KeeperTakeTimingTest : public EngineTest {
protected:
    GamePlayController* gc = nullptr;
    BallDynamics* ball = nullptr;
    BowlerManager* bowler = nullptr;
    KeeperManager* keeper = nullptr;

    void SetUp() override {
        ChallengeManager::ResetForTests();
        EngineTest::SetUp();
        // Stays open to the end of SetUp, so the clips and the controller's references are all
        // filled in before it closes and the test takes its first step.
        GameObject::BuildScope scope;
        GameObject* ground = MakeObject("FieldGround");
        GameObject* ballObj = MakeObject("BallObject", ground);
        ball = ballObj->AddComponent<BallDynamics>();
        ball->BowlingPosFast = {Vector3{-30, 280, 90}, Vector3{30, 280, 90}};
        ball->BowlingPosOffSpin = {Vector3{-25, 260, 80}, Vector3{25, 260, 80}};
        ball->BallScreenRect = Rect::MinMax(-2000, -2000, 2000, 2000);

        GameObject* bowlerObj = MakeObject("Bowler", ground);
        bowler = bowlerObj->AddComponent<BowlerManager>();
        bowler->BowlerStand = MakeAnim(bowlerObj, "BowlerStand", Frames(4, 0.25f));
        bowler->FastBowler_RO = MakeAnim(bowlerObj, "FastBowler_RO", Frames(20, 0.06f));
        bowler->FastBowler_RR = MakeAnim(bowlerObj, "FastBowler_RR", Frames(20, 0.06f));
        bowler->OffSpinBowler_RO = MakeAnim(bowlerObj, "OffSpinBowler_RO", Frames(15, 0.08f));
        bowler->OffSpinBowler_RR = MakeAnim(bowlerObj, "OffSpinBowler_RR", Frames(15, 0.08f));

        GameObject* keeperObj = MakeObject("Keeper", ground);
        keeper = keeperObj->AddComponent<KeeperManager>();
        keeper->KeeperIdle = MakeAnim(keeperObj, "KeeperIdle", {0.2f});
        keeper->KeeperSit = MakeAnim(keeperObj, "KeeperSit", {0.1f, 0.1f});
        // Every frame here and in the dive lasts at least 0.04 s, two steps. A take timed one
        // whole frame wrong therefore shifts by more than the one step the test allows.
        keeper->KeeperKeepNormal = MakeAnim(keeperObj, "KeeperKeepNormal", {0.04f, 0.04f, 0.06f, 0.06f, 0.1f});
        keeper->KeeperKeepJump = MakeAnim(keeperObj, "KeeperKeepJump", Frames(7, 0.04f));

        gc = MakeObject("GamePlayController")->AddComponent<GamePlayController>();
        // Captures nothing and looks the controller up on each call, so it holds no pointer to
        // this fixture. The null check comes first because the hook may run with no controller
        // alive.
        AnimationManager::HoldStill = [] { return GamePlayController::GetInstance() && GamePlayController::GetInstance()->GamePaused(); };
        // The ball travels towards lower y, from about 280 at release past the bat, then the
        // stumps, then the keeper line.
        gc->StrikerWicketPos = -250;
        gc->StrikerBatPos = -220;
        gc->WicketKeeperPos = -330;
        gc->Ball = ball;
        gc->Bowler = bowler;
        gc->Keeper = keeper;
        gc->FieldGround = ground;
        BindMatchActors(*gc);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ChallengeManager::ResetForTests();
    }
};

TEST_F(KeeperTakeTimingTest, GlovesCloseOnTheStepTheBallReachesTheKeeperLine) {
    // Inside the test this name hides the global Delivery, which is why the phase checks below
    // spell out ::Delivery.
    struct Delivery {
        BowlerAttribute::BOWLER_TYPE type;
        bool over;
        Vector3 pitch;
        float speed, swing, spin, flight;
    } deliveries[] = {
        {BowlerAttribute::FAST, false, {20, -40, 0}, 0.6f, 0.1f, 0, 50},
        {BowlerAttribute::FAST, true, {60, 30, 0}, 1.0f, -0.5f, 0, 80},
        {BowlerAttribute::FAST, false, {150, -90, 0}, 0.2f, 0.5f, 0, 20},
        {BowlerAttribute::FAST, false, {-70, 0, 0}, 0.9f, -0.3f, 0, 60},
        {BowlerAttribute::OFF_SPIN, false, {30, -60, 0}, 0.5f, 0, -0.6f, 120},
        {BowlerAttribute::OFF_SPIN, true, {-20, -100, 0}, 1.0f, 0, 0.3f, 40},
    };
    int takes = 0, dives = 0;
    gc->SetPauseState(false);
    StepFrames(1, DT);
    for (const Delivery& d : deliveries) {
        // The type is chosen first because SetBowlerParameters below reads CurrentBowler().
        bowler->SetBowler(d.type, d.over);
        bowler->Reset();
        keeper->Reset();
        ball->ResetBall();
        ball->SetPitchPoint(d.pitch);
        ball->SetBowlerParameters(bowler->CurrentBowler(), true);
        // Fast balls pass swing and no spin, off spin the reverse, with speed cut to 0.7 and
        // flight doubled. The fifth delivery's 0.5 and 120 go in as 0.35 and 240.
        if (d.type == BowlerAttribute::FAST)
            ball->SetBowlingParameter(d.speed, d.swing, 0, d.flight);
        else
            ball->SetBowlingParameter(0.7f * d.speed, 0, d.spin, 2 * d.flight);
        bowler->StartBowlerRun();
        keeper->KeeperReady();

        long released = -1, takeStarted = -1, arrived = -1;
        // Steps count from the start of the run-up. The limit of 400 is 8 s; a ball that never
        // arrives leaves -1 for the assertions below to catch.
        for (int step = 1; step <= 400 && arrived < 0; ++step) {
            StepFrames(1, DT);
            if (released < 0 && ball->Phase() == ::Delivery::Phase::BOWLED) released = step;
            if (takeStarted < 0 &&
                (keeper->curState == KeeperManager::KEEP_NORMAL || keeper->curState == KeeperManager::KEEP_JUMP))
                takeStarted = step;
            if (released >= 0 && ball->Phase() == ::Delivery::Phase::BOWLED &&
                ball->transform().localPosition.y < gc->WicketKeeperPos)
                arrived = step;
            // The ball may leave the BOWLED phase in the very step it arrives, before its position
            // can be seen past the line, so that counts as arrival too. Without the released
            // check, the phase before release would count on step 1.
            if (released >= 0 && arrived < 0 && ball->Phase() != ::Delivery::Phase::BOWLED) arrived = step;
        }
        AnimationManager* run = bowler->curBowlerAnim;
        const float releaseAt = run->GetTimeTillEvent(BowlerManager::RELEASE_EVENT);
        ASSERT_GT(released, 0) << "pitch x " << d.pitch.x;
        // Rounded, since dividing floats may land just beside a whole step.
        EXPECT_EQ(released, std::lround(releaseAt / DT)) << "the ball leaves the hand on the release frame";
        ASSERT_GT(takeStarted, 0) << "pitch x " << d.pitch.x;
        ASSERT_GT(arrived, 0) << "pitch x " << d.pitch.x;
        // Read once the loop has ended, so it is the keeper's state on arrival that picks the clip
        // and closing frame.
        const bool dive = keeper->curState == KeeperManager::KEEP_JUMP;
        (dive ? dives : takes)++;
        AnimationManager* take = dive ? keeper->KeeperKeepJump : keeper->KeeperKeepNormal;
        const int closeFrame = dive ? KeeperManager::DIVE_FRAME : KeeperManager::TAKE_FRAME;
        // A take first seen at step 100 that closes after 0.2 s gives step 110, and arrivals at
        // 109 to 111 pass.
        const long glovesClose = takeStarted + std::lround(take->GetTimeTillFrame(closeFrame) / DT);
        EXPECT_LE(std::labs(glovesClose - arrived), 1)
            << "pitch x " << d.pitch.x << ": gloves close at step " << glovesClose << ", ball arrives at step "
            << arrived;
    }
    // The six deliveries must bring out both kinds of take, or one of the two timings would go
    // unchecked while the test still passed.
    EXPECT_GT(takes, 0);
    EXPECT_GT(dives, 0);
}
}  // namespace
