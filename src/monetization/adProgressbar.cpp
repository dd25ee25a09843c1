#include "monetization/adProgressbar.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/UI.h"

void adProgressbar::Update() {
    if (!progressBar) return;
    // A wait of zero (or less) fills the bar at once.
    const float step = waitTime > 0 ? 0.33f / waitTime * Time::deltaTime : 1.f;
    progressBar->fillAmount = std::clamp(progressBar->fillAmount + step, 0.f, 1.f);
    if (!progressText) return;
    const float fill = progressBar->fillAmount;
    if (fill >= 0.33f) progressText->text = "3";
    if (fill >= 0.66f) progressText->text = "2";
    if (fill >= 0.99f) progressText->text = "1";
}
