#pragma once
// What every ad network adapter offers, interstitial and rewarded alike.
class IAds {
public:
    virtual ~IAds() = default;
    // Starts the network's SDK.
    virtual void ini() = 0;
    // Starts preparing an ad if none is ready.
    virtual void LoadAds() = 0;
    // Shows the prepared ad.
    virtual void ShowAds() = 0;
    // An ad is ready to show.
    virtual bool IsAviableIntersitial() = 0;
};
