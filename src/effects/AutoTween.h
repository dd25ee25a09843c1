#pragma once
// A scale pulse for buttons and icons: each physics step the scale covers a fixed fraction of
// the way to its target. A continuous tween swings between the two limits for ever; a one-off
// grows to the upper limit once and stops just short of it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class AutoTween : public Component {
public:
    enum _TWEEN_TYPE : int32_t {
        SIMPLE_SCALE = 0,
    };

    _TWEEN_TYPE CurTween = SIMPLE_SCALE;
    bool Continuous = true;
    Vector3 TweenLimitMin{1, 1, 1};
    Vector3 TweenLimitMax{1, 1, 1};
    float TweenTime = 0.1f;      // fraction of the remaining way covered per physics step
    Vector3 CurTarget{1, 1, 1};
    float checkRange = 0;        // how close counts as arrived
    bool isAnimating = false;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
};
