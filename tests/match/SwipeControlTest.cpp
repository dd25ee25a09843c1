// The shot swipe read from the first touch, frame by frame: the shot a release plays, the
// swipe's length as its power, the arrows that follow the finger, and the touches that must
// be ignored (paused match, a shot under way, the ball already hit).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "match/GamePlayController.h"
#include "match/HUDManager.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/MovementControl.h"
#include "match/actors/SwipeControl.h"
#include "modes/MatchPowerUpSelect.h"
#include "support/EngineFixture.h"

using namespace animtest;
using BM = BatsmanManager;
using BC = BattingControl;

namespace {
constexpr float DT = 0.02f;

// The batting HUD as the match scene has it: the shot-type button in a corner, the arrows and
// the batsman in the same frame, the controller the swipe asks whether to listen.
class SwipeTest : public EngineTest {
protected:
    // Owned by the fixture, while the singleton gets a plain pointer to it, which is why TearDown
    // clears the instance before freeing the controller.
    std::unique_ptr<GamePlayController> gc;
    BatsmanManager* bat = nullptr;
    BattingControl* batting = nullptr;
    SwipeControl* swipe = nullptr;
    Image *normal = nullptr, *shadow = nullptr, *d0 = nullptr, *d45 = nullptr, *d90 = nullptr;
    GameObject* button = nullptr;

    // The pivot sits at the middle of the left edge, so scaling and turning an arrow leave its
    // tail on the batsman. The widths differ from arrow to arrow, so an expected scale, finger
    // distance divided by width, fits one arrow and not another.
    static Image* Arrow(GameObject* parent, const std::string& name, float width) {
        Image* img = GameObject::Create(name, parent)->AddComponent<Image>();
        img->size = {width, 40};
        img->pivot = {0, 0.5f};
        return img;
    }

    void SetUp() override {
        EngineTest::SetUp();
        gc = std::make_unique<GamePlayController>();
        // Set before any component is built, so whatever asks for the instance during the build or
        // the first frame finds this controller.
        GamePlayController::SetInstance(gc.get());
        gc->paused = false;
        {
            GameObject::BuildScope scope;
            GameObject* field = MakeObject("FieldGround");
            GameObject* go = MakeObject("Batsman", field);
            bat = go->AddComponent<BatsmanManager>();
            // The ids run through three tables in turn: 0 to 7 are normal, 8 to 15 lofted and 16
            // to 18 defensive shots. Id 8 becomes LoftedShots[0] and id 18 DefenseShots[2].
            for (int id = 0; id < 19; ++id) {
                AnimationManager* a = MakeAnim(go, "Shot" + std::to_string(id), std::vector<float>(15, 0.05f));
                if (id < 8) bat->NormalShots[id] = a;
                else if (id < 16) bat->LoftedShots[id - 8] = a;
                else bat->DefenseShots[id - 16] = a;
            }
            bat->PlayerStand = MakeAnim(go, "PlayerStand", {0.1f});
            bat->GettingReady = MakeAnim(go, "GettingReady", {0.1f});
            bat->Stance = MakeAnim(go, "Stance", {0.1f});
            // The arrows share the batsman's frame.
            normal = Arrow(go, "NormalArrow", 200);
            shadow = Arrow(go, "LoftedShadow", 250);
            d0 = Arrow(go, "Arrow0", 100);
            d45 = Arrow(go, "Arrow45", 120);
            d90 = Arrow(go, "Arrow90", 160);

            GameObject* hud = MakeObject("BattingHud");
            button = MakeObject("ShotTypeButton", hud);
            // The screen point is the canvas centre (270, 480) plus this offset, which gives (470,
            // 80). Tests that touch the button use that point.
            button->transform.localPosition = {200, -400, 0};  // screen (470, 80)
            button->AddComponent<Image>()->size = {100, 100};
            Button* b = button->AddComponent<Button>();
            swipe = hud->AddComponent<SwipeControl>();
            swipe->normalArrow = normal;
            swipe->loftedArrowShadow = shadow;
            swipe->arrow_d0 = d0;
            swipe->arrow_d45 = d45;
            swipe->arrow_d90 = d90;
            MovementControl* move = hud->AddComponent<MovementControl>();
            move->MoveIndecator = GameObject::Create("Handle", hud)->AddComponent<Image>();
            batting = hud->AddComponent<BattingControl>();
            batting->ShotTypeButton = b;
            batting->SwipwBatting = swipe;
            batting->MoveBatsman = move;
            b->onClick = [this] { batting->SetShotButtonStateSwitch(); };
            gc->BattingUI = batting;
            gc->Batsman = bat;
            // Called once the controller holds the batting UI and the batsman, since the
            // controller is all it is given to work from.
            BindMatchActors(*gc);
        }
        StepFrames(1, DT);
        batting->SetUIControlState(true);  // the controller shows the button at scene start
        // The tests expect the arrows' tails at exactly this position. It can be compared directly
        // because arrows and batsman are placed in the same frame.
        bat->PlayerStand->transform().localPosition = {0, -230, 0};  // standing at the crease
    }
    void TearDown() override {
        GamePlayController::SetInstance(nullptr);
        gc.reset();
        EngineTest::TearDown();
    }

    // Each helper queues one pointer event and then steps one frame, so a press and its release
    // reach the swipe code in separate frames, as they would from a real finger.
    void Down(Vector2 p) { Input::PointerDown(p); StepFrames(1, DT); }
    void Move(Vector2 p) { Input::PointerMove(p); StepFrames(1, DT); }
    void Up(Vector2 p) { Input::PointerUp(p); StepFrames(1, DT); }
    // Goes through the halfway point, so the finger is seen moving before it reaches the end. From
    // START to (270, 400) that point is (270, 350), already 50 pixels away.
    void Swipe(Vector2 from, Vector2 to) { Down(from); Move(from + (to - from) * 0.5f); Move(to); Up(to); }
    static bool Shown(const Image* img) { return img->gameObject->activeSelf(); }
    bool ButtonShown() const { return button->activeSelf(); }
};

// Straight above or below this point the swipe is vertical, and it lies well clear of the
// shot-type button. Ending at (270, 400) gives 90 degrees and a length of 100.
const Vector2 START{270, 300};

TEST_F(SwipeTest, ReleasePlaysTheShotOfTheSwipesAngleAndKeepsItsLengthAsPower) {
    batting->curShotType = BC::GROUNDED;
    Down(START);
    // 30 pixels each way is a distance of about 42, past the ten-pixel limit, so the touch turns
    // into a swipe in this frame.
    Move({300, 330});
    EXPECT_TRUE(swipe->isPressed);
    EXPECT_FALSE(ButtonShown());  // hidden while swiping
    EXPECT_TRUE(Shown(normal));
    EXPECT_FALSE(Shown(shadow));
    EXPECT_FALSE(Shown(d0));
    Move({370, 400});
    // The flat arrow runs from the batsman to the finger.
    const float len = std::sqrt(2.f) * 100;
    EXPECT_EQ(normal->transform().localPosition, (Vector3{0, -230, 0}));
    // The finger is 100 pixels away on both axes, so the length is 141.4 and the scale 141.4 / 200
    // = 0.707. Both axes take the same factor, which keeps the arrow's proportions.
    EXPECT_NEAR(normal->transform().localScale.x, len / 200, 1e-4);
    EXPECT_NEAR(normal->transform().localScale.y, len / 200, 1e-4);
    EXPECT_NEAR(normal->transform().localRotation, 45, 1e-4);
    EXPECT_FALSE(bat->isPlayingShot());  // nothing is played before the finger lifts
    Up({370, 400});
    EXPECT_EQ(bat->curAnim, BM::NORMAL_OFF_DRIVE);
    EXPECT_TRUE(bat->isPlayingShot());
    // The length and end point outlive the release, although the arrows are already hidden and
    // scaled to zero, because the length is the shot's power.
    EXPECT_NEAR(swipe->SwipeDistance(), len, 1e-3);
    EXPECT_EQ(swipe->swipeEnd, (Vector2{370, 400}));
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(Shown(normal));
    EXPECT_EQ(normal->transform().localScale, (Vector3{0, 0, 0}));
    EXPECT_FALSE(swipe->isPressed);
}

TEST_F(SwipeTest, TapsAndSwipesOfTenPixelsOrLessPlayNothing) {
    // The distances are 0, 10 and again 10, since (6, 8) is the side pair of a 10-long diagonal. A
    // length of exactly ten therefore still counts as a tap.
    for (Vector2 end : {START, Vector2{280, 300}, Vector2{276, 308}}) {
        Down(START);
        Move(end);
        Up(end);
        EXPECT_EQ(bat->curAnim, BM::STAND_IDLE) << end.x << "," << end.y;
        EXPECT_TRUE(ButtonShown());
        EXPECT_FALSE(Shown(shadow));
    }
}

TEST_F(SwipeTest, ASwipeBroughtBackToItsStartStillPlaysWithTheReleasePoint) {
    batting->curShotType = BC::GROUNDED;
    Down(START);
    Move({270, 360});
    // Only about 2.2 pixels from the start, which would be a tap by itself. The move to 60 pixels
    // has already begun the swipe, and the limit is not applied again at release.
    Move({272, 301});
    Up({272, 301});
    EXPECT_EQ(bat->curAnim, BM::NORMAL_COVER_DRIVE);  // atan2(1, 2): 26.6 degrees
    EXPECT_NEAR(swipe->SwipeDistance(), std::sqrt(5.f), 1e-4);
}

TEST(SwipeArrowChoice, BoundaryAnglesPickTheLoftedArrow) {
    SwipeControl s;
    Image a0, a45, a90;
    s.arrow_d0 = &a0;
    s.arrow_d45 = &a45;
    s.arrow_d90 = &a90;
    // The sign plays no part in the choice. Up to and including 30 degrees it is the flat arrow,
    // above that up to 75 the middle one, above 75 up to 105 the steep one, up to 150 the middle
    // one again, and beyond that the flat one. An angle exactly on a limit goes to the band below
    // it.
    struct Case {
        float angle;
        Image* arrow;
    } cases[] = {{105, &a90}, {75, &a45},     {150, &a45}, {30, &a0},   {-105, &a90}, {-75, &a45},
                 {-150, &a45}, {-30, &a0},    {90, &a90},  {-90, &a90}, {75.01f, &a90}, {30.01f, &a45},
                 {150.01f, &a0}, {180, &a0},  {0, &a0},    {-104.99f, &a90}, {-150.01f, &a0}};
    for (const Case& c : cases) EXPECT_EQ(s.LoftedArrowFor(c.angle), c.arrow) << c.angle;
}

TEST_F(SwipeTest, LoftedSwipeSwapsTheCurvedArrowWithTheAngleAndMirrorsItToTheLeft) {
    // SetUp leaves the shot type alone, so this also pins lofted as the type a new batting control
    // starts with.
    ASSERT_EQ(batting->curShotType, BC::LOFTED);
    Down(START);
    EXPECT_FALSE(Shown(shadow));  // placed, not shown yet
    EXPECT_EQ(shadow->transform().localPosition, (Vector3{0, -230, 0}));
    Move({270, 400});  // straight up
    EXPECT_TRUE(Shown(shadow));
    EXPECT_TRUE(Shown(d90));
    EXPECT_FALSE(Shown(d0));
    EXPECT_EQ(swipe->loftedArrow, d90);
    EXPECT_EQ(d90->transform().localPosition, (Vector3{0, -230, 0}));
    EXPECT_NEAR(d90->transform().localScale.x, 100.f / 160, 1e-4);
    EXPECT_NEAR(d90->transform().localScale.y, 100.f / 160, 1e-4);
    // The shadow covers the same 100 pixels but is 250 wide, so its scale is 0.4 where the curved
    // arrow's is 0.625.
    EXPECT_NEAR(shadow->transform().localScale.x, 100.f / 250, 1e-4);
    Move({170, 400});  // up and to the left: 135 degrees
    EXPECT_FALSE(Shown(d90));
    EXPECT_TRUE(Shown(d45));
    EXPECT_EQ(swipe->loftedArrow, d45);
    const float A = std::sqrt(2.f) * 100 / 120;
    EXPECT_NEAR(d45->transform().localScale.x, A, 1e-4);
    // Turned by 135 degrees the picture would lie upside down, with its curve bending the wrong
    // way. The negative height flips it back, while its length along the swipe stays the same.
    EXPECT_NEAR(d45->transform().localScale.y, -A, 1e-4);
    EXPECT_NEAR(d45->transform().localRotation, 135, 1e-3);
    Up({170, 400});
    EXPECT_EQ(bat->curAnim, BM::LOFTED_PULL);
    EXPECT_FALSE(Shown(d45));
    EXPECT_FALSE(Shown(shadow));
}

TEST_F(SwipeTest, TheShotTypeAtTheTouchDecidesTheIndicator) {
    Down(START);
    Move({270, 400});
    Up({270, 400});
    EXPECT_EQ(bat->curAnim, BM::LOFTED_STRAIGHT_DRIVE);
    // The first shot is still playing and a swipe would be ignored until it ends, so the batsman
    // is put back before the second touch.
    bat->Reset();
    batting->SetShotButtonStateSwitch();  // LOFTED -> DEFENSIVE
    Down(START);
    Move({270, 400});
    EXPECT_TRUE(Shown(normal));
    EXPECT_FALSE(Shown(shadow));
    // The member still points at the steep arrow from the first swipe, so this checks that a
    // defensive swipe does not bring it back.
    EXPECT_FALSE(Shown(swipe->loftedArrow));
    Up({270, 400});
    EXPECT_EQ(bat->curAnim, BM::DEFENCE_STRAIGHT_DRIVE);
}

TEST_F(SwipeTest, ResetHidesTheLoftedArrowOnlyWhileLoftedIsSelected) {
    Down(START);
    Move({270, 400});
    ASSERT_TRUE(Shown(d90));
    // Reset goes by the type selected when it is called, not by the one the swipe began with. The
    // curved arrow therefore stays up here, while the shadow goes in either case.
    batting->curShotType = BC::GROUNDED;  // changed under the finger
    swipe->Reset();
    EXPECT_TRUE(Shown(d90));
    EXPECT_FALSE(Shown(shadow));
    batting->curShotType = BC::LOFTED;
    swipe->Reset();
    EXPECT_FALSE(Shown(d90));
    EXPECT_EQ(d90->transform().localScale, (Vector3{0, 0, 0}));
}

TEST_F(SwipeTest, NoSwipeIsReadWhileTheMatchIsPausedOrTheInputIsOff) {
    for (int c = 0; c < 2; ++c) {
        // The first pass is paused with input on and the second runs with input off, so each
        // condition has to block the swipe without help from the other.
        gc->paused = c == 0;
        swipe->isSwipeEnable(c == 0);
        Down(START);
        Move({270, 400});
        EXPECT_FALSE(swipe->isPressed);
        EXPECT_FALSE(Shown(shadow));
        EXPECT_TRUE(ButtonShown());
        Up({270, 400});
        EXPECT_EQ(bat->curAnim, BM::STAND_IDLE);
        EXPECT_EQ(swipe->SwipeDistance(), 0);
    }
}

TEST_F(SwipeTest, AReleaseWhilePausedPlayingOrAfterTheHitIsIgnoredEntirely) {
    enum { PAUSED, PLAYING, HIT };
    for (int c : {PAUSED, PLAYING, HIT}) {
        gc->paused = false;
        gc->ballCollideBat = false;
        bat->Reset();
        // The previous pass ends with the swipe still pressed and its arrow up, because its
        // release was ignored. Both actors must be put back before the next touch.
        swipe->Reset();
        Down(START);
        Move({270, 400});
        ASSERT_TRUE(swipe->isPressed) << c;
        // The condition is set after the swipe has begun, so it is the release that gets refused
        // and not the touch.
        if (c == PAUSED) gc->paused = true;
        if (c == PLAYING) bat->playingShot = true;
        if (c == HIT) gc->ballCollideBat = true;
        Up({270, 400});
        EXPECT_NE(bat->curAnim, BM::LOFTED_STRAIGHT_DRIVE) << c;
        EXPECT_TRUE(swipe->isPressed) << c;  // not reset either
        EXPECT_TRUE(Shown(shadow)) << c;
        EXPECT_FALSE(ButtonShown()) << c;
    }
}

TEST_F(SwipeTest, ASwipeCutOffByAPauseIsNotPlayedByTheTouchThatResumes) {
    Down(START);
    Move({400, 300});
    gc->paused = true;  // the pause came while the finger was down
    Up({400, 300});
    ASSERT_TRUE(swipe->isPressed);
    // The resume press: it goes down while paused and the game resumes before it lifts.
    Down({100, 700});
    // The game is running again when the finger lifts, and the old swipe is still marked as
    // pressed. Measured from START to (100, 700) it would be far over the limit and would play a
    // shot.
    gc->paused = false;
    Up({100, 700});
    EXPECT_EQ(bat->curAnim, BM::STAND_IDLE);
    EXPECT_FALSE(bat->isPlayingShot());
    // The leftover swipe is cleared away as well as not played, so its shadow does not stay on the
    // field.
    EXPECT_FALSE(Shown(shadow));
    // The next real swipe plays as usual.
    Swipe(START, {270, 400});
    EXPECT_EQ(bat->curAnim, BM::LOFTED_STRAIGHT_DRIVE);
}

TEST_F(SwipeTest, ATouchOnTheShotTypeButtonIsReadAsASwipeToo) {
    batting->curShotType = BC::GROUNDED;
    // The halfway move is 50 pixels up, so the swipe has begun and the button is hidden before the
    // finger lifts.
    Swipe({470, 80}, {470, 180});  // starts on the button, goes straight up
    EXPECT_EQ(bat->curAnim, BM::NORMAL_STRAIGHT_DRIVE);
    EXPECT_EQ(batting->curShotType, BC::GROUNDED);  // the button hid under the swipe: no click
    bat->Reset();
    Down({470, 80});
    Up({470, 80});  // a plain tap is a click and no swipe
    // A click moves the type on from grounded to lofted, and the next one would go to defensive.
    EXPECT_EQ(batting->curShotType, BC::LOFTED);
    EXPECT_EQ(bat->curAnim, BM::STAND_IDLE);
}

TEST_F(SwipeTest, NoNewSwipeWhileTheShotPlays) {
    Swipe(START, {270, 400});
    ASSERT_TRUE(bat->isPlayingShot());
    Swipe(START, {400, 300});
    EXPECT_EQ(bat->curAnim, BM::LOFTED_STRAIGHT_DRIVE);
    // A shot has 15 frames of 0.05 s, 0.75 s in all or about 38 steps. The cap of 200 makes a shot
    // that never ends fail the assertion below instead of hanging the test.
    for (int i = 0; i < 200 && bat->isPlayingShot(); ++i) StepFrames(1, DT);
    ASSERT_FALSE(bat->isPlayingShot());
    // The same swipe that was refused during the shot now plays with no reset in between, so the
    // end of the animation is enough to let the next one in.
    Swipe(START, {400, 300});
    EXPECT_EQ(bat->curAnim, BM::LOFTED_COVER_DRIVE);
}

}  // namespace
