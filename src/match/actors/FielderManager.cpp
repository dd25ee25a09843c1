#include "match/actors/FielderManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/BallDynamics.h"
#include "match/HUDManager.h"
#include "match/actors/Fielder.h"
#include "match/actors/FieldingAttribute.h"
#include "match/actors/MiniGround.h"
#include "match/core/MatchContext.h"

namespace {
MiniGround* MiniMap(const MatchContext* gc) {
    return (gc && gc->HudElements) ? gc->HudElements->MiniGroundManager : nullptr;
}

}  // namespace

void FielderManager::Start() {
    fieldBall = false;
    collectOrdered = false;
    FieldData = gameObject->GetComponent<FieldingAttribute>();
    if (!FieldData) Debug::LogError("FielderManager: no FieldingAttribute on its object; the fielders keep their places");
    MiniGround* map = MiniMap(Match());
    for (size_t k = 0; k < AllFielders.size(); ++k) {
        Fielder* f = AllFielders[k];
        if (!f) {
            Debug::LogError(Debug::Str("FielderManager: fielder ", k, " is missing"));
            continue;
        }
        f->Init(static_cast<int>(k));
        Vector2 spot;
        if (map && FieldData && FieldData->SpotOf(FieldData->FieldSet1, int(k), &spot))
            map->SetHUDFielderPosition(static_cast<int>(k), spot);
    }
    SelectFieldSetAI(Match() ? Match()->BallsBowled() : 0);
}

void FielderManager::SelectFieldSetAI(int ballCount) {
    int from = 0, to = 2;  // the opening overs
    if (ballCount >= DEATH_OVERS_BALL) from = 4, to = 6;
    else if (ballCount >= MIDDLE_OVERS_BALL) from = 2, to = 4;
    else if (ballCount >= FIRST_SWITCH_BALL) from = 4, to = 6;
    SetFieldPosition(Random::Range(from, to));
}

void FielderManager::SetFieldPosition(int index) {
    currentFieldSet = index;
    if (!FieldData) return;
    const auto& setting = FieldData->FieldSet(index);
    MiniGround* map = MiniMap(Match());
    for (size_t k = 0; k < AllFielders.size(); ++k) {
        Fielder* f = AllFielders[k];
        if (!f) continue;
        // A setting without a spot for him leaves him where he stands (the log says why).
        Vector2 spot = f->transform().localPosition.xy();
        FieldData->SpotOf(setting, int(k), &spot);
        f->Reset(Vector3{spot.x, spot.y, 0});
        if (map) map->SetHUDFielderPosition(int(k), spot);
    }
}

void FielderManager::Reset() {
    fieldBall = false;
    collectOrdered = false;
    const int ball = Match() ? Match()->BallsBowled() : 0;
    if (ball % 6 == 0)
        SelectFieldSetAI(ball);  // a new over: a new field
    else
        SetFieldPosition(currentFieldSet);  // back to the same spots
}

int FielderManager::NearestFielder(float x, float y, float* distance) const {
    int best = -1;
    float bestDist = 0;
    for (size_t k = 0; k < AllFielders.size(); ++k) {
        const Fielder* f = AllFielders[k];
        if (!f) continue;
        const Vector3 p = f->transform().localPosition;
        const float d = Vector2::Distance({p.x, p.y}, {x, y});
        if (best < 0 || d < bestDist) best = int(k), bestDist = d;
    }
    if (distance) *distance = bestDist;
    return best;
}

void FielderManager::SelectProperFielder() {
    MatchContext* gc = Match();
    BallDynamics* ball = gc ? gc->Ball : nullptr;
    if (!ball) return;
    const auto& landings = ball->SimulatedFieldPositions();
    if (landings.empty()) return;
    if (!(FielderRunSpeed > 0)) {
        Debug::LogError(Debug::Str("FielderManager: FielderRunSpeed is ", FielderRunSpeed, "; nobody can reach the ball"));
    }
    const float dt = Time::fixedDeltaTime;
    const BallDynamics::BallPositionData first = landings.front();

    // The first landing point some fielder can reach in time is chased by the fielder
    // nearest to it, at the pace that brings him there with the ball.
    for (const auto& p : landings) {
        float d = 0;
        const int k = NearestFielder(p.Position.x, p.Position.y, &d);
        if (k < 0) return;  // no fielders at all
        const float needed = FielderRunSpeed > 0 ? (d / FielderRunSpeed) * dt : d > 0 ? INFINITY : 0.f;
        if (p.ETA >= needed) {
            Fielder* f = AllFielders[size_t(k)];
            const Vector2 from = f->transform().localPosition.xy();
            const Vector2 to = p.Position.xy();
            const float pace = p.ETA > 0 ? (d / p.ETA) * dt : 0.f;
            fieldBall = true;
            f->SetFielderStateAnim(FieldingAttribute::RUNNING, from, to, (to - from).normalized() * pace);
            return;
        }
    }

    // Nobody can get there in time. The fielder nearest to where the ball ends up runs,
    // never faster than FielderRunSpeed (the fastest a fielder can run; the pace that would
    // bring him to the first landing with the ball can be many times that).
    const auto& last = landings.back();
    float d = 0;
    const int k = NearestFielder(last.Position.x, last.Position.y, &d);
    if (k < 0) return;
    Fielder* f = AllFielders[size_t(k)];
    const Vector2 from = f->transform().localPosition.xy();
    // The landing list is worked out segment by segment and can put the ball over the rope
    // when it really dies just inside it: where the ball stops is flown ahead from the ball.
    const BallDynamics::RestPoint rest = ball->PredictRest();
    if (!rest.insideBoundary) {
        // Over the rope: he chases its first landing and stops at the rope; he never fields it.
        const Vector2 to = first.Position.xy();
        const float pace = std::min(first.ETA > 0 ? (d / first.ETA) * dt : FielderRunSpeed, FielderRunSpeed);
        f->SetFielderStateAnim(FieldingAttribute::RUNNING, from, to, (to - from).normalized() * pace);
        return;
    }
    // The ball comes to rest in the field (a soft hit that dies before anybody is there): he
    // sprints to where it stops and fields it, so it is back in a fielder's hands as soon as
    // a fielder can get there, not after it has stopped and somebody has noticed.
    const int n = NearestFielder(rest.position.x, rest.position.y, nullptr);
    Fielder* fetcher = AllFielders[size_t(n)];
    const Vector2 start = fetcher->transform().localPosition.xy();
    fieldBall = true;
    fetcher->SetFielderStateAnim(FieldingAttribute::RUNNING, start, rest.position,
                                 (rest.position - start).normalized() * FielderRunSpeed);
}

void FielderManager::FixedUpdate() {
    MatchContext* gc = Match();
    BallDynamics* ball = gc ? gc->Ball : nullptr;
    if (!ball || gc->GamePaused() || collectOrdered) return;
    // Only a hit ball that has come to rest inside the rope, not yet scored.
    if (ball->Phase() != Delivery::Phase::HIT || ball->TheDelivery().Finished() ||
        ball->ballSpeedFactor > BALL_AT_REST)
        return;
    for (const Fielder* f : AllFielders)
        if (f && f->curAnimState != FieldingAttribute::IDLE && (fieldBall || f->curAnimState != FieldingAttribute::RUNNING))
            return;  // somebody is on his way to it, or has it
    const Vector3 at = ball->transform().localPosition;
    float d = 0;
    const int k = NearestFielder(at.x, at.y, &d);
    if (k < 0) return;
    collectOrdered = true;
    fieldBall = true;
    Fielder* f = AllFielders[size_t(k)];
    const Vector2 from = f->transform().localPosition.xy();
    Debug::Log(Debug::Str("Fielders: the ball stopped at (", at.x, ", ", at.y, ") with nobody after it; fielder ", k,
                          " fetches it"));
    f->SetFielderStateAnim(FieldingAttribute::RUNNING, from, at.xy(), (at.xy() - from).normalized() * FielderRunSpeed);
}
