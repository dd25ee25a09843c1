#pragma once
// Demo stand-in for the Pellar ad SDK: one interstitial at a time. Its ready question answers
// in text ("true" / "false"), as the SDK's bridge does.
#include <string>

class PellarSdk {
public:
    static void Initialize();
    static void PreloadInterstitial();
    static void ShowInterstitial();
    static std::string IsInterstitialReady();
    static void ResetForTests();
};
