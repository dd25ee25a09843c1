/*
 * Turns a game event into a named pattern and hands it to the one installed back end, provided
 * that has a vibrator and the player's switch is on. Until Use installs a back end, nothing plays
 * and the switch cannot be changed.
 */
#include "platform/Vibration.h"

#include <array>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
std::unique_ptr<VibrationBackend> gBackend;
}  // namespace

const VibrationPattern& Vibration::PatternOf(KIND kind) {
    // A hit is felt, not noticed; a wicket is the longest; a six is a double beat.
    static const std::array<VibrationPattern, 3> patterns{VibrationPattern{40}, VibrationPattern{300},
                                                          VibrationPattern{60, 90, 60}};
    // A kind outside HIT to SIX, say 7, gets the hit pattern, which keeps the index inside the
    // array and agrees with NameOf.
    return patterns[size_t(kind >= HIT && kind <= SIX ? kind : HIT)];
}

const char* Vibration::NameOf(KIND kind) {
    switch (kind) {
        case HIT: return "hit";
        case WICKET: return "wicket";
        case SIX: return "six";
    }
    return "hit";
}

void Vibration::Use(std::unique_ptr<VibrationBackend> backend) { gBackend = std::move(backend); }

VibrationBackend* Vibration::Backend() { return gBackend.get(); }

bool Vibration::Available() { return gBackend && gBackend->Available(); }

// With nothing saved the switch reads as 1, on.
bool Vibration::Enabled() { return Available() && PlayerPrefs::GetInt(PREF_KEY, 1) != 0; }

void Vibration::SetEnabled(bool on) {
    if (!Available()) {
        Debug::Log("Vibration: this device has no vibrator; the switch stays off");
        return;
    }
    PlayerPrefs::SetInt(PREF_KEY, on ? 1 : 0);
    PlayerPrefs::Save();
}

void Vibration::Play(KIND kind) {
    // Enabled is true only with a back end installed, so gBackend is not null below.
    if (!Enabled()) return;
    gBackend->Play(NameOf(kind), PatternOf(kind));
}
