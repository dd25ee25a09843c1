#pragma once
// Whether the batsman's shot meets the ball, and how the ball leaves the bat.
//
// A swipe picks one of nineteen shots by its type and angle (ShotFor): eight grounded and
// eight lofted ones, a direction each, and three defensive pushes. On each physics step while
// the shot plays, the judgement (Judge) looks at the ball against the bat's hit window, the
// shot's reach across the crease and the shot's frame against the frame that meets the ball
// perfectly, and gives the contact (the timing word, how many frames early or late, the
// speed, elevation and direction the ball leaves with) or none. Power-ups widen the window,
// steady the aim, strengthen the shot; the super shot meets every ball perfectly.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Math.h"
#include "match/core/MatchContext.h"

class RandomStream;

namespace Contact {

// The shots, in the order of the batsman's animations.
enum Shot : int32_t {
    COVER_DRIVE = 0, OFF_DRIVE, STRAIGHT_DRIVE, ON_DRIVE, PULL, FLICK, SWEEP, SQUARE_CUT,  // grounded
    LOFTED_FIRST = 8,                                                                      // the same eight, lofted
    DEFENCE_OFF = 16, DEFENCE_STRAIGHT, DEFENCE_ON,                                        // defensive
    SHOT_COUNT = 19,
};
bool IsDefensive(int shot);

// The shot a swipe at `angleDeg` (degrees from +x, either sign) plays for a shot type.
Shot ShotFor(MatchContext::SHOT_TYPE type, float angleDeg);

// Lateral reach of the grounded and lofted shots: a ball at offset d (its x less the batsman's)
// is reached when REACH_MIN[shot] - r <= d <= REACH_MAX[shot] + r (r: the accuracy power-up's
// widening). Defensive shots reach every ball.
inline constexpr std::array<float, 16> REACH_MIN{30, 0, -100, -130, -150, -190, -200, 40,
                                                 40, 0, -100, -120, -130, -170, -200, 40};
inline constexpr std::array<float, 16> REACH_MAX{190, 140, 100, 10, 60, 30, 20, 200,
                                                 190, 150, 120, 100, 80, 40, 20, 200};
// The offset at which a shot's direction error is largest (its sign flips across it).
inline constexpr std::array<float, 19> PIVOT{60, 40, 1, -65, -30, -95, -125, 125, 105, 70,
                                             30, -35, -30, -70, -120, 115, 60, 1, -60};
inline constexpr float MIN_DEVIATION = 2.f;   // the random direction error, degrees
inline constexpr float MAX_DEVIATION = 20.f;  // and its limit
inline constexpr float MAX_LAUNCH_SPEED = 30; // units a step, after power-ups
// A full-power swipe is this share of the screen's width.
inline constexpr float FULL_SWIPE_SHARE = 0.4f;

// The power-ups in play that bear on the contact (match/core/MatchContext.h).
using PowerUps = MatchContext::PowerUpTiers;

// The half-height of the hit window along the pitch round the bat line.
float WindowHalfHeight(float base, const PowerUps& p);
// The speed a ball leaves the bat with for the shot's own speed: strengthened, then capped.
float LaunchSpeed(float speed, const PowerUps& p);

// What the running shot is and where it stands.
struct Swipe {
    int shot = COVER_DRIVE;
    float direction = 0;  // the shot's own direction, speed and elevation (the batsman's table)
    float speed = 0;
    float elevation = 0;
    int frame = 0;         // the frame it shows
    int perfectFrame = 0;  // the frame that meets the ball perfectly
    float length = 0;      // the swipe's length, pixels
    float screenWidth = 0; // pixels
    // Frames the player's own timing moves the swipe by (positive: it counts as that much later).
    float timingOffsetFrames = 0;
};

// The ball at the bat.
struct BallAtBat {
    Vector2 ground;            // where it is over the ground
    float batLine = 0;         // ground y of the bat line
    float windowHalfHeight = 0;  // the base half-height of the hit window
    float batsmanX = 0;        // the batsman's sideways move
};

// How the bat met the ball.
struct Hit {
    MatchContext::HIT_TIMING timing = MatchContext::PERFECT;
    float frames = 0;    // perfect frame less the frame met (with the timing offset); negative: early
    float speed = 0;     // what the ball leaves with (before the strength power-ups)
    float elevation = 0;
    float direction = 0; // degrees on the ground
    float offset = 0;    // the ball's offset across the bat, after the accuracy power-up
};

// Where the shot sends a ball at offset d across the bat (after the accuracy power-up), with
// the shot's reach widened by reachWidening: whether it reaches it, and the direction (with
// its error, drawn from `random`), speed and elevation before the timing is counted.
struct Aim {
    float speed = 0, elevation = 0, direction = 0;
    bool reached = false;
};
Aim AimAt(const Swipe& swipe, float d, float reachWidening, bool superShot, RandomStream& random);

// Whether the ball is in the hit window.
bool InWindow(const BallAtBat& ball, const PowerUps& p);
// The ball's offset across the bat, pulled in by the accuracy power-up.
float Offset(const BallAtBat& ball, const PowerUps& p);

// The judgement of one physics step: the contact, or none. It draws the shot's direction error
// from `random` when the ball is in the window (or the super shot plays), whether it then
// meets the ball or not.
std::optional<Hit> Judge(const Swipe& swipe, const BallAtBat& ball, const PowerUps& p, RandomStream& random);

}  // namespace Contact
