#pragma once
// What every demo ad network on this machine does, configured per network from the settings
// file ("demo.<key>.fill_rate", "demo.<key>.load_delay"):
//   - a load takes load_delay seconds of game time and then gets an ad with the chance
//     fill_rate (one draw of the random stream when the load starts, none when the rate is
//     0 or 1); its result is delivered from the frame loop, never from inside the request;
//   - a shown ad is a full-screen "Demo ad" overlay over the game with the network's name and
//     a close button; a rewarded video counts down ("demo.rewarded.seconds") and is completed
//     when the count reaches zero; closing it before that skips it;
//   - a banner is a strip across the top of the screen.
// Only one full-screen ad is on screen at a time. The network SDK stand-ins (MarlowSdk,
// VexaAdSdk, ZindleAd, ZindleAdView, PellarSdk, TeskSdk) are thin shapes over this.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DemoAdOverlay;
class GameObject;

class DemoAdNetwork {
public:
    enum class Format { INTERSTITIAL, REWARDED };
    struct ShowCallbacks {
        std::function<void()> onCompleted;          // rewarded: watched to the end
        std::function<void(bool completed)> onClosed;
        std::function<void()> onGone;               // the overlay is gone (closed or destroyed)
    };

    // The network with this display name ("Zindle", "VexaAd", "Tesk", "Pellar", "Marlow");
    // its settings key is the name in lower case.
    static DemoAdNetwork& Get(const std::string& name);
    // The banner network: its own settings ("demo.banner.*"), shown as "Zindle".
    static DemoAdNetwork& Banner();

    const std::string& name() const { return name_; }
    float FillRate() const;
    float LoadDelay() const;
    static float RewardedSeconds();

    // Starts the networks' own fill draws afresh (each new run of the engine does).
    static void RestartFillStream();
    // Starts a load; done(filled) runs from the frame loop after the load delay.
    int Load(std::function<void(bool filled)> done);
    void CancelLoads();
    bool Loading() const;

    // Shows a full-screen demo ad. False (nothing shown) when another is on screen.
    bool Show(Format format, ShowCallbacks callbacks);
    static bool AdOnScreen();
    static DemoAdOverlay* CurrentOverlay();

    // A banner strip at the top of the screen; onClick when it is tapped. Returns its object.
    GameObject* ShowBanner(std::function<void()> onClick, std::function<void()> onGone);

    // Frame loop (DemoAdDriver): counts the pending loads down by dt.
    static void Tick(float dt);
    // Forgets every pending load and closes nothing (tests start clean).
    static void ResetAll();

    explicit DemoAdNetwork(std::string name, std::string settingsKey);

private:
    static void EnsureDriver();
    std::string name_;
    std::string key_;
};
