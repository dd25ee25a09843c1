#pragma once
// Hands cross-promotion to the native plug-in when its scene starts.
#include "engine/Component.h"

class crosspromo_native : public Component {
public:
    void Start() override;
};
