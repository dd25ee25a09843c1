#pragma once
// Vibration in the web build: the browser's navigator.vibrate, which takes the whole on/off
// pattern at once (phones' browsers have it; where the browser has none, the game has none).
#include <memory>
#include <string>

#include "platform/Vibration.h"

class BrowserVibrator : public VibrationBackend {
public:
    // The browser's vibrator, or null when this is no browser or the browser cannot vibrate.
    static std::unique_ptr<BrowserVibrator> Open();
    bool Available() const override { return true; }
    void Play(const std::string& name, const VibrationPattern& pattern) override;
};
