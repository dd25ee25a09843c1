// Touch state built from fed pointer events, one frame at a time.
#include "engine/Input.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace {
// Feeds pointer and back-key events into Input and checks what its queries answer one frame at a
// time. Fed events show only after the next BeginFrame, so the tests alternate feeding, BeginFrame
// and reading. The same press is seen both as a touch and as the mouse button, and both views must
// agree.
class InputTest : public EngineTest {};
}  // namespace

TEST_F(InputTest, PhasesOfAPressAcrossFrames) {
    EXPECT_EQ(Input::touchCount(), 0);
    Input::PointerDown({100, 200});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::PointerMove({130, 190});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{130, 190}));
    // The release is one pixel away from the last move, yet the frame reports Ended and not Moved.
    Input::PointerUp({131, 190});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, NoPressOrReleaseIsLostWithinOneFrame) {
    // Two whole taps fed between two frames: each Began and Ended gets its own frame.
    Input::PointerDown({1, 1});
    Input::PointerUp({1, 1});
    Input::PointerDown({2, 2});
    Input::PointerUp({2, 2});
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    for (TouchPhase p : expected) {
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, p);
    }
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BackKeyShowsForOneFrameEach) {
    // Presses are queued, not merged: two presses give true on two frames in a row and false on
    // the third.
    Input::PressBack();
    Input::PressBack();
    Input::BeginFrame();
    EXPECT_TRUE(Input::BackPressed());
    Input::BeginFrame();
    EXPECT_TRUE(Input::BackPressed());
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, StrayReleaseAndMissingTouchAreHarmless) {
    // A release without a press makes no touch, while a move without a press still sets the mouse
    // position.
    Input::PointerUp({5, 5});
    Input::PointerMove({7, 8});
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector2{7, 8}));
    Debug::SetQuiet(true);
    // With no touch there, GetTouch(0) still returns a value, whose phase is Canceled.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Debug::SetQuiet(false);
}
