#pragma once
// One row of the menu's power-up inventory: the kind's icon, the owned count and an
// "add more" button. The row registers its icon with the inventory, so the reward and
// purchase screens can show it.
//
// The fields are set by the scene builder; the icon is registered when the row is created
// (Awake, after the build) and the texts refreshed each time the row is shown.
#include <string>

#include "engine/Component.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"

class PowerUpRow : public Component {
public:
    Text* CountText = nullptr;     // the owned count
    PowerUpData::PW_ID PowerId = PowerUpData::NONE;
    Image* PowerUpIcon = nullptr;  // its sprite is registered as the kind's icon
    int AdsNeededToShow = 0;
    int AdViewed = 0;
    Text* CounterLabel = nullptr;  // AdsNeededToShow - AdViewed
    std::string ID;                // the row's object name
    std::string current;           // set to ID when "add more" is pressed

    // Button handlers. Each waits half a second and grants nothing: earning power-ups goes
    // through the menu's reward offer and the store.
    void OnAddMore();
    void ShowAd();

    void Awake() override;
    void OnEnable() override;

private:
    Routine ShortPause();
};
