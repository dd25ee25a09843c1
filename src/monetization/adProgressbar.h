#pragma once
// A small countdown bar: it fills by a third every waitTime seconds and its text counts
// "3", "2", "1" as it passes each third.
#include "engine/Component.h"

class Image;
class Text;

class adProgressbar : public Component {
public:
    Image* progressBar = nullptr;   // fill amount 0..1
    float waitTime = 1.f;
    Text* progressText = nullptr;

    void Update() override;
};
