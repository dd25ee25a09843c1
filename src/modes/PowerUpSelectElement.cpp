/*
 * Keeps the selected flag, the tick and the count's colour in step through ToggleSelecton; the
 * count text is separate, written at creation and whenever SetElementData is called.
 */
#include "modes/PowerUpSelectElement.h"

#include "engine/GameObject.h"

void PowerUpSelectElement::Awake() {
    isSelected = false;
    if (Tick) Tick->gameObject->SetActive(false);
    SetElementData(PowerUpData::GetInstance()->GetPowerUpCount(PowerUpID));
}

void PowerUpSelectElement::ToggleSelecton() {
    isSelected = !isSelected;
    if (Tick) Tick->gameObject->SetActive(isSelected);
    if (CountText) CountText->color = isSelected ? SelectedColor : UnselectedColor;
}

void PowerUpSelectElement::SetElementData(int count) {
    if (CountText) CountText->text = "x" + std::to_string(count);
}
