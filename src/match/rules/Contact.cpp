/*
 * Turns a swipe and the ball's place at the bat into a Hit, or into nothing. Judge runs the chain:
 * it tests the window, takes the offset, lets AimAt settle reach and direction error, then scales
 * speed and elevation by the timing table and the swipe's length. Nothing is kept between calls
 * except what the caller's random stream holds. ShotFor and LaunchSpeed stand outside that chain,
 * so a Hit's speed carries no strength bonus.
 */
#include "match/rules/Contact.h"

#include <algorithm>
#include <cmath>

#include "match/rules/RandomStream.h"

namespace Contact {

namespace {
// Half-open and half-closed angle intervals of the shot table.
bool InCO(float a, float lo, float hi) { return a >= lo && a < hi; }  // [lo, hi)
bool InOC(float a, float lo, float hi) { return a > lo && a <= hi; }  // (lo, hi]

// By tier: none, iron, silver, gold.
constexpr float WINDOW_WIDENING[4] = {1, 1.1f, 1.2f, 1.5f};
constexpr float STRENGTH[4] = {1, 1.1f, 1.2f, 1.5f};
constexpr float AIM_STEADYING[4] = {1, 0.9f, 0.8f, 0.5f};
constexpr float REACH_WIDENING[4] = {0, 40, 80, 120};
constexpr float SUPER_SHOT_STRENGTH = 1.5f;

// Keeps a tier inside the four-entry tables: -1 reads entry 0 and 7 reads entry 3.
int Tier(int t) { return std::clamp(t, 0, 3); }

// The timing table: the word for how many frames off, and what it does to the ball.
struct Timing {
    MatchContext::HIT_TIMING word;
    float elevation, speed, swipe;
};
// Each test relies on the earlier ones having failed, so their order matters. Fractions fall to
// the next bound up: -3 is JUST_EARLY, -1.5 is PERFECT, 1.5 is JUST_LATE.
Timing TimingFor(float frames) {
    if (frames <= -4) return {MatchContext::EARLY, 1.3f, 0.6f, 0.7f};
    if (frames <= -2) return {MatchContext::JUST_EARLY, 1.15f, 0.85f, 0.85f};
    if (frames <= 1) return {MatchContext::PERFECT, 1, 1, 1};
    if (frames <= 3) return {MatchContext::JUST_LATE, 0.9f, 1, 0.85f};
    return {MatchContext::LATE, 0.8f, 1, 0.7f};
}
}  // namespace

bool IsDefensive(int shot) { return shot >= DEFENCE_OFF && shot <= DEFENCE_ON; }

Shot ShotFor(MatchContext::SHOT_TYPE type, float a) {
    if (type == MatchContext::DEFENSIVE) {
        if (InCO(a, 0, 45) || InOC(a, -45, 0) || InCO(a, 315, 360) || InOC(a, -360, -315)) return DEFENCE_OFF;
        if (InCO(a, 45, 135) || InOC(a, -135, -45) || InCO(a, 225, 315) || InOC(a, -315, -225))
            return DEFENCE_STRAIGHT;
        return DEFENCE_ON;
    }
    // The eight directions, each as a turn to the left from +x and the same turn to the right.
    struct Sector {
        float lo, hi;
    };
    static constexpr Sector sectors[7] = {{0, 30}, {30, 65}, {65, 100}, {100, 130}, {130, 160}, {160, 200}, {200, 270}};
    static constexpr Sector mirrored[7] = {{-360, -330}, {-330, -295}, {-295, -260}, {-260, -230},
                                           {-230, -200}, {-200, -160}, {-160, -110}};
    const int base = type == MatchContext::LOFTED ? LOFTED_FIRST : COVER_DRIVE;
    // The index found is added to the base, so 50 degrees gives OFF_DRIVE (1), or 9 when lofted.
    // An angle in neither table, such as 340 or -20, drops through to the eighth shot.
    for (int i = 0; i < 7; ++i)
        if (InCO(a, sectors[i].lo, sectors[i].hi) || InOC(a, mirrored[i].lo, mirrored[i].hi)) return Shot(base + i);
    return Shot(base + 7);
}

float WindowHalfHeight(float base, const PowerUps& p) { return base * WINDOW_WIDENING[Tier(p.timing)]; }

float LaunchSpeed(float speed, const PowerUps& p) {
    speed *= STRENGTH[Tier(p.strength)];
    if (p.superShot) speed *= SUPER_SHOT_STRENGTH;
    // The cap comes last: 16 at gold strength with the super shot is 16 * 1.5 * 1.5 = 36, and
    // leaves at 30.
    return std::min(speed, MAX_LAUNCH_SPEED);
}

bool InWindow(const BallAtBat& ball, const PowerUps& p) {
    const float range = WindowHalfHeight(ball.windowHalfHeight, p);
    return ball.ground.y >= ball.batLine - range && ball.ground.y <= ball.batLine + range;
}

Aim AimAt(const Swipe& swipe, float d, float reachWidening, bool superShot, RandomStream& random) {
    Aim out;
    const float r = reachWidening;
    // The defensive test must come first: the reach tables have 16 entries, and the short circuit
    // keeps shots 16 to 18 from indexing past them.
    out.reached = IsDefensive(swipe.shot) ||
                  (REACH_MIN[size_t(swipe.shot)] - r <= d && d <= REACH_MAX[size_t(swipe.shot)] + r);

    // The direction error: a hyperbola in the offset, R at offset 0, unbounded at the pivot
    // (with opposite signs on its two sides), fading far from it; held to +-20 degrees.
    const float R = random.Range(MIN_DEVIATION, MAX_DEVIATION);
    const float pivot = PIVOT[size_t(swipe.shot)];
    // With pivot 60 and R = 5, offset 0 gives 5 degrees, offset 40 gives 5 * (1 + 2) = 15, offset
    // 80 gives -15, and offset 50 gives 30, which is then held to 20.
    float deviation;
    if (d == pivot)
        deviation = d > 0 ? -MAX_DEVIATION * 2 : MAX_DEVIATION * 2;  // the limit of d / (d - p) from above
    else
        deviation = R * (1 - d / (d - pivot));
    out.direction = swipe.direction;
    float D;
    if (deviation < -MAX_DEVIATION) {
        out.direction -= MAX_DEVIATION;
        D = MAX_DEVIATION;
    } else if (deviation > MAX_DEVIATION) {
        out.direction += MAX_DEVIATION;
        D = MAX_DEVIATION;
    } else {
        out.direction += deviation;
        D = std::fabs(deviation);
    }
    // The larger the error applied, the weaker the contact: 10 degrees makes k 0.5, leaving 85% of
    // the speed and 95% of the elevation. The super shot loses neither, though its direction still
    // takes the error.
    const float k = superShot ? 0.f : D / MAX_DEVIATION;
    out.speed = swipe.speed * (1 - 0.3f * k);
    out.elevation = swipe.elevation * (1 - 0.1f * k);
    return out;
}

float Offset(const BallAtBat& ball, const PowerUps& p) {
    return (ball.ground.x - ball.batsmanX) * AIM_STEADYING[Tier(p.accuracy)];
}

std::optional<Hit> Judge(const Swipe& swipe, const BallAtBat& ball, const PowerUps& p, RandomStream& random) {
    // This check holds for the super shot too, because AimAt indexes its tables by shot without
    // checking.
    if (swipe.shot < 0 || swipe.shot >= SHOT_COUNT) return std::nullopt;
    if (!InWindow(ball, p) && !p.superShot) return std::nullopt;

    const float d = Offset(ball, p);
    const Aim a = AimAt(swipe, d, REACH_WIDENING[Tier(p.accuracy)], p.superShot, random);
    if (!a.reached && !p.superShot) return std::nullopt;

    // Swiping 300 pixels on a 1000 pixel screen is 300 / 400 = 0.75. A width of zero gives no
    // power instead of a division by zero.
    float power = swipe.screenWidth > 0 ? swipe.length / (FULL_SWIPE_SHARE * swipe.screenWidth) : 0.f;
    // A shot already past its perfect frame was swiped too soon, hence the sign: perfect frame 10
    // met at frame 13 gives -3, early.
    float frames = float(swipe.perfectFrame - swipe.frame) + swipe.timingOffsetFrames;
    if (p.superShot) {
        frames = 0;
        power = 1;
    }
    const Timing t = TimingFor(frames);
    // Capping after the timing share lets a long swipe make up for poor timing: 1.25 * 0.85 is
    // 1.06, held to 1.
    power = std::min(power * t.swipe, 1.f);

    Hit h;
    h.timing = t.word;
    h.frames = frames;
    h.offset = d;
    h.direction = a.direction;
    h.elevation = a.elevation * t.elevation * power;
    h.speed = a.speed * t.speed * power;
    return h;
}

}  // namespace Contact
