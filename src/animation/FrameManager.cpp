/*
 * Shows or hides one frame through its picture, and lets ShowInAnimation switch off the whole
 * object when nothing else depends on it.
 */
#include "animation/FrameManager.h"

#include "engine/GameObject.h"
#include "engine/UI.h"

void FrameManager::Awake() { LoadFrameData(); }

void FrameManager::LoadFrameData() {
    if (!Frame && gameObject) Frame = gameObject->GetComponent<Image>();
}

void FrameManager::SetEvent(const std::string& key) { EventKey = key; }

void FrameManager::SetShown(bool shown) {
    LoadFrameData();
    if (Frame) Frame->SetEnabled(shown);
}

bool FrameManager::IsShown() const { return Frame && Frame->enabled(); }

void FrameManager::ShowInAnimation(bool shown, const GameObject* animationObject) {
    if (shown) {
        if (parked) {
            parked = false;
            gameObject->SetActive(true);
        }
        SetShown(true);
        return;
    }
    SetShown(false);
    if (parked || gameObject->parent() != animationObject || gameObject->childCount() > 0 || !gameObject->activeSelf())
        return;
    // A further component, such as an AnimationManager on the same object, would be switched off
    // with it, so such a frame only hides its picture.
    for (auto& c : gameObject->components())
        if (c.get() != this && c.get() != Frame) return;
    parked = true;
    gameObject->SetActive(false);
}
