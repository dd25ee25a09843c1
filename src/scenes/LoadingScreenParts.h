#pragma once
// The pieces the start-up and loading scenes share: the stadium backdrop, the progress bar
// with its percentage, and the turning ball-spinner with its "Loading..." label.
#include <string>

#include "engine/Math.h"

class GameObject;
class Image;
class LoadingRotator;
class Text;

class LoadingScreenParts {
public:
    struct Bar {
        Image* fill = nullptr;      // fills left to right, starting empty
        Text* percent = nullptr;    // the percentage, centred on the bar
    };

    // The stadium at dusk over the whole canvas, with a dark veil of this strength (0: none)
    // so that what stands on it reads well.
    static GameObject* Backdrop(GameObject* parent, float veil);
    // The progress frame with its fill and percentage at pos.
    static Bar ProgressBar(GameObject* parent, Vector2 pos);
    // The spinner with its label to the right of it, the pair centred on pos.
    static LoadingRotator* Spinner(GameObject* parent, Vector2 pos, const std::string& label);
    // A plain text.
    static Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos, Vector2 box,
                       int fontSize, bool bold, Color colour);
    // A picture at its native size.
    static Image* Picture(const std::string& name, GameObject* parent, const std::string& uiLabel, Vector2 pos);
};
