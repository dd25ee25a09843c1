// The match pause holds the ball, its trail and the camera still.
#include "MatchFixture.h"

using namespace matchtest;

namespace {

class BallPauseTest : public MatchTest {
protected:
    // Equality is defaulted, so the floats are compared exactly and the slightest drift breaks it.
    // Dots are paired with their object's address, so a dot added or swapped for another also
    // makes two snapshots differ.
    struct Snapshot {
        Vector3 root, ballPicture, groundPos, groundScale;
        std::vector<std::pair<const GameObject*, float>> dotAlphas;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot s{Root(), ball->Ball->transform.localPosition, field->transform.localPosition,
                   field->transform.localScale, {}};
        for (GameObject* c : field->children())
            if (c->GetComponent<TrailNode>() && !c->isDestroyed())
                s.dotAlphas.push_back({c, c->GetComponent<Image>()->color.a});
        return s;
    }
};

TEST_F(BallPauseTest, APauseHoldsAHitBallItsTrailAndTheCameraStill) {
    HitFrom({0, BAT_Y, 0}, 30, 14, 30, 70);
    Step(30);  // in the air, trail behind it, the camera zooming and panning
    const Snapshot before = Take();
    // These two guards keep the comparison below from passing emptily: there must be dots that
    // could fade and a zoom already under way.
    ASSERT_GT(before.dotAlphas.size(), 3u);
    ASSERT_LT(before.groundScale.x, 1.f);
    gc->SetPauseState(true);
    Step(50);
    EXPECT_TRUE(Take() == before) << "nothing moved, faded or was added";
    EXPECT_TRUE(hud->reports.empty());

    gc->SetPauseState(false);
    Step();
    const Snapshot after = Take();
    EXPECT_NE(after.root, before.root);
    EXPECT_NE(after.groundPos, before.groundPos);
    EXPECT_NE(after.dotAlphas, before.dotAlphas);
}

TEST_F(BallPauseTest, APauseHoldsABowledBallAndItsArrivalAtTheKeeper) {
    // A unit square far from the bowling line keeps the ball off the stumps, so it carries on past
    // them.
    wickets->WicketRect = Rect::MinMax(1000, 1000, 1001, 1001);
    Bowl({0, -100, 0}, 0.5f, 0.3f, 0, 50);
    const int straight = StepUntil([&] { return ball->Phase() == Delivery::Phase::DEAD; });
    // The unpaused flight is the yardstick. It must last over 20 steps so that a pause after 10
    // falls inside it.
    ASSERT_GT(straight, 20);
    ball->ResetBall();
    hud->reports.clear();

    Bowl({0, -100, 0}, 0.5f, 0.3f, 0, 50);
    Step(10);
    const Vector3 at = Root();
    const float h = ball->Height();
    gc->SetPauseState(true);
    Step(100);
    EXPECT_EQ(Root(), at);
    EXPECT_EQ(ball->Height(), h);
    gc->SetPauseState(false);
    const int rest = StepUntil([&] { return ball->Phase() == Delivery::Phase::DEAD; });
    // Only unpaused steps are added up; the 100 steps of the pause must not shorten the flight.
    EXPECT_EQ(10 + rest, straight) << "the flight resumes where it stopped";
    EXPECT_EQ(hud->reports.size(), 1u);
}

}  // namespace
