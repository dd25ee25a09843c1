// The keeper's take or dive: which one, which side, where the gloves end up, and when the
// gloves close relative to the ball's predicted arrival (frames of 0.02 s).
#include <cmath>
#include <string>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "match/actors/KeeperManager.h"
#include "support/EngineFixture.h"

using namespace animtest;

namespace {
// One animation or physics frame, in seconds; the waiting times below are turned into step counts
// by dividing by it.
constexpr float DT = 0.02f;

// The keeper stands alone here, with no ball and no controller: the tests call SetKeepBall
// themselves with an arrival point and the seconds left until then.
class KeeperManagerTest : public EngineTest {
protected:
    KeeperManager* keeper = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("Keeper");
        keeper = go->AddComponent<KeeperManager>();
        // The list holds one stay time in seconds for each frame, so this pose has a single frame
        // of 0.1 s.
        keeper->KeeperIdle = MakeAnim(go, "KeeperIdle", {0.1f});
        keeper->KeeperSit = MakeAnim(go, "KeeperSit", {0.1f, 0.1f});
        // Take: gloves close at the end of frame 3 (0.24 s in); dive: end of frame 4 (0.20 s).
        keeper->KeeperKeepNormal = MakeAnim(go, "KeeperKeepNormal", {0.06f, 0.06f, 0.06f, 0.06f, 0.1f});
        keeper->KeeperKeepJump = MakeAnim(go, "KeeperKeepJump", {0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.1f});
    }
    void Begin() { StepFrames(1, DT); }  // the scene starts
};

TEST_F(KeeperManagerTest, StartsStandingAndCrouchesWhenTheBowlerRunsIn) {
    Begin();
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE);
    EXPECT_EQ(keeper->currentKeeperAnim, keeper->KeeperIdle);
    EXPECT_EQ(ShownFrame(keeper->KeeperIdle), 0);
    keeper->KeeperReady();
    EXPECT_EQ(keeper->curState, KeeperManager::SIT_DOWN);
    EXPECT_EQ(keeper->currentKeeperAnim, keeper->KeeperSit);
    // ShownFrame gives -1 for an animation that is not on screen.
    EXPECT_EQ(ShownFrame(keeper->KeeperIdle), -1);
    EXPECT_EQ(ShownFrame(keeper->KeeperSit), 0);
    EXPECT_EQ(keeper->GetKeeperOffset(), 0.f);
}

TEST_F(KeeperManagerTest, WhereTheBallArrivesDecidesTakeOrDiveSideAndGloves) {
    // The x values sit in pairs around each edge. Up to and including -40 the keeper dives
    // mirrored, below 64 he takes mirrored, below 120 he takes unmirrored, and from 120 on he
    // dives unmirrored.
    struct Case {
        float x;
        KeeperManager::KEEPER_ANIM_STATE state;
        bool mirrored;
        // The offset depends on the chosen move, not on the exact x: 64 and 119.9 both give 110.
        float gloves;
    } cases[] = {
        {-100.f, KeeperManager::KEEP_JUMP, true, -40.f},  {-40.f, KeeperManager::KEEP_JUMP, true, -40.f},
        {-39.9f, KeeperManager::KEEP_NORMAL, true, 40.f}, {63.9f, KeeperManager::KEEP_NORMAL, true, 40.f},
        {64.f, KeeperManager::KEEP_NORMAL, false, 110.f}, {119.9f, KeeperManager::KEEP_NORMAL, false, 110.f},
        {120.f, KeeperManager::KEEP_JUMP, false, 170.f},  {300.f, KeeperManager::KEEP_JUMP, false, 170.f},
    };
    Begin();
    for (const Case& c : cases) {
        keeper->Reset();
        keeper->KeeperReady();
        // With 0 s left there is no time to wait for the closing frame, so the state can be
        // checked without stepping.
        keeper->SetKeepBall({c.x, -400.f, 0}, 0.f);  // arrives at once: the take starts now
        AnimationManager* expected =
            c.state == KeeperManager::KEEP_JUMP ? keeper->KeeperKeepJump : keeper->KeeperKeepNormal;
        EXPECT_EQ(keeper->curState, c.state) << "x = " << c.x;
        EXPECT_EQ(keeper->currentKeeperAnim, expected) << "x = " << c.x;
        EXPECT_EQ(keeper->animFlipped, c.mirrored) << "x = " << c.x;
        // The side is shown by a negative x scale on the chosen animation, which has to agree with
        // animFlipped.
        EXPECT_EQ(std::signbit(expected->transform().localScale.x), c.mirrored) << "x = " << c.x;
        EXPECT_EQ(keeper->GetKeeperOffset(), c.gloves) << "x = " << c.x;
        EXPECT_EQ(ShownFrame(keeper->KeeperSit), -1) << "x = " << c.x;
    }
}

TEST_F(KeeperManagerTest, GlovesCloseAsThePredictedBallArrives) {
    struct Case {
        float x;
        int closeFrame;
        // The stays of the frames up to and including the closing one: 4 x 0.06 = 0.24 s for the
        // take, 5 x 0.04 = 0.20 s for the dive.
        float lead;  // GetTimeTillFrame(closeFrame) of the fixture's animation
    } cases[] = {{50.f, KeeperManager::TAKE_FRAME, 0.24f}, {150.f, KeeperManager::DIVE_FRAME, 0.20f}};
    for (const Case& c : cases) {
        Begin();
        keeper->Reset();
        keeper->KeeperReady();
        keeper->SetKeepBall({c.x, -400.f, 0}, 0.8f);
        // Enough for the two x values used here, 50 and 150; it is not the full rule, as 120
        // itself and the far left also dive.
        AnimationManager* take = c.x > 120 ? keeper->KeeperKeepJump : keeper->KeeperKeepNormal;
        ASSERT_NEAR(take->GetTimeTillFrame(c.closeFrame), c.lead, 1e-6);
        // Rounded rather than cut off, because a float quotient just under 28 would otherwise
        // become 27 and shift every later check by a step.
        const int startStep = int(std::lround((0.8f - c.lead) / DT));  // 28 (take) or 30 (dive)
        // Stops one step short, where the keeper must still be crouching; the next single step
        // starts the move.
        StepFrames(startStep - 1, DT);
        EXPECT_EQ(keeper->curState, KeeperManager::SIT_DOWN) << "x = " << c.x;
        StepFrames(1, DT);
        EXPECT_EQ(keeper->currentKeeperAnim, take) << "x = " << c.x;
        EXPECT_EQ(ShownFrame(take), 0);
        // The closing frame is on screen until the ball arrives at 0.80 s, and not after.
        StepFrames(int(std::lround(c.lead / DT)) - 1, DT);
        // For the take this is step 28 + 11 = 39, or 0.78 s. The move is then 0.22 s old, inside
        // frame 3, which lasts from 0.18 to 0.24 s.
        EXPECT_EQ(ShownFrame(take), c.closeFrame) << "x = " << c.x;
        StepFrames(1, DT);
        EXPECT_EQ(ShownFrame(take), c.closeFrame + 1) << "x = " << c.x;
    }
}

TEST_F(KeeperManagerTest, ResetStandsTheKeeperUpAndDropsATakeStillWaiting) {
    Begin();
    keeper->KeeperReady();
    keeper->SetKeepBall({0.f, -400.f, 0}, 0.f);  // mirrored take at once
    ASSERT_TRUE(keeper->animFlipped);
    keeper->Reset();
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE);
    EXPECT_FALSE(keeper->animFlipped);
    EXPECT_EQ(keeper->GetKeeperOffset(), 0.f);
    EXPECT_EQ(ShownFrame(keeper->KeeperIdle), 0);
    EXPECT_EQ(ShownFrame(keeper->KeeperKeepNormal), -1);
    // Reset clears the flag but leaves the animation's scale alone. That does no harm, because
    // each take sets its own side before it is shown, as the end of this test checks.
    EXPECT_LT(keeper->KeeperKeepNormal->transform().localScale.x, 0) << "a mirrored take stays mirrored";

    keeper->KeeperReady();
    // This take would start 0.24 s before arrival, at 0.76 s or step 38. Reset comes at step 10,
    // and the 100 steps after it run well past that moment.
    keeper->SetKeepBall({100.f, -400.f, 0}, 1.0f);
    StepFrames(10, DT);
    keeper->Reset();
    StepFrames(100, DT);
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE) << "the last delivery's take never plays in the next";
    EXPECT_EQ(ShownFrame(keeper->KeeperKeepNormal), -1);

    keeper->SetKeepBall({100.f, -400.f, 0}, 0.f);
    EXPECT_GT(keeper->KeeperKeepNormal->transform().localScale.x, 0) << "the next take sets the side again";
}
}  // namespace
