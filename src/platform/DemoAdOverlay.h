#pragma once
// A demo ad on screen: the full-screen interstitial or rewarded video (a dim veil over the
// whole game, a panel with the network's name and "Demo ad", a close button "DemoAdClose"),
// or the banner strip at the top. Drawn above everything else and kept through scene changes.
#include <functional>
#include <string>

#include "engine/Component.h"

class Button;
class Image;
class Text;

class DemoAdOverlay : public Component {
public:
    enum class Kind { INTERSTITIAL, REWARDED, BANNER };
    static constexpr int SORT_FULL_SCREEN = 30000;
    static constexpr int SORT_BANNER = 29000;
    static constexpr float BANNER_HEIGHT = 50.f;

    static DemoAdOverlay* Build(Kind kind, const std::string& networkName, float rewardedSeconds);

    Kind kind = Kind::INTERSTITIAL;
    float seconds = 0;         // rewarded: the video's length
    float remaining = 0;       // rewarded: seconds left to watch
    bool completed = false;
    bool closed = false;
    Text* countdownText = nullptr;
    Image* countdownBar = nullptr;
    Button* closeButton = nullptr;

    std::function<void()> onCompleted;
    std::function<void(bool completed)> onClosed;
    std::function<void()> onClick;  // banner
    std::function<void()> onGone;

    // The close button: ends the ad (skipped if a video was not watched to its end).
    void Close();
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCountdown();
};
