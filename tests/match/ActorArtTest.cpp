// The drawn figures fit what the actors need of them: the bowler's run-ups carry the release
// on the frames the bowler sets, and the keeper's take and dive have the frames where the
// gloves close.
#include <string>

#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "art/BowlerArt.h"
#include "art/KeeperArt.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "match/BowlerManager.h"
#include "match/actors/KeeperManager.h"
#include "modes/ChallengeManager.h"
#include "support/EngineFixture.h"

namespace {
// Builds a bowler and a keeper from the drawn art and checks that the animations fit the frame
// numbers the two actors rely on. The animations are attached first, then one engine frame lets
// the actors set them up, and only after that are event times, frame counts and pictures compared.
// The constants come from the actor classes, so a change to the art or to a constant that breaks
// the match fails here.
class ActorArtTest : public EngineTest {};

TEST_F(ActorArtTest, DrawnAnimationsServeTheBowlerAndTheKeeper) {
    // Reset at both ends of the test, because a failed ASSERT returns before the last line is
    // reached.
    ChallengeManager::ResetForTests();
    BowlerManager* bowler;
    KeeperManager* keeper;
    {
        // Every animation field is assigned before this scope closes and the first frame runs, as
        // the actors use them in that frame.
        GameObject::BuildScope scope;
        GameObject* field = MakeObject("FieldGround");
        const BowlerArt::Anims& b = BowlerArt::Get(0);
        bowler = MakeObject("Bowler", field)->AddComponent<BowlerManager>();
        bowler->BowlerStand = AnimationManager::Build(field, b.BowlerStand);
        bowler->FastBowler_RO = AnimationManager::Build(field, b.FastBowler_RO);
        bowler->FastBowler_RR = AnimationManager::Build(field, b.FastBowler_RR);
        bowler->OffSpinBowler_RO = AnimationManager::Build(field, b.OffSpinBowler_RO);
        bowler->OffSpinBowler_RR = AnimationManager::Build(field, b.OffSpinBowler_RR);
        const KeeperArt::Anims& k = KeeperArt::Get(1);
        keeper = MakeObject("Keeper", field)->AddComponent<KeeperManager>();
        keeper->KeeperIdle = AnimationManager::Build(field, k.KeeperIdle);
        keeper->KeeperSit = AnimationManager::Build(field, k.KeeperSit);
        keeper->KeeperKeepNormal = AnimationManager::Build(field, k.KeeperKeepNormal);
        keeper->KeeperKeepJump = AnimationManager::Build(field, k.KeeperKeepJump);
    }
    // Clearing after the build leaves only what the set-up frame logs to be searched for the word
    // "event".
    Debug::ClearCapture();
    StepFrames(1);  // the actors set their animations up
    EXPECT_EQ(Debug::Captured().find("event"), std::string::npos) << Debug::Captured();

    for (AnimationManager* run : {bowler->FastBowler_RO, bowler->FastBowler_RR}) {
        // Stops the test with the run-up's name before times are compared for a frame it does not
        // have. The event's time must equal the time to the frame one below the constant, so the
        // two numbers differ by one on purpose.
        ASSERT_GT(run->totalFrames, BowlerManager::FAST_RELEASE_FRAME) << run->gameObject->name;
        EXPECT_FLOAT_EQ(run->GetTimeTillEvent(BowlerManager::RELEASE_EVENT),
                        run->GetTimeTillFrame(BowlerManager::FAST_RELEASE_FRAME - 1));
    }
    for (AnimationManager* run : {bowler->OffSpinBowler_RO, bowler->OffSpinBowler_RR}) {
        ASSERT_GT(run->totalFrames, BowlerManager::OFF_SPIN_RELEASE_FRAME) << run->gameObject->name;
        EXPECT_FLOAT_EQ(run->GetTimeTillEvent(BowlerManager::RELEASE_EVENT),
                        run->GetTimeTillFrame(BowlerManager::OFF_SPIN_RELEASE_FRAME - 1));
    }
    // Strictly greater, because frames are indexed from 0: with a total equal to the constant, the
    // last index would be one short of it.
    EXPECT_GT(keeper->KeeperKeepNormal->totalFrames, KeeperManager::TAKE_FRAME);
    EXPECT_GT(keeper->KeeperKeepJump->totalFrames, KeeperManager::DIVE_FRAME);
    // Every frame has its picture, and only the playing animation shows one.
    for (AnimationManager* a : {keeper->KeeperIdle, keeper->KeeperKeepJump, bowler->BowlerStand})
        for (FrameManager* f : a->FrameList) {
            // This one must stop the test, since the next line reads through the pointer.
            ASSERT_NE(f->Frame, nullptr);
            EXPECT_NE(f->Frame->sprite, nullptr) << f->gameObject->name;
        }
    // One frame after the start the keeper is idle and on its first picture. If the dive showed
    // its own as well, two figures would be drawn at once.
    EXPECT_TRUE(keeper->KeeperIdle->FrameList[0]->IsShown());
    EXPECT_FALSE(keeper->KeeperKeepJump->FrameList[0]->IsShown());
    ChallengeManager::ResetForTests();
}

}  // namespace
