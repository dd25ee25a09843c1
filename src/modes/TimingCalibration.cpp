/*
 * Keeps the player's swipe offset in PlayerPrefs and measures a new one. Begin replaces the single
 * run held in gRun, Add collects its samples, and Save writes their average through SetOffsetMs;
 * the run stays current until End. Held clamps on both reading and writing, so a stored value
 * beyond the limits still yields one within them.
 */
#include "modes/TimingCalibration.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
std::unique_ptr<TimingCalibration> gRun;
int Held(int ms) { return std::clamp(ms, -TimingCalibration::MAX_OFFSET_MS, TimingCalibration::MAX_OFFSET_MS); }
}  // namespace

int TimingCalibration::OffsetMs() {
    const int saved = PlayerPrefs::GetInt(PREF_KEY, 0);
    if (saved != Held(saved))
        Debug::LogWarning(Debug::Str("TimingCalibration: saved offset ", saved, " ms is out of range; held to ", Held(saved)));
    return Held(saved);
}

void TimingCalibration::SetOffsetMs(int ms) {
    PlayerPrefs::SetInt(PREF_KEY, Held(ms));
    PlayerPrefs::Save();
}

double TimingCalibration::OffsetSeconds(double stepSeconds) {
    const double s = OffsetMs() / 1000.0;
    if (stepSeconds <= 0) return s;
    // With 20 ms steps, an offset of 47 ms is 2.35 steps, which rounds to 2 and gives 0.04 s.
    return std::round(s / stepSeconds) * stepSeconds;
}

std::string TimingCalibration::OffsetText(int ms) {
    if (ms == 0) return "0 ms (none)";
    return (ms > 0 ? "+" : "") + std::to_string(ms) + (ms > 0 ? " ms (late)" : " ms (early)");
}

TimingCalibration* TimingCalibration::Current() { return gRun.get(); }

void TimingCalibration::Begin() { gRun = std::make_unique<TimingCalibration>(); }

void TimingCalibration::End() { gRun.reset(); }

void TimingCalibration::Add(double lateMs) {
    // One NaN or infinite sample would spoil the sum for the whole run.
    if (Finished() || !std::isfinite(lateMs)) return;
    samples_.push_back(lateMs);
}

int TimingCalibration::Average() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (double s : samples_) sum += s;
    return Held(int(std::lround(sum / double(samples_.size()))));
}

int TimingCalibration::Save() const {
    const int avg = Average();
    SetOffsetMs(avg);
    Debug::Log(Debug::Str("TimingCalibration: ", Balls(), " balls, average ", avg, " ms; saved"));
    return avg;
}

std::string TimingCalibration::ProgressText() const {
    // Names the ball about to be played; the cap keeps it at 10 after the tenth.
    return "Calibrating: ball " + std::to_string(std::min(Balls() + 1, BALLS)) + " of " + std::to_string(BALLS);
}
