// The flip-book player under exact frame stepping (frames of 0.02 s).
#include <string>
#include <vector>

#include "animation/AnimEventListener.h"
#include "animation/AnimationManager.h"
#include "animation/AnimTestSupport.h"
#include "animation/FrameManager.h"
#include "art/FigureAnim.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"

using namespace animtest;

namespace {
// Stay times in most tests are multiples of this, so a change falls exactly on a step: 0.04 s is
// two steps.
constexpr float DT = 0.02f;

class AnimationManagerTest : public EngineTest {};

TEST_F(AnimationManagerTest, FramesAdvanceByTheirOwnStayTimesAndASinglePlayEndsOnItsLastFrame) {
    AnimationManager* a = MakeAnim(nullptr, "Run", {0.10f, 0.04f, 0.06f});
    Recorder rec;
    a->Init(&rec);
    EXPECT_EQ(a->totalFrames, 3);
    EXPECT_FLOAT_EQ(a->PlayingTime(), 0.20f);
    EXPECT_EQ(ShownFrame(a), -1) << "nothing is shown before the first play";

    a->PlayAnim(false);
    EXPECT_TRUE(a->PlayingAnim());
    // Frame on screen after each of 12 frames of 0.02 s: 0 until 0.10 s, 1 until 0.14 s,
    // then 2, which stays.
    const int expected[] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(ShownFrame(a), 0);
    for (int i = 0; i < 12; ++i) {
        StepFrames(1, DT);
        EXPECT_EQ(ShownFrame(a), expected[i]) << "after frame " << i + 1;
        EXPECT_EQ(a->GetActiveFrameIndex(), expected[i]);
        // The end is due at 0.20 s, which is the tenth step. The two steps after it check that the
        // end is not reported again.
        EXPECT_EQ(rec.Count("end"), i + 1 >= 10 ? 1 : 0) << "after frame " << i + 1;
    }
    EXPECT_TRUE(a->PlayingAnim()) << "a finished single play still counts as playing";
    // PlayingAnim staying true does not mean work goes on: the routine itself has finished.
    EXPECT_EQ(a->RunningRoutineCount(), 0);
}

TEST_F(AnimationManagerTest, AtSixtyFramesASecondFramesKeepToTheSumOfTheirStayTimes) {
    // A run-up of 20 frames of 0.065 s: the release frame 15 is due 0.975 s after the start.
    // Each stay ends inside a drawn frame; the frames must not drift by that rounding.
    std::vector<float> stays(20, 0.065f);
    AnimationManager* a = MakeAnim(nullptr, "FastBowler_RR", stays, {{15, "release_ball"}});
    Recorder rec;
    double releasedAt = -1, endedAt = -1;
    const double start = Time::time;
    rec.onEvent = [&](AnimationManager*, FrameManager*) { releasedAt = Time::time - start; };
    rec.onEnd = [&](AnimationManager*) { endedAt = Time::time - start; };
    a->Init(&rec);
    a->PlayAnim(false);
    StepSeconds(1.5, 1.f / 60);
    const double frame = 1.0 / 60;
    // Rounding each stay up to whole drawn frames would make it 4 frames, about 0.0667 s, and
    // bring frame 15 at 1.0 s. The limit here is about 0.992 s, so such drift fails. The 1e-6 only
    // allows for float sums.
    EXPECT_GE(releasedAt, a->GetTimeTillEvent("release_ball") - 1e-6);
    EXPECT_LT(releasedAt, a->GetTimeTillEvent("release_ball") + frame);
    EXPECT_GE(endedAt, a->PlayingTime() - 1e-6);
    EXPECT_LT(endedAt, a->PlayingTime() + frame);
}

TEST_F(AnimationManagerTest, FramesWithNoStayAreShownForOneDrawnFrameEach) {
    // One stay is exactly zero and the other is above zero but far shorter than a step, so both
    // must be held for one drawn frame, not skipped or run through several times in a step.
    AnimationManager* a = MakeAnim(nullptr, "Blink", {0.f, 1e-7f});
    Recorder rec;
    a->Init(&rec);
    a->PlayAnim(true);
    StepFrames(1, DT);
    EXPECT_EQ(ShownFrame(a), 1);
    StepFrames(1, DT);
    EXPECT_EQ(ShownFrame(a), 0);
    // Two frames at one step each make one full cycle, hence one end.
    EXPECT_EQ(rec.Count("end"), 1);
}

TEST_F(AnimationManagerTest, OneFrameAnimationPlayedOnceWaitsItsStayReportsTheEndOnceAndStays) {
    AnimationManager* a = MakeAnim(nullptr, "Idle", {0.1f});
    Recorder rec;
    a->Init(&rec);
    a->PlayAnim(false);
    // Four steps are 0.08 s, still inside the 0.1 s stay; the fifth completes it and brings the
    // end.
    StepFrames(4, DT);
    EXPECT_EQ(ShownFrame(a), 0);
    EXPECT_TRUE(rec.heard.empty());
    StepFrames(1, DT);
    EXPECT_EQ(rec.heard, std::vector<std::string>{"end"});
    StepFrames(50, DT);
    EXPECT_EQ(ShownFrame(a), 0);
    EXPECT_EQ(rec.heard.size(), 1u);
}

TEST_F(AnimationManagerTest, LoopRaisesEachFrameEventOncePerPassAndEndsEveryCycleBeforeFrameZero) {
    // Frame 0 carries "start", frame 2 "hit"; each frame stays 0.04 s (a cycle is 0.12 s).
    AnimationManager* a = MakeAnim(nullptr, "Stance", {0.04f, 0.04f, 0.04f}, {{0, "start"}, {2, "hit"}});
    Recorder rec;
    a->Init(&rec);
    a->PlayAnim(true);
    StepFrames(1, DT);
    EXPECT_TRUE(rec.heard.empty()) << "frame 0's event is not raised when a play starts";
    // With the first step this makes 30. A cycle is 6 steps, so the last one lands exactly on the
    // return to frame 0 and its "start" is still heard.
    StepFrames(29, DT);  // 0.60 s: five cycles
    // Within a cycle "hit" comes at 0.08 s. At 0.12 s the end is reported first and frame 0's
    // event follows in the same step.
    const std::vector<std::string> cycle = {"event:hit@2", "end", "event:start@0"};
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(rec.heard, expected);
    EXPECT_EQ(ShownFrame(a), 0);
}

TEST_F(AnimationManagerTest, EventsWithoutAListenerAreNotDeliveredAndSetListenerSwitchesThem) {
    AnimationManager* a = MakeAnim(nullptr, "Throw", {0.02f, 0.02f}, {{1, "ReleaseBall"}});
    Recorder first, second;
    a->Init(&first);
    a->Init(nullptr);  // no listener given: the first one stays
    a->PlayAnim(false);
    // The first step brings frame 1 and its event, the second the end; the third shows that
    // nothing more follows.
    StepFrames(3, DT);
    EXPECT_EQ(first.heard, (std::vector<std::string>{"event:ReleaseBall@1", "end"}));

    a->SetListener(&second);
    a->PlayAnim(false);
    StepFrames(3, DT);
    EXPECT_EQ(second.heard.size(), 2u);
    // Still the two entries from the first play, so the replaced listener heard nothing of the
    // second.
    EXPECT_EQ(first.heard.size(), 2u);

    // Unlike Init, which ignores a null listener, SetListener takes null as a request to detach.
    // The animation must still play through to frame 1 without one.
    a->SetListener(nullptr);
    EXPECT_FALSE(a->isListenerAttached);
    a->PlayAnim(false);
    StepFrames(3, DT);
    EXPECT_EQ(second.heard.size(), 2u);
    EXPECT_EQ(ShownFrame(a), 1);
}

TEST_F(AnimationManagerTest, PauseAnimKeepsTheFrameAndPlayAnimRestartsFromFrameZero) {
    AnimationManager* a = MakeAnim(nullptr, "Run", {0.04f, 0.04f, 0.04f, 0.04f});
    a->PlayAnim(true);
    StepFrames(5, DT);  // 0.10 s: frame 2
    ASSERT_EQ(ShownFrame(a), 2);
    a->PauseAnim();
    EXPECT_FALSE(a->PlayingAnim());
    StepFrames(20, DT);
    EXPECT_EQ(ShownFrame(a), 2) << "a paused animation keeps its frame on screen";
    EXPECT_EQ(a->curIndex, 2);
    a->PlayAnim(false);
    // Checked before any step: PlayAnim puts frame 0 on screen within the call.
    EXPECT_EQ(ShownFrame(a), 0);
    StepFrames(2, DT);
    EXPECT_EQ(ShownFrame(a), 1);

    // The single play is only halfway through at this point, so Reset has to stop it as well as
    // hide the frames. Otherwise the steps below would bring frame 2 up.
    a->Reset();
    EXPECT_EQ(ShownFrame(a), -1) << "Reset hides every frame";
    EXPECT_EQ(a->curIndex, 0);
    StepFrames(10, DT);
    EXPECT_EQ(ShownFrame(a), -1);
}

TEST_F(AnimationManagerTest, TimeTillFrameAndTillEvent) {
    AnimationManager* a = MakeAnim(nullptr, "Bowl", {0.1f, 0.2f, 0.3f, 0.4f}, {{2, "release_ball"}});
    struct Case {
        int fid;
        float seconds;
    } cases[] = {{-1, 0.f}, {0, 0.1f}, {1, 0.3f}, {3, 1.0f}, {9, 1.0f}};
    // The time includes the stay of the frame asked for: frame 1 gives 0.1 + 0.2 = 0.3. An index
    // below zero gives 0, and one past the end gives the whole length.
    for (const Case& c : cases) EXPECT_NEAR(a->GetTimeTillFrame(c.fid), c.seconds, 1e-6) << "frame " << c.fid;
    // An event fires as its frame appears, so its own stay is left out: frame 2 gives 0.1 + 0.2,
    // the same as GetTimeTillFrame(1).
    EXPECT_NEAR(a->GetTimeTillEvent("release_ball"), 0.3f, 1e-6);
    Debug::SetQuiet(true);
    // An unknown event falls back to the whole length, 1.0 s, with a log entry.
    EXPECT_NEAR(a->GetTimeTillEvent("nothing"), 1.0f, 1e-6);
    EXPECT_NE(Debug::Captured().find("no frame raising \"nothing\""), std::string::npos);
}

TEST_F(AnimationManagerTest, InitLeavesPicturesAndColoursAndIgnoresAnEventBeyondTheLastFrame) {
    AnimationManager* a = MakeAnim(nullptr, "Keep", {0.1f, 0.1f});
    Image* img = a->FrameList[1]->Frame;
    ASSERT_NE(img, nullptr);
    auto sprite = std::make_shared<Sprite>();
    img->sprite = sprite;
    img->color = Color::rgb(10, 20, 30, 128);
    Debug::SetQuiet(true);
    // The two frames are 0 and 1, so the event on 2 is logged and dropped while the one on 1 is
    // still applied.
    a->Init(nullptr, {{1, "gloves"}, {2, "beyond"}});
    EXPECT_EQ(img->sprite, sprite);
    EXPECT_EQ(img->color, Color::rgb(10, 20, 30, 128));
    EXPECT_EQ(a->FrameList[1]->EventKey, "gloves");
    EXPECT_NE(Debug::Captured().find("event \"beyond\" on frame 2"), std::string::npos);
    EXPECT_EQ(ShownFrame(a), -1);
}

TEST_F(AnimationManagerTest, PlayingAnAnimationWithNoFramesLogsAndDoesNothing) {
    GameObject* go = MakeObject("Empty");
    auto* a = go->AddComponent<AnimationManager>();
    Debug::SetQuiet(true);
    // There is no frame 0 to show, so the request must leave the animation not playing.
    a->PlayAnim(true);
    EXPECT_FALSE(a->PlayingAnim());
    StepFrames(5, DT);
    EXPECT_NE(Debug::Captured().find("\"Empty\" has no frames"), std::string::npos);
}

TEST_F(AnimationManagerTest, AListenerMayRestartOrStopTheAnimationFromInsideACallback) {
    // Getting ready chains into the stance: the cycle end of a loop restarts it once.
    AnimationManager* a = MakeAnim(nullptr, "Ready", {0.04f, 0.04f}, {{0, "zero"}, {1, "one"}});
    Recorder rec;
    int restarts = 0;
    rec.onEnd = [&](AnimationManager* anim) {
        // Only the first end restarts. Without the counter, the single play's own end would start
        // it again each time and "end" would go on being heard.
        if (restarts++ == 0) anim->PlayAnim(false);
    };
    a->Init(&rec);
    a->PlayAnim(true);
    StepFrames(20, DT);
    // First pass: "one", end (restart as a single play: frame 0's event is not raised), then
    // the single play: "one", end, and it stays on frame 1.
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"event:one@1", "end", "event:one@1", "end"}));
    EXPECT_EQ(ShownFrame(a), 1);
    // The PlayAnim(false) made inside the callback holds: the looping play that raised it must not
    // carry on afterwards.
    EXPECT_FALSE(a->Loop);

    // An event that resets its animation: nothing more is shown or heard.
    Recorder stopper;
    stopper.onEvent = [](AnimationManager* anim, FrameManager*) { anim->Reset(); };
    a->Init(&stopper);
    a->PlayAnim(true);
    StepFrames(20, DT);
    // The reset comes at frame 1, before the cycle is over, so not even an "end" may follow.
    EXPECT_EQ(stopper.heard, std::vector<std::string>{"event:one@1"});
    EXPECT_EQ(ShownFrame(a), -1);
    // The routine that was delivering the event has to finish too, not merely go quiet.
    EXPECT_EQ(a->RunningRoutineCount(), 0);
}

TEST_F(AnimationManagerTest, BuildMakesOneChildPerFrameFromAFigureAnimation) {
    GameObject* field = MakeObject("FieldGround");
    FigureAnim fa;
    fa.name = "FastBowler_RO";
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<Sprite>();
        // Each width differs, 40, 41 and 42, so the size check below can tell whether frame 2 got
        // its own sprite's size.
        s->rect = {0, 0, 40.f + i, 80};
        s->pivot = {0.5f, 0.1f};
        fa.frames.push_back(s);
    }
    fa.stayTimes = {0.05f, 0.06f, 0.07f};
    fa.events = {{2, "release_ball"}};
    AnimationManager* a = AnimationManager::Build(field, fa);
    EXPECT_EQ(a->gameObject->name, "FastBowler_RO");
    EXPECT_EQ(a->gameObject->parent(), field);
    ASSERT_EQ(a->totalFrames, 3);
    EXPECT_NEAR(a->totalTime, 0.18f, 1e-6);
    // Frame objects take the animation's name and a two-digit index counted from 00.
    EXPECT_EQ(a->FrameList[1]->gameObject->name, "FastBowler_RO_01");
    EXPECT_EQ(a->FrameList[2]->EventKey, "release_ball");
    EXPECT_FLOAT_EQ(a->FrameList[1]->StayTime, 0.06f);
    Image* img = a->FrameList[2]->Frame;
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->sprite, fa.frames[2]);
    EXPECT_FLOAT_EQ(img->size.x, 42.f);
    EXPECT_FLOAT_EQ(img->pivot.y, 0.1f);
    // The stays of frames 0 and 1 only: 0.05 + 0.06.
    EXPECT_NEAR(a->GetTimeTillEvent("release_ball"), 0.11f, 1e-6);

    // A name given as the third argument replaces the figure's own, so one figure can be built
    // twice under different names.
    AnimationManager* b = AnimationManager::Build(field, fa, "FastBowler_RR");
    EXPECT_EQ(b->gameObject->name, "FastBowler_RR");
    EXPECT_EQ(b->totalFrames, 3);
}

TEST_F(AnimationManagerTest, FramesNestedDeeperAreCollectedInHierarchyOrder) {
    GameObject* root = MakeObject("Umpire");
    GameObject* a0 = MakeObject("a", root);
    GameObject* a1 = MakeObject("a1", a0);
    GameObject* b0 = MakeObject("b", root);
    for (GameObject* g : {a0, a1, b0}) {
        g->AddComponent<Image>();
        g->AddComponent<FrameManager>();
    }
    // Added after the frames because the count is checked straight away, with no Init or step
    // between: the frames have to be there already.
    auto* anim = root->AddComponent<AnimationManager>();
    ASSERT_EQ(anim->totalFrames, 3);
    EXPECT_EQ(anim->FrameList[0]->gameObject, a0);
    // The child a1 comes before its parent's sibling b. Going level by level would give a, b, a1
    // instead.
    EXPECT_EQ(anim->FrameList[1]->gameObject, a1);
    EXPECT_EQ(anim->FrameList[2]->gameObject, b0);
    EXPECT_NEAR(anim->totalTime, 0.45f, 1e-6) << "frames stay 0.15 s unless set";
    anim->PlayAnim(false);
    EXPECT_EQ(ShownFrame(anim), 0);
    // a1 is frame 1 and not on screen now, yet its object and the one above it stay active.
    // Switching objects off is tested below for animations made by Build.
    EXPECT_TRUE(a1->activeInHierarchy()) << "hiding a frame leaves the frames under it alone";
}

TEST_F(AnimationManagerTest, HiddenFramesOfABuiltAnimationHaveTheirObjectsSwitchedOff) {
    GameObject* figure = MakeObject("Keeper");
    AnimationManager* a = MakeAnim(figure, "Idle", {0.04f, 0.04f, 0.04f});
    // One digit per frame, frame 0 leftmost: "010" means that only frame 1's object is on.
    auto objectsOn = [&] {
        std::string on;
        for (FrameManager* f : a->FrameList) on += f->gameObject->activeSelf() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(objectsOn(), "000");
    // A frame holding something of the game's own keeps its object on once shown.
    struct Marker : Component {};
    // Added while the object is still off, so the first showing of frame 1 is what switches it on.
    a->FrameList[1]->gameObject->AddComponent<Marker>();

    a->PlayAnim(true);
    EXPECT_EQ(ShownFrame(a), 0);
    EXPECT_EQ(objectsOn(), "100");
    StepFrames(2, DT);
    EXPECT_EQ(ShownFrame(a), 1);
    EXPECT_EQ(objectsOn(), "010");
    EXPECT_EQ(GameObject::Find("Idle_00"), nullptr) << "a hidden frame is not among the active objects";
    StepFrames(2, DT);
    EXPECT_EQ(ShownFrame(a), 2);
    // Frame 1 is off the screen but its object stays on because of Marker; frame 2 is on because
    // it is shown.
    EXPECT_EQ(objectsOn(), "011");

    // An object the game switched off itself is left as the game left it.
    a->FrameList[2]->gameObject->SetActive(false);
    // Six steps are 0.12 s, one full cycle, so frame 2 comes round again.
    StepFrames(6, DT);
    EXPECT_EQ(ShownFrame(a), 2) << "its picture is on again";
    // ShownFrame goes by the frame's own state, so it reports 2 although that object is off. The
    // digit still on is frame 1, held by Marker.
    EXPECT_EQ(objectsOn(), "010");
    a->Reset();
    EXPECT_EQ(ShownFrame(a), -1);
    // Reset takes the pictures off but follows the same rule for objects: Marker's stays on.
    EXPECT_EQ(objectsOn(), "010");
}

}  // namespace
