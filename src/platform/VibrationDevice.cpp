// Which vibrator this build talks to. A build for a device with its own vibration call (the
// browser's) puts its back end here.
#include "platform/BrowserVibrator.h"
#include "platform/DemoVibrator.h"
#include "platform/HapticVibrator.h"
#include "platform/Vibration.h"

void Vibration::UseDevice(bool realDevices) {
    if (realDevices) {
        if (auto browser = BrowserVibrator::Open()) {  // the web build in a phone's browser
            Use(std::move(browser));
            return;
        }
        if (auto haptic = HapticVibrator::Open()) {
            Use(std::move(haptic));
            return;
        }
    }
    Use(DemoVibrator::FromSettings());
}
