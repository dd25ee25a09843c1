/*
 * Runs one interstitial through three shared flags: Initialize must come first,
 * PreloadInterstitial holds loading until the network answers, and a filled answer sets ready.
 * Calls made out of that order return without a log line.
 */
#include "platform/PellarSdk.h"

#include "engine/Log.h"
#include "platform/DemoAdNetwork.h"

namespace {
struct State {
    bool initialized = false, loading = false, ready = false;
};
State& S() {
    static State s;
    return s;
}
DemoAdNetwork& Net() { return DemoAdNetwork::Get("Pellar"); }
}  // namespace

void PellarSdk::Initialize() {
    if (S().initialized) return;
    S().initialized = true;
    Debug::Log("Pellar: initialised");
}

void PellarSdk::PreloadInterstitial() {
    State& s = S();
    if (!s.initialized || s.loading || s.ready) return;
    s.loading = true;
    Net().Load([](bool filled) {
        S().loading = false;
        S().ready = filled;
    });
}

void PellarSdk::ShowInterstitial() {
    if (!S().ready) return;
    // Ready is cleared only when the network accepts the show, so a refused ad stays available for
    // another try.
    if (Net().Show(DemoAdNetwork::Format::INTERSTITIAL, {})) S().ready = false;
}

std::string PellarSdk::IsInterstitialReady() { return S().ready ? "true" : "false"; }

void PellarSdk::ResetForTests() { S() = State{}; }
