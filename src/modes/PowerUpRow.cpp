/*
 * Registers the row's icon with the shared PowerUpData on creation, and rewrites both texts on
 * each enable, so a count changed while the row was hidden shows when it returns.
 */
#include "modes/PowerUpRow.h"

#include "engine/GameObject.h"

void PowerUpRow::Awake() {
    PowerUpData::GetInstance()->ConnectPowerUpSprite(PowerId, PowerUpIcon ? PowerUpIcon->sprite : nullptr);
    ID = gameObject->name;
}

void PowerUpRow::OnEnable() {
    if (CountText) CountText->text = std::to_string(PowerUpData::GetInstance()->GetPowerUpCount(PowerId));
    if (CounterLabel) CounterLabel->text = std::to_string(AdsNeededToShow - AdViewed);
}

void PowerUpRow::OnAddMore() {
    current = ID;
    StartRoutine(ShortPause());
}

void PowerUpRow::ShowAd() { StartRoutine(ShortPause()); }

Routine PowerUpRow::ShortPause() { co_await WaitSeconds(0.5); }
