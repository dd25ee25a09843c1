#pragma once
// The loading screen in front of the menu: shows the banner and loads the ads when created,
// steps 4 s apart, then loads the menu (build index 2) and asks for an interstitial.
#include "shell/LoadingProgress.h"

class Loading : public LoadingProgress {
public:
    static constexpr float WAIT = 4.f;
    static constexpr int TARGET = 2;

    float StepWait() const override { return WAIT; }
    int TargetScene() const override { return TARGET; }

protected:
    void CreatedAdCalls() override;
    void LoadStartAdCall() override;
};
