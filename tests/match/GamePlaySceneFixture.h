/*
 * Builds a whole match scene in code and gives tests short ways to play it. SetUp resets the
 * shared managers, installs the challenge record, lets Build create and wire the object tree, then
 * runs one frame so the components start up. From there a test calls handlers such as
 * OnFaceBowler, reports outcomes to the controller, moves time with Step and reads the effect from
 * the widgets or from Record. The managers and hooks are static and outlive a test, so TearDown
 * clears the hooks and resets the challenge and power-up managers. A derived fixture must change
 * the challenge before it calls this SetUp.
 */
#pragma once
// A small match scene for the controller, HUD and intro tests: the ground with the ball,
// bowler, batsman, keeper, umpire and stumps (no figure animations: the run-up is replaced by
// releasing the ball by hand), the batting controls, the HUD with footer, result display and
// power-up buttons, the next-ball panel, the pause menu and the intro. Frames are exactly one
// physics step (0.02 s), so every step runs one FixedUpdate.
#include <string>

#include "scenes/MatchServices.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/BallDynamics.h"
#include "match/BallResult.h"
#include "match/BowlerManager.h"
#include "match/GamePlayController.h"
#include "match/HUDFooter.h"
#include "match/HUDManager.h"
#include "match/LoadingScreen.h"
#include "match/NextBallInfo.h"
#include "match/PauseScreen.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "audio/Commentry.h"
#include "match/actors/KeeperManager.h"
#include "match/actors/MovementControl.h"
#include "match/actors/RBTWControl.h"
#include "match/actors/SwipeControl.h"
#include "match/actors/UmpireManager.h"
#include "match/actors/WicketManager.h"
#include "modes/ChallengeManager.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/PowerUpData.h"
#include "modes/PowerUpSelectElement.h"
#include "support/EngineFixture.h"

namespace gpscene {

// Fifty steps make one second. The frame counts in the tests rest on this value: a 2 s wait is
// Step(100) and a 0.2 s wait is Step(10).
constexpr float DT = 0.02f;

// A distinct picture per slot, so a test can tell which one a widget shows.
inline SpritePtr Pic(int w, int h) {
    // Each call allocates a new Sprite, so two pictures of equal size still differ when compared
    // by pointer.
    auto s = std::make_shared<Sprite>();
    s->rect = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    return s;
}

// A challenge in the middle of an innings: 18 balls bowled (3.0 overs), 40/1, 30 wanted
// from 24 balls.
inline ChallengeManager::ChallengeDataBundle Challenge(int ballToFace = 24, int runsToMake = 30) {
    // ballToFace and runsToMake are what is still wanted, while currentBall, currentRun and
    // currentWicket are the totals of the innings so far. A counted ball moves both sets: after a
    // six on the defaults, 24 runs are wanted from 23 balls and the score is 46/1 after 19 balls.
    ChallengeManager::ChallengeDataBundle c;
    c.ballToFace = ballToFace;
    c.runsToMake = runsToMake;
    c.currentBall = 18;
    c.currentRun = 40;
    c.currentWicket = 1;
    c.battingTeamId = TeamData::CSK;
    c.bowlingTeamId = TeamData::MI;
    c.isFirstInnings = true;
    c.challengeID = ChallengeManager::QUICK_CHALLENGE;
    return c;
}

// The pointers below stay null until SetUp has called Build, so a derived fixture can use them
// only after calling the base SetUp.
class GamePlaySceneTest : public EngineTest {
protected:
    GamePlayController* gc = nullptr;
    GameObject* ground = nullptr;
    BallDynamics* ball = nullptr;
    BowlerManager* bowler = nullptr;
    BatsmanManager* batsman = nullptr;
    AnimationManager* shotAnim = nullptr;  // stands in for the running shot: its curIndex is the frame
    KeeperManager* keeper = nullptr;
    UmpireManager* umpire = nullptr;
    WicketManager* wickets = nullptr;
    BattingControl* batting = nullptr;
    SwipeControl* swipe = nullptr;
    MovementControl* move = nullptr;
    HUDManager* hud = nullptr;
    HUDFooter* footer = nullptr;
    BallResult* result = nullptr;
    MatchPowerUpSelect* powerUps = nullptr;
    PowerUpSelectElement* superBtn = nullptr;
    PowerUpSelectElement* reverseBtn = nullptr;
    GameObject* reversePopup = nullptr;
    NextBallInfo* panel = nullptr;
    PauseScreen* pause = nullptr;
    GameObject* quitPopup = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* intro = nullptr;
    LoadingScreen* loading = nullptr;
    int menuCalls = 0;

    // Set before SetUp builds the scene.
    ChallengeManager::ChallengeDataBundle challenge = Challenge();
    // Build copies this into the controller, so changing it later has no effect on the scene. It
    // lies 200 units from the match view at y = -100, which makes the first 5 % step of the
    // ground's ease 10 units, from -300 to -290.
    Vector3 initialGroundPos{0, -300, 0};

    // The order matters: the managers are reset first, then the record is installed, and only then
    // does the first frame run, because the footer already shows the record's score and overs
    // after that frame.
    void SetUp() override {
        EngineTest::SetUp();
        ChallengeManager::ResetForTests();
        PowerUpData::ResetForTests();
        Commentry::ResetForTests();
        // With no hook during the first frame, the ad calls made at scene start are not recorded.
        // A fixture that wants to record later calls installs its own hook after this SetUp.
        GamePlayController::MonotizationHook = nullptr;
        // Counts departures instead of loading a menu scene, which the tests do not register. The
        // lambda holds this fixture, so it must not stay installed after the test.
        GamePlayController::ReturnToMenuHook = [this] { ++menuCalls; };
        ChallengeManager::GetInstance()->SetCurActiveChallenge(challenge);
        Build();
        StepFrames(1, DT);  // Awake and Start everywhere
        // Drops what was logged during set-up, so a test that searches the captured text finds
        // messages from its own actions.
        Debug::ClearCapture();
    }
    void TearDown() override {
        // The hooks are static and may hold a pointer to this fixture, so they are cleared before
        // anything else is taken down.
        GamePlayController::ReturnToMenuHook = nullptr;
        GamePlayController::MonotizationHook = nullptr;
        EngineTest::TearDown();
        ChallengeManager::ResetForTests();
        PowerUpData::ResetForTests();
    }

    static Text* MakeText(GameObject* parent, const std::string& name) {
        return GameObject::Create(name, parent)->AddComponent<Text>();
    }
    static Image* MakeImage(GameObject* parent, const std::string& name) {
        return GameObject::Create(name, parent)->AddComponent<Image>();
    }
    static PowerUpSelectElement* MakePowerUpButton(GameObject* parent, const std::string& name,
                                                   PowerUpData::PW_ID id) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        auto* e = go->AddComponent<PowerUpSelectElement>();
        // The ID ties the button to one power-up. CountText then shows how many of it are owned,
        // as in "x2", and \"x0\" when none are left.
        e->PowerUpID = id;
        e->CountText = MakeText(go, "Count");
        e->Tick = MakeImage(go, "Tick");
        return e;
    }

    void Build() {
        // As a local, the scope lasts until Build returns, so the creation of the tree and the
        // wiring of its fields both fall inside it.
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("Match");
        ground = GameObject::Create("FieldGround", root);

        GameObject* ballObj = GameObject::Create("BallObject", ground);
        ball = ballObj->AddComponent<BallDynamics>();
        ball->Ball = GameObject::Create("Ball", ballObj);
        ball->Ball->AddComponent<Image>();
        ball->Shadow = GameObject::Create("Shadow", ballObj);
        ball->Shadow->AddComponent<Image>();
        // Both kinds of bowler get the same two release points, mirrored about x = 0, so a change
        // of bowler does not by itself move the point the ball comes from.
        ball->BowlingPosFast = {Vector3{-30, 280, 90}, Vector3{30, 280, 90}};
        ball->BowlingPosOffSpin = {Vector3{-30, 280, 90}, Vector3{30, 280, 90}};
        ball->BallScreenRect = Rect::MinMax(-2000, -2000, 2000, 2000);
        ball->GroundRectMin = {-3000, -3000};
        ball->GroundRectMax = {3000, 3000};

        bowler = GameObject::Create("Bowler", ground)->AddComponent<BowlerManager>();
        // The length is drawn from -100 to 60 and the line from -20 to 40. The line is then
        // shifted by up to 60 - 40 = 20 in proportion to the length. A length of -20 is halfway,
        // (-20 + 100) / 160 = 0.5, so the shift is 10 and the ball pitches between x = -10 and x =
        // 50. The delivery draw test repeats this sum with the same numbers, so change them
        // together.
        bowler->PitchLengthStart = -100;
        bowler->PitchLengthEnd = 60;
        bowler->PitchLineStart = -20;
        bowler->PitchLineEndTop = 40;
        bowler->PitchLineEndBottom = 60;

        GameObject* batObj = GameObject::Create("Batsman", ground);
        batsman = batObj->AddComponent<BatsmanManager>();
        shotAnim = GameObject::Create("Shot", batObj)->AddComponent<AnimationManager>();
        // One long blank frame each: the figure just stands there.
        batsman->PlayerStand = AnimationManager::Build(batObj, "Stand", {SpritePtr{}}, {10.f});
        batsman->GettingReady = AnimationManager::Build(batObj, "GettingReady", {SpritePtr{}}, {10.f});
        batsman->Stance = AnimationManager::Build(batObj, "Stance", {SpritePtr{}}, {10.f});

        keeper = GameObject::Create("Keeper", ground)->AddComponent<KeeperManager>();
        umpire = GameObject::Create("Umpire", ground)->AddComponent<UmpireManager>();
        wickets = GameObject::Create("Wickets", ground)->AddComponent<WicketManager>();
        // Centred on y = -250, the same value as StrikerWicketPos below. Move both together, or
        // the stumps' rectangle and the controller's idea of where they stand drift apart.
        wickets->WicketRect = Rect::MinMax(-15, -260, 15, -240);

        GameObject* battingObj = GameObject::Create("BattingUI", root);
        batting = battingObj->AddComponent<BattingControl>();
        swipe = GameObject::Create("Swipe", battingObj)->AddComponent<SwipeControl>();
        move = GameObject::Create("Move", battingObj)->AddComponent<MovementControl>();
        move->MoveIndecator = MakeImage(move->gameObject, "Handle");
        GameObject* shotTypeObj = GameObject::Create("ShotType", battingObj);
        shotTypeObj->AddComponent<Image>();
        batting->ShotTypeButton = shotTypeObj->AddComponent<Button>();
        batting->SwipwBatting = swipe;
        batting->MoveBatsman = move;
        batting->Rbtw = GameObject::Create("RunControls", battingObj)->AddComponent<RBTWControl>();
        batting->Rbtw->gameObject->SetActive(false);  // hidden until a hit, as in the match scene

        GameObject* hudObj = GameObject::Create("HUD", root);
        hud = hudObj->AddComponent<HUDManager>();
        footer = GameObject::Create("Footer", hudObj)->AddComponent<HUDFooter>();
        footer->Logo = MakeImage(footer->gameObject, "Logo");
        footer->Score = MakeText(footer->gameObject, "Score");
        footer->Over = MakeText(footer->gameObject, "Over");
        footer->InfoString = MakeText(footer->gameObject, "Info");
        hud->FooterManager = footer;

        GameObject* resObj = GameObject::Create("Result", hudObj);
        result = resObj->AddComponent<BallResult>();
        result->NormalBg = MakeImage(resObj, "NormalBg");
        result->BoundaryBg = MakeImage(resObj, "BoundaryBg");
        result->ResIcon = MakeImage(resObj, "ResIcon");
        result->SixDist = MakeText(GameObject::Create("SixDistHolder", resObj), "SixDist");
        result->TimingResult = MakeImage(resObj, "Timing");
        // The three sets use widths that do not overlap: 100 to 106, 60 to 65 and 80 to 82. The
        // width alone therefore tells both set and slot: 103 is timing sprite 3, 62 is result
        // sprite 2 and 81 is out sprite 1.
        for (int i = 0; i < 7; ++i) result->TimingResultSprites[i] = Pic(100 + i, 40);
        for (int i = 0; i < 6; ++i) result->AllResultSprite[i] = Pic(60 + i, 60 + i);
        for (int i = 0; i < 3; ++i) result->OutSprites[i] = Pic(80 + i, 70 + i);
        hud->BallCycleFeedBack = result;

        powerUps = GameObject::Create("PowerUps", hudObj)->AddComponent<MatchPowerUpSelect>();
        hud->PowerUpUI = powerUps;
        superBtn = MakePowerUpButton(hudObj, "SuperShot", PowerUpData::SUPER_SHOT);
        reverseBtn = MakePowerUpButton(hudObj, "ReverseBall", PowerUpData::REVERSE_BALL);
        hud->PwBtn_SuperShot = superBtn;
        hud->PwBtn_ReverseBall = reverseBtn;
        reversePopup = GameObject::Create("ReverseBallPopup", hudObj);
        hud->ReverseBallPopup = reversePopup;

        GameObject* panelObj = GameObject::Create("NextBall", root);
        panel = panelObj->AddComponent<NextBallInfo>();
        panel->BowlInfo = MakeText(panelObj, "BowlInfo");
        panel->BowlSide = MakeText(panelObj, "BowlSide");

        GameObject* pauseObj = GameObject::Create("PauseMenu", root);
        pause = pauseObj->AddComponent<PauseScreen>();
        pause->BtnSound = GameObject::Create("BtnSound", pauseObj);
        pause->BtnNoSound = GameObject::Create("BtnNoSound", pauseObj);
        pause->BtnCommentry = GameObject::Create("BtnCommentry", pauseObj);
        pause->BtnNoCommentry = GameObject::Create("BtnNoCommentry", pauseObj);
        pause->ChallengeString = MakeText(pauseObj, "ChallengeString");
        quitPopup = GameObject::Create("QuitPopup", root);
        pause->QuitPopup = quitPopup;
        pauseButton = GameObject::Create("PauseButton", root);

        intro = GameObject::Create("Intro", root);
        GameObject* screen = GameObject::Create("IntroScreen", intro);
        loading = screen->AddComponent<LoadingScreen>();
        // Nothing is loaded in this scene, so loading counts as finished from the start and a test
        // can call TapIntro directly after SetUp.
        loading->LoadingDone = true;
        loading->T1Logo = MakeImage(screen, "T1Logo");
        loading->T2Logo = MakeImage(screen, "T2Logo");
        loading->T1Name = MakeText(screen, "T1Name");
        loading->T2Name = MakeText(screen, "T2Name");
        loading->T1Score = MakeText(screen, "T1Score");
        loading->T2Score = MakeText(screen, "T2Score");
        loading->ChallengeText = MakeText(screen, "ChallengeText");

        gc = GameObject::Create("GamePlayController", root)->AddComponent<GamePlayController>();
        // Figures hold still while the match is paused. The lambda captures nothing and tests for
        // a missing controller first, so it can be asked even when no controller exists.
        AnimationManager::HoldStill = [] { return GamePlayController::GetInstance() && GamePlayController::GetInstance()->GamePaused(); };
        // The ball starts at y = 280 and travels towards lower y, so it reaches the bat at -220,
        // then the stumps at -250 and the keeper at -330. Keep that order when changing the
        // numbers.
        gc->StrikerWicketPos = -250;
        gc->StrikerBatPos = -220;
        gc->WicketKeeperPos = -330;
        gc->InitialGroundPos = initialGroundPos;
        // The ease brings the scale to 1 by 5 % of the remaining way per step, so the first step
        // goes from 1.3 to 1.285.
        gc->InitialGroundScale = {1.3f, 1.3f, 1};
        gc->GroundOrigin = {0, 0};
        gc->GroundSize = {1700, 1400};
        gc->Wickets = wickets;
        gc->BattingUI = batting;
        gc->Batsman = batsman;
        gc->Bowler = bowler;
        gc->Keeper = keeper;
        gc->Umpire = umpire;
        gc->Ball = ball;
        gc->HudElements = hud;
        gc->NextBallPause = panel;
        gc->PauseMenu = pause;
        gc->FieldGround = ground;
        gc->PauseButton = pauseButton;
        // These two calls receive nothing but the controller, so they come after its scene fields
        // have been filled.
        UseGameServices(*gc);
        BindMatchActors(*gc);
    }

    // The batsman is in the middle of a shot, at this frame of it.
    void PlayingShot(BatsmanManager::BATSMAN_ANIM_ID id, int frame) {
        // Writes the batsman's state directly instead of starting a shot. The three fields must
        // agree, and the frame goes into shotAnim because curBatsmanAnim now points to it.
        batsman->curAnim = id;
        batsman->curBatsmanAnim = shotAnim;
        batsman->playingShot = true;
        shotAnim->curIndex = frame;
    }
    // A bowled ball on the ground at (x, y), for checks called directly (a frame step would
    // also run the ball's own flight and move it).
    void BallAt(float x, float y) {
        // The delivery has to begin before it can be released. The position is written last, so it
        // holds whatever the two calls did to the ball's place.
        ball->TheDelivery().Begin();
        ball->TheDelivery().Release();
        ball->transform().localPosition = {x, y, 0};
    }
    // Goes straight to the selected list: no button is ticked and no owned power-up is spent. A
    // second call with the same ID adds a second entry.
    void Activate(PowerUpData::PW_ID id) { powerUps->SelectedList.push_back(id); }
    // Speed over the ground only; the vertical part z is left out. A velocity of (3, 4, 12) gives
    // 5.
    float HitSpeed() const { return Vector2{ball->curBallSpeed.x, ball->curBallSpeed.y}.magnitude(); }
    void Step(int n = 1) { StepFrames(n, DT); }
    // The play button of the next-ball panel.
    void FaceBowler() { panel->OnFaceBowler(); }
    // No ball exists until this tap prepares delivery 1. Tests that skip the intro call
    // InitiateNextBall themselves.
    void TapIntro() { loading->OnScreenTap(); }
    // Returns a copy, so a record taken before a report keeps its old numbers and can be compared
    // with one taken after it.
    ChallengeManager::ChallengeDataBundle Record() const { return ChallengeManager::GetInstance()->CurrentChallenge(); }
};

}  // namespace gpscene
