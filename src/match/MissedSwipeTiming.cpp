/*
 * Works out how early or late a swipe was when the ball went by unhit. Begin resets the state for
 * a delivery and takes the current shot serial as already seen, so only a different serial counts
 * as a swipe. Step then moves from BEFORE to AT_BAT and on to DONE or WAITING_LATE, giving at most
 * two reports: no swipe as the ball passes, then a miss if a late swipe follows.
 */
#include "match/MissedSwipeTiming.h"

#include <algorithm>
#include <cmath>

namespace {
// The animation moves to the next frame once a stay has run to within this of its end.
constexpr double kStayEpsilon = 1e-6;

// The stay frames keep beyond an end of the shot: that end's, or the nearest frame's with one.
template <typename It>
double EndStay(It first, It last) {
    for (It i = first; i != last; ++i)
        if (*i > kStayEpsilon) return *i;
    return 0;
}

// Clamped before the cast, because converting a double outside int's range is undefined.
int Whole(double frames) { return static_cast<int>(std::clamp(std::floor(frames), -1e6, 1e6)); }
}  // namespace

// Turns seconds since the shot began into a frame number, continuing past both ends at the end
// frame's pace. With stays of 0.1, 0.1 and 0.2, t = 0.15 gives frame 1, t = -0.15 gives -2, and t
// = 0.65 gives 3 + floor(0.25 / 0.2) = 4.
int MissedSwipeTiming::FrameAt(const std::vector<float>& stays, double t) {
    if (stays.empty() || !std::isfinite(t)) return 0;
    const double at = t + kStayEpsilon;
    if (at < 0) {
        const double first = EndStay(stays.begin(), stays.end());
        return first > 0 ? Whole(at / first) : -1;
    }
    double end = 0;
    for (size_t i = 0; i < stays.size(); ++i) {
        end += stays[i];
        if (at < end) return static_cast<int>(i);
    }
    const int n = static_cast<int>(stays.size());
    const double last = EndStay(stays.rbegin(), stays.rend());
    return last > 0 ? n + Whole((at - end) / last) : n;
}

void MissedSwipeTiming::Begin(int shotSerial) {
    phase_ = Phase::BEFORE;
    step_ = 0;
    serial_ = shotSerial;
    swiped_ = false;
    shotStart_ = 0;
    perfect_ = 0;
    stays_.clear();
    meetStep_ = 0;
    inReach_.reset();
}

int MissedSwipeTiming::FromStart(int startStep, float stepSeconds) const {
    const double t = double(meetStep_ - startStep) * double(stepSeconds);
    return perfect_ - FrameAt(stays_, t);
}

std::optional<MissedSwipeTiming::Report> MissedSwipeTiming::Step(bool ballAtBat, bool ballHit, const Shot& shot,
                                                                 float stepSeconds) {
    if (phase_ == Phase::DONE) return std::nullopt;
    ++step_;
    const bool newShot = shot.serial != serial_;
    if (newShot) {
        serial_ = shot.serial;
        swiped_ = true;
        shotStart_ = step_;
        perfect_ = shot.perfectFrame;
        // Copied, because FromStart may need the stays on a later step than the one that brought
        // the shot.
        if (shot.stays) stays_ = *shot.stays;
        else stays_.clear();
    }
    if (ballHit) {
        phase_ = Phase::DONE;
        return std::nullopt;
    }

    switch (phase_) {
        case Phase::BEFORE:
            if (!ballAtBat) return std::nullopt;
            phase_ = Phase::AT_BAT;
            meetStep_ = step_;
            // The step on which the ball arrives must also be able to take the reading below.
            [[fallthrough]];
        case Phase::AT_BAT:
            if (ballAtBat) {
                // Only the first reading with the swing playing and the ball in reach is kept:
                // perfect frame 5 with the shot on frame 2 gives +3, late.
                if (swiped_ && shot.playing && !inReach_) inReach_ = shot.perfectFrame - shot.frame;
                return std::nullopt;
            }
            // The ball has gone by the bat.
            if (inReach_) {
                phase_ = Phase::DONE;
                return Report{Verdict::MISSED, *inReach_};
            }
            if (swiped_) {  // a swing that was over before the ball came
                phase_ = Phase::DONE;
                return Report{Verdict::MISSED, FromStart(shotStart_, stepSeconds)};
            }
            // Not DONE yet: a swipe after the ball has passed can still be graded, against the
            // meetStep_ kept from its arrival.
            phase_ = Phase::WAITING_LATE;
            return Report{Verdict::NO_SWIPE, 0};
        case Phase::WAITING_LATE:
            if (!newShot) return std::nullopt;
            phase_ = Phase::DONE;
            return Report{Verdict::MISSED, FromStart(shotStart_, stepSeconds)};
        case Phase::DONE: break;
    }
    return std::nullopt;
}
