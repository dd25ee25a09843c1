#pragma once
// Sizes a figure that runs up and down the pitch by where it is: the cricketer pictures are
// drawn at their own sizes for each end (the striker large in front of the camera, the bowler
// small at the far end), so a figure that travels between the ends grows and shrinks between
// two scales, set for the near and the far crease, as it goes. Keeps the sign of the x scale
// (a mirrored figure stays mirrored).
#include "engine/Component.h"

class FigureDepthScale : public Component {
public:
    float nearY = 0, farY = 1;          // ground y of the two creases
    float nearScale = 1, farScale = 1;  // the figure's scale at each of them

    float ScaleAt(float groundY) const;
    void Apply();
    void Update() override { Apply(); }
    void Start() override { Apply(); }
};
