#pragma once
// What the three loading screens (Splash, Loading, Loadinggameplay) have in common. Each one,
// when created, makes its ad calls, shows "0%" and starts stepping its bar: three steps of 0.2
// fill, one every `StepWait()` seconds; after the third it starts loading `TargetScene()` in the
// background and from then on shows the load's progress as 50% to 100% of the bar, once per
// drawn frame, until the new scene replaces this one.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class Image;
class Text;

class LoadingProgress : public Component {
public:
    // Set in the scene.
    Image* slider = nullptr;        // its fill amount (0..1) is the bar; the start value is the scene's
    Text* progressText = nullptr;   // "40%"

    static constexpr float STEP_FILL = 0.2f;
    static constexpr int STEP_COUNT = 3;

    // The requests a loading screen makes to the ads layer.
    enum class AdCall { ShowBannerAd, LoadAds, ShowAds, ShowAdsNonZindle };
    // When set, ad requests go here instead (tests); otherwise to the ads facade when the game
    // has one, and nowhere when it has none.
    static inline std::function<void(AdCall)> MonotizationHook;
    static void CallAds(AdCall call);

    // The fill amount as a percentage, rounded to the nearest integer (halves to even): "60%".
    static std::string PercentText(float fill);

    void Awake() override;

    // Seconds between steps and the build index loaded after them.
    virtual float StepWait() const = 0;
    virtual int TargetScene() const = 0;

protected:
    // The ad calls made when the screen is created, and the one made right after the load starts.
    virtual void CreatedAdCalls() {}
    virtual void LoadStartAdCall() {}

private:
    Routine Delay();
    Routine LoadAsynchronouly(int sceneIndex);
    void ShowFill(float fill);
};
