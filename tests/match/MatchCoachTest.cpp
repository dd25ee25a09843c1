// The coaching notes' words after the first shot: the pop-up's grade, how far off the swipe
// was, and which way to change it (never "for PERFECT" to a swipe that was PERFECT).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/BallResult.h"
#include "match/MatchCoach.h"
#include "match/ShotFeedback.h"
#include "match/core/SwipeTiming.h"

namespace {

struct TimingCase {
    BallResult::HIT_TIMING grade;
    int offsetMs;
    const char* says;     // a part the note must hold
    const char* never;    // a part it must not
};

TEST(MatchCoachWords, TheTimingNoteSaysHowFarOffAndWhichWayToGo) {
    const TimingCase cases[] = {
        {BallResult::PERFECT, 0, "right on time", "for PERFECT"},
        {BallResult::PERFECT, 17, "17 ms late, well inside the perfect window", "for PERFECT"},
        {BallResult::PERFECT, -8, "8 ms early, well inside", "sooner"},
        {BallResult::JUST_EARLY, -50, "50 ms early. Swipe a touch later for PERFECT", "sooner"},
        {BallResult::LATE, 117, "117 ms late. Swipe a touch sooner for PERFECT", "later"},
    };
    for (const TimingCase& c : cases) {
        const std::string name = BallResult::TimingName(c.grade);
        const std::string body = MatchCoach::BodyOf(MatchCoach::TIMING, name, c.offsetMs);
        EXPECT_NE(body.find("The pop-up said " + name), std::string::npos) << body;
        EXPECT_NE(body.find(c.says), std::string::npos) << body;
        EXPECT_EQ(body.find(c.never), std::string::npos) << body;
    }
    EXPECT_EQ(BallResult::TimingName(static_cast<BallResult::HIT_TIMING>(9)), "");
    // The first note says which way a swipe goes.
    EXPECT_NE(MatchCoach::BodyOf(MatchCoach::SWIPE, "", 0).find("up the screen, towards the bowler"), std::string::npos);
}

// A swipe's moment against the ideal one, in milliseconds: release times a 1/60 s frame apart
// read about 17 ms apart, and the perfect frame coming up as the ball comes into reach reads
// "on time".
TEST(SwipeTimingWords, ReleaseTimesAgainstTheTextShown) {
    const std::vector<float> stays{0.05f, 0.05f, 0.05f, 0.04f, 0.05f, 0.05f, 0.05f};
    const double perfect = SwipeTiming::PerfectMoment(stays, 4);  // frames 0..3 first
    EXPECT_NEAR(perfect, 0.19, 1e-6);
    const double inReach = 12.5;  // the ball comes into the bat's reach
    const struct {
        double release;
        const char* text;
    } cases[] = {
        {12.31, "on time"},
        {12.31 - 1.0 / 60, "17 ms early"},
        {12.31 - 2.0 / 60, "33 ms early"},
        {12.31 - 3.0 / 60, "50 ms early"},
        {12.31 + 1.0 / 60, "17 ms late"},
        {12.31 + 7.0 / 60, "117 ms late"},
        {11.31, "1000 ms early"},  // a second too soon: never "on time"
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwipeTiming::Text(SwipeTiming::OffsetMs(c.release, inReach, perfect)), c.text) << c.release;
    EXPECT_EQ(SwipeTiming::PerfectMoment(stays, 0), 0);
    EXPECT_NEAR(SwipeTiming::PerfectMoment(stays, 99), 0.34, 1e-6) << "past the last frame: the whole shot";
}

// Where the ball went, as the strip after the ball says it.
TEST(ShotFeedbackWords, WhereTheBallWent) {
    using O = MatchContext::Outcome;
    const struct {
        O outcome;
        bool hit;
        float angle, reach;
        const char* text;
    } cases[] = {
        {O::Six(72.734f), true, 110, 1, "Carried 72.73 m over long-on"},
        {O::Six(80), true, 90, 1, "Carried 80.00 m, between long-off and long-on"},
        {O::Four(), true, 30, 1, "Four, to deep cover"},
        {O::Runs(4), true, 140, 0.9f, "4 runs, to deep mid-wicket"},  // four run, not a boundary
        {O::Runs(1), true, 10, 0.2f, "1 run, to point"},
        {O::Runs(0), true, 300, 0.1f, "No run, to third man"},
        {O::Runs(0), false, 90, 0, "Beaten: no shot met the ball"},
        {O::Out(MatchContext::BOWLED), false, 90, 0, "Bowled"},
        {O::Out(MatchContext::CAUGHT), true, 170, 0.3f, "Caught, hit to square leg"},
        {O::Out(MatchContext::RUNOUT, 1), true, 230, 0.5f, "Run out, the ball hit to fine leg"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShotFeedback::WhereText(c.outcome, c.hit, c.angle, c.reach), c.text);
}

}  // namespace
