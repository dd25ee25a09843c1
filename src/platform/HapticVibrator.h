#pragma once
// Vibration through SDL's haptic devices (a phone's vibrator on Android, a rumbling game pad on
// a desktop): the first device that can rumble. A pattern's first buzz starts at once; a later
// one is started by an SDL timer when the buzz and the pause before it are over.
#include <memory>
#include <string>

#include "platform/Vibration.h"

struct _SDL_Haptic;

class HapticVibrator : public VibrationBackend {
public:
    // The first haptic device that can rumble, or null when there is none.
    static std::unique_ptr<HapticVibrator> Open();
    ~HapticVibrator() override;

    bool Available() const override { return haptic_ != nullptr; }
    void Play(const std::string& name, const VibrationPattern& pattern) override;

private:
    explicit HapticVibrator(_SDL_Haptic* haptic) : haptic_(haptic) {}
    static unsigned NextBuzz(unsigned interval, void* self);
    void CancelTimer();
    _SDL_Haptic* haptic_ = nullptr;
    VibrationPattern pattern_;
    size_t next_ = 0;   // the pattern's next "on" part
    int timer_ = 0;     // SDL timer starting it, 0 when none
};
