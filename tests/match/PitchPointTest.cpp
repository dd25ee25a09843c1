// The pitch marker: where it goes, and which indicator it shows in which colour.
#include "MatchFixture.h"

using namespace matchtest;

namespace {

// Checks how the pitch marker turns a delivery into a position, a scale and a single coloured
// indicator. The bowler's type chooses between the swing and the spin list, the movement chooses
// the place in that list, and the speed chooses the colour. The first two tests call SetIndicator
// directly to pin down the limits; the last goes through the ball, which passes the bowler's
// figures on to the marker.
class PitchPointTest : public MatchTest {
protected:
    // Index of the one indicator showing in the list, -1 for none, -2 for more than one.
    static int Shown(const std::array<Image*, 5>& list) {
        // Once the result is -2 it stays there, as only -1 can turn into an index: with indicators
        // 0 and 3 showing it goes -1, 0, -2.
        int shown = -1;
        for (int i = 0; i < 5; ++i)
            if (list[i]->gameObject->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
};

TEST_F(PitchPointTest, MovementPicksOneOfFiveIndicators) {
    // A movement lying on a limit belongs to the higher index: 0.75 gives 1, 0.3 gives 2, -0.3
    // gives 3 and -0.75 gives 4. The values just beside the limits guard against a changed
    // comparison.
    struct Case {
        float movement;
        int index;
    } cases[] = {{1.f, 0}, {0.76f, 0}, {0.75f, 1}, {0.31f, 1}, {0.3f, 2}, {0.f, 2},
                 {-0.29f, 2}, {-0.3f, 3}, {-0.74f, 3}, {-0.75f, 4}, {-1.f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement);
        marker->SetIndicator(c.movement, 0.9f, BowlerAttribute::FAST);
        EXPECT_EQ(Shown(marker->SwingIndecators), c.index);
        // From the second row on, this also proves that a fast ball clears the spin picture left
        // by the row before.
        EXPECT_EQ(Shown(marker->SpinIndecators), -1);
        marker->SetIndicator(c.movement, 0.9f, BowlerAttribute::OFF_SPIN);
        EXPECT_EQ(Shown(marker->SpinIndecators), c.index);
        EXPECT_EQ(Shown(marker->SwingIndecators), -1) << "the swing picture goes";
    }
    marker->Reset();
    EXPECT_EQ(Shown(marker->SwingIndecators), -1);
    EXPECT_EQ(Shown(marker->SpinIndecators), -1);
}

TEST_F(PitchPointTest, TheIndicatorIsColouredByTheBallsSpeed) {
    // Limits belong to the slower colour here too: a fast ball at 0.8 already has the middle
    // colour and at 0.5 the slowest one.
    struct Case {
        BowlerAttribute::BOWLER_TYPE type;
        float speed;
        Color colour;
    } cases[] = {
        {BowlerAttribute::FAST, 0.81f, {0, 1, 1, 0.5f}},        {BowlerAttribute::FAST, 0.8f, {1, 0.5f, 0.5f, 0.5f}},
        {BowlerAttribute::FAST, 0.51f, {1, 0.5f, 0.5f, 0.5f}},  {BowlerAttribute::FAST, 0.5f, {1, 0, 0, 0.5f}},
        {BowlerAttribute::OFF_SPIN, 0.9f, {1, 1, 0, 0.5f}},     {BowlerAttribute::OFF_SPIN, 0.8f, {1, 0.5f, 0, 0.5f}},
        {BowlerAttribute::OFF_SPIN, 0.6f, {1, 0.5f, 0, 0.5f}},  {BowlerAttribute::OFF_SPIN, 0.2f, {1, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", speed " << c.speed);
        marker->SetIndicator(0, c.speed, c.type);
        // Movement 0 lights the middle indicator, so the colour is read from index 2 of the list
        // for the type.
        const auto& list = c.type == BowlerAttribute::FAST ? marker->SwingIndecators : marker->SpinIndecators;
        EXPECT_EQ(list[2]->color, c.colour);
    }
}

TEST_F(PitchPointTest, TheDeliveryPlacesTheMarkerAndShowsItsSwingOrSpin) {
    // Fast: swing 100 % x 0.5 -> index 1; speed share 1 x 0.9 -> the fastest colour.
    ball->SetPitchPoint({-20, -80, 0});
    EXPECT_TRUE(marker->gameObject->activeSelf());
    EXPECT_EQ(marker->gameObject->transform.localPosition, Vector3(-20, -80, 0));
    // The scale depends on y alone: at y = -80 it comes to 1 + 0.8 x ScaleFactor100p.
    const float k = 1.f - (-80.f / 100.f) * gc->ScaleFactor100p;
    EXPECT_FLOAT_EQ(marker->gameObject->transform.localScale.x, k);
    ball->SetBowlerParameters(bowler->CurrentBowler(), true);
    ball->SetBowlingParameter(0.9f, 0.5f, 0, 50);
    EXPECT_EQ(Shown(marker->SwingIndecators), 1);
    EXPECT_EQ(marker->SwingIndecators[1]->color, (Color{0, 1, 1, 0.5f}));

    // Off-spin: spin 100 % x -0.6 -> index 3; speed 0.7 x 0.6 = 0.42 -> red.
    bowler->SetBowler(BowlerAttribute::OFF_SPIN, false);
    ball->SetBowlerParameters(bowler->CurrentBowler(), true);
    ball->SetBowlingParameter(0.7f * 0.6f, 0, -0.6f, 100);
    EXPECT_EQ(Shown(marker->SpinIndecators), 3);
    EXPECT_EQ(Shown(marker->SwingIndecators), -1);
    EXPECT_EQ(marker->SpinIndecators[3]->color, (Color{1, 0, 0, 0.5f}));
}

}  // namespace
