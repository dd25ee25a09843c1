#pragma once
// A team logo that can be picked: bright with a glowing ring while selected, greyed otherwise.
// Every team picker is made of these.
#include "engine/Component.h"
#include "modes/TeamData.h"

class GameObject;
class Image;

class LogoIconSelection : public Component {
public:
    // Set in the scene.
    GameObject* SelectionGlow = nullptr;  // shown while selected
    Image* LogoBtn = nullptr;             // the logo; its sprite is the team's logo
    TeamData::TEAM_IDS ThisTeam = TeamData::NONE;

    static constexpr Color UNSELECTED_TINT{0.5f, 0.5f, 0.5f, 1};

    void SetSelected(bool select);
    bool isSelected() const { return selected; }

private:
    bool selected = false;
};
