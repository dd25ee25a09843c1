// The bowled delivery: the path to the pitch point, the bounce, the keeper's take at the time
// and place the ball told him, and the stumps.
#include <cmath>

#include "MatchFixture.h"
#include "engine/Log.h"

using namespace matchtest;

namespace {

class BallBowledTest : public MatchTest {
protected:
    // Steps a released delivery until the keeper has it; for each step, where the ball was.
    struct Track {
        std::vector<Vector3> root;
        std::vector<float> height;
        int takenStep = -1;       // steps after release when the ball left play
        int keeperMoveStep = -1;  // steps after release when the keeper's take began
    };
    Track Fly(int limit = 400) {
        Track tr;
        for (int i = 1; i <= limit; ++i) {
            Step();
            tr.root.push_back(Root());
            tr.height.push_back(ball->Height());
            if (tr.keeperMoveStep < 0 && keeper->curState != KeeperManager::SIT_DOWN) tr.keeperMoveStep = i;
            if (ball->Phase() == ::Delivery::Phase::DEAD) {
                tr.takenStep = i;
                break;
            }
        }
        return tr;
    }
    void NoStumps() { wickets->WicketRect = Rect::MinMax(1000, 1000, 1001, 1001); }
};

struct Delivery {
    const char* name;
    BowlerAttribute::BOWLER_TYPE type;
    Vector3 pitch;
    float speed, swing, spin, flight;
};

// The keeper has no animations here, so his take begins exactly when the ball is due: the
// moment the ball predicted for him.
TEST_F(BallBowledTest, TheKeeperTakesTheBallAtTheTimeAndPlaceItPredicted) {
    const Delivery cases[] = {
        {"fast, full, swinging away", BowlerAttribute::FAST, {10, -150, 0}, 1.0f, 0.5f, 0, 20},
        {"fast, short, swinging in", BowlerAttribute::FAST, {-20, 40, 0}, 0.2f, -0.5f, 0, 80},
        {"fast, good length, wide", BowlerAttribute::FAST, {120, -60, 0}, 0.6f, 0.1f, 0, 50},
        {"off-spin turning", BowlerAttribute::OFF_SPIN, {30, -100, 0}, 0.7f * 0.5f, 0, -0.6f, 2 * 50},
        {"off-spin drifting", BowlerAttribute::OFF_SPIN, {-40, -20, 0}, 0.7f * 1.0f, 0, 0.3f, 2 * 20},
    };
    for (const Delivery& d : cases) {
        SCOPED_TRACE(d.name);
        NoStumps();
        bowler->SetBowler(d.type, false);
        keeper->Reset();
        keeper->KeeperReady();
        hud->reports.clear();
        Bowl(d.pitch, d.speed, d.swing, d.spin, d.flight);
        const Track tr = Fly();
        ASSERT_GT(tr.takenStep, 0) << "the ball never reached the keeper";
        ASSERT_GT(tr.keeperMoveStep, 0);
        EXPECT_LE(std::abs(tr.takenStep - tr.keeperMoveStep), 1);
        // A take or a dive as the ball's place at the line asks for.
        const float x = tr.root.back().x;
        const bool take = x > KeeperManager::TAKE_MIN_X && x < KeeperManager::TAKE_MAX_X;
        EXPECT_EQ(keeper->curState, take ? KeeperManager::KEEP_NORMAL : KeeperManager::KEEP_JUMP) << "x " << x;
        ASSERT_EQ(hud->reports.size(), 1u);
        EXPECT_EQ(hud->reports[0].outcome, Outcome::Runs(0));
        EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::NOT_OUT);
        EXPECT_LT(tr.root.back().y, KEEPER_Y);
        EXPECT_FALSE(ball->Ball->activeSelf());
        EXPECT_FALSE(ball->Shadow->activeSelf());
        ball->ResetBall();
    }
}

TEST_F(BallBowledTest, AFastBallReachesTheBatLineWithinAboutOneSecond) {
    // Slowest and fastest fast deliveries, from the default release points.
    for (float sf : {0.2f, 1.0f}) {
        NoStumps();
        Bowl({0, -100, 0}, sf, 0, 0, 50);
        const int steps = StepUntil([&] { return Root().y <= BAT_Y; });
        ASSERT_GT(steps, 0);
        const float seconds = steps * DT;
        EXPECT_GE(seconds, 0.7f) << "speed factor " << sf;
        EXPECT_LE(seconds, 1.3f) << "speed factor " << sf;
        ball->ResetBall();
    }
}

TEST_F(BallBowledTest, TheSwingBendsThePathAndTheBallPitchesOnTheMarker) {
    NoStumps();
    const Vector3 pitch{0, -100, 0};
    Bowl(pitch, 0.5f, 0.5f, 0, 50);
    const Vector3 release = Root();
    float largestBend = 0;
    bool pitched = false;
    for (int i = 0; i < 200 && !pitched; ++i) {
        Step();
        if (ball->Pitched()) {
            pitched = true;
            EXPECT_EQ(Root(), pitch) << "the bounce is drawn on the marker";
            EXPECT_EQ(ball->Height(), 0.f);
            break;
        }
        // Distance of the drawn ball from the straight line release -> pitch point.
        const Vector3 r = Root();
        const float along = (release.y - r.y) / (release.y - pitch.y);
        const float straightX = release.x + (pitch.x - release.x) * along;
        largestBend = std::max(largestBend, std::fabs(r.x - straightX));
        EXPECT_GT(ball->Height(), 0.f) << "in the air before the bounce";
        // Smaller towards the batsman.
        EXPECT_FLOAT_EQ(ball->Shadow->transform.localScale.x, 1.f - (r.y / 100.f) * gc->ScaleFactor100p);
    }
    ASSERT_TRUE(pitched);
    EXPECT_GT(largestBend, 10.f) << "a swinging ball leaves the straight line";
    // After the bounce it climbs again, and goes on to the keeper.
    Step(3);
    EXPECT_GT(ball->Height(), 0.f);
    EXPECT_GT(StepUntil([&] { return ball->Phase() == ::Delivery::Phase::DEAD; }), 0);
}

TEST_F(BallBowledTest, TheOffSpinnersBallTurnsAfterTheBounce) {
    NoStumps();
    bowler->SetBowler(BowlerAttribute::OFF_SPIN, false);
    // The same delivery with and without spin: the same path to the pitch, then apart.
    float xAtStumps[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        Bowl({0, -100, 0}, 0.5f, 0, k == 0 ? 0.f : -0.6f, 100);
        StepUntil([&] { return Root().y <= STUMPS_Y; });
        xAtStumps[k] = Root().x;
        ball->ResetBall();
    }
    // Spin of -0.6 at full spin: 6 units a step towards -x after the bounce.
    EXPECT_LT(xAtStumps[1], xAtStumps[0] - 30.f);
}

TEST_F(BallBowledTest, ABallCrossingTheStumpLineInsideTheStumpsIsBowledOnceAndTheKeeperAddsNothing) {
    Bowl({0, -150, 0}, 0.8f, 0, 0, 40);
    const Track tr = Fly();
    ASSERT_GT(tr.takenStep, 0);
    ASSERT_EQ(hud->reports.size(), 1u);
    EXPECT_EQ(hud->reports[0].outcome.kind, Outcome::OUT);
    EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::BOWLED);
    EXPECT_EQ(hud->reports[0].outcome.runs, 0);
    EXPECT_EQ(hud->reports[0].outcome.carry, 0.f);
    EXPECT_EQ(ball->TheDelivery().outcome(), MatchContext::Outcome::Out(MatchContext::BOWLED));
    EXPECT_TRUE(wickets->WicketBreakStrike->PlayingAnim()) << "the stumps break";
    EXPECT_EQ(ball->Phase(), ::Delivery::Phase::DEAD) << "the ball flew on to the keeper";
    Step(50);
    EXPECT_EQ(hud->reports.size(), 1u);
}

// The stumps' rectangle holds its left and bottom edges but not its right and top ones; the
// test runs in the one step before the ball crosses the stump line.
TEST_F(BallBowledTest, TheStumpTestIncludesTheLowerEdgesOfTheRectangleAndExcludesTheUpperOnes) {
    // Where the ball is tested: the last step before it crosses the line.
    NoStumps();
    Bowl({5, -150, 0}, 0.8f, 0.2f, 0, 40);
    const Track dry = Fly();
    Vector2 p{};
    bool found = false;
    for (size_t i = 0; i + 1 < dry.root.size(); ++i)
        if (dry.root[i].y > STUMPS_Y && dry.root[i + 1].y <= STUMPS_Y) {
            p = {dry.root[i].x, dry.root[i].y + dry.height[i]};
            found = true;
        }
    ASSERT_TRUE(found);
    ball->ResetBall();

    struct Case {
        const char* name;
        Rect rect;
        bool bowled;
    } cases[] = {
        {"left edge on the ball", Rect::MinMax(p.x, p.y - 10, p.x + 20, p.y + 10), true},
        {"right edge on the ball", Rect::MinMax(p.x - 20, p.y - 10, p.x, p.y + 10), false},
        {"bottom edge on the ball", Rect::MinMax(p.x - 10, p.y, p.x + 10, p.y + 20), true},
        {"top edge on the ball", Rect::MinMax(p.x - 10, p.y - 20, p.x + 10, p.y), false},
        // A rectangle the ball reaches only after it has crossed the line.
        {"behind the line", Rect::MinMax(p.x - 10, STUMPS_Y - 80, p.x + 10, STUMPS_Y - 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->reports.clear();
        wickets->WicketRect = c.rect;
        Bowl({5, -150, 0}, 0.8f, 0.2f, 0, 40);
        Fly();
        ASSERT_EQ(hud->reports.size(), 1u);
        EXPECT_EQ(hud->reports[0].outcome.howOut, c.bowled ? GamePlayController::BOWLED : GamePlayController::NOT_OUT);
        ball->ResetBall();
    }
}

TEST_F(BallBowledTest, APitchPointLessThanAStepAheadBouncesOnTheFirstStep) {
    NoStumps();
    const Vector3 release = ball->BowlingPosFast[0];
    // v = 250 + 200 x 0.5 = 350 units a second: 7 units in the first step.
    struct Case {
        const char* name;
        float ahead;
        bool warns;
    } cases[] = {
        {"half a step ahead", 3.5f, false},
        {"a hair ahead", 0.01f, false},
        {"level with the release", 0, true},
        {"behind the release", -20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Debug::ClearCapture();
        const Vector3 pitch{release.x, release.y - c.ahead, 0};
        Bowl(pitch, 0.5f, 0.3f, 0, 50);
        EXPECT_EQ(Debug::Captured().find("is not ahead of the release point") != std::string::npos, c.warns);
        Step();
        EXPECT_TRUE(ball->Pitched());
        EXPECT_EQ(Root(), pitch);
        EXPECT_EQ(ball->Height(), 0.f);
        // And it still flies on to the keeper, with numbers all the way.
        const int steps = StepUntil([&] { return ball->Phase() == ::Delivery::Phase::DEAD; });
        EXPECT_GT(steps, 0);
        EXPECT_TRUE(std::isfinite(Root().x) && std::isfinite(Root().y) && std::isfinite(ball->Height()));
        ball->ResetBall();
    }
}

TEST_F(BallBowledTest, BeforeReleaseTheBallWaitsHiddenInTheBowlersHand) {
    Bowl({0, -100, 0}, 0.5f, 0, 0, 50, /*release=*/false);
    const Vector3 hand = ball->BowlingPosFast[0];
    Step(20);
    EXPECT_EQ(ball->Phase(), ::Delivery::Phase::RUN_UP);
    EXPECT_EQ(Root(), Vector3(hand.x, hand.y, 0));
    EXPECT_EQ(ball->Height(), hand.z);
    EXPECT_FALSE(ball->Ball->activeSelf());
    EXPECT_TRUE(marker->gameObject->activeSelf()) << "the pitch point is marked";
    EXPECT_EQ(marker->gameObject->transform.localPosition, Vector3(0, -100, 0));
    ball->StartBowlerBowl();
    EXPECT_TRUE(ball->Ball->activeSelf());
    EXPECT_TRUE(ball->Shadow->activeSelf());
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE) << "no take started yet: it waits for the ball";
    Step();
    EXPECT_NE(Root(), Vector3(hand.x, hand.y, 0));
}

}  // namespace
