/*
 * Blends linearly between the two crease scales, and carries the same slope on beyond them.
 */
#include "scenes/FigureDepthScale.h"

#include <cmath>

#include "engine/GameObject.h"

float FigureDepthScale::ScaleAt(float groundY) const {
    // Equal creases would mean dividing by zero.
    if (farY == nearY) return nearScale;
    const float t = (groundY - nearY) / (farY - nearY);
    return nearScale + (farScale - nearScale) * t;
}

void FigureDepthScale::Apply() {
    Vector3& s = transform().localScale;
    const float k = ScaleAt(transform().localPosition.y);
    s.x = std::signbit(s.x) ? -k : k;
    s.y = k;
}
