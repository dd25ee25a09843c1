#pragma once
// What the player reads after each ball, for a few seconds and clear of the next-ball panel's
// buttons: the shot played ("Lofted cover drive"), the timing grade with how early or late the
// swipe was in milliseconds ("JUST LATE  ·  33 ms late"), and where the ball went ("Carried
// 84.20 m over long-on", "Four, to cover", "Bowled"). The bat-hit check tells it the
// shot; the HUD tells it the outcome when the ball is counted.
#include <string>

#include "engine/Component.h"
#include "match/core/MatchActor.h"
#include "match/core/MatchContext.h"

class GameObject;
class Text;

class ShotFeedback : public Component, public MatchActor {
public:
    // Set in the scene.
    GameObject* Panel = nullptr;
    Text* ShotLine = nullptr;
    Text* TimingLine = nullptr;
    Text* WhereLine = nullptr;
    float StayTime = 4.5f;  // seconds it stays after the ball's outcome (drawn frames, paused or not)

    // The bat met the ball: the shot and its timing (superShot: the super shot's sure timing).
    void ShowShot(const std::string& shotName, const std::string& timingName, int offsetMs, bool superShot);
    // The ball's outcome as the HUD counts it (see MatchContext::ReportDelivery); hit: the bat
    // met it, angle and reach as BallDynamics::WhereHitWent gives them.
    void ShowOutcome(const MatchContext::Outcome& outcome, bool hit, float angle, float reach);
    void Hide();
    bool Showing() const;

    // "Carried 84.20 m over long-on", "Four, to cover", "2 runs, to mid-wicket" (four run
    // runs read "4 runs, ..."), "Bowled", "Beaten: no shot met the ball", ...
    static std::string WhereText(const MatchContext::Outcome& outcome, bool hit, float angle, float reach);
    // The part of the field a ball hit at angle (degrees on the ground, +x the off side) went
    // to, deep when reach (share of the way to the rope) is large: "cover", "long-on".
    static std::string FieldRegion(float angle, float reach);

    void Awake() override;
    void Update() override;

private:
    bool shotShown_ = false;  // ShowShot came for this ball
    float left_ = -1;         // seconds left on screen; below 0: no countdown
};
