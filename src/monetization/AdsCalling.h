#pragma once
// The ad requests as parameterless handlers, for buttons.
#include "engine/Component.h"

class AdsCalling : public Component {
public:
    void LoadAd();
    void ShowAd();
    void LoadAdReward();
    void ShowReward();
    void ShowBanner();
    void HideBanner();
};
