#pragma once
// The demo ad networks' clock: an object that survives scene changes and, once per drawn
// frame, lets the pending ad loads count down in game time.
#include "engine/Component.h"

class DemoAdDriver : public Component {
public:
    // The driver of the running game, made on first need; null after the engine shut down.
    static DemoAdDriver* Ensure();
    void Update() override;
    void OnDestroy() override;

private:
    static inline DemoAdDriver* current_ = nullptr;
};
