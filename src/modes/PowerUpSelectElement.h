#pragma once
// One pickable power-up: an item of the pre-match list, or one of the HUD's super-shot and
// reverse-ball buttons. Shows "x<count>" and a tick while selected.
//
// CountText, Tick and PowerUpID are set by the scene builder; the item reads its count when
// it is created (Awake, which the engine runs after the build).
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
