#pragma once
// Keeps a growing, centred text standing on a fixed bottom edge (the logo screen's debug log):
// each frame it moves the text up by half its height and fits the strip behind it. The height
// is counted from the line breaks and an estimate of where long lines wrap.
#include "engine/Component.h"

class Image;
class Text;

class DebugTextDock : public Component {
public:
    // Set in the scene.
    Text* text = nullptr;
    Image* strip = nullptr;       // optional backing, resized to the text
    float bottom = -470.f;        // canvas y of the text's lower edge
    float padding = 8.f;          // strip margin above and below the text
    float lineHeight = 16.f;

    // Lines the text takes in a box of `boxWidth` at `fontSize` (0 for an empty text).
    static int EstimatedLines(const std::string& s, float boxWidth, int fontSize);

    void Update() override;
};
