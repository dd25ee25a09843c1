/*
 * Simulates ad networks: loads wait in one list shared by all networks, and full-screen ads share
 * one current overlay. Load decides at once whether the ad fills, but the answer waits until Tick,
 * called each frame by DemoAdDriver, has counted the delay down. Show refuses while an overlay is
 * current and wraps the caller's callbacks so that closing or destroying the ad frees the place.
 * Banners stay outside that rule.
 */
#include "platform/DemoAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include <random>
#include "platform/DemoAdDriver.h"
#include "platform/DemoAdOverlay.h"
#include "platform/PlatformSettings.h"

namespace {

struct PendingLoad {
    // Identifies the owner, so that CancelLoads and Loading can pick one network's entries out of
    // the shared list.
    const DemoAdNetwork* network;
    double remaining;
    bool filled;
    std::function<void(bool)> done;
};

std::vector<PendingLoad>& Pending() {
    static std::vector<PendingLoad> p;
    return p;
}

DemoAdOverlay*& Current() {
    static DemoAdOverlay* c = nullptr;
    return c;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

DemoAdNetwork::DemoAdNetwork(std::string name, std::string settingsKey)
    : name_(std::move(name)), key_(std::move(settingsKey)) {}

DemoAdNetwork& DemoAdNetwork::Get(const std::string& name) {
    static std::map<std::string, std::unique_ptr<DemoAdNetwork>> networks;
    // The map holds pointers, so a returned reference stays valid as networks are added. "VexaAd"
    // gets the key "vexaad".
    auto& slot = networks[name];
    if (!slot) slot = std::make_unique<DemoAdNetwork>(name, Lower(name));
    return *slot;
}

DemoAdNetwork& DemoAdNetwork::Banner() {
    // A separate object from Get("Zindle"), although both show the same name: cancelling loads on
    // one leaves the other's alone.
    static DemoAdNetwork banner("Zindle", "banner");
    return banner;
}

float DemoAdNetwork::FillRate() const {
    const float f = PlatformSettings::GetFloat("demo." + key_ + ".fill_rate");
    return std::clamp(f, 0.f, 1.f);
}

float DemoAdNetwork::LoadDelay() const { return std::max(0.f, PlatformSettings::GetFloat("demo." + key_ + ".load_delay")); }

float DemoAdNetwork::RewardedSeconds() { return std::max(0.f, PlatformSettings::GetFloat("demo.rewarded.seconds")); }

void DemoAdNetwork::EnsureDriver() { DemoAdDriver::Ensure(); }

namespace {
std::mt19937 fillStream;
}  // namespace

void DemoAdNetwork::RestartFillStream() { fillStream.seed(20261222u); }

int DemoAdNetwork::Load(std::function<void(bool filled)> done) {
    // Must come before the draw below: making the driver reseeds fillStream, and its Update is
    // what later delivers the result.
    EnsureDriver();
    const float rate = FillRate();
    // The demo networks draw from a stream of their own, as a real ad SDK would: whether an ad
    // fills must not shift the game's seeded draws (bowling, challenges), so a seeded run plays
    // the same with or without ads.
    const bool filled = rate >= 1.f   ? true
                        : rate <= 0.f ? false
                                      : Random::Unit(fillStream) < rate;
    Pending().push_back(PendingLoad{this, LoadDelay(), filled, std::move(done)});
    // The number of loads now waiting across all networks, not an id for this one.
    return static_cast<int>(Pending().size());
}

void DemoAdNetwork::CancelLoads() {
    // Loads dropped here never call done.
    std::erase_if(Pending(), [this](const PendingLoad& p) { return p.network == this; });
}

bool DemoAdNetwork::Loading() const {
    return std::any_of(Pending().begin(), Pending().end(), [this](const PendingLoad& p) { return p.network == this; });
}

void DemoAdNetwork::Tick(float dt) {
    std::vector<PendingLoad> ready;
    auto& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();) {
        it->remaining -= dt;
        // The small tolerance keeps a rounding remainder from costing an extra frame. A zero delay
        // still waits for the next Tick.
        if (it->remaining <= 1e-6) {
            ready.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Results run after the list is settled: a handler may start the next load.
    for (auto& r : ready)
        if (r.done) r.done(r.filled);
}

void DemoAdNetwork::ResetAll() {
    Pending().clear();
    // An overlay still on screen is not destroyed. Its callbacks compare themselves with Current,
    // so it cannot clear a newer ad's place when it goes.
    Current() = nullptr;
}

bool DemoAdNetwork::AdOnScreen() { return Current() != nullptr; }

DemoAdOverlay* DemoAdNetwork::CurrentOverlay() { return Current(); }

bool DemoAdNetwork::Show(Format format, ShowCallbacks cb) {
    if (Current()) {
        Debug::LogWarning(name_ + " demo ad: another ad is on screen; nothing shown");
        return false;
    }
    EnsureDriver();
    const auto kind = format == Format::REWARDED ? DemoAdOverlay::Kind::REWARDED : DemoAdOverlay::Kind::INTERSTITIAL;
    DemoAdOverlay* ad = DemoAdOverlay::Build(kind, name_, RewardedSeconds());
    ad->onCompleted = std::move(cb.onCompleted);
    ad->onClosed = [ad, closed = std::move(cb.onClosed)](bool completed) {
        if (Current() == ad) Current() = nullptr;  // the next ad may show at once
        if (closed) closed(completed);
    };
    // Covers an overlay destroyed without being closed, which would otherwise block later ads.
    ad->onGone = [ad, gone = std::move(cb.onGone)] {
        if (Current() == ad) Current() = nullptr;
        if (gone) gone();
    };
    Current() = ad;
    Debug::Log(name_ + " demo ad shown: " + (format == Format::REWARDED ? "rewarded video" : "interstitial"));
    return true;
}

GameObject* DemoAdNetwork::ShowBanner(std::function<void()> onClick, std::function<void()> onGone) {
    DemoAdOverlay* strip = DemoAdOverlay::Build(DemoAdOverlay::Kind::BANNER, name_, 0);
    strip->onClick = std::move(onClick);
    strip->onGone = std::move(onGone);
    return strip->gameObject;
}
