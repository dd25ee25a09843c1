// World placement through parents.
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {
class TransformTest : public EngineTest {};

// A quarter turn in floats need not give exact zeros, so the coordinates are compared with a
// tolerance.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST_F(TransformTest, WorldComposesParentsAndSetPositionInvertsIt) {
    GameObject* ground = MakeObject("FieldGround");
    ground->transform.localPosition = {0, -100, 0};
    ground->transform.localScale = {2, 0.5f, 1};
    ground->transform.localRotation = 90;
    GameObject* ball = MakeObject("Ball", ground);
    ball->transform.localPosition = {10, 20, 3};
    // Scaled (20, 10), turned a quarter (-10, 20), moved (-10, -80).
    ExpectNear(ball->transform.position(), {-10, -80, 3});
    EXPECT_FLOAT_EQ(ball->transform.rotation(), 90);
    ExpectNear(ball->transform.lossyScale(), {2, 0.5f, 1});

    // The way back in numbers: minus the parent's position (50, 40), turned back a quarter (40,
    // -50), divided by the scale (20, -100), which is the ball's new localPosition.
    ball->transform.SetPosition({50, -60, 3});
    ExpectNear(ball->transform.position(), {50, -60, 3});
    Vector2 local = ground->transform.InverseTransformPoint({50, -60});
    EXPECT_NEAR(local.x, ball->transform.localPosition.x, 1e-3f);
    EXPECT_NEAR(local.y, ball->transform.localPosition.y, 1e-3f);
    Vector2 back = ground->transform.TransformPoint(local);
    EXPECT_NEAR(back.x, 50, 1e-3f);
    EXPECT_NEAR(back.y, -60, 1e-3f);
}

TEST_F(TransformTest, ZeroScaleParentDoesNotPoisonPositions) {
    GameObject* p = MakeObject("P");
    p->transform.localScale = {0, 0, 1};
    GameObject* c = MakeObject("C", p);
    // Undoing a scale of 0 by plain division gives infinity, and multiplying that by 0 again gives
    // NaN. Only the absence of NaN is required; where the child ends up is left open.
    c->transform.SetPosition({5, 5, 0});
    Vector3 w = c->transform.position();
    EXPECT_FALSE(std::isnan(w.x) || std::isnan(w.y));
}
