// A fielder's facing, run, catch, pick-up and throw, on exact 0.02 s physics steps.
#include <cmath>

#include "animation/AnimTestSupport.h"
#include "match/FieldingTestScene.h"

using namespace fieldtest;
using FA = FieldingAttribute;

namespace {

constexpr float DT = 0.02f;

class FielderTest : public FieldingTest {
protected:
    // Hits the ball from the bat line; the landing points are predicted.
    void Hit(float elevation, float speed, float direction) {
        HitFrom({0, matchtest::BAT_Y, 0}, 30, elevation, speed, direction);
        ASSERT_FALSE(ball->SimulatedFieldPositions().empty());
    }
    const BallDynamics::BallPositionData& Landing(size_t i) const { return ball->SimulatedFieldPositions()[i]; }
    static int Steps(float seconds) { return int(std::lround(seconds / DT)); }
};

TEST_F(FielderTest, FacingSectorsStartAtTheirFirstAngle) {
    struct Case {
        float a;
        FA::DIRECTION_ID dir;
        bool flipped;
    } cases[] = {
        {0, FA::LEFT, false},           {11.2499f, FA::LEFT, false},       {11.25f, FA::SLIGHT_LEFT_UP, false},
        {33.75f, FA::LEFT_UP, false},   {56.25f, FA::SLIGHT_BACK, false},  {78.75f, FA::BACK, false},
        {101.2499f, FA::BACK, false},   {101.25f, FA::SLIGHT_BACK, true},  {123.75f, FA::LEFT_UP, true},
        {146.25f, FA::SLIGHT_LEFT_UP, true}, {168.75f, FA::LEFT, true},    {191.2499f, FA::LEFT, true},
        {191.25f, FA::SLIGHT_LEFT_DOWN, true}, {213.75f, FA::LEFT_DOWN, true}, {236.25f, FA::SLIGHT_FRONT, true},
        {258.75f, FA::FRONT, false},    {281.2499f, FA::FRONT, false},     {281.25f, FA::SLIGHT_FRONT, false},
        {303.75f, FA::LEFT_DOWN, false}, {326.25f, FA::SLIGHT_LEFT_DOWN, false}, {348.75f, FA::LEFT, false},
        {359.99f, FA::LEFT, false},     {360, FA::LEFT, false},            {-90, FA::FRONT, false},
        {-170, FA::LEFT, true},
    };
    for (const Case& c : cases) {
        const FA::Facing got = FA::FacingForAngle(c.a);
        EXPECT_EQ(got.direction, c.dir) << "a = " << c.a;
        EXPECT_EQ(got.flipped, c.flipped) << "a = " << c.a;
    }
}

TEST_F(FielderTest, FacingFollowsTheRunAndMirrorsTheLeftHalf) {
    Fielder* x = f[0];
    const Vector2 at{100, 200};
    struct Case {
        Vector2 to;
        FA::DIRECTION_ID dir;
        bool flipped;
    } cases[] = {
        {{200, 200}, FA::LEFT, false},  {{100, 300}, FA::BACK, false},  {{0, 200}, FA::LEFT, true},
        {{100, 100}, FA::FRONT, false}, {{0, 100}, FA::LEFT_DOWN, true}, {{200, 300}, FA::LEFT_UP, false},
    };
    const float s = 1 - (at.y / 100) * gc->ScaleFactor100p;
    for (const Case& c : cases) {
        x->SetFielderStateAnim(FA::RUNNING, at, c.to, {0, 0});
        EXPECT_EQ(x->curDirection, c.dir) << c.to.x << "," << c.to.y;
        EXPECT_EQ(x->isAnimFlipped, c.flipped) << c.to.x << "," << c.to.y;
        ASSERT_EQ(x->curAnimation, x->RunAction->AnimationList[size_t(c.dir)]);
        EXPECT_EQ(x->curAnimation->transform().localPosition, (Vector3{at.x, at.y, 0}));
        EXPECT_FLOAT_EQ(x->curAnimation->transform().localScale.x, c.flipped ? -s : s);
        EXPECT_FLOAT_EQ(x->curAnimation->transform().localScale.y, s);
        EXPECT_TRUE(x->curAnimation->Loop);
    }
    // A target exactly where he stands keeps the facing he had (mirrored, to the left).
    x->SetFielderStateAnim(FA::RUNNING, at, {0, 200}, {0, 0});
    x->SetFielderStateAnim(FA::IDLE, at, at, {0, 0});
    EXPECT_EQ(x->curDirection, FA::LEFT);
    EXPECT_TRUE(x->isAnimFlipped);
    EXPECT_EQ(x->curAnimation, x->IdleAnimations[FA::LEFT]);
    EXPECT_FLOAT_EQ(x->curAnimation->transform().localScale.x, -s);
    // Only the shown animation is on screen.
    EXPECT_EQ(animtest::ShownFrame(x->RunAction->AnimationList[FA::LEFT]), -1);
    EXPECT_EQ(animtest::ShownFrame(x->curAnimation), 0);
}

TEST_F(FielderTest, StandsOnHisSpotFacingTheStrikersStumps) {
    // Fielder 0's spot in the opening fields is first slip, behind the stumps on the off side.
    for (int k = 0; k < 9; ++k) {
        const Fielder* x = f[size_t(k)];
        EXPECT_EQ(x->FielderIndex(), k);
        EXPECT_EQ(x->curAnimState, FA::IDLE);
        const Vector2 p = Pos(k);
        const Vector2 d = Vector2{0, matchtest::STUMPS_Y} - p;
        double a = std::atan2(d.y, d.x) * 180 / 3.14159265358979;
        if (a < 0) a += 360;
        EXPECT_EQ(x->curDirection, FA::FacingForAngle(float(a)).direction) << k;
        EXPECT_EQ(x->curAnimation, x->IdleAnimations[size_t(x->curDirection)]) << k;
        EXPECT_NEAR(miniMap->FieldersPoint[size_t(k)]->localPosition.x, p.x, 1e-3) << k;
        EXPECT_NEAR(miniMap->FieldersPoint[size_t(k)]->localPosition.y, p.y, 1e-3) << k;
    }
}

TEST_F(FielderTest, RunsAtHisPaceHoldsStillWhilePausedAndTheMiniMapFollows) {
    Fielder* x = f[3];
    const Vector2 from = Pos(3);
    const Vector2 v{3, 4};
    fielders->fieldBall = false;  // a run that will not field anything
    x->SetFielderStateAnim(FA::RUNNING, from, from + Vector2{300, 400}, v);
    Step(5);
    EXPECT_NEAR(Pos(3).x, from.x + 15, 1e-3);
    EXPECT_NEAR(Pos(3).y, from.y + 20, 1e-3);
    EXPECT_NEAR(miniMap->FieldersPoint[3]->localPosition.x, Pos(3).x, 1e-3);
    EXPECT_NEAR(miniMap->FieldersPoint[3]->localPosition.y, Pos(3).y, 1e-3);
    EXPECT_EQ(x->curAnimation->transform().localPosition.xy(), Pos(3));
    const float s = 1 - (Pos(3).y / 100) * gc->ScaleFactor100p;
    EXPECT_FLOAT_EQ(x->curAnimation->transform().localScale.y, s);

    gc->SetPauseState(true);
    const Vector2 held = Pos(3);
    const int frame = x->curAnimation->curIndex;
    Step(20);
    EXPECT_EQ(Pos(3), held);
    EXPECT_EQ(x->curAnimation->curIndex, frame);
    gc->SetPauseState(false);
    Step(1);
    EXPECT_NEAR(Pos(3).y, held.y + 4, 1e-3);
}

TEST_F(FielderTest, ARunThatCannotFieldStopsJustInsideTheRope) {
    Fielder* x = f[4];
    fielders->fieldBall = false;
    x->SetFielderStateAnim(FA::RUNNING, {0, 0}, {0, 2000}, {0, 7});
    const int steps = StepUntil([&] { return x->curAnimState == FA::IDLE; });
    ASSERT_EQ(steps, 201);  // y 1400 is on the rope (inside); the step to 1407 is taken back
    EXPECT_FLOAT_EQ(Pos(4).y, 1400);
    EXPECT_FALSE(gc->CheckPositionOutOfBoundary(Pos(4)));
    EXPECT_EQ(x->curDirection, FA::BACK);  // he keeps looking the way he ran
    EXPECT_EQ(x->curAnimation, x->IdleAnimations[FA::BACK]);
    EXPECT_EQ(x->curAnimation->transform().localPosition, Vector3::zero());  // it moves with him
    Step(10);
    EXPECT_FLOAT_EQ(Pos(4).y, 1400);
}

// A chase to the first landing, before the bounce: caught, given out when the catch
// animation ends, once; the ball is cleared. Also from exactly under the landing point.
TEST_F(FielderTest, AChaseToTheFirstLandingEndsInACatchReportedWhenTheCatchEnds) {
    for (Vector2 offset : {Vector2{-90, 120}, Vector2{0, 0}}) {
        SCOPED_TRACE(offset.x);
        hud->reports.clear();
        fielders->Reset();
        ball->ResetBall();
        Hit(14, 6, 60);
        ClearField();
        const auto first = Landing(0);
        Place(2, first.Position.xy() + offset);
        fielders->SelectProperFielder();
        ASSERT_TRUE(fielders->ShouldField());
        ASSERT_EQ(Running(), 1);
        ASSERT_EQ(f[2]->curAnimState, FA::RUNNING);
        // The batsmen set off for a run just before the ball comes down.
        const int due = Steps(first.ETA);
        Step(due - 10);
        rbtw->Reset();
        rbtw->gameObject->SetActive(true);  // shown after the hit
        rbtw->OnRunState();
        ASSERT_TRUE(rbtw->isRunning());

        const int arrive = due - 10 + StepUntil([&] { return f[2]->curAnimState != FA::RUNNING; });
        EXPECT_EQ(arrive, due);  // he gets there with the ball
        ASSERT_EQ(f[2]->curAnimState, FA::CATCHING);
        EXPECT_NEAR(Vector2::Distance(Pos(2), first.Position.xy()), 0, 1e-2);
        EXPECT_EQ(ball->Phase(), Delivery::Phase::DEAD);  // in his hands
        EXPECT_TRUE(f[2]->HoldsBall());
        EXPECT_FALSE(rbtw->isRunning());  // the catch stops them where they are
        EXPECT_EQ(f[2]->curAnimation, f[2]->CatchAction->AnimationList[size_t(f[2]->curDirection)]);
        EXPECT_TRUE(hud->reports.empty());

        // Six frames of 0.08 s later the batsman is out.
        const int caught = StepUntil([&] { return !hud->reports.empty(); });
        EXPECT_NEAR(caught, Steps(6 * 0.08f), 1);
        ASSERT_EQ(hud->reports.size(), 1u);
        EXPECT_EQ(hud->reports[0].outcome.kind, MatchContext::Outcome::OUT);
        EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::CAUGHT);
        EXPECT_EQ(hud->reports[0].outcome.runs, 0);
        EXPECT_TRUE(ball->SimulatedFieldPositions().empty());  // the ball was reset
        Step(150);
        EXPECT_EQ(hud->reports.size(), 1u);
        EXPECT_EQ(f[2]->curAnimState, FA::CATCHING);  // he holds the catch until the reset
    }
}

// A chase to a later contact: picked up, thrown from where he stands on the release frame,
// and the return's arrival at the keeper is the delivery's one report.
TEST_F(FielderTest, ALaterContactEndsInAPickUpAThrowAndTheReturn) {
    Hit(6, 6, 30);
    ClearField();
    // Too far from the first three landings to get there in time; the fourth he can reach.
    const auto target = Landing(3);
    const float reach = (target.ETA / DT) * fielders->FielderRunSpeed;
    Place(6, target.Position.xy() + Vector2{0, 0.9f * reach});
    for (size_t i = 0; i < 3; ++i)
        ASSERT_GT(Vector2::Distance(Pos(6), Landing(i).Position.xy()), Landing(i).ETA / DT * fielders->FielderRunSpeed);
    fielders->SelectProperFielder();
    ASSERT_EQ(f[6]->curAnimState, FA::RUNNING);
    EXPECT_EQ(f[6]->targetRun.xy(), target.Position.xy());
    EXPECT_FLOAT_EQ(f[6]->speed.magnitude(), 0.9f * reach / (target.ETA / DT));
    EXPECT_FLOAT_EQ(f[6]->speed.x, 0);

    const int arrive = StepUntil([&] { return f[6]->curAnimState != FA::RUNNING; });
    EXPECT_EQ(arrive, Steps(target.ETA));
    ASSERT_EQ(f[6]->curAnimState, FA::PICKING_UP);
    EXPECT_EQ(ball->Phase(), Delivery::Phase::DEAD);
    EXPECT_EQ(f[6]->curAnimation, f[6]->PickUpAction->AnimationList[size_t(f[6]->curDirection)]);

    // Six pick-up frames of 0.07 s, then he turns to the striker's stumps and throws.
    const int up = StepUntil([&] { return f[6]->curAnimState == FA::THROWING; });
    EXPECT_NEAR(up, Steps(6 * 0.07f), 1);
    const Vector2 toStumps = Vector2{0, matchtest::STUMPS_Y} - Pos(6);
    double a = std::atan2(toStumps.y, toStumps.x) * 180 / 3.14159265358979;
    EXPECT_EQ(f[6]->curDirection, FA::FacingForAngle(float(a < 0 ? a + 360 : a)).direction);
    EXPECT_EQ(f[6]->curAnimation, f[6]->ThrowAction->AnimationList[size_t(f[6]->curDirection)]);

    // The ball leaves his hand on frame 4, 170 high, towards the keeper.
    const int release = StepUntil([&] { return ball->Phase() == Delivery::Phase::THROWN; });
    EXPECT_NEAR(release, Steps(4 * 0.07f), 1);
    EXPECT_EQ(f[6]->curAnimation->curIndex, FielderArt::kThrowReleaseFrame);
    EXPECT_FALSE(f[6]->HoldsBall());
    EXPECT_NEAR(Root().x, Pos(6).x, 40);  // released there (and one step on its way)
    EXPECT_NEAR(ball->Ball->transform.localPosition.y, 170, 40);
    EXPECT_TRUE(hud->reports.empty());

    const int back = StepUntil([&] { return !hud->reports.empty(); });
    ASSERT_GT(back, 0);
    ASSERT_EQ(hud->reports.size(), 1u);
    EXPECT_EQ(hud->reports[0].outcome, MatchContext::Outcome::Runs(0));  // nobody ran
    EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::NOT_OUT);
    // The throw animation stays on its last frame; nothing more is reported.
    Step(100);
    EXPECT_EQ(hud->reports.size(), 1u);
    EXPECT_EQ(f[6]->curAnimState, FA::THROWING);
    EXPECT_EQ(f[6]->curAnimation->curIndex, 6);
}

// A ball scored over the rope before the chaser gets there is dead: he does not catch or
// pick it up, so no throw and no second report of the delivery.
TEST_F(FielderTest, AFielderNeverFieldsABallAlreadyScoredOverTheRope) {
    struct Case {
        float elevation, speed, direction;
        int score;
    } cases[] = {{6, 30, 30, 4}, {20, 30, 85, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        hud->reports.clear();
        fielders->Reset();
        ball->ResetBall();
        Hit(c.elevation, c.speed, c.direction);
        ClearField();
        // The prediction said he could get to it late; the ball crosses the rope first.
        Place(1, {0, 0});
        ball->sFieldPosition = {BallDynamics::BallPositionData({0, 150, 0}, 3.0f)};
        fielders->SelectProperFielder();
        ASSERT_EQ(f[1]->curAnimState, FA::RUNNING);
        const int over = StepUntil([&] { return !hud->reports.empty(); });
        ASSERT_GT(over, 0);
        EXPECT_EQ(hud->reports[0].outcome.runs, c.score);
        EXPECT_NE(hud->reports[0].outcome.kind, MatchContext::Outcome::RUNS) << "over the rope";
        const int stop = StepUntil([&] { return f[1]->curAnimState != FA::RUNNING; });
        ASSERT_GT(stop, 0);
        EXPECT_EQ(f[1]->curAnimState, FA::IDLE);
        EXPECT_FALSE(f[1]->HoldsBall());
        EXPECT_EQ(ball->Phase(), Delivery::Phase::HIT);  // still sliding on
        Step(200);
        EXPECT_EQ(hud->reports.size(), 1u);
    }
}

// The builder: the names the fielder goes by, the frames of the drawn animations, and the
// action sets in the ground's frame beside his own object.
TEST_F(FielderTest, BuiltFromTheDrawnFielder) {
    const Fielder* x = f[5];
    EXPECT_EQ(x->gameObject->transform.parent(), &field->transform);
    for (const FielderActionAnim* set : {x->RunAction, x->CatchAction, x->PickUpAction, x->ThrowAction}) {
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->gameObject->transform.parent(), &field->transform);
        EXPECT_EQ(set->transform().localPosition, Vector3::zero());
        for (const AnimationManager* a : set->AnimationList) ASSERT_NE(a, nullptr);
    }
    for (size_t d = 0; d < 9; ++d) {
        EXPECT_NE(x->PickUpAction->AnimationList[d]->gameObject->name.find("_P_"), std::string::npos);
        EXPECT_NE(x->CatchAction->AnimationList[d]->gameObject->name.find("_C_"), std::string::npos);
        for (const FielderActionAnim* set : {x->RunAction, x->ThrowAction})
            for (const char* mark : {"_P_", "_C_"})
                EXPECT_EQ(set->AnimationList[d]->gameObject->name.find(mark), std::string::npos);
        EXPECT_EQ(x->IdleAnimations[d]->gameObject->transform.parent(), &x->gameObject->transform);
        EXPECT_EQ(x->ThrowAction->AnimationList[d]->FrameList[FielderArt::kThrowReleaseFrame]->EventKey, "ReleaseBall");
        EXPECT_EQ(x->RunAction->AnimationList[d]->totalFrames, 8);
    }
}

}  // namespace
