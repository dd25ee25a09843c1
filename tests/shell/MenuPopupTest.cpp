// The pop-up motion: the rise from one screen height below, its overshoot and arrival, the
// close that throws the panel up and lets it fall away, a close cancelled by the arrival, and
// the patch fades with the automatic close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/PopupTransform.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"

namespace {

class MenuPopupTest : public EngineTest {
protected:
    // Frames of exactly one physics step, so each frame runs one step of the motion.
    static constexpr float kStep = 0.02f;

    PopupTransform* MakePopup(bool active = true, bool autoClose = false, float closeDelay = 0) {
        GameObject::BuildScope scope;
        root = MakeObject("Popup");
        patch = MakeObject("Patch", root)->AddComponent<Image>();
        patch->color = Color{0, 0, 0, 0.5f};
        panel = MakeObject("Content", root);
        panel->transform.localPosition = {12, 40, 3};
        auto* p = root->AddComponent<PopupTransform>();
        p->ContentPanel = panel;
        p->BgPatch = patch;
        p->AutoClose = autoClose;
        p->CloseDelay = closeDelay;
        if (!active) root->SetActive(false);
        return p;
    }
    float Y() const { return panel->transform.localPosition.y; }

    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Image* patch = nullptr;
};

TEST_F(MenuPopupTest, CreatedWithItsPlaceAndLaunchSpeeds) {
    PopupTransform* p = MakePopup();
    const float h = static_cast<float>(Screen::height);
    const float n = 0.25f / Time::fixedDeltaTime;
    EXPECT_FLOAT_EQ(p->effectTime, 0.25f);
    EXPECT_FLOAT_EQ(p->gravity, 40);
    EXPECT_FLOAT_EQ(p->TargetPos.y, 40);
    EXPECT_FLOAT_EQ(p->StartPosContent.y, 40 - h);
    EXPECT_FLOAT_EQ(p->upSpeed, (1.05f * h + n * n * 40 / 2) / n);
    EXPECT_FLOAT_EQ(p->downSpeed, n * 40 - p->upSpeed);
    // Shown at once: the panel waits below the screen and the patch starts from clear (its
    // first fade step is taken at once).
    EXPECT_FLOAT_EQ(Y(), 40 - h);
    EXPECT_FLOAT_EQ(patch->color.a, 0.06f);
    EXPECT_FALSE(p->isTransformDone);
}

TEST_F(MenuPopupTest, RisesOvershootsAndArrivesOnTheThirteenthStep) {
    PopupTransform* p = MakePopup();
    const float start = p->StartPosContent.y, up = p->upSpeed;
    float highest = Y();
    for (int t = 1; t <= 12; ++t) {
        StepFrames(1, kStep);
        ASSERT_FLOAT_EQ(Y(), start + t * up - 40.f * t * t / 2) << "step " << t;
        ASSERT_FALSE(p->isTransformDone) << "step " << t;
        highest = std::max(highest, Y());
    }
    // The launch puts it 5 % of the screen height above its place after 0.25 s (12.5 steps),
    // on the way down; at step 12 it is still above its place.
    const float n = 0.25f / Time::fixedDeltaTime;
    EXPECT_NEAR(start + n * up - 40.f * n * n / 2, 40 + 0.05f * Screen::height, 0.01f);
    EXPECT_LT(up - n * 40.f, 0);
    EXPECT_GT(Y(), 40);
    EXPECT_GT(highest, 40 + 0.05f * Screen::height);
    StepFrames(1, kStep);
    EXPECT_TRUE(p->isTransformDone);
    EXPECT_FALSE(p->isPopupHidden);
    EXPECT_TRUE(p->IsShown());
    EXPECT_FLOAT_EQ(Y(), 40);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.x, 12);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.z, 3);
    // Resting: nothing moves any more.
    StepFrames(20, kStep);
    EXPECT_FLOAT_EQ(Y(), 40);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(MenuPopupTest, CloseThrowsThePanelUpThenDropsItAndHidesThePopup) {
    PopupTransform* p = MakePopup();
    StepFrames(30, kStep);
    ASSERT_TRUE(p->IsShown());
    p->OnClosePopUp();
    float highest = Y();
    int steps = 0;
    while (root->activeSelf() && steps < 100) {
        StepFrames(1, kStep);
        ++steps;
        if (root->activeSelf()) highest = std::max(highest, Y());
    }
    EXPECT_EQ(steps, 13);
    EXPECT_GT(highest, 40 + 300);  // thrown well up first
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(Y(), p->StartPosContent.y);
    EXPECT_FALSE(p->isTransformDone);
    // Shown again: it rises once more from below.
    root->SetActive(true);
    EXPECT_FLOAT_EQ(Y(), p->StartPosContent.y);
    StepFrames(13, kStep);
    EXPECT_TRUE(p->IsShown());
}

TEST_F(MenuPopupTest, CloseAskedWhileRisingIsCancelledByTheArrival) {
    PopupTransform* p = MakePopup();
    StepFrames(5, kStep);
    p->OnClosePopUp();
    EXPECT_TRUE(p->isPopupHidden);
    StepFrames(8, kStep);
    // Arrived: the close is forgotten, the panel stays where it belongs.
    EXPECT_TRUE(p->isTransformDone);
    EXPECT_FALSE(p->isPopupHidden);
    EXPECT_FLOAT_EQ(Y(), 40);
    StepFrames(60, kStep);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(Y(), 40);
    // ...while its patch has faded out, and the fade-in did not bring it back.
    EXPECT_FLOAT_EQ(patch->color.a, 0);
}

TEST_F(MenuPopupTest, PatchFadesInToTwoHundredThenAutoCloseRestsAndFalls) {
    PopupTransform* p = MakePopup(true, true, 2.f);
    // 14 fade steps of +0.06, each waiting one physics-step length.
    int frames = 0;
    while (std::abs(patch->color.a - 200.f / 255.f) > 1e-6f && frames < 100) {
        StepFrames(1, kStep);
        ++frames;
    }
    EXPECT_EQ(frames, 14);
    EXPECT_FLOAT_EQ(patch->color.a, 200.f / 255.f);
    // It rests for the delay...
    StepSeconds(1.95, kStep);
    EXPECT_TRUE(p->IsShown());
    EXPECT_FLOAT_EQ(patch->color.a, 200.f / 255.f);
    // ...then the patch fades and the panel falls away.
    StepSeconds(0.1, kStep);
    EXPECT_TRUE(p->isPopupHidden);
    StepFrames(20, kStep);
    EXPECT_FALSE(root->activeSelf());
    // The fall (13 steps) ends a step before the fade would: the patch goes with its pop-up.
    EXPECT_NEAR(patch->color.a, 0, 0.01f);
}

TEST_F(MenuPopupTest, StartsHiddenWhenItsObjectIsInactiveAndMovesOnlyWhileActive) {
    PopupTransform* p = MakePopup(false);
    const Vector3 before = panel->transform.localPosition;
    StepFrames(20, kStep);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.y, before.y);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(Y(), 40 - static_cast<float>(Screen::height));
    StepFrames(13, kStep);
    EXPECT_TRUE(p->IsShown());
}

TEST_F(MenuPopupTest, FrameRateDoesNotChangeTheMotion) {
    // At 60 frames a second the steps fall between frames, but the panel still arrives on the
    // thirteenth physics step.
    PopupTransform* p = MakePopup();
    const long first = Time::fixedStepCount;
    while (!p->isTransformDone && Time::fixedStepCount - first < 100) StepFrames(1);
    EXPECT_EQ(Time::fixedStepCount - first, 13);
}

}  // namespace
