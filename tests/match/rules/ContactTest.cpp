// The bat meeting the ball as plain numbers: the hit window and its power-ups, the reach, the
// timing table and the swipe's power, with no scene.
#include <gtest/gtest.h>

#include <cmath>

#include "FixedStream.h"
#include "match/rules/Contact.h"

namespace {

using Contact::PowerUps;
using M = MatchContext;

constexpr float BAT_LINE = -230;

// With the default height the ball is exactly on the bat line. The plain window of 80 either way
// then spans y from -310 to -150, and sideways reach is judged from batsmanX, not from the middle
// of the pitch.
Contact::BallAtBat BallAt(float x, float y = BAT_LINE, float batsmanX = 0) {
    Contact::BallAtBat b;
    b.ground = {x, y};
    b.batLine = BAT_LINE;
    b.windowHalfHeight = 80;
    b.batsmanX = batsmanX;
    return b;
}

// A lofted straight drive (reach -100 .. 120, pivot 30) swiped at full power, `late` frames
// after its perfect frame.
Contact::Swipe Drive(int late = 0) {
    Contact::Swipe s;
    // Lofted shots are numbered as the grounded ones plus LOFTED_FIRST, so the same stroke exists
    // in both blocks.
    s.shot = Contact::LOFTED_FIRST + Contact::STRAIGHT_DRIVE;
    s.direction = 82.5f;
    s.speed = 28;
    s.elevation = 20;
    s.perfectFrame = 6;
    // A late swipe has played fewer frames when the ball arrives, so the frame goes down as
    // lateness goes up: 2 late shows frame 4, 3 early (-3) shows frame 9.
    s.frame = 6 - late;
    // 400 of 1000 is two fifths of the screen width, the length that gives full power.
    s.length = 400;
    s.screenWidth = 1000;
    return s;
}

PowerUps Tiers(int timing, int accuracy, int strength, bool super = false) {
    PowerUps p;
    p.timing = timing;
    p.accuracy = accuracy;
    p.strength = strength;
    p.superShot = super;
    return p;
}

TEST(ContactTest, TheWindowAndTheLaunchSpeedGrowWithTheBestTierInPlay) {
    struct Case {
        int tier;
        // Both columns grow by the same factors, 1, 1.1, 1.2 and 1.5 for tiers 0 to 3: 80 becomes
        // 120 and 20 becomes 30 at the top.
        float window, launch;  // half-height for 80; launch speed for 20
    } cases[] = {{0, 80, 20}, {1, 88, 22}, {2, 96, 24}, {3, 120, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_FLOAT_EQ(Contact::WindowHalfHeight(80, Tiers(c.tier, 0, 0)), c.window);
        EXPECT_FLOAT_EQ(Contact::LaunchSpeed(20, Tiers(0, 0, c.tier)), c.launch);
        // The window's edges are inside it, a unit past them is not.
        EXPECT_TRUE(Contact::InWindow(BallAt(0, BAT_LINE + c.window), Tiers(c.tier, 0, 0)));
        EXPECT_TRUE(Contact::InWindow(BallAt(0, BAT_LINE - c.window), Tiers(c.tier, 0, 0)));
        EXPECT_FALSE(Contact::InWindow(BallAt(0, BAT_LINE + c.window + 1), Tiers(c.tier, 0, 0)));
    }
    EXPECT_FLOAT_EQ(Contact::LaunchSpeed(12, Tiers(0, 0, 1, true)), 12 * 1.1f * 1.5f);
    EXPECT_FLOAT_EQ(Contact::LaunchSpeed(25, Tiers(0, 0, 3, true)), Contact::MAX_LAUNCH_SPEED);
}

TEST(ContactTest, AMissGivesNoContactAndOnlyABallInTheWindowDrawsTheAim) {
    struct Case {
        const char* what;
        Contact::BallAtBat ball;
        PowerUps p;
        bool contact;
        // Draws taken from the stream, whether or not there is contact. The window is tested first
        // and a ball outside it uses none; reach is tested after the aim is drawn, so a ball too
        // wide still costs one. Swapping those steps would shift the draws that follow.
        int draws;
    } cases[] = {
        {"in the middle", BallAt(0), {}, true, 1},
        {"short of the window", BallAt(0, BAT_LINE + 81), {}, false, 0},
        {"past the bat", BallAt(0, BAT_LINE - 81), {}, false, 0},
        {"in a window widened by the timing power-up", BallAt(0, BAT_LINE + 100), Tiers(3, 0, 0), true, 1},
        {"out of reach on the off side", BallAt(121), {}, false, 1},
        {"out of reach but pulled in by gold accuracy", BallAt(200), Tiers(0, 3, 0), true, 1},
        {"out of reach of a batsman who moved away", BallAt(0, BAT_LINE, 110), {}, false, 1},
        {"the super shot far from the bat", BallAt(900, BAT_LINE + 400), Tiers(0, 0, 0, true), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stream for each case, so its count of draws starts from nothing.
        FixedStream random;
        const auto hit = Contact::Judge(Drive(), c.ball, c.p, random);
        EXPECT_EQ(hit.has_value(), c.contact);
        EXPECT_EQ(random.draws, c.draws);
    }
}

TEST(ContactTest, TheTimingWordAndWhatItDoesToTheBallFollowTheFramesOff) {
    struct Case {
        float late;  // frames after the perfect one, with the player's timing offset
        M::HIT_TIMING word;
        // Each share is the timing's own effect times a general loss. Early swipes lose mostly
        // speed (0.91 of the height, 0.42 of the speed), late ones mostly height (0.56 and 0.7).
        // The rows sit on both sides of each change of word: -4 and -3, -2 and -1, 1 and 2, 3 and
        // 4.
        float elevation, speed;  // shares of a perfect hit's
    } cases[] = {{-6, M::EARLY, 1.3f * 0.7f, 0.6f * 0.7f},        {-4, M::EARLY, 1.3f * 0.7f, 0.6f * 0.7f},
                 {-3, M::JUST_EARLY, 1.15f * 0.85f, 0.85f * 0.85f}, {-2, M::JUST_EARLY, 1.15f * 0.85f, 0.85f * 0.85f},
                 {-1, M::PERFECT, 1, 1},                            {1, M::PERFECT, 1, 1},
                 {2, M::JUST_LATE, 0.9f * 0.85f, 0.85f},            {3, M::JUST_LATE, 0.9f * 0.85f, 0.85f},
                 {4, M::LATE, 0.8f * 0.7f, 0.7f},                   {9, M::LATE, 0.8f * 0.7f, 0.7f}};
    // The shares can be compared with the perfect hit only because every judgement gets the same
    // aim error; the equal directions below rely on it too.
    FixedStream random;
    const auto perfect = Contact::Judge(Drive(0), BallAt(0), {}, random);
    ASSERT_TRUE(perfect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.late);
        // The same frames off, from the shot itself or from the player's timing offset.
        Contact::Swipe offset = Drive(0);
        // The offset adds to the shot's own lateness: frame 6 with an offset of 4 must judge like
        // frame 2 with none.
        offset.timingOffsetFrames = c.late;
        for (const Contact::Swipe& s : {Drive(int(c.late)), offset}) {
            const auto hit = Contact::Judge(s, BallAt(0), {}, random);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->timing, c.word);
            EXPECT_FLOAT_EQ(hit->frames, c.late);
            EXPECT_NEAR(hit->elevation, perfect->elevation * c.elevation, 1e-4f);
            EXPECT_NEAR(hit->speed, perfect->speed * c.speed, 1e-4f);
            EXPECT_FLOAT_EQ(hit->direction, perfect->direction);
        }
    }
}

TEST(ContactTest, AShortSwipeHitsSoftlyAndTheSuperShotHitsPerfectlyAtFullPower) {
    FixedStream random(0);  // the smallest aim error
    Contact::Swipe half = Drive(0);
    half.length = 200;  // a fifth of the screen: half power
    const auto full = Contact::Judge(Drive(0), BallAt(0), {}, random);
    const auto soft = Contact::Judge(half, BallAt(0), {}, random);
    ASSERT_TRUE(full && soft);
    // Aim error is the same in both, so its speed loss cancels and only the power is left in the
    // ratio.
    EXPECT_FLOAT_EQ(soft->speed, full->speed * 0.5f);
    EXPECT_FLOAT_EQ(soft->elevation, full->elevation * 0.5f);

    Contact::Swipe none = Drive(7);  // very late, and no swipe at all
    none.length = 0;
    none.screenWidth = 0;
    // Frame 6 - 7 = -1, no length and a screen width of zero: the super shot must take neither its
    // timing nor its power from the swipe, where length over width would be 0 / 0.
    const auto super = Contact::Judge(none, BallAt(0), Tiers(0, 0, 0, true), random);
    ASSERT_TRUE(super);
    EXPECT_EQ(super->timing, M::PERFECT);
    EXPECT_EQ(super->frames, 0.f);
    // No aim error costs the super shot any speed.
    EXPECT_FLOAT_EQ(super->speed, 28);
    // These are the swipe's own 28 and 20. The super shot's 1.5 is not in the judged speed;
    // LaunchSpeed applies it separately.
    EXPECT_FLOAT_EQ(super->elevation, 20);
}

TEST(ContactTest, TheAimErrorGrowsTowardsTheShotsPivotAndIsHeldToTwentyDegrees) {
    struct Case {
        float offset;
        // The rows follow 11 * 30 / (30 - offset), with 30 the pivot: -30 gives 5.5, 20 gives 33
        // held to 20, and 120 gives about -3.7. Beyond the pivot the error changes side, and at
        // the pivot, where the divisor is zero, -20 is expected.
        float direction;  // of the straight drive (82.5), with a drawn error of 11 degrees
    } cases[] = {{0, 82.5f + 11}, {-30, 82.5f + 11 * (1 - 30.f / 60.f)}, {20, 82.5f + 20}, {30, 82.5f - 20},
                 {40, 82.5f - 20}, {120, 82.5f + 11 * (1 - 120.f / 90.f)}};
    for (const Case& c : cases) {
        FixedStream random(0.5f);
        Contact::Swipe s = Drive(0);
        const Contact::Aim aim = Contact::AimAt(s, c.offset, 0, false, random);
        EXPECT_NEAR(aim.direction, c.direction, 1e-4f) << c.offset;
        const float error = std::fabs(aim.direction - 82.5f);
        // Speed falls with the size of the error after it is held, whichever side it is on: 11
        // degrees leaves 23.38 of 28, and the full 20 leaves 19.6, so aim alone costs at most 30
        // percent.
        EXPECT_NEAR(aim.speed, 28 * (1 - 0.3f * error / 20), 1e-4f) << c.offset;
    }
}

TEST(ContactTest, EverySwipeAnglePicksAShotOfItsType) {
    for (M::SHOT_TYPE type : {M::GROUNDED, M::LOFTED, M::DEFENSIVE})
        for (float a = -360; a <= 360; a += 7.5f) {
            // Angles run a whole turn each way, so negative ones and both ends are covered; steps
            // of 7.5 are exact in a float, so the loop does reach 360.
            const Contact::Shot s = Contact::ShotFor(type, a);
            // The shot numbers are blocks in order: grounded from 0, lofted from LOFTED_FIRST,
            // then DEFENCE_OFF. A shot added to the list has to go inside its own block for these
            // ranges to hold.
            const bool ok = type == M::DEFENSIVE ? Contact::IsDefensive(s)
                            : type == M::LOFTED  ? s >= Contact::LOFTED_FIRST && s < Contact::DEFENCE_OFF
                                                 : s >= 0 && s < Contact::LOFTED_FIRST;
            EXPECT_TRUE(ok) << "type " << type << " angle " << a << " shot " << s;
        }
}

}  // namespace
