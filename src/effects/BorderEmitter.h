#pragma once
// A pulsing double ring around a highlighted element: each ring grows and fades out over about
// 20 frames, and the other one starts as soon as it is half faded, so the rings take turns.
#include "engine/Component.h"
#include "engine/Math.h"

class Image;

class BorderEmitter : public Component {
public:
    Image* R1 = nullptr;
    Image* R2 = nullptr;
    float MaxScale = 1.2f;        // the scale a ring grows to
    Vector3 finalScale{1.2f, 1.2f, 1};
    float fadeSpeed = 0.05f;      // alpha lost per drawn frame

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Grows and fades one ring; starts the other when this one is half gone.
    void Pulse(Image* ring, Image* other, float growth);
};
