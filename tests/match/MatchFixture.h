#pragma once
// A small match scene for the ball's tests: the field ground in the match view, the ball with
// its Shadow and Ball children, the pitch marker with its ten indicators, the bat-contact
// flash, the trail template, and a match controller holding a bowler, a batsman, a keeper,
// the stumps, the batting controls with the run control, a power-up bar, the confetti and a
// HUD that writes down every outcome report.
// The controller starts unpaused; step in frames of exactly one physics step (Step()).
#include <functional>
#include <vector>

#include "scenes/MatchServices.h"
#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "effects/ParticleEffect.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/BallDynamics.h"
#include "match/BowlerManager.h"
#include "match/GamePlayController.h"
#include "match/HUDManager.h"
#include "match/PitchPoint.h"
#include "match/TrailNode.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/KeeperManager.h"
#include "match/actors/RBTWControl.h"
#include "match/actors/WicketManager.h"
#include "modes/MatchPowerUpSelect.h"
#include "support/EngineFixture.h"

namespace matchtest {

using Outcome = MatchContext::Outcome;

struct BallReport {
    Outcome outcome;
    long step = 0;  // the physics step it came in
};

// Writes down the outcomes the match counted instead of showing them.
class RecordingHUD : public HUDManager {
public:
    std::vector<BallReport> reports;
    void ShowBallResult(const Outcome& outcome) override { reports.push_back({outcome, Time::fixedStepCount}); }
};

// Scene values of the ball's tests (those of the match scene where the ball reads them).
inline constexpr float STUMPS_Y = -250;
inline constexpr float BAT_Y = -210;
inline constexpr float KEEPER_Y = -330;
inline constexpr Vector3 MATCH_VIEW{0, -100, 0};
inline constexpr Vector2 BOUNDARY{1700, 1400};

class MatchTest : public EngineTest {
protected:
    static constexpr float DT = 0.02f;

    GameObject* field = nullptr;
    GamePlayController* gc = nullptr;
    BallDynamics* ball = nullptr;
    PitchPoint* marker = nullptr;
    GameObject* flash = nullptr;
    RecordingHUD* hud = nullptr;
    MatchPowerUpSelect* powerUps = nullptr;
    BowlerManager* bowler = nullptr;
    BatsmanManager* batsman = nullptr;
    KeeperManager* keeper = nullptr;
    WicketManager* wickets = nullptr;
    ParticleEffect* confetti = nullptr;
    BattingControl* batting = nullptr;
    RBTWControl* rbtw = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        BuildScene();
        Step();  // Awake and Start of everything
        gc->SetPauseState(false);
    }

    void BuildScene() {
        GameObject::BuildScope scope;
        field = MakeObject("FieldGround");
        field->transform.localPosition = MATCH_VIEW;

        GameObject* ballObj = MakeObject("BallObject", field);
        ball = ballObj->AddComponent<BallDynamics>();
        MakeObject("Shadow", ballObj)->AddComponent<Image>();
        MakeObject("Ball", ballObj)->AddComponent<Image>();

        GameObject* markerObj = MakeObject("PitchPoint", field);
        marker = markerObj->AddComponent<PitchPoint>();
        for (int i = 0; i < 5; ++i) {
            marker->SwingIndecators[i] = MakeObject("swing_" + std::to_string(i), markerObj)->AddComponent<Image>();
            marker->SpinIndecators[i] = MakeObject("spin_" + std::to_string(i), markerObj)->AddComponent<Image>();
        }
        ball->pitchPoint = marker;
        flash = MakeObject("CollissionEffect", field);
        flash->AddComponent<Image>();
        flash->SetActive(false);
        ball->CollissionEffect = flash;
        ball->pf_trail = Template([this](GameObject* parent) {
            GameObject* dot = GameObject::Create("TrailDot", parent);
            dot->AddComponent<Image>();
            dot->AddComponent<TrailNode>()->Bind(*gc);
            return dot;
        });

        GameObject* bowlerObj = MakeObject("Bowler", field);
        bowler = bowlerObj->AddComponent<BowlerManager>();

        GameObject* batsmanObj = MakeObject("Batsman", field);
        batsman = batsmanObj->AddComponent<BatsmanManager>();
        batsman->PlayerStand = animtest::MakeAnim(batsmanObj, "PlayerStand", {0.1f});
        batsman->PlayerStand->transform().localPosition = {0, BAT_Y, 0};

        keeper = MakeObject("Keeper", field)->AddComponent<KeeperManager>();

        GameObject* stumps = MakeObject("Stumps", field);
        wickets = stumps->AddComponent<WicketManager>();
        wickets->WicketIdleStrike = animtest::MakeAnim(stumps, "StrikerStumps", {0.1f});
        wickets->WicketBreakStrike = animtest::MakeAnim(stumps, "StrikerStumpsBreak", {0.05f, 0.05f});
        wickets->WicketRect = Rect::MinMax(-14, STUMPS_Y, 14, STUMPS_Y + 60);

        GameObject* hudObj = MakeObject("HUD");
        hud = hudObj->AddComponent<RecordingHUD>();
        powerUps = MakeObject("PowerUps", hudObj)->AddComponent<MatchPowerUpSelect>();
        hud->PowerUpUI = powerUps;
        confetti = MakeObject("Confetti", hudObj)->AddComponent<ParticleEffect>();
        confetti->PF_Ribbon = Template([](GameObject* parent) { return GameObject::Create("Ribbon", parent); });
        confetti->RibbonSprtes = {SpritePtr{}};
        confetti->ParticlaCount = 0;  // a burst of nothing: the tests look at the ball

        GameObject* battingObj = MakeObject("BattingUI", hudObj);
        batting = battingObj->AddComponent<BattingControl>();
        // The running figures wake before the run control that plays them.
        AnimationManager* runFigures[5];
        const char* runNames[5] = {"RunFront", "RunBack", "ReachFront", "ReachBack", "RunnerStand"};
        for (int i = 0; i < 5; ++i) runFigures[i] = animtest::MakeAnim(field, runNames[i], {0.1f});
        GameObject* runObj = MakeObject("RunControls", battingObj);
        rbtw = runObj->AddComponent<RBTWControl>();
        rbtw->Batsman = MakeObject("StripStriker", runObj)->AddComponent<Image>();
        rbtw->Batsman->transform().localPosition = {-100, 0, 0};
        rbtw->Runner = MakeObject("StripRunner", runObj)->AddComponent<Image>();
        rbtw->Runner->transform().localPosition = {100, 0, 0};
        rbtw->RunStatusButton = MakeObject("RunButton", runObj)->AddComponent<Image>();
        rbtw->pitchLength = 200;
        rbtw->RBTW_RunFront = runFigures[0];
        rbtw->RBTW_RunBack = runFigures[1];
        rbtw->RBTW_ReachFront = runFigures[2];
        rbtw->RBTW_ReachBack = runFigures[3];
        rbtw->RunnerStand = runFigures[4];
        batting->Rbtw = rbtw;

        gc = MakeObject("GamePlayController")->AddComponent<GamePlayController>();
        AnimationManager::HoldStill = [] { return GamePlayController::GetInstance() && GamePlayController::GetInstance()->GamePaused(); };
        gc->StrikerWicketPos = STUMPS_Y;
        gc->StrikerBatPos = BAT_Y;
        gc->WicketKeeperPos = KEEPER_Y;
        gc->InitialGroundPos = MATCH_VIEW;
        gc->InitialGroundScale = Vector3::one();
        gc->GroundOrigin = {0, 0};
        gc->GroundSize = BOUNDARY;
        gc->Ball = ball;
        gc->Bowler = bowler;
        gc->Batsman = batsman;
        gc->Keeper = keeper;
        gc->Wickets = wickets;
        gc->HudElements = hud;
        gc->BattingUI = batting;
        gc->FieldGround = field;
        gc->ParticlaEmmitingSystem = confetti;
        UseGameServices(*gc);
        BindMatchActors(*gc);
    }

    void Step(int n = 1) { StepFrames(n, DT); }

    // Steps until done() holds (checked after each step); the number of steps, or -1.
    int StepUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }

    // A delivery as the controller sets one up, released at once.
    void Bowl(Vector3 pitch, float speedFactor, float swing, float spin, float flight, bool release = true) {
        gc->delivery->Begin();
        ball->SetPitchPoint(pitch);
        ball->SetBowlerParameters(bowler->CurrentBowler(), true);
        ball->SetBowlingParameter(speedFactor, swing, spin, flight);
        if (release) ball->StartBowlerBowl();
    }

    // The ball at ground (x, y), h high, hit as the bat-hit check would.
    // A new delivery, as the controller begins one for each ball.
    void HitFrom(Vector3 pos, float h, float elevation, float speed, float direction) {
        gc->delivery->Begin();
        ball->transform().localPosition = pos;
        if (ball->Ball) ball->Ball->transform.localPosition = {0, h, 0};
        ball->Ball->SetActive(true);
        ball->Shadow->SetActive(true);
        ball->SetBallHitParameter(0, elevation, speed, direction);
    }

    Vector3 Root() const { return ball->transform().localPosition; }
    int TrailDots() const {
        int n = 0;
        for (GameObject* c : field->children())
            if (c->GetComponent<TrailNode>() && !c->isDestroyed()) ++n;
        return n;
    }
};

}  // namespace matchtest
