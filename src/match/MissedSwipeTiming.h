#pragma once
// How far off a swipe that missed the ball was, for the nets' timing pop-up: a shot that meets
// the ball is graded by the shot frame showing when the ball is first in reach against the
// shot's perfect frame (GamePlayController::CheckBatHit); this follows a delivery step by step
// to give a missed ball the same figure.
//
// The moment that would have met the ball is the first physics step with the ball in the bat's
// hit window. At that step:
// - a shot still playing is read as a hit is: perfect frame minus the frame showing (a swing
//   that was in time but out of reach); the first such step of the delivery counts;
// - a shot that had already ended, or one that starts only after the ball has gone by, is
//   placed by its start: the time from its start to that step (whole physics steps of play,
//   pauses left out) is counted in the shot's own frames, each lasting its stay. Before the
//   shot's first frame and after its last one the frames go on with the stay of that first or
//   last frame, so a swipe a second early reads as so many frames early, never as "on time".
// With no swipe by the time the ball is past the bat the verdict is "no swipe"; a swipe made
// later in the same delivery turns that into a late miss.
#include <optional>
#include <vector>

class MissedSwipeTiming {
public:
    // The striker as seen on one physics step.
    struct Shot {
        int serial = 0;              // shots played so far (BatsmanManager::shotsPlayed)
        bool playing = false;        // a shot is under way
        int frame = 0;               // the frame it shows
        int perfectFrame = 0;        // the frame that meets the ball perfectly
        const std::vector<float>* stays = nullptr;  // its frames' stay times (read on the step it starts)
    };
    enum class Verdict { MISSED, NO_SWIPE };
    struct Report {
        Verdict verdict = Verdict::MISSED;
        int frameDiff = 0;  // MISSED: perfect frame minus the frame met; negative = early
        bool operator==(const Report&) const = default;
    };

    // A new delivery; `shotSerial` is the striker's count of shots played before it.
    void Begin(int shotSerial);
    // One physics step of play. ballAtBat: the ball is in the bat's hit window (a bowled ball
    // not yet past the bat). ballHit: the bat has met it. Answers when the pop-up is to show
    // or change: once when the ball has gone by unhit, and once more for a late swipe after a
    // "no swipe".
    std::optional<Report> Step(bool ballAtBat, bool ballHit, const Shot& shot, float stepSeconds);

    // The shot frame showing `t` seconds after its start, by the stay times (frames before 0
    // and past the last as described above). An empty list answers 0.
    static int FrameAt(const std::vector<float>& stays, double t);

private:
    enum class Phase { BEFORE, AT_BAT, WAITING_LATE, DONE };
    Phase phase_ = Phase::DONE;
    int step_ = 0;              // steps of play since Begin
    int serial_ = 0;            // the last shot seen
    bool swiped_ = false;       // a shot has started this delivery
    int shotStart_ = 0;         // the step the latest shot was first seen on
    int perfect_ = 0;
    std::vector<float> stays_;  // of the latest shot
    int meetStep_ = 0;          // the first step with the ball at the bat
    std::optional<int> inReach_;  // the figure of a shot playing while the ball was at the bat

    int FromStart(int startStep, float stepSeconds) const;
};
