/*
 * Runs a loading screen as one chain of coroutines: Awake starts Delay, which steps the bar on a
 * timer and then awaits LoadAsynchronouly. Both draw through ShowFill, so bar and percentage stay
 * in step. Subclasses supply the wait, the scene and the ad requests.
 */
#include "shell/LoadingProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "monetization/Monotization.h"

void LoadingProgress::CallAds(AdCall call) {
    if (MonotizationHook) {
        MonotizationHook(call);
        return;
    }
    switch (call) {
        case AdCall::ShowBannerAd: Monotization::ShowBannerAd(); break;
        case AdCall::LoadAds: Monotization::LoadAds(); break;
        case AdCall::ShowAds: Monotization::ShowAds(); break;
        case AdCall::ShowAdsNonZindle: Monotization::ShowAdsNonZindle(); break;
    }
}

std::string LoadingProgress::PercentText(float fill) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const float percent = fill * 100.f;
    // A fill of 0.125 gives 12.5 and so "12%", the even neighbour.
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void LoadingProgress::Awake() {
    CreatedAdCalls();
    if (progressText) progressText->text = "0%";
    StartRoutine(Delay());
}

void LoadingProgress::ShowFill(float fill) {
    if (!slider) return;
    // A fill amount lives in 0..1; a scene that starts the bar high stops at full.
    slider->fillAmount = std::clamp(fill, 0.f, 1.f);
    if (progressText) progressText->text = PercentText(slider->fillAmount);
}

Routine LoadingProgress::Delay() {
    int steps = 0;
    co_await WaitSeconds(StepWait());
    for (;;) {
        ShowFill((slider ? slider->fillAmount : 0.f) + STEP_FILL);
        // Steps are counted, not read from the fill, so a missing slider or a high starting fill
        // leaves the timing alone: with 4 s waits the load starts after 12 s.
        if (++steps >= STEP_COUNT) {
            co_await LoadAsynchronouly(TargetScene());
            co_return;
        }
        co_await WaitSeconds(StepWait());
    }
}

Routine LoadingProgress::LoadAsynchronouly(int sceneIndex) {
    std::shared_ptr<AsyncLoad> load = SceneManager::LoadSceneAsync(sceneIndex);
    // Comes before the null check, so the ad request goes out even when the load could not start.
    LoadStartAdCall();
    if (!load) {
        Debug::LogError(Debug::Str("Loading screen: scene ", sceneIndex, " could not be loaded; staying here"));
        co_return;
    }
    while (!load->isDone) {
        // Progress 0.5 gives fill 0.75, "75%".
        ShowFill(0.5f + 0.5f * load->progress);
        co_await NextFrame();
    }
}
