#pragma once
// How a hit or thrown ball flies over the ground: one physics step at a time. The live ball,
// the guess of where it comes to rest and the fielders' landing list all work from the same
// numbers here.
//
// Units: ground units (25 a metre). Speeds are held per physics step (units moved per step);
// the pull along the pitch and gravity multiply the seconds elapsed, as the ball has always
// flown.
#include <vector>

#include "engine/Math.h"

class RandomStream;

namespace Flight {

inline constexpr float GRAVITY = 28;                // pull on a hit or thrown ball
// A bounce: the vertical speed turns upwards and keeps this share ...
inline constexpr float BOUNCE_LIFT_KEPT = 0.7f;
// ... the ground speed and the ball's overall pace keep this share ...
inline constexpr float BOUNCE_SPEED_KEPT = 0.95f;
// ... and the pull along the pitch keeps this share.
inline constexpr float BOUNCE_PULL_KEPT = 0.45f;
// A ball whose pace has decayed this far has stopped.
inline constexpr float STOPPED_PACE = 0.001f;
// A ball moving less than this a step on the ground is as good as still.
inline constexpr float STILL_STEP = 1.f;
// A throw of 500 units flies at this speed a step; each 500 units more or less adds or takes 6.
inline constexpr float THROW_AVERAGE_SPEED = 10;
inline constexpr float DEG_TO_RAD = 0.0174532924f;
// Safety net for every prediction: no flight is longer than this many steps.
inline constexpr int MAX_STEPS = 100000;

// A hit or thrown ball in flight.
struct State {
    Vector2 ground{0, 0};    // where it is over the ground (its shadow)
    float height = 0;        // how high above it
    Vector3 speed{0, 0, 0};  // x across, y down the pitch (towards lower ground y), z up; per step
    float pull = 0;          // extra speed along y per second of flight
    float pace = 1;          // multiplies the ground move; decays at each bounce
    float seconds = 0;       // since the hit or the throw
    float sinceBounce = 0;   // since the last bounce (or the hit / throw)
    bool landed = false;     // it has touched the ground since the hit or the throw
};

// What one step did.
struct StepResult {
    Vector2 move{0, 0};  // the ground move of this step
    bool bounced = false;
};

// The boundary rope: an ellipse over the ground.
struct Boundary {
    Vector2 origin{0, 0};
    Vector2 size{1, 1};  // semi-axes
    bool Outside(Vector2 p) const {
        const float dx = (p.x - origin.x) / size.x;
        const float dy = (p.y - origin.y) / size.y;
        return dx * dx + dy * dy > 1.f;
    }
};

// The ball leaves the bat from where it is (ground, height): its lift, its speed along the ground
// (units a step) and its direction in degrees on the ground (0 along +x, 90 straight up the
// field). Its pull along the pitch grows with how straight it goes.
State Hit(Vector2 ground, float height, float lift, float speed, float directionDeg);

// A fielder's throw from `from` (released at a height) to `target`; it rises at a speed drawn
// from the stream. distance: how far the throw has to go.
struct Throw {
    State flight;
    float speed = 0;     // units a step along its line
    float distance = 0;
};
Throw ThrowTo(Vector2 from, float height, Vector2 target, RandomStream& random);

// The ball meets the ground with vertical speed w (per step, downwards negative).
void Bounce(State& s, float w);

// One physics step of dt seconds. The ground move uses the speeds from before any bounce in it.
StepResult Step(State& s, float dt);

bool Stopped(const State& s);

// Where a ball comes to rest, flown ahead step by step from s: its ground position, the
// seconds until it is as good as still, and false when it crosses the boundary first.
struct RestPoint {
    Vector2 position;
    float seconds = 0;
    bool insideBoundary = true;
};
RestPoint PredictRest(State s, float dt, const Boundary& boundary);

// Every point where a just-hit ball will touch the ground, with the seconds after the hit, for
// the fielders. Worked out a bounce at a time (each flight in one go, with the same bounce as
// the live ball), until the ball has as good as died or the latest landing is over the rope.
// It is the fielders' guide, a little ahead of the step-by-step flight: a fielder runs to the
// spot as a player reads it, not to the exact step.
struct Landing {
    Vector2 position;
    float seconds = 0;
};
std::vector<Landing> PredictLandings(const State& hit, float dt, const Boundary& boundary);

// ---- The bowled ball ------------------------------------------------------------------------
// From the bowler's hand it comes down the pitch (towards lower ground y) with a pull that
// grows with the seconds, swinging sideways on a curve into the pitch point; there it bounces
// (a share of its lift kept, gravity lessened) and turns by the spin, then flies on straight.

inline constexpr float PITCH_LIFT_KEPT = 0.6f;     // vertical speed kept at the pitch point
inline constexpr float PITCH_GRAVITY_KEPT = 0.2f;  // and the share of gravity after it

struct Bowled {
    Vector3 line{0, 0, 0};   // the ball's ground position without the swing's bend
    Vector3 shown{0, 0, 0};  // where it is seen over the ground (with the bend before the pitch)
    float height = 0;
    Vector3 speed{0, 0, 0};  // x across and y down the pitch per step; z the lift
    float swing = 0;         // the bend's pace and ...
    float bend = 0;          // ... its curvature
    float spin = 0;          // the sideways turn at the pitch point, per step
    float pull = 0;          // extra speed along y per second
    float gravity = 0;
    float releaseHeight = 0;
    float seconds = 0;       // since release
    float sinceBounce = 0;   // since the pitch point
    bool pitched = false;
};

struct BowledStepResult {
    float forward = 0;         // the step's move down the pitch
    bool pitchedNow = false;   // this step reached the pitch point: the ball is at it
};

// One physics step of the bowled ball towards the pitch point `pitch`.
BowledStepResult Step(Bowled& s, float dt, Vector3 pitch);

// Flies the bowled ball ahead from s, step by step as it will fly, until its line first
// reaches or passes ground y `untilY`: that state, or the last of MAX_STEPS.
Bowled BowledUntil(Bowled s, float dt, Vector3 pitch, float untilY);

}  // namespace Flight
