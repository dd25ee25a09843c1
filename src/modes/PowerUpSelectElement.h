#pragma once
// One pickable power-up: an item of the pre-match list, or one of the HUD's super-shot and
// reverse-ball buttons. Shows "x<count>" and a tick while selected.
//
// The scene sets CountText, Tick and PowerUpID before the object first becomes active
// (build it under an inactive parent), since the item reads its count when created.
#include "engine/Component.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"

class PowerUpSelectElement : public Component {
public:
    Text* CountText = nullptr;  // "x" + owned count; green while selected
    Image* Tick = nullptr;      // shown while selected
    bool isSelected = false;
    PowerUpData::PW_ID PowerUpID = PowerUpData::NONE;

    bool Selected() const { return isSelected; }

    // Flips the selection: tick shown and count green while selected, white otherwise.
    void ToggleSelecton();
    // CountText = "x" + count.
    void SetElementData(int count);

    void Awake() override;

    static constexpr Color SelectedColor = Color{0.f, 1.f, 0.f, 1.f};
    static constexpr Color UnselectedColor = Color{1.f, 1.f, 1.f, 1.f};
};
