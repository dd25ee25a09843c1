// The field's depth order and the running figures' size by depth.
#include "engine/GameObject.h"
#include "scenes/FieldDepthOrder.h"
#include "scenes/FigureDepthScale.h"
#include "support/EngineFixture.h"

namespace {

class FieldFiguresTest : public EngineTest {};

TEST_F(FieldFiguresTest, FiguresFurtherUpTheFieldAreDrawnFirstAsTheyMove) {
    GameObject* ground = MakeObject("FieldGround");
    auto* order = ground->AddComponent<FieldDepthOrder>();
    MakeObject("GroundPicture", ground);
    // The ground picture is child 0 and keeps that slot, so the sorted figures start at sibling
    // index 1.
    order->fixedCount = 1;
    auto at = [&](const char* name, float y) {
        GameObject* o = MakeObject(name, ground);
        o->transform.localPosition = {0, y, 0};
        return o;
    };
    GameObject* keeper = at("Keeper", -340);
    GameObject* bowler = at("Bowler", 230);
    GameObject* fielder = at("Fielder", 600);
    GameObject* pinned = at("Flash", 0);
    // Registered in the reverse of the expected draw order, so creation order alone cannot satisfy
    // the checks: y 600, 230 and -340 must give indexes 1, 2 and 3.
    for (GameObject* o : {keeper, bowler, fielder}) order->Register(o);
    // The callback's key stands in for the object's y. At y 0 it would sort between bowler and
    // keeper, but -1e9 puts it after both.
    order->Register(pinned, [] { return -1e9f; });
    // Sorted by its y of 800 this would come first among the figures, so index 5 shows that it was
    // left out.
    GameObject* dot = at("TrailDot", 800);  // made during play, never registered

    StepFrames(1);
    EXPECT_EQ(ground->GetChild(0)->name, "GroundPicture") << "the ground stays at the back";
    EXPECT_EQ(fielder->GetSiblingIndex(), 1);
    EXPECT_EQ(bowler->GetSiblingIndex(), 2);
    EXPECT_EQ(keeper->GetSiblingIndex(), 3);
    EXPECT_EQ(pinned->GetSiblingIndex(), 4);
    EXPECT_EQ(dot->GetSiblingIndex(), 5) << "unregistered objects stay on top";

    // The fielder runs in past the bowler towards the camera.
    fielder->transform.localPosition.y = 100;
    // At y 100 the fielder is now below the bowler's 230, so those two swap while the keeper stays
    // third.
    StepFrames(1);
    EXPECT_EQ(bowler->GetSiblingIndex(), 1);
    EXPECT_EQ(fielder->GetSiblingIndex(), 2);
    EXPECT_EQ(keeper->GetSiblingIndex(), 3);

    // A destroyed figure drops out of the order.
    GameObject::Destroy(bowler);
    StepFrames(2);
    EXPECT_EQ(fielder->GetSiblingIndex(), 1);
}

TEST_F(FieldFiguresTest, ARunningFigureTakesTheScaleOfWhereItIsAndStaysMirrored) {
    GameObject* runner = MakeObject("Runner");
    auto* size = runner->AddComponent<FigureDepthScale>();
    size->nearY = -219;
    size->farY = 219;
    size->nearScale = 1.38f;
    size->farScale = 0.84f;
    struct Case {
        float y, scale;
    };
    // Scale is linear in y between the two ends: y 0 is halfway, giving (1.38 + 0.84) / 2 = 1.11.
    for (Case c : {Case{-219, 1.38f}, Case{219, 0.84f}, Case{0, 1.11f}}) {
        runner->transform.localPosition.y = c.y;
        StepFrames(1);
        EXPECT_NEAR(runner->transform.localScale.y, c.scale, 1e-4) << c.y;
        EXPECT_NEAR(runner->transform.localScale.x, c.scale, 1e-4) << c.y;
    }
    // Only the sign of x has to survive the update; its size is replaced, so -1 becomes -0.84 at
    // the far end.
    runner->transform.localScale.x = -1;  // mirrored by its owner
    runner->transform.localPosition.y = 219;
    StepFrames(1);
    EXPECT_NEAR(runner->transform.localScale.x, -0.84f, 1e-4);
}

}  // namespace
