#pragma once
// One frame of a flip-book animation: a picture (the Image on the frame's own object), how
// long it stays on screen and the event it raises when shown.
#include <string>

#include "engine/Component.h"

class Image;

class FrameManager : public Component {
public:
    float StayTime = 0.15f;      // seconds this frame stays on screen
    Image* Frame = nullptr;      // the frame's picture; found on the frame's object when null
    std::string EventKey;        // event raised when this frame is shown; empty for none

    // Finds the picture when it is not known yet; the picture itself is left as it is.
    void LoadFrameData();
    void SetEvent(const std::string& key);

    // Shows or hides this frame's picture (the object's activity is left alone).
    void SetShown(bool shown);
    bool IsShown() const;
    // SetShown for the animation playing this frame. A frame on an object of its own, right
    // under the animation's object and holding nothing but the picture and the frame (as
    // AnimationManager::Build makes them), also has that object switched off while hidden, so a figure's many hidden frames cost the frame
    // loop and object searches nothing. Only an object switched off here is switched on again.
    void ShowInAnimation(bool shown, const GameObject* animationObject);
    bool parked = false;  // this frame's object was switched off by ShowInAnimation

    void Awake() override;
};
