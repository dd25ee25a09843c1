/*
 * Moves balls one physics step at a time and predicts where they will go. Hit and ThrowTo build a
 * State that Step advances, calling Bounce when it reaches the ground; a Bowled ball has its own
 * Step. PredictRest and BowledUntil run those same steps on a copy, while PredictLandings jumps a
 * whole flight at once. Speeds along y count towards lower ground y, so each move is subtracted
 * from it.
 */
#include "match/rules/Flight.h"

#include <cmath>

#include "match/rules/RandomStream.h"

namespace Flight {

State Hit(Vector2 ground, float height, float lift, float speed, float directionDeg) {
    const float theta = directionDeg * DEG_TO_RAD;
    State s;
    s.ground = ground;
    s.height = height;
    s.speed = {speed * std::cos(theta), -speed * std::sin(theta), lift};
    // Never negative, so it acts towards lower y whichever way the ball goes: struck at 90 degrees
    // with speed 20, the ball has speed.y -20 and pull 4, and after one second it climbs the field
    // by 16 a step.
    s.pull = std::fabs(4.f * std::sin(theta));
    return s;
}

Throw ThrowTo(Vector2 from, float height, Vector2 target, RandomStream& random) {
    Throw t;
    t.distance = Vector2::Distance(target, from);
    // At 1000 units this gives 16 a step, and at zero distance still 4, so the division below is
    // sound.
    t.speed = ((t.distance - 500.f) / 500.f) * 6.f + THROW_AVERAGE_SPEED;
    // A throw takes at least one step (a fielder standing at the gloves would divide by zero).
    const float n = std::max(t.distance / t.speed, 1.f);
    State& s = t.flight;
    s.ground = from;
    s.height = height;
    s.speed.x = (target.x - from.x) / n;
    s.speed.y = -(target.y - from.y) / n;
    s.speed.z = random.Range(8.f, 15.f);
    s.pull = std::fabs(4.f * std::sin(std::atan2(-s.speed.y, s.speed.x)));
    return t;
}

// Speed and pace both shrink, so the part of the ground move that comes from speed falls to 0.95 *
// 0.95, about 90%, per bounce. Height and the landed flag are left to the caller.
void Bounce(State& s, float w) {
    s.speed.z = -BOUNCE_LIFT_KEPT * w;
    s.speed.x *= BOUNCE_SPEED_KEPT;
    s.speed.y *= BOUNCE_SPEED_KEPT;
    s.pull *= BOUNCE_PULL_KEPT;
    s.pace *= BOUNCE_SPEED_KEPT;
    s.sinceBounce = 0;
}

StepResult Step(State& s, float dt) {
    StepResult r;
    s.seconds += dt;
    s.sinceBounce += dt;
    r.move = {s.pace * s.speed.x, s.pace * (s.speed.y + s.pull * s.seconds)};
    const float w = s.speed.z - GRAVITY * s.sinceBounce;
    // Reaching exactly zero counts as a bounce. A ball lying on the ground therefore bounces on
    // nearly every step, which is what wears its pace down.
    if (s.height + w > 0) {
        s.height += w;
    } else {
        s.height = 0;
        Bounce(s, w);
        r.bounced = true;
        s.landed = true;
    }
    s.ground.x += r.move.x;
    s.ground.y -= r.move.y;
    return r;
}

// Pace changes only in Bounce, so a ball starting at pace 1 needs 135 bounces to stop.
bool Stopped(const State& s) { return s.pace <= STOPPED_PACE; }

RestPoint PredictRest(State s, float dt, const Boundary& boundary) {
    RestPoint out;
    bool still = false;
    for (int n = 0; n < MAX_STEPS && !Stopped(s); ++n) {
        const StepResult r = Step(s, dt);
        // The clock halts once the ball is nearly still, but the flight runs on, so the position
        // can be later than the seconds.
        if (!still) out.seconds += dt;
        if (!still && s.height == 0 && std::sqrt(r.move.x * r.move.x + r.move.y * r.move.y) < STILL_STEP) still = true;
        if (boundary.Outside(s.ground)) {
            out.insideBoundary = false;
            break;
        }
    }
    out.position = s.ground;
    return out;
}

std::vector<Landing> PredictLandings(const State& hit, float dt, const Boundary& boundary) {
    std::vector<Landing> out;
    // The first flight: up and back to the hit height, then the drop from there.
    float hDrop = hit.height;
    float tau = 0;
    int guard = 0;
    do {
        hDrop -= hit.speed.z + GRAVITY * tau;
        tau += dt;
    } while (hDrop >= 0 && ++guard < MAX_STEPS);
    // Rising and returning to the hit height takes 2 * lift / GRAVITY, one second for a lift of
    // 14; tau adds the drop from there. The result is cut to whole steps, so dt must be above
    // zero.
    float flight = 2.f * hit.speed.z / GRAVITY + tau;
    flight = std::trunc(flight / dt) * dt;

    // Each flight in one go: n steps of the ground move, then the bounce at its end.
    State s = hit;
    float seconds = flight;
    for (;;) {
        const float n = flight / dt;
        s.ground.x += s.pace * s.speed.x * n;
        // Sums the growing pull over n steps in closed form: for three steps 1 + 2 + 3 = 6 = 0.5 *
        // (3 + 9).
        s.ground.y -= s.pace * (s.speed.y * n + 0.5f * s.pull * dt * (n + n * n));
        out.push_back({s.ground, seconds});

        Bounce(s, s.speed.z - GRAVITY * flight);
        if (s.speed.y < 0.01f && s.speed.x < 0.01f && s.speed.z < 0.01f) break;
        flight = std::max(std::trunc((2.f * s.speed.z / GRAVITY) / dt) * dt, dt);
        // Pace shrinks at each bounce, so this ends the loop even if the ball stays inside the
        // rope.
        if (s.pace <= 0.01f) break;
        seconds += flight;
        if (boundary.Outside(s.ground)) break;
    }
    return out;
}

BowledStepResult Step(Bowled& s, float dt, Vector3 pitch) {
    BowledStepResult r;
    s.seconds += dt;
    const float t = s.seconds;
    s.line.x += s.speed.x;
    r.forward = s.speed.y + t * s.pull;
    s.line.y -= r.forward;
    if (!s.pitched) {
        const float X = s.line.x + s.swing * t - 0.5f * s.bend * t * t;
        // The test looks one move ahead: with the marker at y 100 and a move of 20, a line at 118
        // pitches now, and the shown position snaps to the marker.
        if (s.line.y <= pitch.y + r.forward) {
            // Pitches within this step: the bounce, at the marker.
            s.sinceBounce = 0;
            s.pitched = true;
            // Before the pitch a positive speed.z lowers the ball, and afterwards it raises it, so
            // the landing speed becomes the rise without a change of sign.
            s.speed.z = (s.speed.z - s.gravity * t) * PITCH_LIFT_KEPT;
            s.gravity = s.gravity * PITCH_GRAVITY_KEPT;
            // The shown position still holds the previous step here, so the difference is the last
            // sideways move, swing included. It must be read before shown is set to the marker.
            s.speed.x = (X - s.shown.x) + s.spin;
            s.height = 0;
            s.shown = pitch;
            r.pitchedNow = true;
            return r;
        }
        s.height = s.releaseHeight - (t * s.speed.z - 0.5f * s.gravity * t * t);
        s.shown = {X, s.line.y, s.line.z};
    } else {
        s.sinceBounce += dt;
        const float b = s.sinceBounce;
        s.height = b * s.speed.z - 0.5f * s.gravity * b * b;
        s.shown = s.line;
    }
    return r;
}

Bowled BowledUntil(Bowled s, float dt, Vector3 pitch, float untilY) {
    // Works on its own copy, and takes no step if the line is already at or past untilY.
    for (int n = 0; s.line.y > untilY && n < MAX_STEPS; ++n) Step(s, dt, pitch);
    return s;
}

}  // namespace Flight
