// The coaching notes' words after the first shot: the pop-up's grade, how far off the swipe
// was, and which way to change it (never "for PERFECT" to a swipe that was PERFECT).
#include <gtest/gtest.h>

#include <string>

#include "match/BallResult.h"
#include "match/MatchCoach.h"

namespace {

struct TimingCase {
    BallResult::HIT_TIMING grade;
    int frameDiff;
    const char* says;     // a part the note must hold
    const char* never;    // a part it must not
};

TEST(MatchCoachWords, TheTimingNoteSaysHowFarOffAndWhichWayToGo) {
    const TimingCase cases[] = {
        {BallResult::PERFECT, 0, "right on time", "for PERFECT"},
        {BallResult::PERFECT, 1, "1 frame late, well inside the perfect window", "for PERFECT"},
        {BallResult::PERFECT, -1, "1 frame early, well inside", "sooner"},
        {BallResult::JUST_EARLY, -3, "3 frames early. Swipe a touch later for PERFECT", "sooner"},
        {BallResult::LATE, 5, "5 frames late. Swipe a touch sooner for PERFECT", "later"},
    };
    for (const TimingCase& c : cases) {
        const std::string name = BallResult::TimingName(c.grade);
        const std::string body = MatchCoach::BodyOf(MatchCoach::TIMING, name, c.frameDiff);
        EXPECT_NE(body.find("The pop-up said " + name), std::string::npos) << body;
        EXPECT_NE(body.find(c.says), std::string::npos) << body;
        EXPECT_EQ(body.find(c.never), std::string::npos) << body;
    }
    EXPECT_EQ(BallResult::TimingName(static_cast<BallResult::HIT_TIMING>(9)), "");
    // The first note says which way a swipe goes.
    EXPECT_NE(MatchCoach::BodyOf(MatchCoach::SWIPE, "", 0).find("up the screen, towards the bowler"), std::string::npos);
}

}  // namespace
