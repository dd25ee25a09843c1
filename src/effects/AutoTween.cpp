/*
 * Moves the object's scale towards CurTarget and, on arrival, either turns round or stops.
 */
#include "effects/AutoTween.h"

#include "engine/GameObject.h"

void AutoTween::Start() {
    isAnimating = true;
    if (CurTween == SIMPLE_SCALE) {
        CurTarget = TweenLimitMax;
        transform().localScale = TweenLimitMin;
    }
    // Each step covers only part of the way, so arrival needs a tolerance: 0.5% of the distance
    // between the limits. At 0.1 per step, 0.9^51 is about 0.0046, so a swing takes about 51
    // steps.
    checkRange = 0.005f * Vector3::Distance(TweenLimitMin, TweenLimitMax);
}

void AutoTween::OnEnable() { isAnimating = true; }

void AutoTween::FixedUpdate() {
    if (!gameObject->activeInHierarchy() || !isAnimating || CurTween != SIMPLE_SCALE) return;
    Transform& t = transform();
    t.localScale = Vector3::Lerp(t.localScale, CurTarget, Mathf::Clamp01(TweenTime));
    // Checking the target too keeps the limit just left from counting as reached.
    if (Vector3::Distance(t.localScale, TweenLimitMax) <= checkRange && CurTarget == TweenLimitMax) {
        if (Continuous) {
            t.localScale = TweenLimitMax;
            CurTarget = TweenLimitMin;
        } else {
            isAnimating = false;
        }
    } else if (Vector3::Distance(t.localScale, TweenLimitMin) <= checkRange && CurTarget == TweenLimitMin) {
        if (Continuous) {
            t.localScale = TweenLimitMin;
            CurTarget = TweenLimitMax;
        } else {
            isAnimating = false;
        }
    }
}
