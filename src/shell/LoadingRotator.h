#pragma once
// The spinner and the "Loading..." label of a loading screen: the image turns 5 degrees every
// physics step, and the label's dots grow "", ".", "..", "..." and start again, one change every
// `interval` seconds. Nothing moves while the object is inactive; it goes on from where it was.
#include <string>

#include "engine/Component.h"

class Image;
class Text;

class LoadingRotator : public Component {
public:
    // Set in the scene.
    Image* RotaeImage = nullptr;
    Text* LoadingText = nullptr;
    float interval = 0.3f;

    static constexpr float TURN_PER_STEP = 5.f;  // degrees

    std::string baseText;
    std::string dots;
    float timer = 0;

    // The dots after these: "" -> "." -> ".." -> "..." -> ""; anything else stays.
    static std::string NextDots(const std::string& current);

    void Awake() override;
    void FixedUpdate() override;
};
