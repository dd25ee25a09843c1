// The hit ball's flight as plain numbers: one step, the bounce, where it comes to rest and the
// fielders' landing list, with no scene.
#include <gtest/gtest.h>

#include <cmath>

#include "match/rules/Flight.h"

namespace {

constexpr float DT = 0.02f;
// The match's rope: semi-axes 1700 x 1400 round the pitch centre.
const Flight::Boundary ROPE{{0, 0}, {1700, 1400}};

// A ball just hit from the bat line at a height, as the ball sets it up.
Flight::State Hit(float height, float elevation, float speed, float directionDeg) {
    // The y speed is negated because a step subtracts its y move from the ground position. At 90
    // degrees and speed 28 the y speed is -28, so the ball travels towards larger y from -230. The
    // pull is the size of 4 * sin: 4 at 90 degrees, 2 at 30.
    const float theta = directionDeg * Mathf::Deg2Rad;
    Flight::State s;
    s.ground = {0, -230};
    s.height = height;
    s.speed = {speed * std::cos(theta), -speed * std::sin(theta), elevation};
    s.pull = std::fabs(4.f * std::sin(theta));
    return s;
}

TEST(FlightTest, AStepInTheAirRisesByTheLiftLessGravityAndMovesAtThePace) {
    Flight::State s;
    s.height = 10;
    s.speed = {3, -4, 6};
    s.pull = 2;
    s.pace = 0.5f;
    const Flight::StepResult r = Flight::Step(s, DT);
    EXPECT_FALSE(r.bounced);
    // The lift is a distance per step and isn't scaled by DT; only gravity is. Here the height
    // goes from 10 to 16 less GRAVITY * 0.02.
    EXPECT_FLOAT_EQ(s.height, 10 + 6 - Flight::GRAVITY * DT);
    EXPECT_FLOAT_EQ(r.move.x, 0.5f * 3);
    EXPECT_FLOAT_EQ(r.move.y, 0.5f * (-4 + 2 * DT));
    // With pace 0.5 the move is (1.5, -1.98), as the pull adds 2 * 0.02 to the y speed of -4. The
    // ground point ends at (1.5, 1.98), its y being the move's y with the sign turned.
    EXPECT_EQ(s.ground, Vector2(1.5f, -r.move.y));
    EXPECT_FLOAT_EQ(s.seconds, DT);
    EXPECT_FLOAT_EQ(s.sinceBounce, DT);
}

TEST(FlightTest, ABounceTurnsTheBallUpAndTakesItsShareOfEverySpeed) {
    struct Case {
        const char* what;
        float height, lift;  // before the step
    } cases[] = {{"falling onto the ground", 2, -5}, {"rolling along it", 0, 0}, {"just reaching it", 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Flight::State s;
        s.height = c.height;
        s.speed = {10, -20, c.lift};
        s.pull = 4;
        s.pace = 0.8f;
        s.seconds = 1;
        s.sinceBounce = 0.5f;
        // The fall in this step: the lift less gravity over the whole time since the last bounce,
        // this step included, so 0.52 seconds. The stored lift itself doesn't shrink in the air,
        // which is why a bounce has to reset sinceBounce.
        const float w = c.lift - Flight::GRAVITY * (0.5f + DT);
        const Flight::StepResult r = Flight::Step(s, DT);
        EXPECT_TRUE(r.bounced);
        EXPECT_EQ(s.height, 0.f);
        // The fall w is negative, so the new lift is upward at 0.7 of its size. Even a ball
        // rolling at height 0 with no lift gets a small one, from gravity alone.
        EXPECT_FLOAT_EQ(s.speed.z, -0.7f * w);
        EXPECT_GT(s.speed.z, 0.f);
        EXPECT_FLOAT_EQ(s.speed.x, 10 * 0.95f);
        EXPECT_FLOAT_EQ(s.speed.y, -20 * 0.95f);
        EXPECT_FLOAT_EQ(s.pull, 4 * 0.45f);
        // The ground move is pace times speed and both keep 0.95, so a bounce costs the move
        // almost a tenth: 0.8 * 10 = 8 before it, 0.76 * 9.5 = 7.22 after.
        EXPECT_FLOAT_EQ(s.pace, 0.8f * 0.95f);
        EXPECT_EQ(s.sinceBounce, 0.f);
        // The step's own move was made at the speeds from before the bounce.
        EXPECT_FLOAT_EQ(r.move.x, 0.8f * 10);
    }
}

TEST(FlightTest, TheRestPointIsWhereSteppingTheBallLeavesIt) {
    struct Case {
        const char* what;
        float elevation, speed, direction;
        bool inside;
    } cases[] = {{"a dab", 2, 3, 60, true},
                 {"a push through the covers", 4, 12, 30, true},
                 {"a straight drive along the ground", 3.6f, 30, 84, true},
                 {"a sweep behind square", 4, 28, 235, false},
                 {"a lofted drive", 20, 28, 90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Flight::State hit = Hit(20, c.elevation, c.speed, c.direction);
        const Flight::RestPoint rest = Flight::PredictRest(hit, DT, ROPE);
        EXPECT_EQ(rest.insideBoundary, c.inside);
        Flight::State s = hit;
        int steps = 0;
        bool crossed = false;
        while (!Flight::Stopped(s) && steps < Flight::MAX_STEPS) {
            Flight::Step(s, DT);
            ++steps;
            // Checked after each step, so a ball over the rope stops at its first position
            // outside. The prediction has to report that same point, as the distance below is
            // checked for both kinds of case.
            if (ROPE.Outside(s.ground)) {
                crossed = true;
                break;
            }
        }
        EXPECT_EQ(crossed, !c.inside);
        EXPECT_LT(Vector2::Distance(s.ground, rest.position), 1e-3f);
        if (c.inside) EXPECT_GT(rest.seconds, 0.f);
        // Half a step of slack covers rounding; a whole step too late would fail. The time is
        // checked only for balls that stay inside.
        if (c.inside) EXPECT_LT(rest.seconds, steps * DT + DT / 2) << "still before it stops";
    }
}

TEST(FlightTest, TheFirstLandingIsWithinAStepOfTheFirstBounceAndTheListEndsAtTheRopeOrTheBallsDeath) {
    struct Case {
        float h, elevation, speed, direction;
    } cases[] = {{30, 12, 18, 70}, {20, 4, 25, 10}, {40, 8, 12, 150}, {25, 0, 20, -60}, {35, 15, 10, 100},
                 {20, 8, 30, 80}, {20, 2, 3, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elevation " << c.elevation << ", direction " << c.direction);
        const Flight::State hit = Hit(c.h, c.elevation, c.speed, c.direction);
        const std::vector<Flight::Landing> landings = Flight::PredictLandings(hit, DT, ROPE);
        ASSERT_FALSE(landings.empty());
        ASSERT_LT(landings.size(), 100u);
        for (size_t i = 1; i < landings.size(); ++i) EXPECT_GT(landings[i].seconds, landings[i - 1].seconds);
        // Only the last landing may lie outside the rope, so the loop leaves it out.
        for (size_t i = 0; i + 1 < landings.size(); ++i) EXPECT_FALSE(ROPE.Outside(landings[i].position)) << i;

        Flight::State s = hit;
        int steps = 0;
        while (!Flight::Step(s, DT).bounced && steps < 400) ++steps;
        // The loop counts only the steps without a bounce, so the bouncing step is added here. A
        // bounce on the third step leaves 2, which becomes 3 and stands for 0.06 seconds.
        ++steps;
        EXPECT_NEAR(steps * DT, landings[0].seconds, 1.5f * DT);
        // The speeds have already lost their share in the bounce, so dividing by 0.95 brings back
        // the ones the last step was made at. The extra 4 leaves room for the pull, which Hit
        // never sets above 4.
        const float oneStep = std::hypot(s.speed.x, s.speed.y) / 0.95f + 4.f;
        EXPECT_LE(Vector2::Distance(s.ground, landings[0].position), oneStep);
    }
}

TEST(FlightTest, TheRopeIsAnEllipseAndItsLineIsInside) {
    // With semi-axes 200 and 100, a point is outside when the squares of its offsets, each divided
    // by its axis, add up to more than 1. (300, 50) gives exactly 1 and is inside. (250, 120)
    // gives 0.5625 + 0.49 = 1.0525 and is outside, though a box of the same size would hold it.
    // (200, 100) gives 0.5.
    const Flight::Boundary rope{{100, 50}, {200, 100}};
    struct Case {
        Vector2 p;
        bool outside;
    } cases[] = {{{100, 50}, false}, {{300, 50}, false}, {{100, 150}, false}, {{301, 50}, true},
                 {{100, -51}, true}, {{250, 120}, true}, {{200, 100}, false}};
    for (const Case& c : cases) EXPECT_EQ(rope.Outside(c.p), c.outside) << c.p.x << ", " << c.p.y;
}

}  // namespace
