#pragma once
// The stumps at both ends. The striker's stumps break when the ball's flight finds that a
// bowled ball hit them; WicketRect is where the flight looks for that.
#include "engine/Component.h"
#include "engine/Math.h"

class AnimationManager;

class WicketManager : public Component {
public:
    AnimationManager* WicketIdleStrike = nullptr;     // striker's stumps standing (set in the scene)
    AnimationManager* WicketBreakStrike = nullptr;    // striker's stumps breaking, ending broken
    AnimationManager* WicketIdleNonStrike = nullptr;  // the non-striker's stumps
    Rect WicketRect;  // the striker's stumps in ground coordinates, as the ball's flight tests them

    void StrikerWicketBreak();
    void ResetWickets();

    void Start() override;
};
