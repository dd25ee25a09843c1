#pragma once
// One piece of the boundary confetti: tinted in one of four colours, it flies up with a random
// push, spins, falls under gravity and removes itself once it has dropped below the screen.
// The piece's image must be on the same object and added before this component.
#include "engine/Component.h"

class Image;

class Ribbon : public Component {
public:
    static constexpr float GRAVITY = 10.f;

    Image* RibbonImage = nullptr;
    float spdX = 0;   // units per physics step, slowed a little every step
    float spdY = 0;   // units per physics step at launch
    float spdR = 0;   // degrees per physics step
    float timer = 0;  // seconds since launch

    void Awake() override;
    void FixedUpdate() override;
};
