#pragma once
// One dot of the hit ball's trail: it fades in quickly, fades out over its stay time and
// destroys itself. Holds still while the match is paused.
#include "engine/Component.h"
#include "match/core/MatchActor.h"

class Image;

class TrailNode : public Component, public MatchActor {
public:
    Image* effectImage = nullptr;  // the dot's picture, found on its own object at start
    float StayTime = 0.2f;         // seconds; the ball scales it by its speed when it leaves a dot
    float fadeSpeed = 0;           // alpha change per physics step
    bool isPopped = false;         // reached full opacity, now fading out

    void Start() override;
    void FixedUpdate() override;
};
