#pragma once
// The match-loading screen: loads the ads when created, steps 5 s apart, then loads the match
// (build index 4) and asks for an interstitial that does not cover the load.
#include "shell/LoadingProgress.h"

class Loadinggameplay : public LoadingProgress {
public:
    static constexpr float WAIT = 5.f;
    static constexpr int TARGET = 4;

    float StepWait() const override { return WAIT; }
    int TargetScene() const override { return TARGET; }

protected:
    void CreatedAdCalls() override;
    void LoadStartAdCall() override;
};
