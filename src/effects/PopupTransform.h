#pragma once
// The shared motion of the menu's pop-up panels. Shown (its object activated), the panel jumps
// up from one screen height below its place, overshoots and drops back onto it, while the dark
// patch behind it fades in. Closing throws it up a little and lets it fall off the bottom of
// the screen while the patch fades out; at the bottom the pop-up's object is deactivated.
//
// The motion is counted in physics steps under a constant gravity, so it looks the same at any
// frame rate: with n the number of steps in 0.25 s, the rise is launched so that after n steps
// the panel is 5 % of the screen height above its place, falling; it settles on the next step
// that finds it at or below its place. A close asked for while the panel still rises is
// cancelled by its arrival (the patch still fades out).
//
// Back key: a shown pop-up is on the back stack (engine/BackKey.h); back does OnBack, or when
// that is empty closes the pop-up as its close button does.
//
// Fades: +0.06 alpha per physics-step length up to 200/255, and -0.06 down to 0. A fade that
// starts stops the one running, so a close during the fade-in does not get overridden by it.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class GameObject;
class Image;

class PopupTransform : public Component {
public:
    // Set in the scene.
    GameObject* ContentPanel = nullptr;  // what moves
    Image* BgPatch = nullptr;            // the patch behind it whose alpha fades
    float effectTime = 0.8f;             // replaced by RISE_TIME when created
    bool AutoClose = false;              // close by itself CloseDelay seconds after the fade-in
    float CloseDelay = 0;
    std::function<void()> OnBack;        // what back does to it; empty: OnClosePopUp

    Vector3 TargetPos;        // the panel's resting place (where the scene put it)
    Vector3 StartPosContent;  // one screen height below it
    bool isTransformDone = false;  // the panel has arrived
    bool isPopupHidden = true;     // a close was asked for (or the panel is hidden)
    float gravity = 40;            // position units per step squared
    float upSpeed = 0;             // launch speed of the rise, per step
    float downSpeed = 0;           // launch speed of the close, per step
    float timeDisplaced = 0;       // physics steps since the motion began

    static constexpr float RISE_TIME = 0.25f;
    static constexpr float GRAVITY = 40.f;
    static constexpr float OVERSHOOT = 1.05f;     // x screen height covered after RISE_TIME
    static constexpr float FADE_STEP = 0.06f;
    static constexpr float SHOWN_ALPHA = 200.f / 255.f;
    static constexpr float FADE_IN_LIMIT = 199.4f;  // on the 0..255 scale

    // Runs each time the component is enabled: panel below the screen, patch clear, rise.
    void ShowPopup();
    // Starts the close: the patch fades out and the panel falls on the next steps.
    void OnClosePopUp();

    // Shown and resting.
    bool IsShown() const { return isTransformDone && !isPopupHidden; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    // One physics step of the panel thrown from fromY at speed under gravity: moves it, and once
    // it is falling at or below toY puts it on toY, restarts the step count and returns true.
    bool StepThrow(float fromY, float speed, float toY);
    void StartFade(Routine r);
    void SetPatchAlpha(float a);
    Routine FadeIn();
    Routine FadeOut();
    int fadeRoutine_ = 0;
};
