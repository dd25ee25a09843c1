#pragma once
// The umpire: stands, and raises the finger when a dismissal is announced.
#include "engine/Component.h"

class AnimationManager;

class UmpireManager : public Component {
public:
    AnimationManager* UmPireStand = nullptr;      // set in the scene
    AnimationManager* UmPireSignalOut = nullptr;  // set in the scene
    bool showingOut = false;

    void ShowOut();
    void Reset();

    void Start() override;
};
