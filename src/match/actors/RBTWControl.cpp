/*
 * Runs the two batsmen between the wickets from a single button, showing each run twice: as
 * markers sliding along a HUD strip and as figures on the ground. OnRunState starts a run or turns
 * it back, and one of two routines then moves markers and figures together, one step per physics
 * step. The markers decide when a run is over; the figures are then put on their creases to match.
 * The parity of runCount tells which end the striker is at, and speed and both ground speeds
 * change sign together to give the direction.
 */
#include "match/actors/RBTWControl.h"

#include <cmath>
#include <utility>

#include "animation/AnimationManager.h"
#include "art/HudArt.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/actors/BatsmanManager.h"
#include "match/core/MatchContext.h"

namespace {
// A marker is at the end of the strip when it is this close to it: thirty-five float steps
// of a 0.7 s run can add up to a hair less than the strip's length, and a run must not take
// a step longer for that.
constexpr float kArrivalSlack = 1e-3f;

// Without a match context the game counts as not paused, so the routines still advance.
bool MatchPaused(const MatchContext* gc) {
    return gc && gc->GamePaused();
}

// Movement for one physics step. Points 700 units apart, with 0.7 s and a 0.02 s step, give 700 /
// 0.7 * 0.02 = 20 units, covered in 35 steps.
Vector2 PerStep(Vector3 from, Vector3 to, float seconds) {
    return (to.xy() - from.xy()) / seconds * Time::fixedDeltaTime;
}
}  // namespace

// The size of a marker step in the forward direction; OnRunState flips the sign for a run back. A
// strip 350 long gives 350 / 0.7 * 0.02 = 10 units a step.
float RBTWControl::StepSpeed() const { return std::fabs(pitchLength) / runningTime * Time::fixedDeltaTime; }

// On his first run the striker sets out from groundStrikerPosStart, not from groundStrikerPosL, so
// his speed is worked out separately while the time stays the same. Both results point forward and
// so belong with a positive speed.
void RBTWControl::InitialGroundSpeeds() {
    groundSpeedStriker = PerStep(groundStrikerPosStart, groundRunnerPosL, runningTime);
    groundSpeedRunner = PerStep(groundRunnerPosR, groundStrikerPosR, runningTime);
}

// The result points from the striker's end to the far one, so it fits only while speed is
// positive. Both callers keep to that: the far arrival in RunRoutine and the turning back of the
// first run.
void RBTWControl::RecomputeStrikerSpeedFromCrease() {
    groundSpeedStriker = PerStep(groundStrikerPosL, groundRunnerPosL, runningTime);
}

// The routines use Batsman and Runner without testing them, so OnRunState must get past this check
// before it starts one. The button is left out because the helpers accept a missing one.
bool RBTWControl::CheckScene() const {
    return Batsman && Runner && RBTW_RunFront && RBTW_RunBack && RBTW_ReachFront && RBTW_ReachBack && RunnerStand;
}

// The run time is set first because the speeds below derive from it. Where the markers stand now
// becomes the two ends of the strip, used by the arrival tests and by Reset, so they must already
// be in place.
void RBTWControl::Awake() {
    runningTime = 0.7f;
    if (!CheckScene())
        Debug::LogError("RBTWControl: the strip markers or the running figures are not set; running is off");
    hudStrikerPos = Batsman ? Batsman->transform().localPosition : Vector3{};
    hudRunnerPos = Runner ? Runner->transform().localPosition : Vector3{};
    // RunRoutine takes x = 0 as the middle of the strip. With both ends on one side of it, no step
    // would cross the middle and the button would not be hidden.
    if (!(hudStrikerPos.x < 0 && 0 < hudRunnerPos.x))
        Debug::LogError(Debug::Str("RBTWControl: the strip's ends should lie either side of its middle (striker at ",
                                   hudStrikerPos.x, ", non-striker at ", hudRunnerPos.x, ")"));
    if (!(pitchLength > 0)) {
        // With no length the markers would never reach an end and a run would never finish.
        const float measured = hudRunnerPos.x - hudStrikerPos.x;
        Debug::LogError(Debug::Str("RBTWControl: pitchLength ", pitchLength, " is not a length; using the markers' ",
                                   measured));
        // Any positive length keeps speed from being zero, so 1 serves when the markers give no
        // usable distance either.
        pitchLength = measured > 0 ? measured : 1.f;
    } else if (std::fabs(pitchLength - (hudRunnerPos.x - hudStrikerPos.x)) > 0.5f) {
        // pitchLength sets the pace but the markers set the ends. With a pitchLength of 200 and
        // markers 300 apart, a run takes about 1.05 s instead of 0.7 s.
        Debug::LogWarning(Debug::Str("RBTWControl: pitchLength ", pitchLength, " but the markers are ",
                                     hudRunnerPos.x - hudStrikerPos.x, " apart; a run will not end on the strip's ends in ",
                                     runningTime, " s"));
    }
    speed = StepSpeed();
    isTakingRun = isGoingBack = false;
    SetButtonPicture(TakeRun);
    runCount = 0;
    InitialGroundSpeeds();
    for (AnimationManager* a : {RBTW_RunFront, RBTW_RunBack, RBTW_ReachFront, RBTW_ReachBack, RunnerStand}) {
        if (!a) continue;
        if (a->GetTotalFrameCount() == 0)
            Debug::LogError("RBTWControl: figure \"" + a->gameObject->name +
                            "\" has no frames yet (make the figures before the run control)");
        a->Init();
    }
    // Not played here: it only gives the first press a figure to reset.
    StrikerAnim = RBTW_ReachFront;
    RunnerAnim = RunnerStand;
    PlayAnim(RunnerAnim, false);
}

// ---- small helpers ----------------------------------------------------------------------------

void RBTWControl::ShowButton(bool shown) {
    if (RunStatusButton) RunStatusButton->gameObject->SetActive(shown);
}

// Like the helpers below, it does nothing when its target is missing, so Awake and Reset can run
// on an incomplete scene.
void RBTWControl::SetButtonPicture(const SpritePtr& sprite) {
    if (RunStatusButton) RunStatusButton->sprite = sprite;
}

void RBTWControl::Place(AnimationManager* anim, Vector3 pos) {
    if (anim) anim->transform().localPosition = pos;
}

Vector3 RBTWControl::PositionOf(const AnimationManager* anim) {
    return anim ? anim->transform().localPosition : Vector3{};
}

void RBTWControl::ResetAnim(AnimationManager* anim) {
    if (anim) anim->Reset();
}

void RBTWControl::PlayAnim(AnimationManager* anim, bool loop) {
    if (anim) anim->PlayAnim(loop);
}

// The running loops stop at the crease; the arrival figures take over from them.
void RBTWControl::PutAwayRunningFigures() {
    ResetAnim(StrikerAnim);
    ResetAnim(RunnerAnim);
}

// The striker ends at the non-striker's end and the runner at the striker's. The running figures
// are reset first, because the two pointers stop naming them here. ReachFront is set lower by
// ReachAnimOffset, ReachBack is not.
void RBTWControl::FarArrival() {
    PutAwayRunningFigures();
    StrikerAnim = RBTW_ReachBack;
    Place(StrikerAnim, groundRunnerPosL);
    RunnerAnim = RBTW_ReachFront;
    Place(RunnerAnim, groundStrikerPosR + Vector3{0, -ReachAnimOffset, 0});
    PlayAnim(StrikerAnim, false);
    PlayAnim(RunnerAnim, false);
}

// The mirror of FarArrival: each batsman is back at the end where he began the delivery. The exact
// crease places also discard whatever error the summed steps left.
void RBTWControl::NearArrival() {
    PutAwayRunningFigures();
    StrikerAnim = RBTW_ReachFront;
    Place(StrikerAnim, groundStrikerPosL + Vector3{0, -ReachAnimOffset, 0});
    RunnerAnim = RBTW_ReachBack;
    Place(RunnerAnim, groundRunnerPosR);
    PlayAnim(StrikerAnim, false);
    PlayAnim(RunnerAnim, false);
}

// ---- the run button -----------------------------------------------------------------------------

void RBTWControl::OnRunState() {
    if (!gameObject->activeInHierarchy()) {
        // Nothing could move the batsmen while the run control is put away.
        Debug::LogWarning("RBTWControl: run pressed while the run control is hidden; ignored");
        return;
    }
    MatchContext* gc = Match();
    if (gc && gc->Batsman) gc->Batsman->DisableShotAnim();
    // A press during a run must end RunRoutine before GoBackRoutine starts, or both would move the
    // same markers.
    if (routineId_) StopRoutine(routineId_);
    routineId_ = 0;
    if (!CheckScene()) {
        Debug::LogError("RBTWControl: run button pressed but the strip or the figures are missing");
        return;
    }

    if (!isTakingRun) {
        // Start a run: forward from the striker's end on an even count, back on an odd one.
        SetButtonPicture(CancelRun);
        isTakingRun = true;
        isGoingBack = false;
        const bool forward = runCount % 2 == 0;
        // All three speeds flip together, and only when the direction differs from the last run's.
        // After a run that was turned back, the count and so the direction are unchanged, and
        // nothing flips.
        if ((speed > 0) != forward) {
            speed = -speed;
            groundSpeedStriker = -groundSpeedStriker;
            groundSpeedRunner = -groundSpeedRunner;
        }
        ResetAnim(StrikerAnim);
        ResetAnim(RunnerAnim);
        if (forward) {
            StrikerAnim = RBTW_RunBack;
            Place(StrikerAnim, runCount == 0 ? groundStrikerPosStart : groundStrikerPosL);
            RunnerAnim = RBTW_RunFront;
            Place(RunnerAnim, groundRunnerPosR);
        } else {
            StrikerAnim = RBTW_RunFront;
            Place(StrikerAnim, groundRunnerPosL);
            RunnerAnim = RBTW_RunBack;
            Place(RunnerAnim, groundStrikerPosR);
        }
        PlayAnim(StrikerAnim, true);
        PlayAnim(RunnerAnim, true);
        routineId_ = StartRoutine(RunRoutine());
        return;
    }

    // Turn back: each batsman takes the other's figure where he stands, so he faces the crease
    // he came from.
    SetButtonPicture(TakeRun);
    // While they go back isTakingRun is false, so another press would start a new run from the
    // creases with the markers still partway. The button stays hidden until GoBackRoutine ends.
    ShowButton(false);
    isTakingRun = false;
    isGoingBack = true;
    // Both places are read before anything is moved: after the swap each batsman owns the other's
    // figure, and the first Place would overwrite a position still needed.
    const Vector3 strikerAt = PositionOf(StrikerAnim);
    const Vector3 runnerAt = PositionOf(RunnerAnim);
    ResetAnim(StrikerAnim);
    ResetAnim(RunnerAnim);
    std::swap(StrikerAnim, RunnerAnim);
    Place(StrikerAnim, strikerAt);
    Place(RunnerAnim, runnerAt);
    PlayAnim(StrikerAnim, true);
    PlayAnim(RunnerAnim, true);
    // A first run turned back ends at groundStrikerPosL, not at groundStrikerPosStart, so the
    // striker returns at the crease-to-crease pace. The count is 0, so speed is positive as this
    // needs.
    if (runCount == 0) RecomputeStrikerSpeedFromCrease();
    routineId_ = StartRoutine(GoBackRoutine());
}

// ---- the two routines, one step per physics step ----------------------------------------------

Routine RBTWControl::RunRoutine() {
    for (;;) {
        if (!isTakingRun) co_return;
        Transform& striker = Batsman->transform();
        Transform& runner = Runner->transform();
        // The new places are held in s and n until the end of the step, so an arrival can still
        // correct them. With ends at -175 and 175 and a speed of 10, s is -5 at step 17 and 5 at
        // step 18; 5 lies in [0, 10), so the button goes at step 18.
        float s = striker.localPosition.x + speed;
        float n = runner.localPosition.x - speed;

        // From the step in which the striker crosses the middle, the run can't be turned back.
        if ((speed > 0 && 0 <= s && s < speed) || (speed < 0 && speed < s && s <= 0)) ShowButton(false);

        bool arrived = false;
        bool far = false;
        // The figures need no last step here, since FarArrival replaces them.
        if (speed > 0 && s >= hudRunnerPos.x - kArrivalSlack) {
            arrived = far = true;
        } else {
            Place(StrikerAnim, PositionOf(StrikerAnim) + Vector3{groundSpeedStriker.x, groundSpeedStriker.y, 0});
            Place(RunnerAnim, PositionOf(RunnerAnim) + Vector3{groundSpeedRunner.x, groundSpeedRunner.y, 0});
            if (speed < 0 && s <= hudStrikerPos.x + kArrivalSlack) arrived = true;
            else if (speed > 0 && n <= hudStrikerPos.x + kArrivalSlack) arrived = far = true;
            else if (speed < 0 && n >= hudRunnerPos.x - kArrivalSlack) arrived = true;
        }
        if (arrived) {
            // Both markers come to rest on their ends, whichever of them got there first.
            if (far) {
                FarArrival();
                RecomputeStrikerSpeedFromCrease();
                s = hudRunnerPos.x;
                n = hudStrikerPos.x;
            } else {
                NearArrival();
                s = hudStrikerPos.x;
                n = hudRunnerPos.x;
            }
            isTakingRun = false;
            SetButtonPicture(TakeRun);
            ShowButton(true);
            // Only a completed run counts, and the new parity sends the next one the other way.
            ++runCount;
        }
        striker.localPosition.x = s;
        runner.localPosition.x = n;
        if (!isTakingRun) {
            routineId_ = 0;
            co_return;
        }
        // At least one physics step passes between moves, and while the match is paused further
        // steps are waited out without moving anything.
        do co_await NextFixedStep();
        while (MatchPaused(Match()));
    }
}

// speed keeps the sign of the run being undone, so each step subtracts what RunRoutine added. Near
// means the run had gone forward, so the striker returns to his own end.
Routine RBTWControl::GoBackRoutine() {
    for (;;) {
        if (!isGoingBack) co_return;
        Transform& striker = Batsman->transform();
        Transform& runner = Runner->transform();
        float s = striker.localPosition.x - speed;
        float n = runner.localPosition.x + speed;

        bool back = false;
        bool near = false;
        if (speed > 0 && s <= hudStrikerPos.x + kArrivalSlack) {
            back = near = true;
        } else {
            Place(StrikerAnim, PositionOf(StrikerAnim) - Vector3{groundSpeedStriker.x, groundSpeedStriker.y, 0});
            Place(RunnerAnim, PositionOf(RunnerAnim) - Vector3{groundSpeedRunner.x, groundSpeedRunner.y, 0});
            if (speed < 0 && s >= hudRunnerPos.x - kArrivalSlack) back = true;
            else if (speed > 0 && n >= hudRunnerPos.x - kArrivalSlack) back = near = true;
            else if (speed < 0 && n <= hudStrikerPos.x + kArrivalSlack) back = true;
        }
        if (back) {
            if (near) {
                NearArrival();
                s = hudStrikerPos.x;
                n = hudRunnerPos.x;
            } else {
                FarArrival();
                s = hudRunnerPos.x;
                n = hudStrikerPos.x;
            }
            // runCount is left alone, so the next press tries the same run again in the same
            // direction.
            isGoingBack = false;
            SetButtonPicture(TakeRun);
            ShowButton(true);
        }
        striker.localPosition.x = s;
        runner.localPosition.x = n;
        if (!isGoingBack) {
            routineId_ = 0;
            co_return;
        }
        do co_await NextFixedStep();
        while (MatchPaused(Match()));
    }
}

// ---- stop and reset -------------------------------------------------------------------------

void RBTWControl::StopRBTW() {
    // The figures freeze where they are and the markers stay put; an unfinished run is not
    // counted. Reset brings the button back.
    if (isRunning()) {
        isTakingRun = isGoingBack = false;
        if (StrikerAnim) StrikerAnim->PauseAnim();
        if (RunnerAnim) RunnerAnim->PauseAnim();
    }
    if (routineId_) StopRoutine(routineId_);
    routineId_ = 0;
    ShowButton(false);
}

void RBTWControl::Reset() {
    if (routineId_) StopRoutine(routineId_);
    routineId_ = 0;
    runCount = 0;
    isTakingRun = isGoingBack = false;
    SetButtonPicture(TakeRun);
    if (Batsman) Batsman->transform().localPosition = hudStrikerPos;
    if (Runner) Runner->transform().localPosition = hudRunnerPos;
    // After an odd number of runs the speeds point backwards. StepSpeed and InitialGroundSpeeds
    // restore all three to forward, so their signs still agree.
    speed = StepSpeed();
    InitialGroundSpeeds();
    ResetAnim(StrikerAnim);
    ResetAnim(RunnerAnim);
    // The stand needs no placing, because no run moves it from where Build put it.
    RunnerAnim = RunnerStand;
    PlayAnim(RunnerAnim, false);
    ShowButton(true);
    // Build hangs the strip, markers and button under this object, so they disappear with it.
    gameObject->SetActive(false);
}

// ---- scene builder ------------------------------------------------------------------------------

RBTWControl* RBTWControl::Build(GameObject* hudParent, GameObject* ground, const RunnerArt::Anims& art,
                                const Layout& layout) {
    GameObject::BuildScope scope;
    // The figures first, so they have gathered their frames when the control wakes and
    // starts the non-striker's stand.
    AnimationManager* runFront = AnimationManager::Build(ground, art.RBTW_RunFront, "RBTW_RunFront");
    AnimationManager* runBack = AnimationManager::Build(ground, art.RBTW_RunBack, "RBTW_RunBack");
    AnimationManager* reachFront = AnimationManager::Build(ground, art.RBTW_ReachFront, "RBTW_ReachFront");
    AnimationManager* reachBack = AnimationManager::Build(ground, art.RBTW_ReachBack, "RBTW_ReachBack");
    AnimationManager* stand = AnimationManager::Build(ground, art.RunnerStand, "RunnerStand");
    stand->transform().localPosition = layout.groundRunnerPosR;
    runFront->transform().localPosition = layout.groundRunnerPosR;
    runBack->transform().localPosition = layout.groundStrikerPosStart;
    reachFront->transform().localPosition = layout.groundStrikerPosL + Vector3{0, -layout.ReachAnimOffset, 0};
    reachBack->transform().localPosition = layout.groundRunnerPosL;

    const SpriteSet& pics = HudArt::Get();
    auto picture = [](const std::string& name, GameObject* parent, const SpritePtr& sprite, Vector2 pos) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform.localPosition = {pos.x, pos.y, 0};
        auto* img = go->AddComponent<Image>();
        img->SetSprite(sprite, true);
        if (sprite) img->pivot = sprite->pivot;
        return img;
    };
    GameObject* root = GameObject::Create("RunControls", hudParent);
    root->transform.localPosition = {layout.hudPosition.x, layout.hudPosition.y, 0};
    // Markers at -half and +half put the middle at x = 0 and make them exactly pitchLength apart,
    // as Awake expects.
    const float half = HudArt::RunStripHalfLength();
    picture("RunStrip", root, pics.Get("run_strip"), {0, layout.stripY});
    Image* striker = picture("StrikerMarker", root, pics.Get("run_marker_striker"), {-half, layout.stripY});
    Image* runner = picture("RunnerMarker", root, pics.Get("run_marker_runner"), {half, layout.stripY});
    Image* button = picture("RunButton", root, pics.Get("run_take"), layout.buttonOffset);
    auto* click = button->gameObject->AddComponent<Button>();
    click->targetGraphic = button;

    // Awake reads the markers, pitchLength and ground positions, so the assignments below must be
    // done before the control wakes.
    auto* r = root->AddComponent<RBTWControl>();
    r->Batsman = striker;
    r->Runner = runner;
    r->RunStatusButton = button;
    r->TakeRun = pics.Get("run_take");
    r->CancelRun = pics.Get("run_cancel");
    r->pitchLength = 2 * half;
    r->RBTW_RunFront = runFront;
    r->RBTW_RunBack = runBack;
    r->RBTW_ReachFront = reachFront;
    r->RBTW_ReachBack = reachBack;
    r->RunnerStand = stand;
    r->groundStrikerPosStart = layout.groundStrikerPosStart;
    r->groundStrikerPosL = layout.groundStrikerPosL;
    r->groundStrikerPosR = layout.groundStrikerPosR;
    r->groundRunnerPosL = layout.groundRunnerPosL;
    r->groundRunnerPosR = layout.groundRunnerPosR;
    r->ReachAnimOffset = layout.ReachAnimOffset;
    // The click sound needs a match context; the press itself is handled without one.
    click->onClick = [r] {
        if (MatchContext* gc = r->Match()) gc->PlayEffect(MatchContext::Sound::Effect::BUTTON_CLICK);
        r->OnRunState();
    };
    return r;
}
