// The hit ball: speed and power-ups, the flight with its bounces, the landing points it
// predicts for the fielders, fours and sixes, the camera and the return throw.
#include <cmath>

#include "MatchFixture.h"
#include "match/actors/FielderManager.h"
#include "modes/PowerUpData.h"

using namespace matchtest;

namespace {

// Flies a struck or thrown ball through the match and checks its speed, its predicted landings and
// resting place, the camera, and the outcome it reports. A shot starts with HitFrom and a throw
// with SetBallReturnToKeeper; stepping the match then moves the ball until a boundary or the
// keeper puts an entry in hud->reports. Predictions are read before the first step and compared
// with the flight that follows. The ball, field, power-ups and reports outlive a single shot, so
// loops that hit again call ResetBall after each one, and loops that wait for a report empty the
// list first.
class BallHitTest : public MatchTest {
protected:
    // The point on the ground under the bat; the ball's height is passed to HitFrom separately, so
    // z stays 0.
    const Vector3 batPoint{0, BAT_Y, 0};

    // Steps until a report arrives (or the limit); the steps taken, or -1.
    int FlyToReport(int limit = 600) {
        // A report left from an earlier shot would end the wait early. Callers assert a result
        // above 0, which also catches the -1 of a flight that ran out of steps.
        return StepUntil([&] { return !hud->reports.empty(); }, limit);
    }
};

// The factors show in the table: gold 16 to 24 is x1.5, silver 20 to 24 x1.2, iron 20 to 22 x1.1,
// super shot 18 to 27 x1.5. One strength power-up counts, and the super shot multiplies on top of
// it: 10 x 1.1 x 1.5 = 16.5. The cap comes last, so 20 x 1.5 x 1.5 = 45 ends at 30.
TEST_F(BallHitTest, HitSpeedIsRaisedByTheFirstStrengthPowerUpAndTheSuperShotThenCappedAt30) {
    using PW = PowerUpData::PW_ID;
    // In the cases with two strengths the weaker one is listed first, so the stronger must win by
    // rank and not by its place in the list.
    struct Case {
        const char* name;
        std::vector<PW> active;
        float hitSpeed;
        float expected;
    } cases[] = {
        {"none", {}, 25, 25},
        {"none, above the cap", {}, 45, 30},
        {"gold", {PowerUpData::GOLD_STRENGTH}, 16, 24},
        {"gold over the cap", {PowerUpData::GOLD_STRENGTH}, 25, 30},
        {"silver", {PowerUpData::SILVER_STRENGTH}, 20, 24},
        {"iron", {PowerUpData::IRON_STRENGTH}, 20, 22},
        {"gold and silver: gold only", {PowerUpData::SILVER_STRENGTH, PowerUpData::GOLD_STRENGTH}, 10, 15},
        {"silver and iron: silver only", {PowerUpData::IRON_STRENGTH, PowerUpData::SILVER_STRENGTH}, 10, 12},
        {"super shot", {PowerUpData::SUPER_SHOT}, 18, 27},
        {"iron and super shot", {PowerUpData::IRON_STRENGTH, PowerUpData::SUPER_SHOT}, 10, 16.5f},
        {"gold and super shot over the cap", {PowerUpData::GOLD_STRENGTH, PowerUpData::SUPER_SHOT}, 20, 30},
        {"timing power-ups leave the speed", {PowerUpData::GOLD_TIMING, PowerUpData::GOLD_ACCURACY}, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole list, so no power-up carries over from the case before.
        powerUps->SelectedList = c.active;
        // Three directions give different shares and signs of x and y, while their combined length
        // must stay the same.
        for (float direction : {90.f, 30.f, -120.f}) {
            HitFrom(batPoint, 20, 5, c.hitSpeed, direction);
            // Ground speed only: the upward part, z, is left out because the table says nothing
            // about it.
            const float speed = std::hypot(ball->curBallSpeed.x, ball->curBallSpeed.y);
            EXPECT_NEAR(speed, c.expected, 1e-4f) << "direction " << direction;
            ball->ResetBall();
        }
    }
}

// The stored y speed has the opposite sign to the movement: at 90 degrees it is -20, yet the
// ball's y grows. The x speed has the same sign as the movement. The pull is 4 for a speed of 20
// straight up the field and fades to nothing square of the wicket.
TEST_F(BallHitTest, TheDirectionSendsTheBallAndItsForwardPullDependsOnTheAngle) {
    HitFrom(batPoint, 20, 5, 20, 90);  // straight up the field
    EXPECT_NEAR(ball->curBallSpeed.x, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(ball->curBallSpeed.y, -20.f);
    EXPECT_FLOAT_EQ(ball->curBallAccr, 4.f);
    // The elevation passed in becomes the upward speed unchanged.
    EXPECT_FLOAT_EQ(ball->curBallSpeed.z, 5.f);
    Step();
    EXPECT_GT(Root().y, BAT_Y);
    ball->ResetBall();

    HitFrom(batPoint, 20, 5, 20, 0);  // square to the right
    EXPECT_FLOAT_EQ(ball->curBallSpeed.x, 20.f);
    EXPECT_NEAR(ball->curBallAccr, 0.f, 1e-5f);
    Step();
    EXPECT_GT(Root().x, 0.f);
}

TEST_F(BallHitTest, AHitShowsTheContactFlashAtTheBallAndHidesThePitchMarker) {
    // Gives the marker a pitch point first, so that hiding it is a change made by the hit.
    ball->SetPitchPoint({0, -100, 0});
    HitFrom({12, BAT_Y + 5, 0}, 33, 5, 20, 60);
    EXPECT_EQ(ball->Phase(), Delivery::Phase::HIT);
    EXPECT_TRUE(flash->activeSelf());
    // The flash sits at the drawn ball, not at its ground point: the height of 33 is added to y
    // and z stays 0.
    EXPECT_EQ(flash->transform.localPosition, Vector3(12, BAT_Y + 5 + 33, 0));
    EXPECT_FALSE(marker->gameObject->activeSelf());
}

// Landing times are seconds from the hit, so they compare with steps x DT. The shots cover high
// and low, fast and slow, and both sides of the field, including one behind the bat at -60
// degrees.
TEST_F(BallHitTest, TheFirstPredictedLandingIsWhereAndWhenTheBallFirstBounces) {
    struct Case {
        float h, elevation, speed, direction;
    } cases[] = {{30, 12, 18, 70}, {20, 4, 25, 10}, {40, 8, 12, 150}, {25, 0, 20, -60}, {35, 15, 10, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elevation " << c.elevation << ", direction " << c.direction);
        HitFrom(batPoint, c.h, c.elevation, c.speed, c.direction);
        const auto landings = ball->SimulatedFieldPositions();
        ASSERT_FALSE(landings.empty());
        // Each landing must come strictly later than the one before it; two bounces at the same
        // time would fail.
        for (size_t i = 1; i < landings.size(); ++i) EXPECT_GT(landings[i].ETA, landings[i - 1].ETA);
        const int steps = StepUntil([&] { return ball->BallDroppedOnce(); }, 400);
        ASSERT_GT(steps, 0);
        // The flight can notice a bounce only on a whole step, while the prediction may fall
        // between two, hence the slack of one and a half steps.
        EXPECT_NEAR(steps * DT, landings[0].ETA, 1.5f * DT);
        // The distance allowed is about one step of travel. The speed is read after the bounce, so
        // it is scaled up a little and 4 units are added: a speed of 19 allows 19 / 0.95 + 4 = 24
        // units.
        const float oneStep = std::hypot(ball->curBallSpeed.x, ball->curBallSpeed.y) / 0.95f + 4.f;
        EXPECT_LE(Vector2::Distance(Root().xy(), landings[0].Position.xy()), oneStep);
        ball->ResetBall();
        EXPECT_TRUE(ball->SimulatedFieldPositions().empty());
    }
}

// The list has two ways to end. A ball that reaches the rope has exactly one landing outside, the
// last; a ball that dies has none outside.
TEST_F(BallHitTest, TheLandingListStopsAtTheBoundaryOrWhenTheBallDiesAway) {
    // A firm drive bouncing to the rope: the last landing is the first one outside.
    HitFrom(batPoint, 20, 8, 30, 80);
    auto landings = ball->SimulatedFieldPositions();
    // With at least two landings there is one inside the rope to check; a single landing would
    // leave the loop below with nothing to do.
    ASSERT_GE(landings.size(), 2u);
    EXPECT_TRUE(gc->CheckPositionOutOfBoundary(landings.back().Position.xy()));
    for (size_t i = 0; i + 1 < landings.size(); ++i)
        EXPECT_FALSE(gc->CheckPositionOutOfBoundary(landings[i].Position.xy())) << i;
    ball->ResetBall();

    // A dab: it bounces a few times and dies inside the field.
    HitFrom(batPoint, 20, 2, 3, 60);
    landings = ball->SimulatedFieldPositions();
    ASSERT_FALSE(landings.empty());
    // Shows that the list of a dying ball ends after a limited number of bounces.
    EXPECT_LT(landings.size(), 100u);
    for (const auto& l : landings) EXPECT_FALSE(gc->CheckPositionOutOfBoundary(l.Position.xy()));
}

// Where the ball will stop is flown ahead from the ball's own state, so it matches the real
// flight, where the landing list (worked out a bounce at a time) can run past it: a straight
// drive whose landing list ends over the rope may really die inside it.
TEST_F(BallHitTest, TheRestPointIsWhereTheBallReallyStopsOrCrossesTheRope) {
    struct Case {
        const char* what;
        float elevation, speed, direction;
        bool listOverTheRope;  // the landing list ends over the rope
    } cases[] = {{"a dab", 2, 3, 60, false},
                 {"a push through the covers", 4, 12, 30, false},
                 {"a straight drive along the ground", 3.6f, 30, 84, false},
                 {"an off drive the landing list sends over the rope", 5, 32, 60, true},
                 {"a sweep behind square", 4, 28, 235, true},
                 {"a lofted drive over the rope", 20, 28, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some of these shots cross the rope, so reports of earlier cases are dropped.
        hud->reports.clear();
        HitFrom(batPoint, 20, c.elevation, c.speed, c.direction);
        // Both predictions are taken before the first step, while the ball is still at the bat.
        const BallDynamics::RestPoint rest = ball->PredictRest();
        const bool landingsOver = gc->CheckPositionOutOfBoundary(ball->SimulatedFieldPositions().back().Position.xy());
        int steps = 0;
        bool crossed = false;
        // Ends when the ball is slow enough to count as at rest or, through the break, on the
        // first step outside the rope. The limit of 5000 steps keeps a ball that never slows from
        // hanging the test.
        while (ball->ballSpeedFactor > FielderManager::BALL_AT_REST && steps < 5000) {
            Step();
            ++steps;
            if (gc->CheckPositionOutOfBoundary(Root().xy())) {
                crossed = true;
                break;
            }
            // Picks the step nearest the foretold time. With steps of 0.02 s and a rest at 3.005
            // s, step 150 (3.00) is checked and step 151 (3.02) is not. The ball may still be
            // creeping then, so 30 units are allowed here against 1 unit once it has stopped.
            if (std::fabs(steps * DT - rest.seconds) < DT / 2 && rest.insideBoundary) {
                // By the time it gives, the ball has as good as stopped where it was foretold.
                EXPECT_LT(Vector2::Distance(Root().xy(), rest.position), 30.f);
            }
        }
        EXPECT_EQ(rest.insideBoundary, !crossed);
        if (!crossed) {
            EXPECT_LT(Vector2::Distance(Root().xy(), rest.position), 1.f);
        }
        // Pins the difference between the two predictions: the off drive's landing list ends over
        // the rope whatever the rest point says.
        EXPECT_EQ(landingsOver, c.listOverTheRope);
        ball->ResetBall();
    }
}

TEST_F(BallHitTest, ABoundaryOnTheFullIsASixWithTheCarryOfItsFirstPredictedLanding) {
    HitFrom(batPoint, 30, 20, 30, 85);
    // Copied before the flight, so the carry is measured to the landing foretold at the hit, not
    // to where the ball crossed the rope.
    const BallDynamics::BallPositionData first = ball->SimulatedFieldPositions().front();
    // The landing is predicted beyond the rope; the six is still measured to it.
    EXPECT_TRUE(gc->CheckPositionOutOfBoundary(first.Position.xy()));
    ASSERT_GT(FlyToReport(), 0);
    EXPECT_FALSE(ball->BallDroppedOnce());
    // 25 units make one unit of carry, so the least carry accepted below, 56, stands for 1400
    // units from the batsman.
    const float carry = Vector3::Distance(first.Position, batsman->GetBatsmanPosition()) / 25.f;
    ASSERT_EQ(hud->reports.size(), 1u);
    EXPECT_EQ(hud->reports[0].outcome.kind, Outcome::SIX);
    EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::NOT_OUT);
    EXPECT_EQ(hud->reports[0].outcome.runs, 6);
    EXPECT_FLOAT_EQ(hud->reports[0].outcome.carry, carry);
    EXPECT_GT(carry, 56.f) << "at least the straight boundary";
    // The ball flies on; nothing more is reported.
    Step(150);
    EXPECT_EQ(hud->reports.size(), 1u);
    // A six leaves the ball in its HIT phase, unlike a return to the keeper, which ends in DEAD.
    EXPECT_EQ(ball->Phase(), Delivery::Phase::HIT);
}

TEST_F(BallHitTest, ABoundaryAfterABounceIsAFour) {
    HitFrom(batPoint, 25, 8, 30, 80);
    ASSERT_GT(FlyToReport(), 0);
    EXPECT_TRUE(ball->BallDroppedOnce());
    ASSERT_EQ(hud->reports.size(), 1u);
    EXPECT_EQ(hud->reports[0].outcome.kind, Outcome::FOUR);
    EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::NOT_OUT);
    // Only the six carries a distance; a four reports 0.
    EXPECT_EQ(hud->reports[0].outcome.carry, 0.f);
    Step(150);
    EXPECT_EQ(hud->reports.size(), 1u);
}

TEST_F(BallHitTest, AShotThatStaysInsideTheViewLeavesTheCamera) {
    HitFrom(batPoint, 20, 2, 3, 80);
    Step(100);
    // Compared exactly: for a shot this soft the camera must not move or zoom at all, not even
    // slightly.
    EXPECT_EQ(field->transform.localPosition, MATCH_VIEW);
    EXPECT_EQ(field->transform.localScale, Vector3::one());
    EXPECT_TRUE(hud->reports.empty());
}

// The zoom goes one way, never back in, by 0.02 a step. A whole unit of scale would take 50 steps,
// so 200 steps leave ample time to reach the end scale.
TEST_F(BallHitTest, TheCameraZoomsOutToItsEndScaleAndPansWithinItsLimits) {
    HitFrom(batPoint, 30, 14, 30, 60);
    float lastScale = 1;
    bool zoomed = false;
    for (int i = 0; i < 200; ++i) {
        Step();
        const Vector3 s = field->transform.localScale;
        const Vector3 g = field->transform.localPosition;
        EXPECT_LE(s.x, lastScale);
        EXPECT_GE(s.x, ball->GroundEndScale);
        EXPECT_EQ(s.x, s.y);
        EXPECT_GE(g.x, ball->GroundRectMin.x);
        EXPECT_LE(g.x, ball->GroundRectMax.x);
        EXPECT_GE(g.y, ball->GroundRectMin.y);
        EXPECT_LE(g.y, ball->GroundRectMax.y);
        // The step that arrives at the end scale is left out, since it may be cut short to stop
        // there: from 0.01 above it, the change is 0.01 and not 0.02.
        if (s.x < lastScale && s.x > ball->GroundEndScale) {
            EXPECT_NEAR(lastScale - s.x, 0.02f, 1e-5f);
        }
        lastScale = s.x;
        // Exact equality, so the scale has to settle on the end value itself and not just near it.
        zoomed = zoomed || s.x == ball->GroundEndScale;
    }
    EXPECT_TRUE(zoomed);
    // The ground moved against the ball: the ball went up and right, the ground down and left.
    EXPECT_LT(field->transform.localPosition.x, 0.f);
    // Compared with the match view's own y, because the field starts there and not at 0.
    EXPECT_LT(field->transform.localPosition.y, MATCH_VIEW.y);
}

// With the default camera values, every full-blooded shot stays on the screen until it has
// reached the rope: from the match view, and from a closer view still easing out to it.
TEST_F(BallHitTest, TheCameraKeepsAHitBallOnTheScreen) {
    struct View {
        Vector3 pos, scale;
    } views[] = {{MATCH_VIEW, Vector3::one()}, {{0, -150, 0}, {1.12f, 1.12f, 1}}};
    for (const View& view : views) {
        // 24 directions, 3 elevations and 2 views make 144 flights.
        for (float direction = -180; direction < 180; direction += 15) {
            for (float elevation : {6.f, 12.f, 20.f}) {
                SCOPED_TRACE(testing::Message() << "direction " << direction << ", elevation " << elevation
                                                << ", view y " << view.pos.y);
                // Set again for each flight, because the one before left the field panned and
                // zoomed out.
                field->transform.localPosition = view.pos;
                field->transform.localScale = view.scale;
                hud->reports.clear();
                HitFrom({0, BAT_Y + 40, 0}, 40, elevation, 30, direction);
                for (int i = 0; i < 600 && hud->reports.empty(); ++i) {
                    Step();
                    const Vector3 drawn = ball->Ball->transform.position();
                    const Vector3 shadow = ball->Shadow->transform.position();
                    // The screen reaches 270 to each side of the centre and 480 up and down. These
                    // are assertions, so the first step off the screen ends the test instead of
                    // repeating the failure on every later step.
                    ASSERT_LE(std::fabs(shadow.x), 270.f) << "step " << i;
                    ASSERT_LE(std::fabs(shadow.y), 480.f) << "step " << i;
                    ASSERT_LE(std::fabs(drawn.x), 270.f) << "step " << i;
                    // Only the top is checked for the ball: it is drawn above its shadow by its
                    // height, so the shadow's check covers the bottom edge.
                    ASSERT_LE(drawn.y, 480.f) << "ball above the top, step " << i;
                }
                EXPECT_FALSE(hud->reports.empty()) << "a full-blooded shot reaches the rope";
                ball->ResetBall();
            }
        }
    }
}

TEST_F(BallHitTest, AReturnThrowIsJudgedOnTheStepAfterItPassesClosestToTheGloves) {
    // A flat throw along the keeper line from 500 units away: 10 units a step, 50 steps to
    // the gloves. The step after that still finds it there; the one after finds it past.
    const float gloves = keeper->GetKeeperOffset();
    ball->SetBallReturnToKeeper({gloves + 500, KEEPER_Y}, 170, false);
    EXPECT_EQ(ball->Phase(), Delivery::Phase::THROWN);
    EXPECT_FLOAT_EQ(ball->throwSpeedField, 10.f);
    EXPECT_FLOAT_EQ(ball->curBallSpeed.x, -10.f);
    EXPECT_EQ(ball->Height(), 170.f);
    EXPECT_TRUE(ball->Ball->activeSelf());
    const int steps = FlyToReport(200);
    // The exact count fixes the order within a step: the ball is judged first and moved
    // afterwards. Moving first would bring the report on step 51.
    EXPECT_EQ(steps, 52);
    ASSERT_EQ(hud->reports.size(), 1u);
    // Nobody is running: the runs completed (none) are scored.
    EXPECT_EQ(hud->reports[0].outcome, Outcome::Runs(0));
    EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::NOT_OUT);
    EXPECT_EQ(ball->Phase(), Delivery::Phase::DEAD);
    EXPECT_FALSE(ball->Ball->activeSelf());
    EXPECT_FALSE(ball->Shadow->activeSelf());
}

// Either flag, taking a run or going back, counts as running and makes the return a run out. The
// run in progress is not scored: running the third gives 2.
TEST_F(BallHitTest, AReturnWhileTheBatsmenRunIsARunOutCarryingTheRunsCompletedOtherwiseTheRunsCount) {
    struct Case {
        const char* name;
        bool takingRun, goingBack;
        int runs;
        Outcome outcome;
    } cases[] = {
        {"no run taken", false, false, 0, Outcome::Runs(0)},
        {"between runs", false, false, 2, Outcome::Runs(2)},
        {"running the third", true, false, 2, Outcome::Out(GamePlayController::RUNOUT, 2)},
        {"turning back", false, true, 1, Outcome::Out(GamePlayController::RUNOUT, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->reports.clear();
        rbtw->runCount = c.runs;
        rbtw->isTakingRun = c.takingRun;
        rbtw->isGoingBack = c.goingBack;
        // The return in the case before ended its delivery, so each case opens a new one for its
        // own outcome.
        gc->delivery->Begin();
        ball->SetBallReturnToKeeper({300, 400}, 170, false);
        ASSERT_GT(FlyToReport(300), 0);
        ASSERT_EQ(hud->reports.size(), 1u);
        EXPECT_EQ(hud->reports[0].outcome, c.outcome);
        EXPECT_FALSE(rbtw->isRunning()) << "the running stops with the ball back";
        // Twenty more steps show that the returned ball is not judged a second time.
        Step(20);
        EXPECT_EQ(hud->reports.size(), 1u);
    }
}

TEST_F(BallHitTest, ABoundaryStopsTheRunning) {
    // Set before the hit, so the batsmen are still running when the ball crosses; the result must
    // be a four and not a run out.
    rbtw->isTakingRun = true;
    HitFrom(batPoint, 25, 8, 30, 80);
    ASSERT_GT(FlyToReport(), 0);
    EXPECT_EQ(hud->reports[0].outcome.kind, Outcome::FOUR);
    EXPECT_FALSE(rbtw->isRunning());
}

TEST_F(BallHitTest, AThrowFromDeepComesInFasterAndArrivesOnce) {
    const Vector2 from{-600, 900};
    const float d = Vector2::Distance(from, {keeper->GetKeeperOffset(), KEEPER_Y});
    ball->SetBallReturnToKeeper(from, 170, false);
    // Beyond 500 units the speed grows by 6 for each further 500: 1000 units give (500 / 500) x 6
    // + 10 = 16. At exactly 500 it is 10, as in the flat throw above.
    EXPECT_FLOAT_EQ(ball->throwSpeedField, ((d - 500) / 500) * 6 + 10);
    EXPECT_GE(ball->curBallSpeed.z, 8.f);
    EXPECT_LE(ball->curBallSpeed.z, 15.f);
    const int steps = FlyToReport(400);
    ASSERT_GT(steps, 0);
    // The bound is the time at the starting speed plus two steps, the same two that the flat throw
    // needs to be judged after its 50 steps of travel.
    EXPECT_LE(steps * DT, d / ball->throwSpeedField * DT + 2 * DT) << "it speeds up on its way in";
    Step(50);
    EXPECT_EQ(hud->reports.size(), 1u);
}

// Thrower and target are the same point, so the throw has no length and a direction found by
// dividing by it would be 0 / 0. One such value in the speed would spread to the position on the
// next step.
TEST_F(BallHitTest, AThrowFromTheGlovesThemselvesHasNoNotANumberInIt) {
    ball->SetBallReturnToKeeper({keeper->GetKeeperOffset(), KEEPER_Y}, 170, false);
    EXPECT_TRUE(std::isfinite(ball->curBallSpeed.x));
    EXPECT_TRUE(std::isfinite(ball->curBallSpeed.y));
    Step(5);
    EXPECT_TRUE(std::isfinite(Root().x) && std::isfinite(Root().y));
}

// Fielding and resetting clear different things. Fielding stops and hides the ball but keeps its
// landing list; resetting also empties the list and puts the speed, the bounce flag and the zoom
// step back to their starting values.
TEST_F(BallHitTest, AFieldedBallLeavesPlayAndAResetBallClearsTheDelivery) {
    HitFrom(batPoint, 20, 5, 20, 45);
    Step(10);
    ball->SetBallFielded();
    EXPECT_EQ(ball->Phase(), Delivery::Phase::DEAD);
    EXPECT_FALSE(ball->Ball->activeSelf());
    EXPECT_FALSE(flash->activeSelf());
    const Vector3 at = Root();
    Step(10);
    // Exact equality: a fielded ball must not drift while the match steps on.
    EXPECT_EQ(Root(), at);
    EXPECT_FALSE(ball->SimulatedFieldPositions().empty()) << "the fielders keep their landing list";

    ball->ResetBall();
    EXPECT_TRUE(ball->SimulatedFieldPositions().empty());
    EXPECT_EQ(ball->ballSpeedFactor, 0.f);
    EXPECT_EQ(ball->Phase(), Delivery::Phase::DEAD);
    EXPECT_FALSE(ball->Pitched());
    EXPECT_EQ(ball->groundScaleSpeed, 0.02f);
    EXPECT_FALSE(ball->Shadow->activeSelf());
    // Neither fielding the ball nor resetting it reports an outcome.
    EXPECT_TRUE(hud->reports.empty());
}

}  // namespace
