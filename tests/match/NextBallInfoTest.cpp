// The next-ball panel: its texts for the bowler's type and side, the batsman's guard handle
// shown with it, and its play button starting the ball.
#include <vector>

#include "GamePlaySceneFixture.h"

using namespace gpscene;

namespace {

// Checks, in the full game-play scene, that ending a ball cycle opens the panel with the bowler's
// type and side spelled out, and that facing the bowler puts the panel and the guard handle away
// and lifts the pause. Both tests start from the scene the inherited fixture sets up, and the
// second relies on the panel being open from the start.
class NextBallInfoTest : public GamePlaySceneTest {};

TEST_F(NextBallInfoTest, PanelNamesTheBowlerTypeAndSide) {
    struct Row {
        BowlerAttribute::BOWLER_TYPE type;
        bool overTheWicket;
        const char* info;
        const char* side;
    };
    using B = BowlerAttribute;
    const std::vector<Row> rows = {
        {B::FAST, false, "Right Arm Fast", "Round the Wicket"},
        {B::FAST, true, "Right Arm Fast", "Over the Wicket"},
        {B::OFF_SPIN, false, "Off Spin", "Round the Wicket"},
        {B::OFF_SPIN, true, "Off Spin", "Over the Wicket"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.info + std::string(" ") + r.side);
        // Hidden before each row, so that the check after EndBallCycle proves the call opened the
        // panel and not the row before.
        panel->gameObject->SetActive(false);
        bowler->SetBowler(r.type, r.overTheWicket);
        gc->EndBallCycle();
        EXPECT_TRUE(panel->gameObject->activeSelf());
        EXPECT_EQ(panel->BowlInfo->text, r.info);
        EXPECT_EQ(panel->BowlSide->text, r.side);
    }
}

TEST_F(NextBallInfoTest, ThePlayButtonHidesThePanelAndTheGuardHandleAndStartsTheBall) {
    EXPECT_TRUE(panel->gameObject->activeSelf());
    EXPECT_TRUE(move->gameObject->activeSelf()) << "the batsman takes guard while the panel is up";
    FaceBowler();
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_FALSE(move->gameObject->activeSelf());
    EXPECT_FALSE(gc->GamePaused());
    EXPECT_TRUE(pauseButton->activeSelf());
    // Opened directly, with no ball ended, so the guard handle has to come back through
    // ShowNextBallInfo itself.
    panel->ShowNextBallInfo("Off Spin", "Over the Wicket", false);
    EXPECT_TRUE(move->gameObject->activeSelf());
}

}  // namespace
