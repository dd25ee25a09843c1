// Timed routines under exact frame stepping.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {
// Counts how many of its kind are alive, so a test sees a routine's locals cleaned up.
struct Alive {
    static inline int count = 0;
    Alive() { ++count; }
    ~Alive() { --count; }
    // A copy would skip ++count but still run the destructor, so the count would drift below the
    // true number.
    Alive(const Alive&) = delete;
};

class Host : public Component {
public:
    std::vector<long> marks;  // Time::frameCount at each mark
    std::vector<std::string> log;
    bool flag = false;

    void Mark() { marks.push_back(Time::frameCount); }

    // The Alive sits in the coroutine frame, so the count falls again both when the body ends and
    // when the frame is destroyed in mid-wait.
    Routine WaitThenMark(double s) {
        Alive a;
        co_await WaitSeconds(s);
        Mark();
    }
    // Waits before each mark, so nothing is marked inside StartRoutine; Frames(3) begun in frame 1
    // marks frames 2, 3 and 4.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            Mark();
        }
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        Mark();
    }
    Routine Child(int frames) {
        log.push_back("child in");
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        log.push_back("child out");
    }
    Routine Parent() {
        log.push_back("parent in");
        co_await Child(0);  // ends without waiting: no frame lost
        log.push_back("after quick child");
        co_await Child(2);
        Mark();
        log.push_back("parent out");
    }
    Routine Forever() {
        Alive a;
        for (;;) co_await NextFrame();
    }
    // Stopping from inside does not cut the running body short: the line after StopAllRoutines is
    // logged, and the frame with its Alive goes at the second wait.
    Routine StopsItself() {
        Alive a;
        co_await NextFrame();
        StopAllRoutines();
        log.push_back("runs on to its next wait");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine StartsAndIsStopped() {
        Alive a;
        co_await NextFrame();
        // The new routine runs at once up to its first wait, so "stopper ran" is logged before
        // "starter goes on".
        StartRoutine(StopsEveryone());
        log.push_back("starter goes on");
        co_await NextFrame();
        log.push_back("never");
    }
    // Calls StopAllRoutines while its starter is still in the middle of StartRoutine; both are
    // stopped, yet each runs on to its own next wait.
    Routine StopsEveryone() {
        Alive a;
        StopAllRoutines();
        log.push_back("stopper ran");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine DestroysOwnObject() {
        Alive a;
        co_await NextFrame();
        GameObject::Destroy(gameObject);
        co_await NextFrame();
        log.push_back("never");
    }
    Routine FixedSteps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFixedStep();
            log.push_back(Time::inFixedStep ? "in step" : "outside");
            Mark();
        }
    }
    // The co_return is what makes this a coroutine; it ends within StartRoutine, which then has
    // nothing to keep and returns 0.
    Routine Nothing() { co_return; }

    bool startInFixed = false;
    void FixedUpdate() override {
        if (startInFixed) {
            // Cleared before the start, so a second fixed step in the same frame does not begin
            // another routine.
            startInFixed = false;
            StartRoutine(FixedSteps(1));
        }
    }
};

class RoutineTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        Alive::count = 0;
        host = MakeObject("Host")->AddComponent<Host>();
    }
};
}  // namespace

TEST_F(RoutineTest, WaitSecondsResumesAfterTheTimeOfTheFollowingFrames) {
    struct Case {
        float dt;
        double seconds;
        long framesLater;
    };
    // framesLater is seconds divided by dt, rounded up, and at least 1: 0.12 / 0.05 = 2.4 gives 3,
    // and a zero wait still gives 1. 0.02f lies slightly below 0.02, so five frames add up to a
    // hair under 0.1; the expected 5 holds only if such rounding does not cost a sixth frame.
    const Case cases[] = {
        {1.f / 60, 0.5, 30}, {0.02f, 0.1, 5}, {1.f / 60, 1.0 / 60, 1}, {0.05f, 0.12, 3},
        {1.f / 60, 0.0, 1},  {1.f / 60, 2.0, 120},
    };
    for (const Case& c : cases) {
        host->marks.clear();
        Engine::Step(c.dt);
        long begun = Time::frameCount;
        host->StartRoutine(host->WaitThenMark(c.seconds));
        // The cap of 200 is above the longest case, 120 frames; a wait that does not end fails the
        // size check instead of hanging.
        for (int i = 0; i < 200 && host->marks.empty(); ++i) Engine::Step(c.dt);
        ASSERT_EQ(host->marks.size(), 1u);
        EXPECT_EQ(host->marks[0] - begun, c.framesLater) << "dt " << c.dt << " wait " << c.seconds;
    }
    EXPECT_EQ(Alive::count, 0);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, WaitSecondsOverUnevenFrames) {
    Engine::Step(0.1f);  // frame 1: the wait begins here and this frame does not count
    host->StartRoutine(host->WaitThenMark(0.4));
    const float dts[] = {0.3f, 0.05f, 0.2f, 0.1f};
    for (float dt : dts) Engine::Step(dt);
    ASSERT_EQ(host->marks.size(), 1u);
    EXPECT_EQ(host->marks[0], 4);  // 0.3 + 0.05 < 0.4 <= 0.3 + 0.05 + 0.2
}

TEST_F(RoutineTest, NextFrameAndWaitUntilResumeOnLaterFrames) {
    Engine::Step(1.f / 60);
    host->StartRoutine(host->Frames(3));
    host->flag = true;  // already true: still first looked at on the next frame
    host->StartRoutine(host->UntilFlag());
    EXPECT_TRUE(host->marks.empty());
    StepFrames(3);
    // The two 2s come from different routines: UntilFlag ends there, while Frames goes on to 3 and
    // 4.
    EXPECT_EQ(host->marks, (std::vector<long>{2, 2, 3, 4}));

    host->marks.clear();
    host->flag = false;
    host->StartRoutine(host->UntilFlag());
    // Runs frames 5 to 9 with the flag down; setting it afterwards lets the wait end in frame 10.
    StepFrames(5);
    EXPECT_TRUE(host->marks.empty());
    host->flag = true;
    StepFrames(1);
    EXPECT_EQ(host->marks, (std::vector<long>{10}));
}

TEST_F(RoutineTest, SubRoutinesRunInsideTheirCaller) {
    Engine::Step(1.f / 60);
    // Begun in frame 1, it runs through Child(0) and into Child(2) before StartRoutine returns.
    // That child ends in frame 3 and the parent resumes in the same frame, hence the single mark
    // 3.
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent in", "child in", "child out", "after quick child", "child in"}));
    StepFrames(2);
    EXPECT_EQ(host->log.back(), "parent out");
    EXPECT_EQ(host->marks, (std::vector<long>{3}));
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StoppingDestroysFramesAndOnlyTheChosenOne) {
    int a = host->StartRoutine(host->Forever());
    int b = host->StartRoutine(host->Forever());
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Alive::count, 2);
    host->StopRoutine(a);
    EXPECT_EQ(Alive::count, 1);
    EXPECT_EQ(host->RunningRoutineCount(), 1);
    StepFrames(2);
    host->StopAllRoutines();
    EXPECT_EQ(Alive::count, 0);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
    EXPECT_EQ(host->StartRoutine(host->Nothing()), 0) << "a routine that ends at once has no id";
}

TEST_F(RoutineTest, RoutinesThatStopThemselvesOrTheirStarter) {
    host->StartRoutine(host->StopsItself());
    host->StartRoutine(host->Forever());
    StepFrames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"runs on to its next wait"}));
    EXPECT_EQ(Alive::count, 0);

    host->log.clear();
    host->StartRoutine(host->StartsAndIsStopped());
    // One frame is enough for both log lines; the other two would bring out "never" if a stopped
    // routine were resumed.
    StepFrames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"stopper ran", "starter goes on"}));
    EXPECT_EQ(Alive::count, 0);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    host->StartRoutine(host->Forever());
    host->StartRoutine(host->WaitThenMark(0.1));
    // No step follows before the checks: deactivation has to destroy both suspended frames within
    // the call.
    host->gameObject->SetActive(false);
    EXPECT_EQ(Alive::count, 0);
    EXPECT_EQ(host->RunningRoutineCount(), 0);

    // The refusal is expected, so quiet is on around it; Captured still holds the line.
    Debug::SetQuiet(true);
    EXPECT_EQ(host->StartRoutine(host->Forever()), 0);
    Debug::SetQuiet(false);
    EXPECT_NE(Debug::Captured().find("[error] Routine not started: object \"Host\" is inactive"), std::string::npos);
    EXPECT_EQ(Alive::count, 0);

    host->gameObject->SetActive(true);
    StepFrames(10);
    EXPECT_TRUE(host->marks.empty()) << "reactivation does not bring stopped routines back";

    host->StartRoutine(host->DestroysOwnObject());
    EXPECT_EQ(Alive::count, 1);
    // Next frame the routine destroys its own object: it stops at its next wait and the
    // object is freed at the end of that frame.
    StepFrames(1);
    EXPECT_EQ(Alive::count, 0);
    StepFrames(2);
    // Looked up by name because host points to a freed component by now.
    EXPECT_EQ(GameObject::Find("Host"), nullptr);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    host->StartRoutine(host->Frames(2));
    host->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(host->marks.size(), 2u);
}

TEST_F(RoutineTest, NextFixedStepResumesInsidePhysicsSteps) {
    host->StartRoutine(host->FixedSteps(3));
    // At 0.02 per step this leaves 0.01 over, so the first two resumes fall in frame 1 and the
    // third in frame 2.
    Engine::Step(0.05f);  // two steps
    EXPECT_EQ(host->log.size(), 2u);
    Engine::Step(0.01f);  // remainder 0.02: one step
    Engine::Step(0.01f);  // none left to wait for
    EXPECT_EQ(host->log, (std::vector<std::string>{"in step", "in step", "in step"}));
    EXPECT_EQ(host->marks, (std::vector<long>{1, 1, 2}));
}

TEST_F(RoutineTest, NextFixedStepBegunInsideAStepWaitsForTheNextOne) {
    Engine::Step(0.02f);
    host->startInFixed = true;
    Engine::Step(0.04f);  // steps 2 and 3: begun in step 2, resumes after step 3's FixedUpdate
    EXPECT_EQ(host->log, (std::vector<std::string>{"in step"}));
    EXPECT_EQ(Time::fixedStepCount, 3);
    host->startInFixed = true;
    // The routine starts waiting in the only step of this frame, so the second log entry needs
    // step 5 in the next Step call.
    Engine::Step(0.02f);  // step 4 begins it; nothing after it this frame
    EXPECT_EQ(host->log.size(), 1u);
    Engine::Step(0.02f);
    EXPECT_EQ(host->log.size(), 2u);
}
