/*
 * Shows one of the striker's animations at a time and turns the running shot into hit data.
 * Resetting, getting ready and playing a shot follow one order: reset the animation on show,
 * Switch to the new one, then place it, because the position belongs to the animation and not to
 * the batsman. The end of a cycle carries getting ready on into the stance. Hit data goes by the
 * current id, which picks the speed, direction, elevation and perfect frame that Contact then aims
 * with.
 */
#include "match/actors/BatsmanManager.h"

#include <cmath>

#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/HUDManager.h"
#include "match/ProcessRandom.h"
#include "match/actors/BattingControl.h"
#include "match/actors/MovementControl.h"
#include "match/core/MatchContext.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/PowerUpData.h"


void BatsmanManager::Start() {
    for (AnimationManager* a : NormalShots)
        if (a) a->Init(this);
    for (AnimationManager* a : LoftedShots)
        if (a) a->Init(this);
    for (AnimationManager* a : DefenseShots)
        if (a) a->Init(this);
    for (AnimationManager* a : {PlayerStand, GettingReady, Stance})
        if (a) a->Init(this);
    // Gives Reset an animation to activate and rewind before its first Switch.
    curBatsmanAnim = PlayerStand;
    Reset();
}

AnimationManager* BatsmanManager::AnimFor(BATSMAN_ANIM_ID id) const {
    // Grounded ids start at 0 and index their array directly; the other groups subtract their
    // first id. LOFTED_PULL is 12, so it takes slot 12 - 8 = 4.
    if (id >= NORMAL_COVER_DRIVE && id <= NORMAL_SQUARE_CUT) return NormalShots[id];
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
    // The id is kept even when no animation is set for it. curBatsmanAnim is then null, so moves
    // do nothing and the position reads as zero.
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
        // Must come before Switch, which overwrites the pointer to the old animation.
        curBatsmanAnim->Reset();
    }
    playingShot = false;
    Switch(STAND_IDLE, false);
    MoveBatsman(0);
}

void BatsmanManager::MakeBatsmanReady() {
    if (curBatsmanAnim) curBatsmanAnim->Reset();
    // Not looped: the end of this cycle is what starts the stance in OnAnimCycleEnd.
    Switch(GETTING_READY, false);
    MoveBatsman(MoveOffset());
}

void BatsmanManager::OnAnimCycleEnd(AnimationManager* /*anim*/) {
    // Every cycle end, the stance's wraps included, means no shot is under way; a shot that
    // has ended stays on its last frame.
    playingShot = false;
    if (curAnim != GETTING_READY) return;
    if (curBatsmanAnim) curBatsmanAnim->Reset();
    Switch(STANCE, true);
    MoveBatsman(MoveOffset());
}

void BatsmanManager::OnFrameEventTrigger(AnimationManager* /*anim*/, FrameManager* /*frame*/) {}

void BatsmanManager::MoveBatsman(float x) {
    // Only x changes; y and z stay as the animation has them.
    if (curBatsmanAnim) curBatsmanAnim->transform().localPosition.x = x;
}

Vector3 BatsmanManager::GetBatsmanPosition() const {
    return curBatsmanAnim ? curBatsmanAnim->transform().localPosition : Vector3{};
}

void BatsmanManager::DisableShotAnim() {
    // curBatsmanAnim and curAnim are kept, so Reset can find the hidden object and show it again.
    if (curBatsmanAnim) curBatsmanAnim->gameObject->SetActive(false);
}

BatsmanManager::BATSMAN_ANIM_ID BatsmanManager::ChooseShot(MatchContext::SHOT_TYPE type, float a) {
    return BATSMAN_ANIM_ID(Contact::ShotFor(type, a));
}

const char* BatsmanManager::ShotName(BATSMAN_ANIM_ID id) {
    static const char* const kNames[] = {
        "Cover drive",        "Off drive",          "Straight drive",     "On drive",
        "Pull",               "Flick",              "Sweep",              "Square cut",
        "Lofted cover drive", "Lofted off drive",   "Lofted straight drive", "Lofted on drive",
        "Lofted pull",        "Lofted flick",       "Lofted sweep",       "Lofted square cut",
        "Defensive push to the off side", "Forward defence", "Defensive push to the on side"};
    // The names stand in id order, 0 to 18, so the id is the index.
    return id >= NORMAL_COVER_DRIVE && id <= DEFENCE_ON_DRIVE ? kNames[id] : "";
}

void BatsmanManager::PlayShotAnim(MatchContext::SHOT_TYPE curShotType, float degree) {
    if (curBatsmanAnim) curBatsmanAnim->Reset();
    Switch(ChooseShot(curShotType, degree), false);
    MoveBatsman(MoveOffset());
    playingShot = true;
    ++shotsPlayed;
    shotStartTime = Time::time;
    // Cleared even when the new shot has no animation, so the stays never belong to an earlier
    // swipe.
    shotStays.clear();
    if (curBatsmanAnim)
        for (const FrameManager* f : curBatsmanAnim->FrameList) shotStays.push_back(f->StayTime);
}

Contact::Swipe BatsmanManager::RunningShot() const {
    Contact::Swipe sw;
    // Tests curAnim, not playingShot: a shot that has ended keeps its id until the next Switch,
    // and its data can still be read.
    if (curAnim < NORMAL_COVER_DRIVE || curAnim > DEFENCE_ON_DRIVE) {
        sw.shot = -1;
        return sw;
    }
    sw.shot = curAnim;
    if (curAnim <= NORMAL_SQUARE_CUT) {
        sw.speed = NormalHitSpeed[curAnim];
        sw.direction = NormalDirection[curAnim];
        sw.elevation = NormalElevation[curAnim];
    } else if (curAnim <= LOFTED_SQUARE_CUT) {
        // LOFTED_ON_DRIVE is 11, so i is 3: speed 28, direction 115, elevation 20.
        const int i = curAnim - LOFTED_COVER_DRIVE;
        sw.speed = LoftedHitSpeed[i];
        sw.direction = LoftedDirection[i];
        sw.elevation = LoftedElevation[i];
    } else {
        const int i = curAnim - DEFENCE_OFF_DRIVE;
        sw.speed = DefenceHitSpeed[i];
        sw.direction = DefenceDirection[i];
        sw.elevation = DefenceElevation[i];
    }
    sw.frame = curBatsmanAnim ? curBatsmanAnim->curIndex : 0;
    // One table covers all 19 shots, so the full id is used here without an offset: id 11 gives
    // frame 7.
    sw.perfectFrame = PerfectConnectFrame[curAnim];
    return sw;
}

BatsmanManager::ShotHitData BatsmanManager::GetHitData(float dirOffset, float rangeExtention) {
    ShotHitData h;
    const Contact::Swipe sw = RunningShot();
    if (sw.shot < 0) {
        Debug::LogError(Debug::Str("BatsmanManager: hit data asked while no shot plays (", int(curAnim), ")"));
        return h;
    }
    const bool super = SuperShotActive();
    MatchContext* gc = Match();
    const Contact::Aim aim =
        Contact::AimAt(sw, dirOffset, rangeExtention, super, gc ? gc->Chances() : ProcessRandom::Stream());
    h.speed = aim.speed;
    h.elevation = aim.elevation;
    h.direction = aim.direction;
    h.connectFrame = sw.frame;
    h.perfectFrame = sw.perfectFrame;
    // An active super shot connects even when the aim falls short of the ball.
    h.shouldConnect = aim.reached || super;
    return h;
}

float BatsmanManager::MoveOffset() const {
    MatchContext* gc = Match();
    // Without a match, batting UI or movement handle he is placed at x = 0.
    if (!gc || !gc->BattingUI || !gc->BattingUI->MoveBatsman) return 0;
    return gc->BattingUI->MoveBatsman->MoveOffset();
}

bool BatsmanManager::SuperShotActive() const {
    MatchContext* gc = Match();
    return gc && gc->PowerUpActive(PowerUpData::SUPER_SHOT);
}
