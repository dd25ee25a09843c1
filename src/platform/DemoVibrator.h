#pragma once
// The desktop's stand-in for a phone's vibrator: it has no motor, so each pattern it is asked to
// play is written to the log ("Vibration: six 60 on, 90 off, 60 on ms") and kept in a list,
// which is how a test sees when and what the game made vibrate. PlatformSettings'
// "demo.vibrator" set to "none" makes it a device without one, to see the settings page so.
#include <string>
#include <vector>

#include "platform/Vibration.h"

class DemoVibrator : public VibrationBackend {
public:
    struct Played {
        std::string name;
        VibrationPattern pattern;
    };

    explicit DemoVibrator(bool hasMotor = true) : hasMotor_(hasMotor) {}
    // Made from the settings ("demo.vibrator": "demo", or "none" for no vibrator).
    static std::unique_ptr<DemoVibrator> FromSettings();

    bool Available() const override { return hasMotor_; }
    void Play(const std::string& name, const VibrationPattern& pattern) override;

    // "60 on, 90 off, 60 on ms"
    static std::string Describe(const VibrationPattern& pattern);
    const std::vector<Played>& played() const { return played_; }

private:
    bool hasMotor_;
    std::vector<Played> played_;
};
