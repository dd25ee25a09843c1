// The hit ball's trail: one dot per step, each fading in, out, and away by itself.
#include "MatchFixture.h"

using namespace matchtest;

namespace {

class TrailNodeTest : public MatchTest {};

TEST_F(TrailNodeTest, ADotFadesInQuicklyThenOutOverItsStayTimeAndDestroysItself) {
    ball->pf_trail.Instantiate(field);
    // The dot, while it is still on the field (it frees itself at the end of a frame).
    auto dot = [&]() -> TrailNode* {
        for (GameObject* c : field->children())
            if (auto* n = c->GetComponent<TrailNode>(); n && !c->isDestroyed()) return n;
        return nullptr;
    };
    // StayTime 0.2 s: 0.1 alpha a step out, 0.4 a step in.
    std::vector<float> alphas;
    int steps = 0;
    while (dot() && steps < 100) {
        Step();
        ++steps;
        if (TrailNode* node = dot()) {
            alphas.push_back(node->gameObject->GetComponent<Image>()->color.a);
            EXPECT_FLOAT_EQ(node->fadeSpeed, 0.1f);
        }
    }
    ASSERT_LT(steps, 100);
    ASSERT_GE(alphas.size(), 3u);
    EXPECT_NEAR(alphas[0], 0.4f, 1e-5f);
    EXPECT_NEAR(alphas[1], 0.8f, 1e-5f);
    EXPECT_EQ(alphas[2], 1.f) << "pops at full opacity";
    for (size_t i = 3; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i - 1] - alphas[i], 0.1f, 1e-5f);
    // About 1.25 times its stay time, to the step.
    EXPECT_LE(steps * DT, 1.25f * 0.2f + 2 * DT);
}

TEST_F(TrailNodeTest, TheHitBallLeavesOneDotPerStepAtWhereItIsDrawnAndTheirNumberStaysSmall) {
    HitFrom({0, BAT_Y, 0}, 30, 12, 30, 80);
    Step();
    ASSERT_EQ(TrailDots(), 1);
    GameObject* first = nullptr;
    for (GameObject* c : field->children())
        if (c->GetComponent<TrailNode>()) first = c;
    // Left where the ball was drawn at the start of the step: the bat, 30 high.
    EXPECT_EQ(first->transform.localPosition, Vector3(0, BAT_Y + 30, 0));
    const float k = 1.f - (BAT_Y / 100.f) * gc->ScaleFactor100p;
    EXPECT_FLOAT_EQ(first->transform.localScale.x, k);
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        most = std::max(most, TrailDots());
    }
    EXPECT_LE(most, 15) << "each dot lives at most 1.25 x 0.2 s";
    EXPECT_GE(most, 10);
}

TEST_F(TrailNodeTest, ASlowerBallLeavesShorterLivedDots) {
    HitFrom({0, BAT_Y, 0}, 0, 0, 20, 45);
    StepUntil([&] { return ball->BallDroppedOnce(); });
    const float f = ball->ballSpeedFactor;
    ASSERT_LT(f, 1.f);
    Step();
    TrailNode* newest = nullptr;
    for (GameObject* c : field->children())
        if (auto* n = c->GetComponent<TrailNode>(); n && !c->isDestroyed()) newest = n;
    ASSERT_NE(newest, nullptr);
    EXPECT_FLOAT_EQ(newest->StayTime, 0.2f * f) << "scaled by the speed when it was left";
}

TEST_F(TrailNodeTest, ABowledBallLeavesNoTrail) {
    ball->SetPitchPoint({0, -100, 0});
    ball->SetBowlerParameters(bowler->CurrentBowler(), true);
    ball->SetBowlingParameter(0.5f, 0.2f, 0, 50);
    ball->StartBowlerBowl();
    Step(30);
    EXPECT_EQ(TrailDots(), 0);
}

}  // namespace
