// The match pause holds the flip-book frames and the keeper's take still (frames of 0.02 s).
#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "match/GamePlayController.h"
#include "match/actors/KeeperManager.h"
#include "support/EngineFixture.h"

using namespace animtest;

namespace {
constexpr float DT = 0.02f;

class MatchPauseHoldTest : public EngineTest {
protected:
    GamePlayController* gc = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        gc = MakeObject("GamePlayController")->AddComponent<GamePlayController>();
        AnimationManager::HoldStill = [] { return GamePlayController::GetInstance() && GamePlayController::GetInstance()->GamePaused(); };
        gc->SetPauseState(false);
    }
};

TEST_F(MatchPauseHoldTest, APauseInsideAStayDoesNotExtendItAndALongerOneShowsTheNextFrameWhenItEnds) {
    AnimationManager* a = MakeAnim(nullptr, "Run", {0.1f, 0.1f, 0.1f});
    a->PlayAnim(false);
    // A pause from 0.04 s to 0.08 s, inside frame 0's 0.1 s: frame 1 still shows at 0.10 s.
    StepFrames(2, DT);
    gc->SetPauseState(true);
    StepFrames(2, DT);
    gc->SetPauseState(false);
    EXPECT_EQ(ShownFrame(a), 0);
    StepFrames(1, DT);
    EXPECT_EQ(ShownFrame(a), 1);

    // A pause from 0.14 s to 0.40 s, past frame 1's end at 0.20 s: frame 1 is held, and
    // frame 2 shows on the first frame after the pause, then stays its full 0.1 s.
    StepFrames(2, DT);
    gc->SetPauseState(true);
    StepFrames(13, DT);
    EXPECT_EQ(ShownFrame(a), 1) << "held while paused";
    gc->SetPauseState(false);
    StepFrames(1, DT);
    EXPECT_EQ(ShownFrame(a), 2);
    EXPECT_EQ(a->curIndex, 2);
}

TEST_F(MatchPauseHoldTest, AnAnimationStartedWhilePausedShowsFrameZeroAndWaitsForTheMatch) {
    gc->SetPauseState(true);
    AnimationManager* a = MakeAnim(nullptr, "Stance", {0.04f, 0.04f});
    a->PlayAnim(true);
    StepFrames(30, DT);
    EXPECT_EQ(ShownFrame(a), 0);
    gc->SetPauseState(false);
    StepFrames(1, DT);
    EXPECT_EQ(ShownFrame(a), 1);
}

TEST_F(MatchPauseHoldTest, TheKeepersTakeWaitsOutAPauseWithTheBall) {
    KeeperManager* keeper;
    {
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("Keeper");
        keeper = go->AddComponent<KeeperManager>();
        keeper->KeeperIdle = MakeAnim(go, "KeeperIdle", {0.1f});
        keeper->KeeperSit = MakeAnim(go, "KeeperSit", {0.1f});
        keeper->KeeperKeepNormal = MakeAnim(go, "KeeperKeepNormal", {0.06f, 0.06f, 0.06f, 0.06f, 0.1f});
        keeper->KeeperKeepJump = MakeAnim(go, "KeeperKeepJump", {0.04f, 0.04f, 0.04f, 0.04f, 0.04f});
    }
    BindMatchActors(*gc);
    StepFrames(1, DT);
    keeper->KeeperReady();
    keeper->SetKeepBall({50.f, -400.f, 0}, 0.8f);  // the take starts 0.56 s from now
    StepFrames(10, DT);
    gc->SetPauseState(true);
    StepFrames(15, DT);  // 0.3 s paused
    gc->SetPauseState(false);
    StepFrames(17, DT);
    EXPECT_EQ(keeper->curState, KeeperManager::SIT_DOWN);
    StepFrames(1, DT);
    EXPECT_EQ(keeper->curState, KeeperManager::KEEP_NORMAL) << "0.56 s of match time after the prediction";
}
}  // namespace
