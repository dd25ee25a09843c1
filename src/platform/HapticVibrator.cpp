/*
 * Plays on/off patterns on the first SDL haptic device that can rumble. Play stores the pattern
 * and starts its first buzz directly; NextBuzz then runs from an SDL timer, moving next_ on by one
 * buzz and its pause each time until the pattern is used up.
 */
#include "platform/HapticVibrator.h"

#include <SDL.h>

#include "engine/Log.h"

namespace {
constexpr float kStrength = 0.75f;
}  // namespace

std::unique_ptr<HapticVibrator> HapticVibrator::Open() {
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Debug::Log(std::string("Vibration: no haptic support here (") + SDL_GetError() + ")");
        return nullptr;
    }
    const int n = SDL_NumHaptics();
    for (int i = 0; i < n; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            const char* name = SDL_HapticName(i);
            Debug::Log(std::string("Vibration: using the haptic device \"") + (name ? name : "?") + "\"");
            // The constructor is private, so std::make_unique could not call it.
            return std::unique_ptr<HapticVibrator>(new HapticVibrator(h));
        }
        SDL_HapticClose(h);
    }
    return nullptr;
}

HapticVibrator::~HapticVibrator() {
    // The timer goes before the device, since NextBuzz plays on haptic_.
    CancelTimer();
    if (haptic_) SDL_HapticClose(haptic_);
}

void HapticVibrator::CancelTimer() {
    if (timer_) SDL_RemoveTimer(timer_);
    timer_ = 0;
}

void HapticVibrator::Play(const std::string& name, const VibrationPattern& pattern) {
    if (!haptic_ || pattern.empty()) return;
    CancelTimer();
    pattern_ = pattern;
    next_ = 0;
    Debug::Log("Vibration: " + name);
    NextBuzz(0, this);
}

// Starts the next buzz and sets the timer for the one after it (from the game's thread for the
// first, from SDL's timer thread for the rest). Returning 0 ends the timer.
unsigned HapticVibrator::NextBuzz(unsigned, void* self) {
    auto* v = static_cast<HapticVibrator*>(self);
    if (v->next_ >= v->pattern_.size()) return 0;
    const int on = v->pattern_[v->next_];
    SDL_HapticRumblePlay(v->haptic_, kStrength, Uint32(on > 0 ? on : 0));
    const int off = v->next_ + 1 < v->pattern_.size() ? v->pattern_[v->next_ + 1] : -1;
    v->next_ += 2;
    if (off < 0 || v->next_ >= v->pattern_.size()) return 0;
    // Counted from the start of this buzz: {60, 90, 60} waits 60 + 90 = 150 ms, then the second
    // buzz moves next_ to 4 and ends the run.
    const Uint32 wait = Uint32(on + off);
    // Only the first call finds timer_ at 0 and adds the timer; on later calls the returned wait
    // becomes its next interval.
    if (v->timer_ == 0) v->timer_ = SDL_AddTimer(wait, [](Uint32 i, void* p) { return NextBuzz(i, p); }, v);
    return wait;
}
