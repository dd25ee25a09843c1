// The bowler: standing between balls, the run-up for his type and side, and the change of
// bowler after the last ball of every over.
#include <string>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "match/BowlerManager.h"
#include "match/GamePlayController.h"
#include "modes/ChallengeManager.h"
#include "scenes/MatchServices.h"
#include "support/EngineFixture.h"

using namespace animtest;

namespace {
constexpr float DT = 0.02f;

// Gives n frames the same stay in seconds. Both kinds of run-up below last 1.2 s: 20 frames of
// 0.06 s for the fast bowler, 15 of 0.08 s for the off-spinner.
std::vector<float> Frames(int n, float stay) { return std::vector<float>(size_t(n), stay); }

class BowlerManagerTest : public EngineTest {
protected:
    BowlerManager* bowler = nullptr;
    GamePlayController* match = nullptr;

    void SetUp() override {
        // The challenge is reached through a single shared instance, so it is reset before and
        // after each test; otherwise one test's ball count would leak into the next.
        ChallengeManager::ResetForTests();
        EngineTest::SetUp();
        GameObject::BuildScope scope;
        GameObject* field = MakeObject("FieldGround");
        GameObject* go = MakeObject("Bowler", field);
        bowler = go->AddComponent<BowlerManager>();
        // The match it bowls in reads the balls bowled from the challenge, as the game's does.
        match = MakeObject("GamePlayController")->AddComponent<GamePlayController>();
        UseGameServices(*match);
        bowler->Bind(*match);
        bowler->BowlerStand = MakeAnim(field, "BowlerStand", Frames(4, 0.25f));
        bowler->FastBowler_RO = MakeAnim(field, "FastBowler_RO", Frames(20, 0.06f));
        bowler->FastBowler_RR = MakeAnim(field, "FastBowler_RR", Frames(20, 0.06f));
        bowler->OffSpinBowler_RO = MakeAnim(field, "OffSpinBowler_RO", Frames(15, 0.08f));
        bowler->OffSpinBowler_RR = MakeAnim(field, "OffSpinBowler_RR", Frames(15, 0.08f));
        // The four spots are all different, so a position alone tells which type and side were
        // chosen: the sign of x gives the side, and y gives the type.
        bowler->FastPos_RO = {60, 900};
        bowler->FastPos_RR = {-60, 900};
        bowler->OffSpinPos_RO = {40, 700};
        bowler->OffSpinPos_RR = {-40, 700};
    }
    void TearDown() override {
        EngineTest::TearDown();
        ChallengeManager::ResetForTests();
    }
    // Sets the ball count that decides when the bowler changes. The challenge is copied, altered
    // and stored back, because a change to the local copy alone would not reach the manager.
    void SetBallsBowled(int balls) {
        auto c = ChallengeManager::GetInstance()->CurrentChallenge();
        c.currentBall = balls;
        ChallengeManager::GetInstance()->SetChallengeData(c);
    }
    Vector2 StandAt() const {
        Vector3 p = bowler->BowlerStand->transform().localPosition;
        return {p.x, p.y};
    }
};

TEST_F(BowlerManagerTest, TheFastBowlerStandsRoundTheWicketAtTheStart) {
    SetBallsBowled(12);  // a multiple of 6 before the first ball changes nothing
    StepFrames(1, DT);
    BowlerAttribute::BowlerProfile p = bowler->CurrentBowler();
    EXPECT_EQ(p.type, BowlerAttribute::FAST);
    EXPECT_EQ(p.speed, 100.f);
    EXPECT_EQ(p.swing, 100.f);
    EXPECT_EQ(p.spin, 0.f);
    EXPECT_FALSE(bowler->OverTheWicket);
    EXPECT_EQ(bowler->curBowlerAnim, bowler->BowlerStand);
    EXPECT_TRUE(bowler->BowlerStand->Loop);
    EXPECT_EQ(StandAt(), (Vector2{-60, 900}));
    // The release sits at index 15 of the fast run-up and index 11 of the off-spin one, so 15 x
    // 0.06 = 0.9 s and 11 x 0.08 = 0.88 s of frames come before it.
    EXPECT_EQ(bowler->FastBowler_RR->FrameList[15]->EventKey, "release_ball");
    EXPECT_EQ(bowler->FastBowler_RO->FrameList[15]->EventKey, "release_ball");
    EXPECT_EQ(bowler->OffSpinBowler_RR->FrameList[11]->EventKey, "release_ball");
    EXPECT_EQ(bowler->OffSpinBowler_RO->FrameList[11]->EventKey, "release_ball");
    EXPECT_EQ(bowler->BowlerStand->attachedListener, bowler);
    EXPECT_EQ(bowler->FastBowler_RR->attachedListener, bowler);
}

TEST_F(BowlerManagerTest, TheRunUpMatchesTypeAndSideAndPlaysOnce) {
    struct Case {
        BowlerAttribute::BOWLER_TYPE type;
        bool over;
        // A pointer to member lets the table name a run-up without an object; the loop applies it
        // to this test's bowler.
        AnimationManager* BowlerManager::*runUp;
        Vector2 stand;
    } cases[] = {
        {BowlerAttribute::FAST, true, &BowlerManager::FastBowler_RO, {60, 900}},
        {BowlerAttribute::FAST, false, &BowlerManager::FastBowler_RR, {-60, 900}},
        {BowlerAttribute::OFF_SPIN, true, &BowlerManager::OffSpinBowler_RO, {40, 700}},
        {BowlerAttribute::OFF_SPIN, false, &BowlerManager::OffSpinBowler_RR, {-40, 700}},
    };
    // One ball is not a multiple of 6, so the Reset at the end of each case must keep the type and
    // side that the case chose.
    SetBallsBowled(1);
    StepFrames(1, DT);
    for (const Case& c : cases) {
        bowler->SetBowler(c.type, c.over);
        EXPECT_EQ(StandAt(), c.stand);
        bowler->StartBowlerRun();
        AnimationManager* run = bowler->*c.runUp;
        EXPECT_EQ(bowler->curBowlerAnim, run);
        EXPECT_FALSE(run->Loop);
        // ShownFrame gives -1 when no frame of the animation is showing, so the standing figure
        // must vanish as the run-up begins.
        EXPECT_EQ(ShownFrame(bowler->BowlerStand), -1);
        // 100 frames of 0.02 s make 2 s, well past the 1.2 s run-up. An animation that looped
        // would have started again by then and would not be resting on its last frame.
        StepFrames(100, DT);
        EXPECT_EQ(ShownFrame(run), run->totalFrames - 1) << "the follow-through's last frame stays";
        bowler->Reset();  // one ball into an over: no change of bowler
        EXPECT_EQ(bowler->curBowlerAnim, bowler->BowlerStand);
        EXPECT_EQ(ShownFrame(run), -1);
        EXPECT_EQ(ShownFrame(bowler->BowlerStand), 0);
        EXPECT_EQ(bowler->CurrentBowler().type, c.type);
        EXPECT_EQ(StandAt(), c.stand);
    }
}

// The rows form one sequence and their order matters: each Reset starts from the bowler the row
// before left. Fast bowls until 6, off-spin until 12, fast again until 18. Counts such as 7 and 11
// show that a change holds for the rest of the over.
TEST_F(BowlerManagerTest, BowlersChangeAfterTheLastBallOfEveryOverAlwaysRoundTheWicket) {
    StepFrames(1, DT);
    // Starting over the wicket makes the first change telling: after ball 6 the side must have
    // switched to round the wicket, not merely stayed there.
    bowler->SetBowler(BowlerAttribute::FAST, true);
    // Ball counts after each delivery and who bowls next.
    struct Step {
        int ballsBowled;
        BowlerAttribute::BOWLER_TYPE next;
    } steps[] = {{1, BowlerAttribute::FAST},     {5, BowlerAttribute::FAST},     {6, BowlerAttribute::OFF_SPIN},
                 {7, BowlerAttribute::OFF_SPIN}, {11, BowlerAttribute::OFF_SPIN}, {12, BowlerAttribute::FAST},
                 {18, BowlerAttribute::OFF_SPIN}};
    for (const Step& s : steps) {
        SetBallsBowled(s.ballsBowled);
        bowler->Reset();
        BowlerAttribute::BowlerProfile p = bowler->CurrentBowler();
        EXPECT_EQ(p.type, s.next) << "after ball " << s.ballsBowled;
        EXPECT_EQ(p.swing, s.next == BowlerAttribute::FAST ? 100.f : 0.f);
        EXPECT_EQ(p.spin, s.next == BowlerAttribute::FAST ? 0.f : 100.f);
        // The side and the spot are checked only where the bowler has just changed, since that is
        // when he is sent round the wicket.
        if (s.ballsBowled % 6 == 0) {
            EXPECT_FALSE(bowler->OverTheWicket);
            EXPECT_EQ(StandAt(), s.next == BowlerAttribute::FAST ? (Vector2{-60, 900}) : (Vector2{-40, 700}));
        }
        EXPECT_TRUE(bowler->BowlerStand->PlayingAnim());
    }
}
}  // namespace
