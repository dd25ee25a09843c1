/*
 * Drives one dot's opacity from 0 up to 1 and back to 0 on the physics step, then destroys the
 * dot's object.
 */
#include "match/TrailNode.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/core/MatchContext.h"

void TrailNode::Start() {
    effectImage = gameObject->GetComponent<Image>();
    // StayTime is read only here, so a change after Start has no effect. With a 0.02 s step and a
    // 0.2 s stay this is 0.1: three steps in, about ten out.
    fadeSpeed = Time::fixedDeltaTime / StayTime;
    isPopped = false;
    if (effectImage) effectImage->color.a = 0;
}

void TrailNode::FixedUpdate() {
    MatchContext* gc = Match();
    if (gc && gc->GamePaused()) return;
    float alpha = effectImage ? effectImage->color.a : 0.f;
    if (!isPopped) {
        // A quick fade in, four times as fast as the fade out.
        alpha += 4.f * fadeSpeed;
        if (alpha >= 1.f) {
            alpha = 1.f;
            isPopped = true;
        }
    } else {
        alpha -= fadeSpeed;
        if (alpha <= 0.f) {
            GameObject::Destroy(gameObject);
            return;
        }
    }
    if (effectImage) effectImage->color.a = alpha;
}
