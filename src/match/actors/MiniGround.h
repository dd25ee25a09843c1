#pragma once
// The HUD's mini-map: a marker per fielder, placed where that fielder stands on the ground.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Transform;

class MiniGround : public Component {
public:
    std::vector<Transform*> FieldersPoint;  // one marker per fielder (set in the scene)
    Transform* BallPoint = nullptr;         // the ball's marker (set in the scene)
    Vector2 MiniGroundSize{0, 0};           // size of the map in its own local units (set in the scene)

    // The ground area the map shows, in ground units, with its origin at the map's origin.
    static constexpr float GROUND_WIDTH = 4586.4f;
    static constexpr float GROUND_HEIGHT = 3376.7998f;

    // The MiniGroundSize that puts the boundary (ellipse semi-axes `boundary`, ground units)
    // on the map picture's oval (`ovalSize`, the oval's full width and height in map units).
    static Vector2 SizeForBoundary(Vector2 ovalSize, Vector2 boundary) {
        return {ovalSize.x / 2 * GROUND_WIDTH / boundary.x, ovalSize.y / 2 * GROUND_HEIGHT / boundary.y};
    }

    // Puts fielder `index`'s marker where the fielder stands (ground position).
    void SetHUDFielderPosition(int index, Vector2 actualFielderPosition);
};
