/*
 * Gates one interstitial behind a successful Init that listed the INTERSTITIAL unit. After that,
 * LoadInterstitial asks the network for an ad, its answer sets the ready flag, and an accepted
 * show clears it again.
 */
#include "platform/TeskSdk.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/DemoAdNetwork.h"

namespace {
struct State {
    bool initialized = false, interstitials = false, loading = false, ready = false;
};
State& S() {
    static State s;
    return s;
}
DemoAdNetwork& Net() { return DemoAdNetwork::Get("Tesk"); }
}  // namespace

void TeskSdk::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    if (S().initialized) return;
    // An empty key leaves initialized false, so a later Init with a key still works; after a
    // success, further calls change nothing, the ad units included.
    if (appKey.empty()) {
        Debug::LogError("Tesk: no application key; ads stay off");
        return;
    }
    S().initialized = true;
    S().interstitials = std::find(adUnits.begin(), adUnits.end(), AdUnit::INTERSTITIAL) != adUnits.end();
    Debug::Log("Tesk: initialised");
}

bool TeskSdk::IsInitialized() { return S().initialized; }

void TeskSdk::LoadInterstitial() {
    State& s = S();
    if (!s.initialized || !s.interstitials || s.loading || s.ready) return;
    s.loading = true;
    Net().Load([](bool filled) {
        S().loading = false;
        // An unfilled load leaves both flags false, which lets the next LoadInterstitial ask
        // again.
        S().ready = filled;
    });
}

void TeskSdk::ShowInterstitial() {
    if (!S().ready) return;
    if (Net().Show(DemoAdNetwork::Format::INTERSTITIAL, {})) S().ready = false;
}

bool TeskSdk::IsInterstitialReady() { return S().ready; }

void TeskSdk::ResetForTests() { S() = State{}; }
