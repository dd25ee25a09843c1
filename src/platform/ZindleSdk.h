#pragma once
// Demo stand-in for the Zindle ad SDK's start-up. Ads (ZindleAd) and banner views
// (ZindleAdView) work once it has been initialised; initialising again changes nothing.
class ZindleSdk {
public:
    static void Initialize();
    static bool IsInitialized();
    static void ResetForTests();

private:
    static inline bool initialized_ = false;
};
