/*
 * Turns a drag along the bar into a level: begin, move and end of the drag all go through Report,
 * which shows the new level before passing it to onChange.
 */
#include "shell/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/UI.h"

void VolumeSlider::Awake() {
    DragArea* drag = gameObject->GetComponent<DragArea>();
    if (!drag) drag = gameObject->AddComponent<DragArea>();
    drag->onBeginDrag = [this](Vector2 p) { Report(p, false); };
    drag->onDrag = [this](Vector2 p, Vector2) { Report(p, false); };
    drag->onEndDrag = [this](Vector2 p) { Report(p, true); };
}

int VolumeSlider::ValueAt(Vector2 canvasPos) const {
    if (!Area) return value;
    const Rect r = Area->WorldRect();
    // An area without width would mean dividing by zero, so the level stays as it is.
    if (r.w <= 0) return value;
    const float t = (canvasPos.x - r.x) / r.w;
    return std::clamp(static_cast<int>(std::lround(t * 100.f)), 0, 100);
}

void VolumeSlider::SetValue(int percent) {
    value = std::clamp(percent, 0, 100);
    const float t = float(value) / 100.f;
    if (Fill) Fill->fillAmount = t;
    // With Travel 280, level 75 puts the knob at 0.25 * 280 = 70.
    if (Knob) Knob->transform.localPosition.x = (t - 0.5f) * Travel;
}

void VolumeSlider::Report(Vector2 canvasPos, bool final) {
    SetValue(ValueAt(canvasPos));
    if (onChange) onChange(value, final);
}
