/*
 * Runs two rings in turn, each fading as it grows and waking the other at half alpha.
 */
#include "effects/BorderEmitter.h"

#include "engine/GameObject.h"
#include "engine/UI.h"

void BorderEmitter::Awake() {
    finalScale = Vector3(MaxScale, MaxScale, 1);
    fadeSpeed = 0.05f;
}

void BorderEmitter::OnEnable() {
    if (R1 != nullptr) R1->transform().localScale = Vector3::one();
    if (R2 != nullptr) {
        R2->transform().localScale = Vector3::one();
        R2->gameObject->SetActive(false);
    }
}

void BorderEmitter::Update() {
    // Over a 20-frame fade from scale 1 to a limit of 1.2, R1 reaches only about 1.09, while R2
    // gets almost all the way.
    Pulse(R1, R2, 0.03f);
    Pulse(R2, R1, 0.3f);
}

void BorderEmitter::Pulse(Image* ring, Image* other, float growth) {
    if (ring == nullptr || !ring->gameObject->activeInHierarchy()) return;
    Transform& t = ring->transform();
    t.localScale = Vector3::Lerp(t.localScale, finalScale, growth);
    const float alpha = ring->color.a - fadeSpeed;
    ring->SetAlpha(alpha);
    // The activeSelf test keeps a ring that is already running from being restarted on each later
    // frame.
    if (alpha <= 0.5f && other != nullptr && !other->gameObject->activeSelf()) {
        other->gameObject->SetActive(true);
        other->transform().localScale = Vector3::one();
        other->SetAlpha(1.f);
    }
    if (alpha <= 0.f) ring->gameObject->SetActive(false);
}
