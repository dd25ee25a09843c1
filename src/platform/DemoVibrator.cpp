/*
 * Logs and records vibration patterns instead of driving a motor; a setting read at creation
 * decides whether the object reports a vibrator.
 */
#include "platform/DemoVibrator.h"

#include <memory>

#include "engine/Log.h"
#include "platform/PlatformSettings.h"

std::unique_ptr<DemoVibrator> DemoVibrator::FromSettings() {
    // "demo": a stand-in motor that logs; "none": a device with no vibrator.
    PlatformSettings::Register("demo.vibrator", "demo");
    // The key is registered first because reading an undeclared one that the file lacks logs an
    // error and gives an empty text.
    const std::string kind = PlatformSettings::GetString("demo.vibrator");
    if (kind != "demo" && kind != "none")
        Debug::LogWarning("DemoVibrator: demo.vibrator is \"" + kind + "\", not \"demo\" or \"none\"; using \"demo\"");
    // Only "none" removes the motor: "off" is warned about, then acts as "demo".
    return std::make_unique<DemoVibrator>(kind != "none");
}

std::string DemoVibrator::Describe(const VibrationPattern& pattern) {
    std::string s;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (i) s += ", ";
        s += std::to_string(pattern[i]) + (i % 2 == 0 ? " on" : " off");
    }
    return s + " ms";
}

void DemoVibrator::Play(const std::string& name, const VibrationPattern& pattern) {
    played_.push_back({name, pattern});
    Debug::Log("Vibration: " + name + " " + Describe(pattern));
}
