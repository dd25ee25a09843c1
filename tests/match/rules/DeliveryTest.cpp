// One ball's phase and outcome, and the bowled ball's flight, with no scene.
#include <gtest/gtest.h>

#include "match/rules/Delivery.h"
#include "match/rules/Flight.h"

namespace {

using O = MatchContext::Outcome;
using P = Delivery::Phase;

// Only the first Finish after Begin counts. It returns true and fixes outcome(), and a later call
// returns false and changes nothing. The two identical Runs(2) show that a repeat is refused for
// coming second, not for differing.
TEST(DeliveryTest, TheFirstOutcomeIsTheBallsAndEveryLaterOneIsRefused) {
    struct Case {
        const char* what;
        O first, second;
    } cases[] = {
        {"bowled, then the keeper takes it", O::Out(MatchContext::BOWLED), O::Runs(0)},
        {"a six, then the ball rolls on over the rope", O::Six(81.2f), O::Four()},
        {"caught, then a throw comes in", O::Out(MatchContext::CAUGHT), O::Out(MatchContext::RUNOUT, 1)},
        {"two run, reported twice", O::Runs(2), O::Runs(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Delivery d;
        d.Begin();
        d.Release();
        EXPECT_FALSE(d.Finished());
        EXPECT_TRUE(d.Finish(c.first));
        EXPECT_FALSE(d.Finish(c.second));
        EXPECT_EQ(d.outcome(), c.first);
        // The next ball starts with none.
        d.Begin();
        EXPECT_FALSE(d.Finished());
        EXPECT_EQ(d.phase(), P::RUN_UP);
        // The outcome just refused is accepted on the new ball, so Begin has cleared the old
        // result. Finish also works here in RUN_UP, with no Release before it.
        EXPECT_TRUE(d.Finish(c.second));
    }
}

TEST(DeliveryTest, OnlyABowledBallThatHasNotEndedCanBeHit) {
    struct Case {
        P phase;
        bool ended;
        bool hittable;
    } cases[] = {{P::RUN_UP, false, false}, {P::BOWLED, false, true}, {P::BOWLED, true, false},
                 {P::HIT, false, false},    {P::THROWN, false, false}, {P::DEAD, false, false}};
    for (const Case& c : cases) {
        Delivery d;
        d.Begin();
        // Each phase is reached by the calls a real ball goes through, since Hit and Throw follow
        // a Release.
        switch (c.phase) {
            case P::RUN_UP: break;
            case P::BOWLED: d.Release(); break;
            case P::HIT: d.Release(), d.Hit(); break;
            case P::THROWN: d.Release(), d.Hit(), d.Throw(); break;
            case P::DEAD: d.Release(), d.Dead(); break;
        }
        // Finish leaves the phase alone: the ended ball still reads BOWLED below. Hittable
        // therefore has to look at both the phase and whether an outcome is in.
        if (c.ended) d.Finish(O::Out(MatchContext::BOWLED));
        EXPECT_EQ(d.phase(), c.phase);
        EXPECT_EQ(d.Hittable(), c.hittable) << int(c.phase) << " ended " << c.ended;
    }
}

// A fast ball from the hand at (0, 280), 110 high, pitching at (30, -100).
Flight::Bowled FastBall(float swing, float spin) {
    Flight::Bowled b;
    b.line = b.shown = {0, 280, 0};
    b.releaseHeight = b.height = 110;
    b.speed = {30.f / 40, 6, 30};
    b.pull = 4;
    b.gravity = 40;
    b.swing = swing;
    // A swing of 40 gives a bend of 2 * 40 / 0.8 = 100.
    b.bend = swing != 0 ? 2 * swing / 0.8f : 0;
    b.spin = spin;
    return b;
}

TEST(DeliveryTest, TheBowledBallPitchesOnTheMarkerThenTurnsAndTheKeeperGuessIsItsOwnFlight) {
    const Vector3 pitch{30, -100, 0};
    constexpr float DT = 0.02f;
    for (float spin : {0.f, 3.f, -3.f}) {
        SCOPED_TRACE(spin);
        Flight::Bowled b = FastBall(40, spin);
        int steps = 0;
        bool pitchedOnce = false;
        float xAtPitch = 0;
        // The step cap ends the loop if the ball never gets past -330, so a broken flight fails
        // instead of hanging.
        while (b.line.y > -330 && steps < 1000) {
            const Flight::BowledStepResult r = Flight::Step(b, DT, pitch);
            ++steps;
            if (r.pitchedNow) {
                EXPECT_FALSE(pitchedOnce) << "it pitches once";
                pitchedOnce = true;
                EXPECT_EQ(b.shown, pitch);
                EXPECT_EQ(b.height, 0.f);
                xAtPitch = b.line.x;
            } else if (!b.pitched) {
                EXPECT_NE(b.shown.x, b.line.x) << "swinging in before the pitch, step " << steps;
            }
        }
        // Stops here if the ball never pitched, because xAtPitch would still be 0 and the distance
        // across would mean nothing.
        ASSERT_TRUE(pitchedOnce);
        // After the pitch the ball goes straight on at its turned pace across.
        const float across = b.line.x - xAtPitch;
        if (spin > 0) EXPECT_GT(across, FastBall(40, 0).spin);
        // The guess starts from a fresh ball with the same step, marker and end line. It must take
        // exactly as many steps as the loop above, or the line and the seconds differ.
        const Flight::Bowled guess = Flight::BowledUntil(FastBall(40, spin), DT, pitch, -330);
        EXPECT_EQ(guess.line, b.line);
        EXPECT_EQ(guess.seconds, b.seconds);
        EXPECT_NEAR(guess.seconds, steps * DT, 1e-4f);
    }
}

}  // namespace
