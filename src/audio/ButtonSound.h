#pragma once
// Click sounds of buttons and tabs; the scene binds a button's handler to one of these.
#include "engine/Component.h"

class ButtonSound : public Component {
public:
    void OnButtonClick();
    void OnTabClick();
};
