// The batting HUD: the shot-type button's cycle and pictures, showing and hiding it, the reset
// between deliveries, and the movement handle's drag with its bounds.
#include <memory>
#include <vector>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Texture.h"
#include "engine/UI.h"
#include "match/GamePlayController.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/MovementControl.h"
#include "support/EngineFixture.h"

using namespace animtest;
using BC = BattingControl;

namespace {
constexpr float DT = 0.02f;

// Wires a small batting HUD by hand so that tests can drive it as a player would. Pointer events
// reach the DragArea, whose callbacks call MovementControl, and the outcome is read from both the
// handle and the batsman. Button presses go through onClick to BattingControl. Each test calls
// Begin first, so one frame passes after the wiring before anything is checked.
class BattingInputTest : public EngineTest {
protected:
    std::unique_ptr<GamePlayController> gc;
    BattingControl* batting = nullptr;
    MovementControl* move = nullptr;
    BatsmanManager* bat = nullptr;
    Button* button = nullptr;
    Image* handle = nullptr;
    SpritePtr loft = std::make_shared<Sprite>(), ground = std::make_shared<Sprite>(),
              defense = std::make_shared<Sprite>();

    void SetUp() override {
        EngineTest::SetUp();
        gc = std::make_unique<GamePlayController>();
        GamePlayController::SetInstance(gc.get());
        gc->paused = false;
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("Batsman");
        bat = go->AddComponent<BatsmanManager>();
        for (int i = 0; i < 8; ++i) bat->NormalShots[i] = MakeAnim(go, "N", std::vector<float>(12, 0.05f));
        for (int i = 0; i < 8; ++i) bat->LoftedShots[i] = MakeAnim(go, "L", std::vector<float>(12, 0.05f));
        for (int i = 0; i < 3; ++i) bat->DefenseShots[i] = MakeAnim(go, "D", std::vector<float>(12, 0.05f));
        bat->PlayerStand = MakeAnim(go, "PlayerStand", {0.1f});
        bat->GettingReady = MakeAnim(go, "GettingReady", {0.1f});
        bat->Stance = MakeAnim(go, "Stance", {0.1f});

        GameObject* hud = MakeObject("BattingHud");
        GameObject* b = MakeObject("ShotTypeButton", hud);
        b->transform.localPosition = {200, -400, 0};
        b->AddComponent<Image>();
        button = b->AddComponent<Button>();
        // The handle's home: its parent sits where the handle rests, the handle at local x 0.
        GameObject* rail = MakeObject("MoveRail", hud);
        rail->transform.localPosition = {-70, -330, 0};  // screen (200, 150)
        handle = MakeObject("MoveIndecator", rail)->AddComponent<Image>();
        handle->size = {80, 80};
        DragArea* drag = handle->gameObject->AddComponent<DragArea>();
        move = hud->AddComponent<MovementControl>();
        move->MoveIndecator = handle;
        // The positions are dropped here: OnDragBatsman takes no arguments and works out the
        // offset itself.
        drag->onDrag = [this](Vector2, Vector2) { move->OnDragBatsman(); };
        drag->onEndDrag = [this](Vector2) { move->OnDragEnd(); };
        batting = hud->AddComponent<BattingControl>();
        batting->ShotTypeButton = button;
        batting->LoftSprite = loft;
        batting->GroundSprite = ground;
        batting->DefenseSprite = defense;
        batting->MoveBatsman = move;
        button->onClick = [this] { batting->SetShotButtonStateSwitch(); };
        gc->BattingUI = batting;
        gc->Batsman = bat;
        // Comes after BattingUI and Batsman are set, because gc is all this call is given to find
        // the actors by.
        BindMatchActors(*gc);
    }
    void TearDown() override {
        // SetInstance was given a raw pointer to the object gc owns, so it is cleared before
        // reset() destroys that object and would leave it dangling.
        GamePlayController::SetInstance(nullptr);
        gc.reset();
        EngineTest::TearDown();
    }
    void Begin() { StepFrames(1, DT); }
    SpritePtr Picture() const { return button->gameObject->GetComponent<Image>()->sprite; }
    bool ButtonShown() const { return button->gameObject->activeSelf(); }
    // The pointer is still down on return, so a test can go on moving it before Release. The press
    // at x 200 suits a handle at rest, at offset 0; a handle already moved has to be grabbed by
    // hand.
    void Drag(std::vector<float> xs) {  // press on the handle, then move to each screen x
        Input::PointerDown({200, 150});
        StepFrames(1, DT);
        for (float x : xs) {
            Input::PointerMove({x, 150});
            StepFrames(1, DT);
        }
    }
    void Release() {
        // The pointer goes up at x 200 wherever the drag ended. After a drag begun at 210 and last
        // moved to 190, treating the release as one more move would give -10 instead of -20.
        Input::PointerUp({200, 150});
        StepFrames(1, DT);
    }
};

TEST_F(BattingInputTest, ShotTypeButtonCyclesLoftedDefensiveGroundedWithItsPicture) {
    Begin();
    EXPECT_EQ(batting->ShotTypeSelection(), BC::LOFTED);
    EXPECT_FALSE(ButtonShown());  // hidden until the match shows the controls
    EXPECT_EQ(Picture(), loft);
    batting->SetUIControlState(true);
    // Starts from LOFTED, checked above, so the first press must give DEFENSIVE. The fourth row
    // repeats the first to show that the cycle wraps after three presses.
    const struct {
        BC::SHOT_TYPE type;
        SpritePtr picture;
    } cycle[] = {{BC::DEFENSIVE, defense}, {BC::GROUNDED, ground}, {BC::LOFTED, loft}, {BC::DEFENSIVE, defense}};
    for (const auto& step : cycle) {
        button->Press();
        EXPECT_EQ(batting->ShotTypeSelection(), step.type);
        EXPECT_EQ(Picture(), step.picture);
    }
}

TEST_F(BattingInputTest, ResetShowsTheButtonCentresTheBatsmanAndKeepsTheShotType) {
    Begin();
    // One switch leaves the starting LOFTED for DEFENSIVE, so a Reset that also restored the type
    // would be noticed.
    batting->SetShotButtonStateSwitch();
    batting->SetUIControlState(false);
    // No drag runs here, so handle and batsman are displaced separately; otherwise one of the
    // zeros below would hold without Reset doing anything.
    handle->transform().localPosition.x = 90;
    bat->MoveBatsman(90);
    batting->Reset();
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(move->MoveOffset(), 0);
    EXPECT_EQ(bat->GetBatsmanPosition().x, 0);
    EXPECT_EQ(batting->ShotTypeSelection(), BC::DEFENSIVE);
}

TEST_F(BattingInputTest, PlayShotHandsTheAngleAndTypeToTheBatsman) {
    Begin();
    batting->SetShotButtonStateSwitch();
    batting->SetShotButtonStateSwitch();  // GROUNDED
    // The handle is moved without telling the batsman, so his x of -40 afterwards shows that
    // PlayShot itself passes the offset on.
    handle->transform().localPosition.x = -40;
    batting->PlayShot(-120);
    EXPECT_EQ(bat->curAnim, BatsmanManager::NORMAL_SWEEP);
    EXPECT_EQ(bat->GetBatsmanPosition().x, -40);
}

TEST_F(BattingInputTest, HandleFollowsTheDragInsideItsBoundsAndStaysAtTheLastAcceptedOffset) {
    Begin();
    // The first move of a drag only marks its start (x = 210); offsets are measured from it.
    struct Step {
        // The offset is x - 210 while that lies strictly between -130 and 160. Outside, the
        // previous offset is kept, not clamped to the bound: 370 gives 160 and leaves 159.5. Moves
        // do not add up either, so coming back from 500 to 300 gives 90 at once.
        float x, offset;
    } steps[] = {
        {210, 0},      {369.5f, 159.5f}, {370, 159.5f},  // 160 is refused
        {500, 159.5f}, {300, 90},        {80.5f, -129.5f},
        {80, -129.5f},                                    // -130 is refused
        {-40, -129.5f}, {190, -20},
    };
    Drag({210});
    for (const Step& s : steps) {
        Input::PointerMove({s.x, 150});
        StepFrames(1, DT);
        EXPECT_FLOAT_EQ(move->MoveOffset(), s.offset) << s.x;
        EXPECT_FLOAT_EQ(bat->GetBatsmanPosition().x, s.offset) << s.x;
        EXPECT_FLOAT_EQ(handle->transform().localPosition.y, 0);
    }
    Release();
    EXPECT_FALSE(move->started);
    EXPECT_FLOAT_EQ(move->MoveOffset(), -20);  // stays where the drag left it
}

TEST_F(BattingInputTest, ANewDragStartsFromItsOwnStartNotFromTheLastOffset) {
    Begin();
    Drag({201, 301});
    Release();
    // Stops the test if the handle is not at 100, since the press at x 300 below would then miss
    // its place.
    ASSERT_FLOAT_EQ(move->MoveOffset(), 100);
    // The handle now sits 100 px right of the rail; the next drag grabs it there.
    Input::PointerDown({300, 150});
    StepFrames(1, DT);
    Input::PointerMove({302, 150});
    StepFrames(1, DT);
    Input::PointerMove({312, 150});
    StepFrames(1, DT);
    // 312 - 302 = 10, measured from this drag's own first move; adding to the earlier offset would
    // give 110.
    EXPECT_FLOAT_EQ(move->MoveOffset(), 10);
    EXPECT_FLOAT_EQ(bat->GetBatsmanPosition().x, 10);
}

}  // namespace
