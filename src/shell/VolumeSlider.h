#pragma once
// A level from 0 to 100 % set by dragging along a bar: the bar fills to the level and a knob
// sits at its end. It sits on an object with a DragArea whose picture is the touch area (taller
// than the bar, so a thumb finds it); every move reports the level at once, and letting go
// reports it once more as final, which is when it is saved.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;
class Graphic;
class Image;

class VolumeSlider : public Component {
public:
    // Set in the scene.
    Graphic* Area = nullptr;       // the touch area; its width is the bar's travel
    Image* Fill = nullptr;         // filled from the left to the level
    GameObject* Knob = nullptr;    // moved along the bar
    float Travel = 280;            // the bar's length in local units, centred on the object
    // Reports the level (0..100) while dragging (final false) and when let go (final true).
    std::function<void(int percent, bool final)> onChange;

    int value = 100;

    // Shows a level without reporting it.
    void SetValue(int percent);
    // The level a touch at this canvas point means: its place along the area, held to 0..100.
    int ValueAt(Vector2 canvasPos) const;

    void Awake() override;

private:
    void Report(Vector2 canvasPos, bool final);
};
