// Fixed physics steps and frame time.
#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {
// Feeds frame times to the engine and counts how many physics steps and updates come out. Counter
// is the probe: a component whose counts the tests compare with the expected ones, and whose flag
// stays false once a single step has seen the wrong delta. Time left over from a frame is carried
// inside the engine, so the result depends on the frames before it.
class Counter : public Component {
public:
    int fixed = 0, updates = 0;
    bool sawFixedDelta = true;
    void FixedUpdate() override {
        ++fixed;
        sawFixedDelta = sawFixedDelta && Time::inFixedStep && Time::deltaTime == Time::fixedDeltaTime;
    }
    void Update() override { ++updates; }
};

class FrameLoopTest : public EngineTest {};
}  // namespace

TEST_F(FrameLoopTest, FixedStepsFollowAccumulatedTime) {
    struct Case {
        float dt;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {0.02f, 50, 50},       // one step per 0.02 s frame, never two or none
        {1.f / 60, 60, 50},    // 1 s of 60 Hz frames
        {0.05f, 4, 10},        // 2.5 steps per frame: the half carries over
        {1.f, 3, 50},          // clamped to 1/3 s: 16.67 steps a frame
        {0.f, 5, 0},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, since time left over from the case before could add a
        // step.
        Engine::Shutdown();
        Engine::Init(config);
        auto* k = MakeObject("K")->AddComponent<Counter>();
        StepFrames(c.frames, c.dt);
        EXPECT_EQ(k->fixed, c.expectedSteps) << "dt " << c.dt;
        EXPECT_EQ(k->updates, c.frames);
        EXPECT_TRUE(k->sawFixedDelta);
    }
}

TEST_F(FrameLoopTest, UnevenFramesKeepTheRemainder) {
    auto* k = MakeObject("K")->AddComponent<Counter>();
    const float dts[] = {0.015f, 0.015f, 0.03f, 0.001f, 0.019f};  // 0.08 s in all
    int steps[5];
    // Time waiting at each frame: 0.015 gives no step, 0.03 one with 0.01 left, 0.04 two, 0.001
    // none, 0.02 one.
    for (int i = 0; i < 5; ++i) {
        Engine::Step(dts[i]);
        steps[i] = Engine::fixedStepsLastFrame();
    }
    EXPECT_EQ(k->fixed, 4);
    EXPECT_EQ(steps[0], 0);
    EXPECT_EQ(steps[1], 1);
    EXPECT_EQ(steps[2], 2);
    EXPECT_EQ(steps[3], 0);
    EXPECT_EQ(steps[4], 1);
    EXPECT_NEAR(Time::time, 0.08, 1e-6);
    EXPECT_NEAR(Time::fixedTime, 0.08, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.019f);
    EXPECT_EQ(Time::frameCount, 5);
}

TEST_F(FrameLoopTest, LongFrameIsClamped) {
    Engine::Step(5.f);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    EXPECT_NEAR(Time::time, 1.0 / 3.0, 1e-6);
    // 0.3333 / 0.02 is 16.67, so 16 whole steps run.
    EXPECT_EQ(Engine::fixedStepsLastFrame(), 16);
}
