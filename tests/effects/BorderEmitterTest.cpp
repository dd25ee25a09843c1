// The pulsing double ring: the hand-over between the rings and what enabling resets.
#include <gtest/gtest.h>

#include "effects/BorderEmitter.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"

namespace {

class BorderEmitterTest : public EngineTest {
protected:
    BorderEmitter* emitter = nullptr;
    Image* r1 = nullptr;
    Image* r2 = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // Set up as a scene would: fields filled in while the object is still inactive.
        GameObject* obj = GameObject::Create("Highlight");
        obj->SetActive(false);
        r1 = GameObject::Create("R1", obj)->AddComponent<Image>();
        r2 = GameObject::Create("R2", obj)->AddComponent<Image>();
        emitter = obj->AddComponent<BorderEmitter>();
        emitter->R1 = r1;
        emitter->R2 = r2;
        obj->SetActive(true);
    }
    bool Shown(Image* ring) const { return ring->gameObject->activeSelf(); }
};

TEST_F(BorderEmitterTest, StartsWithTheFirstRingAlone) {
    EXPECT_EQ(emitter->finalScale, Vector3(1.2f, 1.2f, 1));
    EXPECT_FLOAT_EQ(emitter->fadeSpeed, 0.05f);
    EXPECT_TRUE(Shown(r1));
    EXPECT_FALSE(Shown(r2));
    EXPECT_EQ(r1->transform().localScale, Vector3::one());
    EXPECT_EQ(r2->transform().localScale, Vector3::one());
}

TEST_F(BorderEmitterTest, TheRingsTakeTurnsEachStartingWhenTheOtherIsHalfFaded) {
    int r2Shown = 0, r1Restarted = 0;
    bool wasR1 = true, wasR2 = false;
    for (int frame = 1; frame <= 90; ++frame) {
        StepFrames(1);
        const bool nowR1 = Shown(r1), nowR2 = Shown(r2);
        EXPECT_TRUE(nowR1 || nowR2) << "frame " << frame;
        if (nowR2 && !wasR2) {
            // R2 appears in the frame R1 reaches half alpha, and grows at once by 0.3.
            ++r2Shown;
            EXPECT_LE(r1->color.a, 0.5f + 1e-5f) << "frame " << frame;
            EXPECT_GT(r1->color.a, 0.44f) << "frame " << frame;
            EXPECT_NEAR(r2->color.a, 0.95f, 1e-5f);
            EXPECT_NEAR(r2->transform().localScale.x, 1.06f, 1e-5f);
            EXPECT_FLOAT_EQ(r2->transform().localScale.z, 1.f);
            if (r2Shown == 1) {
                EXPECT_GE(frame, 10);
                EXPECT_LE(frame, 11);
            }
        }
        if (nowR1 && r1->color.a == 1.f && frame > 1) {
            // Restarted by R2 once R2 is half faded and R1 has gone.
            ++r1Restarted;
            EXPECT_LE(r2->color.a, 0.5f + 1e-5f) << "frame " << frame;
            EXPECT_EQ(r1->transform().localScale, Vector3::one());
        }
        EXPECT_LE(r1->transform().localScale.x, 1.2f + 1e-5f);
        EXPECT_LE(r2->transform().localScale.x, 1.2f + 1e-5f);
        wasR1 = nowR1;
        wasR2 = nowR2;
    }
    (void)wasR1;
    // A turn lasts about 20 frames.
    EXPECT_GE(r2Shown, 4);
    EXPECT_LE(r2Shown, 5);
    EXPECT_GE(r1Restarted, 4);
    EXPECT_LE(r1Restarted, 5);
}

TEST_F(BorderEmitterTest, TheFirstRingGrowsTowardsMaxScaleAndHidesWhenFaded) {
    StepFrames(1);
    EXPECT_NEAR(r1->transform().localScale.x, 1.006f, 1e-5f);
    EXPECT_NEAR(r1->color.a, 0.95f, 1e-5f);
    int frames = 1;
    while (Shown(r1) && frames < 40) {
        StepFrames(1);
        ++frames;
        if (r1->color.a == 1.f) break;  // restarted in the frame it hid
    }
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21);
}

TEST_F(BorderEmitterTest, EnablingAgainResetsScalesAndHidesR2ButR1KeepsItsAlphaAndVisibility) {
    StepFrames(12);  // R1 past half, R2 running
    ASSERT_TRUE(Shown(r2));
    const float alpha = r1->color.a;
    emitter->gameObject->SetActive(false);
    emitter->gameObject->SetActive(true);
    EXPECT_EQ(r1->transform().localScale, Vector3::one());
    EXPECT_EQ(r2->transform().localScale, Vector3::one());
    EXPECT_FALSE(Shown(r2));
    EXPECT_TRUE(Shown(r1));
    EXPECT_FLOAT_EQ(r1->color.a, alpha);

    // A hidden R1 stays hidden.
    r1->gameObject->SetActive(false);
    emitter->gameObject->SetActive(false);
    emitter->gameObject->SetActive(true);
    EXPECT_FALSE(Shown(r1));
    EXPECT_FALSE(Shown(r2));
}

TEST_F(BorderEmitterTest, MissingRingsDoNothing) {
    emitter->R2 = nullptr;
    StepFrames(30);
    EXPECT_FALSE(Shown(r1));  // faded out with no partner to start
    emitter->R1 = nullptr;
    StepFrames(2);
    SUCCEED();
}

}  // namespace
