// The stumps, the umpire's signal and the mini-map markers.
#include <string>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/actors/MiniGround.h"
#include "match/actors/UmpireManager.h"
#include "match/actors/WicketManager.h"
#include "support/EngineFixture.h"

using namespace animtest;

namespace {
// Half of the shortest frame time used below, 0.04 s, so an animation stays on a frame for about
// two steps.
constexpr float DT = 0.02f;

class StumpsAndUmpireTest : public EngineTest {};

TEST_F(StumpsAndUmpireTest, StrikersStumpsBreakAndStayBrokenUntilReset) {
    WicketManager* w;
    {
        GameObject::BuildScope scope;
        // The animations are assigned before the scope closes and the first frame is stepped,
        // because the checks straight after that step already expect the idle stumps on show.
        GameObject* go = MakeObject("Wickets");
        w = go->AddComponent<WicketManager>();
        w->WicketIdleStrike = MakeAnim(go, "WicketIdleStrike", {0.1f});
        w->WicketBreakStrike = MakeAnim(go, "WicketBreakStrike", {0.04f, 0.04f, 0.04f});
        w->WicketIdleNonStrike = MakeAnim(go, "WicketIdleNonStrike", {0.1f});
    }
    StepFrames(1, DT);
    EXPECT_EQ(ShownFrame(w->WicketIdleStrike), 0);
    EXPECT_EQ(ShownFrame(w->WicketIdleNonStrike), 0);
    // ShownFrame gives the index of the picture on show, and -1 stands for an animation that is
    // not showing.
    EXPECT_EQ(ShownFrame(w->WicketBreakStrike), -1);

    w->StrikerWicketBreak();
    // 50 steps of 0.02 s make one second, far beyond the 0.12 s the three break frames last, so
    // frame 2 here means the animation rests on its last picture.
    StepFrames(50, DT);
    EXPECT_EQ(ShownFrame(w->WicketIdleStrike), -1);
    EXPECT_EQ(ShownFrame(w->WicketBreakStrike), 2) << "the broken stumps stay";
    EXPECT_EQ(ShownFrame(w->WicketIdleNonStrike), 0);

    w->ResetWickets();
    // Read without stepping a frame, so the reset has to swap the two animations within the call
    // itself.
    EXPECT_EQ(ShownFrame(w->WicketIdleStrike), 0);
    EXPECT_EQ(ShownFrame(w->WicketBreakStrike), -1);
}

TEST_F(StumpsAndUmpireTest, UmpireSignalsOutUntilResetAndAResetWithoutASignalLeavesHimStanding) {
    UmpireManager* u;
    {
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("Umpire");
        u = go->AddComponent<UmpireManager>();
        u->UmPireStand = MakeAnim(go, "UmPireStand", {0.04f, 0.04f});
        u->UmPireSignalOut = MakeAnim(go, "UmPireSignalOut", {0.04f, 0.04f});
    }
    StepFrames(10, DT);
    EXPECT_EQ(ShownFrame(u->UmPireStand), 1) << "the standing animation played once and stays";

    u->Reset();
    // A restart would put the stand back on frame 0, as the reset after a signal does at the end
    // of this test. Still seeing frame 1 tells the two apart.
    EXPECT_EQ(ShownFrame(u->UmPireStand), 1) << "nothing to undo: untouched, not restarted";

    u->ShowOut();
    EXPECT_TRUE(u->showingOut);
    EXPECT_EQ(ShownFrame(u->UmPireStand), -1);
    EXPECT_EQ(ShownFrame(u->UmPireSignalOut), 0);
    u->Reset();
    EXPECT_FALSE(u->showingOut);
    EXPECT_EQ(ShownFrame(u->UmPireSignalOut), -1);
    EXPECT_EQ(ShownFrame(u->UmPireStand), 0);
}

TEST_F(StumpsAndUmpireTest, MiniMapScalesTheGroundOntoItsMarkers) {
    GameObject* map = MakeObject("MiniGround");
    auto* mg = map->AddComponent<MiniGround>();
    mg->MiniGroundSize = {229.32f, 168.84f};  // a twentieth of the ground
    for (int i = 0; i < 2; ++i) mg->FieldersPoint.push_back(&MakeObject("F" + std::to_string(i), map)->transform);
    // Each axis is divided by 20: -917.28 / 20 = -45.864 and 1688.4 / 20 = 84.42. The second is
    // half the map's height of 168.84, so this fielder stands right at its edge.
    mg->SetHUDFielderPosition(1, {-917.28f, 1688.4f});
    EXPECT_NEAR(mg->FieldersPoint[1]->localPosition.x, -45.864f, 1e-3);
    EXPECT_NEAR(mg->FieldersPoint[1]->localPosition.y, 84.42f, 1e-3);
    EXPECT_EQ(mg->FieldersPoint[0]->localPosition.x, 0.f) << "only the named marker moves";

    // Sized from the map picture: a fielder on the rope sits on the picture's oval.
    mg->MiniGroundSize = MiniGround::SizeForBoundary({200, 160}, {1700, 1400});
    // The axes scale separately here: 1700 lands on 100, half the picture's width, and -1400 on
    // -80, half its height.
    mg->SetHUDFielderPosition(0, {1700, 0});
    EXPECT_NEAR(mg->FieldersPoint[0]->localPosition.x, 100.f, 1e-3);
    mg->SetHUDFielderPosition(0, {0, -1400});
    EXPECT_NEAR(mg->FieldersPoint[0]->localPosition.y, -80.f, 1e-3);

    Debug::SetQuiet(true);
    // Two markers exist, so 2 is the first index past the end and -1 lies below the range. The log
    // is checked for fielder 2; for -1 the call just has to return.
    mg->SetHUDFielderPosition(2, {1, 1});
    mg->SetHUDFielderPosition(-1, {1, 1});
    EXPECT_NE(Debug::Captured().find("no marker for fielder 2"), std::string::npos);
}
}  // namespace
