// The scale pulse: one-off growth that stops short of its limit, and the continuous swing.
#include <gtest/gtest.h>

#include "effects/AutoTween.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

const Vector3 kMin{1, 1, 1};
// Only x and y differ from the lower limit, so the limits lie about 0.707 apart and z stays at 1.
const Vector3 kMax{1.5f, 1.5f, 1};

class AutoTweenTest : public EngineTest {
protected:
    AutoTween* tween = nullptr;

    // Creates a tween between the two limits and runs its Start. The fields are filled in before
    // the first frame because Start reads them.
    AutoTween* Make(bool continuous) {
        GameObject* obj = GameObject::Create("PlayButton");
        // Outside both limits on purpose, so that Start putting the scale to the lower limit can
        // be seen.
        obj->transform.localScale = Vector3(3, 3, 3);
        tween = obj->AddComponent<AutoTween>();
        tween->CurTween = AutoTween::SIMPLE_SCALE;
        tween->Continuous = continuous;
        tween->TweenLimitMin = kMin;
        tween->TweenLimitMax = kMax;
        tween->TweenTime = 0.1f;
        StepFrames(1, 0.f);  // Start, no physics step yet
        return tween;
    }
    // n frames of exactly one physics step each.
    void StepFixed(int n) { StepFrames(n, Time::fixedDeltaTime); }
    Vector3 Scale() const { return tween->transform().localScale; }
};

TEST_F(AutoTweenTest, StartAimsAtTheUpperLimitFromTheLowerOne) {
    Make(true);
    EXPECT_TRUE(tween->isAnimating);
    EXPECT_EQ(Scale(), kMin);
    EXPECT_EQ(tween->CurTarget, kMax);
    // The stopping distance is 0.5 % of the way between the limits, here about 0.0035.
    EXPECT_NEAR(tween->checkRange, 0.005f * Vector3::Distance(kMin, kMax), 1e-7f);
}

TEST_F(AutoTweenTest, AOneOffTweenStopsNearItsMaximumWithoutSnapping) {
    Make(false);
    int steps = 0;
    while (tween->isAnimating && steps < 500) {
        StepFixed(1);
        ++steps;
    }
    ASSERT_FALSE(tween->isAnimating);
    // 0.9^n of the way left: within 0.5 % after 51 steps.
    EXPECT_GE(steps, 50);
    // After 50 steps 0.9^50 = 0.00515 of the way is left, still too far; after 51 it is 0.00464,
    // which is near enough.
    EXPECT_LE(steps, 52);
    const Vector3 stopped = Scale();
    EXPECT_NE(stopped, kMax);
    EXPECT_LE(Vector3::Distance(stopped, kMax), tween->checkRange);
    EXPECT_GT(Vector3::Distance(stopped, kMax), 0.f);
    EXPECT_EQ(tween->CurTarget, kMax);

    StepFixed(20);
    EXPECT_EQ(Scale(), stopped);

    // Enabled again: one more step closer, then it stops again.
    tween->gameObject->SetActive(false);
    tween->gameObject->SetActive(true);
    // Enabling starts the animation again but keeps the scale. That scale is already within range,
    // so a single step ends it.
    EXPECT_TRUE(tween->isAnimating);
    StepFixed(1);
    EXPECT_FALSE(tween->isAnimating);
    EXPECT_LT(Vector3::Distance(Scale(), kMax), Vector3::Distance(stopped, kMax));
    EXPECT_NE(Scale(), kMax);
}

TEST_F(AutoTweenTest, AContinuousTweenSnapsAtEachLimitAndTurnsBack) {
    Make(true);
    int steps = 0;
    // The target flipping to the other limit marks the arrival, since a continuous tween keeps
    // isAnimating set.
    while (tween->CurTarget == kMax && steps < 500) {
        StepFixed(1);
        ++steps;
    }
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 52);
    EXPECT_EQ(Scale(), kMax);  // snapped
    EXPECT_EQ(tween->CurTarget, kMin);

    StepFixed(1);
    EXPECT_LT(Scale().x, kMax.x);
    // Counts the step just taken on the way back, so both directions are held to the same bounds.
    steps = 1;
    while (tween->CurTarget == kMin && steps < 500) {
        StepFixed(1);
        ++steps;
    }
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 52);
    EXPECT_EQ(Scale(), kMin);
    EXPECT_EQ(tween->CurTarget, kMax);
    EXPECT_TRUE(tween->isAnimating);
}

TEST_F(AutoTweenTest, HoldsStillWhileStoppedOrInactive) {
    Make(true);
    StepFixed(5);
    const Vector3 s = Scale();
    // Clearing the flag by hand pauses the tween where it is, without moving it to a limit.
    tween->isAnimating = false;
    StepFixed(5);
    EXPECT_EQ(Scale(), s);
    tween->gameObject->SetActive(false);
    StepFixed(5);
    EXPECT_EQ(Scale(), s);
}

}  // namespace
