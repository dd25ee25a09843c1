// Timing a swipe that missed: the shot frame a moment falls on (uneven stays, and before and
// after the drawn frames), and the verdicts a delivery gives, step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "match/MissedSwipeTiming.h"

namespace {

using Verdict = MissedSwipeTiming::Verdict;
using Report = MissedSwipeTiming::Report;
constexpr float DT = 0.02f;

TEST(MissedSwipeTimingTest, AMomentFallsOnTheFrameShowingThenByTheStays) {
    const std::vector<float> stays{0.1f, 0.05f, 0.05f, 0.3f};  // the shot ends at 0.5 s
    struct Case {
        double t;
        int frame;
    } cases[] = {
        {0, 0},       {0.0999, 0}, {0.1, 1},   {0.15, 2},  {0.2, 3},    {0.4999, 3},
        // past the last frame the frames go on at its 0.3 s
        {0.5, 4},     {0.79, 4},   {0.8, 5},   {1.7, 8},
        // before the first at its 0.1 s
        {-0.0001, -1}, {-0.1, -1},  {-0.1001, -2}, {-0.45, -5},
    };
    for (const Case& c : cases) EXPECT_EQ(MissedSwipeTiming::FrameAt(stays, c.t), c.frame) << c.t;
    EXPECT_EQ(MissedSwipeTiming::FrameAt({}, 0.3), 0);
    // Frames with no stay at an end: the nearest frame with one sets the pace.
    EXPECT_EQ(MissedSwipeTiming::FrameAt({0.f, 0.1f, 0.f}, 0.35), 5);
    EXPECT_EQ(MissedSwipeTiming::FrameAt({0.f, 0.1f, 0.f}, -0.15), -2);
}

// A scripted delivery: the ball is at the bat for steps [meet, leave); the shot is described by
// the step it starts on and how many steps it plays.
struct Delivery {
    int meet = 50, leave = 54, end = 90;
    int swipeAt = -1;        // no swipe
    int playsFor = 40;       // steps the shot plays
    int hitAt = -1;          // the bat meets the ball on this step
    int serialBefore = 3;    // shots of earlier deliveries
};

std::vector<std::pair<int, Report>> Play(const Delivery& d) {
    // Every frame of the shot lasts one step, so frame = steps since its start.
    static const std::vector<float> stays(40, DT);
    MissedSwipeTiming timing;
    timing.Begin(d.serialBefore);
    std::vector<std::pair<int, Report>> reports;
    for (int step = 1; step <= d.end; ++step) {
        MissedSwipeTiming::Shot shot;
        const bool swiped = d.swipeAt >= 0 && step >= d.swipeAt;
        shot.serial = d.serialBefore + (swiped ? 1 : 0);
        shot.playing = swiped && step < d.swipeAt + d.playsFor;
        shot.frame = swiped ? std::min(step - d.swipeAt, 39) : 0;
        shot.perfectFrame = 6;
        shot.stays = &stays;
        const bool atBat = step >= d.meet && step < d.leave;
        if (auto r = timing.Step(atBat, d.hitAt >= 0 && step >= d.hitAt, shot, DT)) reports.emplace_back(step, *r);
    }
    return reports;
}

TEST(MissedSwipeTimingTest, EachDeliveryGivesItsVerdictOnceTheBallIsByTheBat) {
    using R = std::vector<std::pair<int, Report>>;
    struct Case {
        const char* what;
        Delivery d;
        R reports;
    } cases[] = {
        // In reach of the moment but wide of the ball: read as a hit would be, on the first step
        // at the bat (frame 4 of the shot showing there: two frames late).
        {"in time, out of reach", {.swipeAt = 46}, {{54, {Verdict::MISSED, 2}}}},
        // The swing was over 20 steps before the ball came: 46 frames in, 40 frames early.
        {"over before the ball", {.swipeAt = 4, .playsFor = 25}, {{54, {Verdict::MISSED, -40}}}},
        {"no swipe at all", {}, {{54, {Verdict::NO_SWIPE, 0}}}},
        // A swipe after the ball went by: "no swipe" first, then 14 frames late (frame -8).
        {"late", {.swipeAt = 58}, {{54, {Verdict::NO_SWIPE, 0}}, {58, {Verdict::MISSED, 14}}}},
        {"hit", {.swipeAt = 44, .hitAt = 50}, {}},
        // A swipe while the ball is already at the bat is read on its own first step there.
        {"swiped with the ball at the bat", {.swipeAt = 52}, {{54, {Verdict::MISSED, 6}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.d), c.reports) << c.what;
}

// At the edge of the shot both readings give the same figure: a swipe whose last frame is
// showing as the ball comes, and one a step earlier whose shot has just ended.
TEST(MissedSwipeTimingTest, TheReadingsMeetWhereTheShotEnds) {
    const auto inShot = Play({.swipeAt = 11, .playsFor = 40});  // frame 39 at step 50
    const auto over = Play({.swipeAt = 10, .playsFor = 40});    // ended at step 50
    ASSERT_EQ(inShot.size(), 1u);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(inShot[0].second.frameDiff, 6 - 39);
    EXPECT_EQ(over[0].second.frameDiff, 6 - 40);
}

}  // namespace
