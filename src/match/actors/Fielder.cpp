#include "match/actors/Fielder.h"

#include <cmath>

#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/BallDynamics.h"
#include "match/HUDManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/FielderActionAnim.h"
#include "match/actors/FielderManager.h"
#include "match/actors/FieldingAttribute.h"
#include "match/actors/MiniGround.h"
#include "match/actors/RBTWControl.h"
#include "match/core/MatchContext.h"

namespace {
constexpr float kDefaultScaleFactor = 0.0227f;

// The batsmen stop running (a catch).
void StopRunning(MatchContext* gc) {
    if (gc && gc->BattingUI && gc->BattingUI->Rbtw) gc->BattingUI->Rbtw->StopRBTW();
}

bool NameHas(const AnimationManager* anim, const char* mark) {
    return anim && anim->gameObject && anim->gameObject->name.find(mark) != std::string::npos;
}
}  // namespace

void Fielder::Awake() {
    curAnimation = IdleAnimations[0];
    speed = {0, 0};
    fielderId = -1;
    isAnimFlipped = false;
}

void Fielder::Init(int id) {
    fielderId = id;
    for (FielderActionAnim* set : {RunAction, CatchAction, PickUpAction, ThrowAction})
        if (set) set->InitAnims();
}

void Fielder::Start() {
    for (AnimationManager* idle : IdleAnimations)
        if (idle) idle->Init(this, {});
    if (curAnimation) {
        curAnimation->Reset();
        curAnimation->PlayAnim(false);
    }
}

void Fielder::Reset(Vector3 pos) {
    MatchContext* gc = Match();
    const float stumpsY = gc ? gc->StrikerWicketPos : 0.f;
    holdsBall_ = false;
    SetFielderStateAnim(FieldingAttribute::IDLE, {pos.x, pos.y}, {0, stumpsY}, {0, 0});
}

Vector2 Fielder::Position2() const { return transform().localPosition.xy(); }

void Fielder::PlaceAnimation(AnimationManager* anim) const {
    if (!anim) return;
    MatchContext* gc = Match();
    const float k = gc ? gc->ScaleFactor100p : kDefaultScaleFactor;
    const Vector3 pos = transform().localPosition;
    const float s = 1 - (pos.y / 100.f) * k;
    anim->transform().localScale = {isAnimFlipped ? -s : s, s, 1};
}

void Fielder::UpdateMiniMap() const {
    MatchContext* gc = Match();
    if (!gc || !gc->HudElements || !gc->HudElements->MiniGroundManager || !curAnimation) return;
    gc->HudElements->MiniGroundManager->SetHUDFielderPosition(fielderId, curAnimation->transform().localPosition.xy());
}

void Fielder::SetFielderStateAnim(FieldingAttribute::FIELDER_ANIM_TYPE state, Vector2 pos, Vector2 endPoint,
                                  Vector2 spd) {
    MatchContext* gc = Match();
    curAnimState = state;
    speed = spd;
    transform().localPosition = {pos.x, pos.y, 0};

    const Vector2 d = endPoint - pos;
    if (d.magnitude() > 0) {
        if (state == FieldingAttribute::RUNNING) targetRun = {endPoint.x, endPoint.y, 0};
        double a = std::atan2(double(d.y), double(d.x)) * 180.0 / 3.14159265358979323846;
        if (a < 0) a += 360.0;
        const FieldingAttribute::Facing facing = FieldingAttribute::FacingForAngle(float(a));
        curDirection = facing.direction;
        isAnimFlipped = facing.flipped;
    } else if (state == FieldingAttribute::RUNNING) {
        // Already standing where the ball comes down: he waits for it there.
        targetRun = {endPoint.x, endPoint.y, 0};
    }
    if (state == FieldingAttribute::RUNNING) {
        runSteps_ = 0;
        sentAtStep_ = Time::fixedStepCount;
    }

    if (curAnimation) curAnimation->Reset();

    const size_t dir = size_t(curDirection);
    auto action = [&](FielderActionAnim* set, const char* what) -> AnimationManager* {
        AnimationManager* anim = set ? set->AnimationList[dir] : nullptr;
        if (!anim) Debug::LogError(Debug::Str("Fielder ", fielderId, ": no ", what, " animation for facing ", dir));
        return anim;
    };
    AnimationManager* next = nullptr;
    bool loop = false;
    switch (state) {
        case FieldingAttribute::IDLE:
            next = IdleAnimations[dir];
            if (!next) Debug::LogError(Debug::Str("Fielder ", fielderId, ": no idle animation for facing ", dir));
            break;
        case FieldingAttribute::RUNNING:
            next = action(RunAction, "run");
            loop = true;
            break;
        case FieldingAttribute::PICKING_UP:
            next = action(PickUpAction, "pick-up");
            break;
        case FieldingAttribute::THROWING:
            next = action(ThrowAction, "throw");
            break;
        case FieldingAttribute::CATCHING:
            StopRunning(gc);
            next = action(CatchAction, "catch");
            break;
    }
    if (next) {
        curAnimation = next;
        if (state != FieldingAttribute::IDLE) {
            curAnimation->SetListener(this);
            curAnimation->transform().localPosition = transform().localPosition;
        }
        curAnimation->PlayAnim(loop);
        PlaceAnimation(curAnimation);
    }
}

bool Fielder::BallIsLiveForFielding() const {
    MatchContext* gc = Match();
    BallDynamics* ball = gc ? gc->Ball : nullptr;
    // A ball already over the rope has been scored; one that is no longer a hit ball in play
    // (already collected, thrown back, or reset) is nobody's to field.
    return ball && ball->Phase() == Delivery::Phase::HIT && !ball->TheDelivery().Finished();
}

void Fielder::FixedUpdate() {
    MatchContext* gc = Match();
    if (!gc || gc->GamePaused() || curAnimState != FieldingAttribute::RUNNING) return;
    // Sent during this physics step: he sets off on the next one.
    if (sentAtStep_ == Time::fixedStepCount) return;

    Vector3 pos = transform().localPosition;
    pos.x += speed.x;
    pos.y += speed.y;
    transform().localPosition = pos;
    ++runSteps_;
    if (curAnimation) curAnimation->transform().localPosition = pos;
    PlaceAnimation(curAnimation);
    UpdateMiniMap();

    FielderManager* manager = gc->Fielders;
    const float step = speed.magnitude();
    const float left = Vector3::Distance(pos, targetRun);
    // He gets there within this step. His pace brings him there exactly with the ball, so
    // one step short he is a step's length away give or take rounding: that hair's breadth
    // must not make him arrive a step early.
    const bool there = left < step * (1 - ARRIVAL_SLACK);
    // A fielder with no distance to cover waits on his spot until the ball is due there.
    const bool waitedForIt = step == 0 && left == 0 && runSteps_ * Time::fixedDeltaTime >= DueTime() - 1e-4f;
    if ((there || waitedForIt) && manager && manager->ShouldField()) {
        BallDynamics* ball = gc->Ball;
        if (!BallIsLiveForFielding()) {
            // The ball went over the rope (or is otherwise dead) before he got there: the
            // delivery has its result, and he must not field it a second time.
            Debug::Log(Debug::Str("Fielder ", fielderId, ": the ball is dead before he reaches it; he stops"));
            SetFielderStateAnim(FieldingAttribute::IDLE, pos.xy(), pos.xy(), {0, 0});
            return;
        }
        ball->SetBallFielded();
        holdsBall_ = true;
        if (CaughtOnTheFull(ball))
            SetFielderStateAnim(FieldingAttribute::CATCHING, pos.xy(), {0, gc->StrikerWicketPos}, {0, 0});
        else
            SetFielderStateAnim(FieldingAttribute::PICKING_UP, pos.xy(), pos.xy(), {0, 0});
        return;
    }
    if (gc->CheckPositionOutOfBoundary(pos.xy())) StopAtBoundary();
}

float Fielder::DueTime() const {
    MatchContext* gc = Match();
    if (!gc || !gc->Ball) return 0;
    for (const auto& p : gc->Ball->SimulatedFieldPositions())
        if (Vector2::Distance(p.Position.xy(), targetRun.xy()) == 0) return p.ETA;
    return 0;
}

bool Fielder::CaughtOnTheFull(const BallDynamics* ball) const {
    if (!ball->BallDroppedOnce()) return true;
    // He ran to be under the ball when it first comes down. The ball's own flight may touch
    // down a step before its predicted landing (and, by the order things move in a physics
    // step, be a step ahead of him): if he got there no later than the predicted first
    // landing, he was under it and holds the catch.
    const auto& landings = ball->SimulatedFieldPositions();
    if (landings.empty() || Vector2::Distance(targetRun.xy(), landings.front().Position.xy()) > 0) return false;
    const float arrival = runSteps_ * Time::fixedDeltaTime;
    return arrival <= landings.front().ETA + 0.5f * Time::fixedDeltaTime;
}

void Fielder::StopAtBoundary() {
    Vector3 pos = transform().localPosition;
    pos.x -= speed.x;
    pos.y -= speed.y;
    transform().localPosition = pos;
    if (curAnimation) curAnimation->transform().localPosition = pos;
    SetFielderStateAnim(FieldingAttribute::IDLE, pos.xy(), pos.xy(), {0, 0});
}

void Fielder::OnAnimCycleEnd(AnimationManager* anim) {
    MatchContext* gc = Match();
    if (!gc) return;
    if (NameHas(anim, "_P_")) {
        // Up with the ball: turn to the striker's end and throw.
        if (anim != curAnimation || curAnimState != FieldingAttribute::PICKING_UP) return;
        SetFielderStateAnim(FieldingAttribute::THROWING, Position2(), {0, gc->StrikerWicketPos}, {0, 0});
    } else if (NameHas(anim, "_C_")) {
        // Only the fielder holding the caught ball gives the batsman out, once.
        if (anim != curAnimation || curAnimState != FieldingAttribute::CATCHING || !holdsBall_) return;
        holdsBall_ = false;
        gc->ReportDelivery(MatchContext::Outcome::Out(MatchContext::CAUGHT));
        if (gc->Ball) gc->Ball->ResetBall();
    }
}

void Fielder::OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) {
    if (!frame || frame->EventKey != "ReleaseBall") return;
    MatchContext* gc = Match();
    if (!gc || !gc->Ball) return;
    // The ball leaves his hand only if it is in it: a throw replayed or shown without the
    // ball must not start a second return.
    if (!holdsBall_ || anim != curAnimation || curAnimState != FieldingAttribute::THROWING) return;
    holdsBall_ = false;
    gc->Ball->SetBallReturnToKeeper(Position2(), THROW_HEIGHT, false);
}

void Fielder::ScaleGatherStays(float scale) {
    if (!(scale > 0)) {
        Debug::LogError(Debug::Str("Fielder ", fielderId, ": pick-up and throw stay scale ", scale, " ignored"));
        return;
    }
    for (FielderActionAnim* set : {PickUpAction, ThrowAction})
        if (set)
            for (AnimationManager* anim : set->AnimationList)
                if (anim)
                    for (FrameManager* frame : anim->FrameList) frame->StayTime *= scale;
}

Fielder* Fielder::Build(GameObject* ground, const FielderArt::Anims& art, const std::string& name) {
    std::string safe = name;
    if (safe.find("_P_") != std::string::npos || safe.find("_C_") != std::string::npos) {
        Debug::LogError("Fielder name \"" + name + "\" carries a pick-up or catch mark; built as \"Fielder\"");
        safe = "Fielder";
    }
    GameObject::BuildScope scope;
    GameObject* root = GameObject::Create(safe, ground);
    auto* f = root->AddComponent<Fielder>();
    for (int d = 0; d < FACINGS; ++d)
        f->IdleAnimations[size_t(d)] = AnimationManager::Build(root, art.Idle[size_t(d)], safe + "_I_" + std::to_string(d));
    f->RunAction = FielderActionAnim::Build(ground, safe + "_R", art.Run);
    f->CatchAction = FielderActionAnim::Build(ground, safe + "_C", art.Catch);
    f->PickUpAction = FielderActionAnim::Build(ground, safe + "_P", art.PickUp);
    f->ThrowAction = FielderActionAnim::Build(ground, safe + "_T", art.Throw);
    return f;
}
