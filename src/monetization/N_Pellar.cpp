/*
 * Passes interstitial requests to the Pellar SDK and keeps no ready flag of its own. The load
 * guard and outside callers share one readiness check, which turns the SDK's text answer into a
 * bool.
 */
#include "monetization/N_Pellar.h"

#include "engine/Log.h"
#include "platform/PellarSdk.h"

N_Pellar* N_Pellar::Instance() {
    if (!_instance) {
        _instance.reset(new N_Pellar());
        _instance->ini();
    }
    return _instance.get();
}

void N_Pellar::ini() { PellarSdk::Initialize(); }

void N_Pellar::LoadAds() {
    if (!IsAviableIntersitial()) PellarSdk::PreloadInterstitial();
}

void N_Pellar::ShowAds() { PellarSdk::ShowInterstitial(); }

bool N_Pellar::IsAviableIntersitial() {
    // The SDK answers in text.
    const std::string answer = PellarSdk::IsInterstitialReady();
    // The match is exact: "True" is ready, while "TRUE" falls through to the warning and counts as
    // not ready.
    if (answer == "true" || answer == "True") return true;
    if (answer == "false" || answer == "False") return false;
    Debug::LogWarning("Pellar: ready answer \"" + answer + "\" is not true or false; taken as not ready");
    return false;
}
