#pragma once
// The phone's vibrator: a short buzz when the bat meets the ball, a longer one when a wicket
// falls, two quick ones for a six. The player can switch it off (saved as "vibration_state");
// on a device with no vibrator the switch stays off and the settings page says why.
//
// Where the buzz goes is a small back end, chosen once when the game starts: SDL's haptic device
// when the machine has one, the browser's vibration call in the web build, and on a desktop with
// neither the demo stand-in (DemoVibrator), which logs each pattern in place of a motor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// On, off, on, ... times in milliseconds: {40} is one short buzz, {60, 90, 60} two.
using VibrationPattern = std::vector<int>;

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    // Whether this device can vibrate at all.
    virtual bool Available() const = 0;
    // Plays a pattern now (a pattern still playing is replaced). name says what it is for.
    virtual void Play(const std::string& name, const VibrationPattern& pattern) = 0;
};

class Vibration {
public:
    enum KIND : int32_t { HIT = 0, WICKET = 1, SIX = 2 };
    static constexpr const char* PREF_KEY = "vibration_state";
    // The word shown beside the switch where there is nothing to vibrate.
    static constexpr const char* UNAVAILABLE_TEXT = "No vibration on this device";

    static const VibrationPattern& PatternOf(KIND kind);
    static const char* NameOf(KIND kind);  // "hit", "wicket", "six"

    // The back end the game uses from now on (null: none, nothing vibrates).
    static void Use(std::unique_ptr<VibrationBackend> backend);
    static VibrationBackend* Backend();
    // The device's own back end: SDL's haptic device when one can rumble (never asked for when
    // realDevices is false, as in a headless run), else the desktop's demo stand-in.
    static void UseDevice(bool realDevices);
    static bool Available();
    // The player's switch: on unless switched off (and never on without a vibrator).
    static bool Enabled();
    static void SetEnabled(bool on);
    // Vibrates for what just happened, when the switch is on and the device can.
    static void Play(KIND kind);
};
