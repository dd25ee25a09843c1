#pragma once
// Running between the wickets. After a hit the player decides every run with one button: a
// press starts a run, a second press while the striker's marker is still in the first half of
// the strip sends both batsmen back to the crease they left. Each run takes `runningTime`
// (0.7 s). Two views move together, one step per physics step:
//   - on the HUD, the run strip with the striker's marker (`Batsman`) and the non-striker's
//     (`Runner`) sliding between its two ends;
//   - on the field, two running figures in two lanes between the creases, each playing an
//     arrival animation at the end of a run.
// The ball reads `isRunning()` and `Runs()` when the fielders' return reaches the keeper:
// batsmen still between the wickets are run out, otherwise the completed runs are scored.
// A catch, a dead ball or the return stop the running with StopRBTW().
//
// Scene set-up (Build() does all of it except choosing the numbers):
//   - this component on the HUD object holding the strip, the two markers and the run button.
//     It must wake with the scene: the object and its parents active when the scene's build
//     scope ends, and the five figures made before it (they must have their frames when it
//     wakes and starts the non-striker's stand). GamePlayController hides BattingUI when it
//     wakes, so a run control under BattingUI is made before the controller. The batting HUD
//     then hides the run control until the first hit.
//   - strip rule: `Batsman` starts at the near end and `Runner` at the far end, with
//     Batsman.x < 0 < Runner.x, the strip centred on x = 0 and
//     `pitchLength` = Runner.x - Batsman.x, so a marker crosses x = 0 halfway through a run.
//     Build() uses "run_strip" with its creases at +-HudArt::RunStripHalfLength().
//   - `RunStatusButton` is the run button's picture; its Button's click calls OnRunState();
//     `TakeRun` / `CancelRun` are HudArt's "run_take" / "run_cancel"; the markers are
//     "run_marker_striker" / "run_marker_runner".
//   - the five figure animations are children of the field ground (its frame is the ground
//     frame), not of this HUD object, so hiding the HUD never hides the batsmen; `RunnerStand`
//     is placed at `groundRunnerPosR`. The scene's depth sorting should include them.
//   - the five ground positions: the striker runs in the left lane between
//     `groundStrikerPosStart` (first run of a ball: where the batsman stands to face) /
//     `groundStrikerPosL` and `groundRunnerPosL`; the non-striker in the right lane between
//     `groundRunnerPosR` and `groundStrikerPosR`. "Forward" is from the striker's end to the
//     far end.
//   - `ReachAnimOffset`: how far an arrival figure at the near end is drawn below its lane
//     point (100 by default). RunnerArt's figures stand on their feet in every frame, so a
//     scene using them sets a small value (or 0) to keep the arriving batsman on his crease.
// The runs step once per physics step and hold still while the match is paused.
#include <string>

#include "art/RunnerArt.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "match/core/MatchActor.h"

class AnimationManager;
class GameObject;
class Image;

class RBTWControl : public Component, public MatchActor {
public:
    // HUD (set in the scene).
    Image* Batsman = nullptr;          // striker's marker
    Image* Runner = nullptr;           // non-striker's marker
    Image* RunStatusButton = nullptr;  // the run button's picture
    SpritePtr TakeRun;                 // button picture: take a run
    SpritePtr CancelRun;               // button picture: turn back

    bool isTakingRun = false;  // a run is in progress
    bool isGoingBack = false;  // the batsmen are turning back to the crease they left
    float runningTime = 0.7f;  // seconds per run
    float pitchLength = 0;     // HUD distance between the strip's ends; set in the scene
    float speed = 0;           // HUD marker movement per physics step; positive is forward
    int runCount = 0;          // runs completed in this delivery
    Vector3 hudStrikerPos{0, 0, 0};  // striker marker's local position at creation (near end)
    Vector3 hudRunnerPos{0, 0, 0};   // non-striker marker's local position at creation (far end)

    // The figures showing the two batsmen right now (two of the five below).
    AnimationManager* StrikerAnim = nullptr;
    AnimationManager* RunnerAnim = nullptr;
    // Set in the scene.
    AnimationManager* RBTW_RunFront = nullptr;    // running towards the camera
    AnimationManager* RBTW_RunBack = nullptr;     // running away from the camera
    AnimationManager* RBTW_ReachFront = nullptr;  // arriving at the near end, facing the camera
    AnimationManager* RBTW_ReachBack = nullptr;   // arriving at the far end, seen from behind
    AnimationManager* RunnerStand = nullptr;      // the non-striker standing at the far end

    // Lanes in the ground frame (set in the scene).
    Vector3 groundStrikerPosStart{0, 0, 0};  // where the striker's first run of a ball starts
    Vector3 groundStrikerPosL{0, 0, 0};      // near crease, left lane
    Vector3 groundStrikerPosR{0, 0, 0};      // near crease, right lane
    Vector3 groundRunnerPosL{0, 0, 0};       // far crease, left lane
    Vector3 groundRunnerPosR{0, 0, 0};       // far crease, right lane
    float ReachAnimOffset = 100;             // near-end arrival figures are drawn this far lower
    Vector2 groundSpeedStriker{0, 0};        // striker figure's movement per physics step
    Vector2 groundSpeedRunner{0, 0};         // non-striker figure's movement per physics step

    int Runs() const { return runCount; }
    bool isRunning() const { return isTakingRun || isGoingBack; }

    // The run button: starts a run when idle, turns back during the first half of a run.
    void OnRunState();
    // A catch, a dead ball or the ball back with the keeper: the batsmen freeze where they
    // are (a run in progress is not counted) and the button is hidden.
    void StopRBTW();
    // Between deliveries: no runs, markers and speeds as at the start, the non-striker
    // standing, the whole run control hidden.
    void Reset();

    void Awake() override;

    // The scene's values for Build().
    struct Layout {
        Vector2 hudPosition{0, 0};   // the run control's place on the canvas (local to hudParent)
        float stripY = 0;            // height of the strip (centred on x = 0) in the control
        Vector2 buttonOffset{0, 0};  // run button centre relative to the control
        Vector3 groundStrikerPosStart{0, 0, 0};
        Vector3 groundStrikerPosL{0, 0, 0};
        Vector3 groundStrikerPosR{0, 0, 0};
        Vector3 groundRunnerPosL{0, 0, 0};
        Vector3 groundRunnerPosR{0, 0, 0};
        float ReachAnimOffset = 100;
    };
    // Builds the run control "RunControls" under `hudParent` (strip, markers at the strip's
    // creases, the run button wired to OnRunState, pictures from HudArt) and the five figure
    // animations from `art` under `ground`, RunnerStand at groundRunnerPosR. Opens its own
    // build scope, so the control wakes with everything set. The figures' objects are
    // returned through StrikerAnim/RunnerAnim and the five RBTW_* fields for depth sorting.
    static RBTWControl* Build(GameObject* hudParent, GameObject* ground, const RunnerArt::Anims& art,
                              const Layout& layout);

private:
    Routine RunRoutine();
    Routine GoBackRoutine();
    void PutAwayRunningFigures();
    void FarArrival();
    void NearArrival();
    void ShowButton(bool shown);
    void SetButtonPicture(const SpritePtr& sprite);
    void RecomputeStrikerSpeedFromCrease();
    void InitialGroundSpeeds();
    float StepSpeed() const;  // |pitchLength| / runningTime per physics step
    static void Place(AnimationManager* anim, Vector3 pos);
    static Vector3 PositionOf(const AnimationManager* anim);
    static void ResetAnim(AnimationManager* anim);
    static void PlayAnim(AnimationManager* anim, bool loop);
    bool CheckScene() const;

    int routineId_ = 0;
};
