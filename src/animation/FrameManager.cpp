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
