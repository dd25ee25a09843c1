#pragma once
// The how-to-play page's switch for the coaching notes of a new player's first match: it
// shows whether they will come up in the next match, and a press turns them on or off.
#include "engine/Component.h"
#include "engine/Texture.h"

class Image;
class Text;

class CoachHintsSwitch : public Component {
public:
    // Set in the scene.
    Image* Plate = nullptr;
    Text* Word = nullptr;
    SpritePtr OnSprite, OffSprite;

    void OnToggle();
    void Refresh();
    void OnEnable() override;
};
