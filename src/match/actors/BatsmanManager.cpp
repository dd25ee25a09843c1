/*
 * Runs the striker as one current animation at a time, named by curAnim and pointed to by
 * curBatsmanAnim. Reset puts him at rest, MakeBatsmanReady starts the getting-ready animation, and
 * the end of that cycle moves him on to the looping stance. A swipe goes through ChooseShot to
 * PlayShotAnim, and GetHitData then reads the tables at the index of the current shot. Each change
 * of animation resets the old one, switches, then sets the sideways position, in that order.
 */
#include "match/actors/BatsmanManager.h"

#include <cmath>

#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/HUDManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/MovementControl.h"
#include "match/core/MatchContext.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/PowerUpData.h"

namespace {
// Half-open and half-closed angle intervals of the shot table.
bool InCO(float a, float lo, float hi) { return a >= lo && a < hi; }  // [lo, hi)
bool InOC(float a, float lo, float hi) { return a > lo && a <= hi; }  // (lo, hi]
}  // namespace

void BatsmanManager::Start() {
    for (AnimationManager* a : NormalShots)
        if (a) a->Init(this);
    for (AnimationManager* a : LoftedShots)
        if (a) a->Init(this);
    for (AnimationManager* a : DefenseShots)
        if (a) a->Init(this);
    for (AnimationManager* a : {PlayerStand, GettingReady, Stance})
        if (a) a->Init(this);
    curBatsmanAnim = PlayerStand;
    Reset();
}

AnimationManager* BatsmanManager::AnimFor(BATSMAN_ANIM_ID id) const {
    if (id >= NORMAL_COVER_DRIVE && id <= NORMAL_SQUARE_CUT) return NormalShots[id];
    // The lofted and defensive arrays start at 0, so the first id of the group is taken off:
    // LOFTED_PULL (12) is LoftedShots[4].
    if (id >= LOFTED_COVER_DRIVE && id <= LOFTED_SQUARE_CUT) return LoftedShots[id - LOFTED_COVER_DRIVE];
    if (id >= DEFENCE_OFF_DRIVE && id <= DEFENCE_ON_DRIVE) return DefenseShots[id - DEFENCE_OFF_DRIVE];
    switch (id) {
        case STAND_IDLE: return PlayerStand;
        case GETTING_READY: return GettingReady;
        case STANCE: return Stance;
        default: return nullptr;
    }
}

void BatsmanManager::Switch(BATSMAN_ANIM_ID id, bool loop) {
    // The id changes even when no animation is set for it, so GetHitData still goes by the shot
    // that was asked for.
    curAnim = id;
    curBatsmanAnim = AnimFor(id);
    if (curBatsmanAnim)
        curBatsmanAnim->PlayAnim(loop);
    else
        Debug::LogError(Debug::Str("BatsmanManager: no animation set for ", int(id)));
}

void BatsmanManager::Reset() {
    if (curBatsmanAnim) {
        // The running figures may have taken his place (DisableShotAnim).
        curBatsmanAnim->gameObject->SetActive(true);
        curBatsmanAnim->Reset();
    }
    playingShot = false;
    Switch(STAND_IDLE, false);
    // Position belongs to the animation object, not to the batsman, so it has to be set after
    // Switch; set before, it would move the outgoing animation.
    MoveBatsman(0);
}

void BatsmanManager::MakeBatsmanReady() {
    if (curBatsmanAnim) curBatsmanAnim->Reset();
    Switch(GETTING_READY, false);
    MoveBatsman(MoveOffset());
}

void BatsmanManager::OnAnimCycleEnd(AnimationManager* /*anim*/) {
    // Every cycle end, the stance's wraps included, means no shot is under way; a shot that
    // has ended stays on its last frame.
    playingShot = false;
    // Only getting ready leads on to another animation. After a shot curAnim keeps the shot's id,
    // so GetHitData still answers for it although playingShot is already false.
    if (curAnim != GETTING_READY) return;
    if (curBatsmanAnim) curBatsmanAnim->Reset();
    Switch(STANCE, true);
    MoveBatsman(MoveOffset());
}

void BatsmanManager::OnFrameEventTrigger(AnimationManager* /*anim*/, FrameManager* /*frame*/) {}

void BatsmanManager::MoveBatsman(float x) {
    if (curBatsmanAnim) curBatsmanAnim->transform().localPosition.x = x;
}

Vector3 BatsmanManager::GetBatsmanPosition() const {
    return curBatsmanAnim ? curBatsmanAnim->transform().localPosition : Vector3{};
}

void BatsmanManager::DisableShotAnim() {
    if (curBatsmanAnim) curBatsmanAnim->gameObject->SetActive(false);
}

BatsmanManager::BATSMAN_ANIM_ID BatsmanManager::ChooseShot(MatchContext::SHOT_TYPE type, float a) {
    if (type == MatchContext::DEFENSIVE) {
        // The four intervals are two arcs either side of 0, each written for both signs of the
        // angle: 20 and -340 are the same direction and both give the off drive.
        if (InCO(a, 0, 45) || InOC(a, -45, 0) || InCO(a, 315, 360) || InOC(a, -360, -315)) return DEFENCE_OFF_DRIVE;
        if (InCO(a, 45, 135) || InOC(a, -135, -45) || InCO(a, 225, 315) || InOC(a, -315, -225))
            return DEFENCE_STRAIGHT_DRIVE;
        return DEFENCE_ON_DRIVE;
    }
    // The eight directions, each as a turn to the left from +x and the same turn to the right.
    struct Sector {
        float lo, hi;
    };
    static constexpr Sector sectors[7] = {{0, 30}, {30, 65}, {65, 100}, {100, 130}, {130, 160}, {160, 200}, {200, 270}};
    static constexpr Sector mirrored[7] = {{-360, -330}, {-330, -295}, {-295, -260}, {-260, -230},
                                           {-230, -200}, {-200, -160}, {-160, -110}};
    const int base = type == MatchContext::LOFTED ? LOFTED_COVER_DRIVE : NORMAL_COVER_DRIVE;
    // The index of the sector is the offset of the shot within its group. A grounded swipe at 40
    // falls in [30, 65), i = 1, and gives NORMAL_OFF_DRIVE; -320 is the same direction and matches
    // mirrored[1].
    for (int i = 0; i < 7; ++i)
        if (InCO(a, sectors[i].lo, sectors[i].hi) || InOC(a, mirrored[i].lo, mirrored[i].hi))
            return BATSMAN_ANIM_ID(base + i);
    // Angles outside both tables, such as 300 or its equal -60, play the square cut.
    return BATSMAN_ANIM_ID(base + 7);
}

void BatsmanManager::PlayShotAnim(MatchContext::SHOT_TYPE curShotType, float degree) {
    if (curBatsmanAnim) curBatsmanAnim->Reset();
    Switch(ChooseShot(curShotType, degree), false);
    MoveBatsman(MoveOffset());
    playingShot = true;
    ++shotsPlayed;
    // The list is emptied first so that it describes this shot alone, and it stays empty if the
    // shot has no animation.
    shotStays.clear();
    if (curBatsmanAnim)
        for (const FrameManager* f : curBatsmanAnim->FrameList) shotStays.push_back(f->StayTime);
}

BatsmanManager::ShotHitData BatsmanManager::GetHitData(float dirOffset, float rangeExtention) {
    ShotHitData h;
    // The tables below are indexed by curAnim, so ids past the last shot (19 to 21) must not get
    // through; they answer with a default ShotHitData.
    if (curAnim < NORMAL_COVER_DRIVE || curAnim > DEFENCE_ON_DRIVE) {
        Debug::LogError(Debug::Str("BatsmanManager: hit data asked while no shot plays (", int(curAnim), ")"));
        return h;
    }
    const float d = dirOffset, r = rangeExtention;
    float speed, direction, elevation;
    bool inWindow;
    if (curAnim <= NORMAL_SQUARE_CUT) {
        speed = NormalHitSpeed[curAnim];
        direction = NormalDirection[curAnim];
        elevation = NormalElevation[curAnim];
    } else if (curAnim <= LOFTED_SQUARE_CUT) {
        const int i = curAnim - LOFTED_COVER_DRIVE;
        speed = LoftedHitSpeed[i];
        direction = LoftedDirection[i];
        elevation = LoftedElevation[i];
    } else {
        const int i = curAnim - DEFENCE_OFF_DRIVE;
        speed = DefenceHitSpeed[i];
        direction = DefenceDirection[i];
        elevation = DefenceElevation[i];
    }
    if (curAnim <= LOFTED_SQUARE_CUT)
        inWindow = ReachMin[curAnim] - r <= d && d <= ReachMax[curAnim] + r;
    else
        inWindow = true;

    // The direction error: a hyperbola in the offset, R at offset 0, unbounded at the pivot
    // (with opposite signs on its two sides), fading far from it; held to +-20 degrees.
    const float R = Random::Range(MIN_DEVIATION, MAX_DEVIATION);
    const float p = Pivot[curAnim];
    float deviation;
    // The formula would divide by zero here. Either value is twice the limit, so the clamp below
    // turns it into a full 20 degrees.
    if (d == p)
        deviation = d > 0 ? -MAX_DEVIATION * 2 : MAX_DEVIATION * 2;  // the limit of d / (d - p) from above
    else
        deviation = R * (1 - d / (d - p));
    // This equals R * p / (p - d). With p = 60 and R = 2, offset 0 gives 2 degrees, 50 gives 12,
    // 70 gives -12, and 58 gives 60, which is then held to 20.
    float D;
    if (deviation < -MAX_DEVIATION) {
        direction -= MAX_DEVIATION;
        D = MAX_DEVIATION;
    } else if (deviation > MAX_DEVIATION) {
        direction += MAX_DEVIATION;
        D = MAX_DEVIATION;
    } else {
        direction += deviation;
        D = std::fabs(deviation);
    }
    const bool super = SuperShotActive();
    // D is the size of the error after the limit, so k runs from 0 to 1. A super shot loses no
    // speed or height, yet its direction keeps the error added above.
    const float k = super ? 0.f : D / MAX_DEVIATION;

    // An error of 10 degrees makes k 0.5: a speed of 32 drops to 27.2 and an elevation of 6 to
    // 5.7.
    h.speed = speed * (1 - 0.3f * k);
    h.elevation = elevation * (1 - 0.1f * k);
    h.direction = direction;
    h.connectFrame = curBatsmanAnim ? curBatsmanAnim->curIndex : 0;
    h.perfectFrame = PerfectConnectFrame[curAnim];
    // A super shot connects at any lateral offset, even outside the shot's reach.
    h.shouldConnect = inWindow || super;
    return h;
}

float BatsmanManager::MoveOffset() const {
    MatchContext* gc = Match();
    if (!gc || !gc->BattingUI || !gc->BattingUI->MoveBatsman) return 0;
    return gc->BattingUI->MoveBatsman->MoveOffset();
}

bool BatsmanManager::SuperShotActive() const {
    MatchContext* gc = Match();
    return gc && gc->PowerUpActive(PowerUpData::SUPER_SHOT);
}
