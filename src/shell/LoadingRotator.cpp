/*
 * Drives spinner and label from the physics step: the image turns on each active step, while a
 * countdown decides when the dots change.
 */
#include "shell/LoadingRotator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"

std::string LoadingRotator::NextDots(const std::string& current) {
    if (current.empty()) return ".";
    if (current == ".") return "..";
    if (current == "..") return "...";
    if (current == "...") return "";
    return current;
}

void LoadingRotator::Awake() {
    // Taken once, before dots are added; each change rebuilds the label from it, so dots never
    // pile up.
    baseText = LoadingText ? LoadingText->text : std::string();
    dots.clear();
    timer = interval;
}

void LoadingRotator::FixedUpdate() {
    if (!gameObject || !gameObject->activeInHierarchy()) return;
    if (RotaeImage) {
        // Kept within a turn, as an angle read back from a transform would be.
        float& z = RotaeImage->transform().localRotation;
        // 355 + 5 wraps to 0.
        z = std::fmod(z + TURN_PER_STEP, 360.f);
    }
    timer -= Time::fixedDeltaTime;
    if (timer > 0) return;
    dots = NextDots(dots);
    if (LoadingText) LoadingText->text = baseText + dots;
    timer = interval;
}
