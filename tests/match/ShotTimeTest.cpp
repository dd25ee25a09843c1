// A shot's frames against time: by the stays of the frames round the perfect one, the edge
// frames' stays going on beyond the list.
#include <gtest/gtest.h>

#include <vector>

#include "match/ShotTime.h"

TEST(ShotTime, TimeIsCountedInFramesByTheStaysRoundThePerfectOne) {
    // A shot of 8 frames, 25 ms round contact (frames 4..7 about the perfect frame 6), longer
    // before and after.
    const std::vector<float> stays{0.08f, 0.06f, 0.05f, 0.04f, 0.025f, 0.025f, 0.025f, 0.025f};
    const int perfect = 6;
    struct Case { double frames, seconds; };
    const Case cases[] = {
        {0, 0},
        {2, 0.05},           // late: the two frames before the perfect one
        {0.5, 0.0125},
        {3, 0.09},           // 0.025 + 0.025 + 0.04
        {-1, -0.025},        // early: the perfect frame itself
        {-3, -0.075},        // past the last frame its stay goes on
        {8, 0.44},           // and before the first, the first's: 0.025 * 2 + 0.04 + 0.05 + 0.06 + 0.08 * 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_NEAR(ShotTime::FramesOff(stays, perfect, c.seconds), c.frames, 1e-5);
    }
    // No stays: no frames in any time.
    EXPECT_EQ(ShotTime::FramesOff({}, 3, 0.05), 0);
}
