#pragma once
// The first loading screen: three steps 0.8 s apart, then the logo scene (build index 1).
#include "shell/LoadingProgress.h"

class Splash : public LoadingProgress {
public:
    static constexpr float WAIT = 0.8f;
    static constexpr int TARGET = 1;

    float StepWait() const override { return WAIT; }
    int TargetScene() const override { return TARGET; }
};
