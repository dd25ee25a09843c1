#pragma once
// Where an object sits: local position, scale and rotation about z (degrees) relative to its
// parent. World values are in canvas units (540 x 960, origin at the centre, y up).
#include "engine/Math.h"

class GameObject;

class Transform {
public:
    Vector3 localPosition{0, 0, 0};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise

    explicit Transform(GameObject* owner) : gameObject(owner) {}
    GameObject* const gameObject;

    Transform* parent() const;
    // World position / scale / rotation, composed through the parents.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotation() const;
    // Converts a point between this object's local space and the world.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
};
