/*
 * Moves a panel along a thrown arc and fades its backdrop as two separate processes: FixedUpdate
 * advances the panel through StepThrow, while coroutines step the alpha. Two flags pick the phase:
 * rising, resting or falling. Awake has to run before the first ShowPopup, because it works out
 * the start position and both launch speeds.
 */
#include "effects/PopupTransform.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"

void PopupTransform::Awake() {
    if (ContentPanel) TargetPos = ContentPanel->transform.localPosition;
    isTransformDone = false;
    isPopupHidden = true;
    // The screen height in pixels serves directly as the distance: touch pixels and canvas
    // units are the same logical 540 x 960.
    const float h = static_cast<float>(Screen::height);
    StartPosContent = TargetPos;
    StartPosContent.y -= h;
    gravity = GRAVITY;
    effectTime = RISE_TIME;
    timeDisplaced = 0;
    const float n = effectTime / Time::fixedDeltaTime;
    // Solves n * upSpeed - gravity * n * n / 2 = OVERSHOOT * h. With h = 960 and a step of 0.02 s,
    // n is 12.5 and upSpeed is 4133 / 12.5, about 330.6; downSpeed, the falling speed at that
    // moment, is about 169.4.
    upSpeed = (OVERSHOOT * h + n * n * gravity / 2) / n;
    downSpeed = n * gravity - upSpeed;
}

void PopupTransform::OnEnable() {
    ShowPopup();
    BackKey::Join(this, [this] {
        if (OnBack)
            OnBack();
        else
            OnClosePopUp();
    });
}

void PopupTransform::OnDisable() { BackKey::Leave(this); }

void PopupTransform::ShowPopup() {
    if (ContentPanel) ContentPanel->transform.localPosition = StartPosContent;
    isTransformDone = false;
    // FadeIn starts from the patch's current alpha, so it is cleared first.
    SetPatchAlpha(0);
    timeDisplaced = 0;
    StartFade(FadeIn());
}

void PopupTransform::OnClosePopUp() {
    isPopupHidden = true;
    if (isActiveAndEnabled()) StartFade(FadeOut());
}

void PopupTransform::FixedUpdate() {
    if (!ContentPanel) return;
    if (!isTransformDone) {
        if (StepThrow(StartPosContent.y, upSpeed, TargetPos.y)) {
            isTransformDone = true;
            isPopupHidden = false;
        }
    } else if (isPopupHidden) {
        if (StepThrow(TargetPos.y, downSpeed, StartPosContent.y)) {
            isTransformDone = false;
            gameObject->SetActive(false);
        }
    }
}

bool PopupTransform::StepThrow(float fromY, float speed, float toY) {
    timeDisplaced += 1;
    const float t = timeDisplaced;
    const float y = fromY + t * speed - gravity * t * t / 2;
    // The rise starts below toY, so height alone would end it on the first step; the speed test
    // waits for the descent.
    const bool landed = speed - t * gravity < 0 && y <= toY;
    const Vector3 pos = ContentPanel->transform.localPosition;
    ContentPanel->transform.localPosition = {pos.x, landed ? toY : y, pos.z};
    if (landed) timeDisplaced = 0;
    return landed;
}

void PopupTransform::StartFade(Routine r) {
    if (fadeRoutine_) StopRoutine(fadeRoutine_);
    fadeRoutine_ = StartRoutine(std::move(r));
}

void PopupTransform::SetPatchAlpha(float a) {
    // The last step of a fade can overshoot its end; what is drawn stays within 0..1.
    if (BgPatch) BgPatch->color.a = Mathf::Clamp01(a);
}

Routine PopupTransform::FadeIn() {
    float alpha = BgPatch ? BgPatch->color.a : 0.f;
    // From clear, 13 steps give 0.78 * 255 = 198.9, still under the limit; the 14th reaches 0.84,
    // and SHOWN_ALPHA then pulls it back.
    while (alpha * 255 <= FADE_IN_LIMIT) {
        alpha += FADE_STEP;
        SetPatchAlpha(alpha);
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
    SetPatchAlpha(SHOWN_ALPHA);
    if (AutoClose) {
        co_await WaitSeconds(CloseDelay);
        // Sets the flag directly, since OnClosePopUp would stop this very routine through
        // StartFade.
        isPopupHidden = true;
        co_await FadeOut();
    }
    fadeRoutine_ = 0;
}

Routine PopupTransform::FadeOut() {
    float alpha = BgPatch ? BgPatch->color.a : 0.f;
    while (alpha * 255 > 0) {
        alpha -= FADE_STEP;
        SetPatchAlpha(alpha);
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
    SetPatchAlpha(0);
    co_await NextFrame();
    fadeRoutine_ = 0;
}
