#pragma once
// The HUD widget that tells the player how a delivery went and closes the delivery: the
// timing pop-up when the bat meets the ball, and the result icon (dot, 1, 2, 3, four, six or
// the kind of dismissal) with sound and commentary, shown for StayTime seconds before it
// clears itself and hands the match back to GamePlayController::EndBallCycle.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "match/core/MatchActor.h"
#include "match/core/MatchContext.h"

class Image;
class Text;

class BallResult : public Component, public MatchActor {
public:
    using HIT_TIMING = MatchContext::HIT_TIMING;
    using enum MatchContext::HIT_TIMING;

    // Set in the scene.
    Image* BoundaryBg = nullptr;   // banner behind a four or a six
    Image* NormalBg = nullptr;     // behind every other result
    Image* ResIcon = nullptr;      // the result icon
    Text* SixDist = nullptr;       // a six's carry; shown with its parent object
    std::array<SpritePtr, 7> TimingResultSprites{};  // by HIT_TIMING
    Image* TimingResult = nullptr;                   // the timing pop-up
    Text* TimingFrames = nullptr;  // optional, with the pop-up: how far off the swipe was in ms (the nets)
    SpritePtr MissedSprite;        // the pop-up for a swipe that missed the ball (the nets)
    SpritePtr NoSwipeSprite;       // and for a ball let go by without a swipe
    // The nets: the timing pop-up stays up while the result shows, so a missed ball (whose
    // result comes straight after) can be read; in a match the result takes its place.
    bool KeepTimingWithResult = false;
    std::array<SpritePtr, 6> AllResultSprite{};      // no run, one, two, three, four, six
    std::array<SpritePtr, 3> OutSprites{};           // bowled, caught, run out (by OUT_TYPE)
    float StayTime = 2.0f;         // seconds a result stays on screen

    bool isResultShowing = false;  // a result is up; further reports are ignored until Reset
    bool isTimingShowing = false;  // the timing pop-up is growing
    float updateTimer = 0;         // seconds the pop-up has been growing
    float accr = 0.5f;             // growth rate of the pop-up

    static constexpr float TIMING_STAY = 0.5f;
    static constexpr float TIMING_SHRINK_STEP = 0.04f;

    void ShowTiming(HIT_TIMING t);
    // offsetMs: how early (negative) or late the swipe was against the ideal moment, in
    // milliseconds (SwipeTiming). Shown on TimingFrames when the scene has one ("33 ms late").
    void ShowTimingOffset(int offsetMs);
    // The pop-up for a ball the swipe missed, with how far off it was (as ShowTimingOffset).
    void ShowMissed(int offsetMs);
    // The pop-up for a ball let go by without a swipe.
    void ShowNoSwipe();
    // "JUST EARLY": a grade as the pop-up reads.
    static std::string TimingName(HIT_TIMING t);
    void ShowResult(const MatchContext::Outcome& outcome);
    void Reset();

    // "12.35 m": a six's carry as the widget shows it.
    static std::string FormatSixDistance(float dist);

    void Start() override;
    void Update() override;

private:
    void PopUp(const SpritePtr& picture);
    void Cheer(MatchContext::Sound::Call call);
    Routine TimingStay();
    Routine ResultRoutine();
    int timingStay_ = 0;  // the pop-up's stay-and-shrink routine, while it runs
};
