/*
 * Scales a fielder's ground position into the map's own units and moves that fielder's marker
 * there; an index without a marker is logged and moves nothing.
 */
#include "match/actors/MiniGround.h"

#include "engine/Log.h"
#include "engine/Transform.h"

void MiniGround::SetHUDFielderPosition(int index, Vector2 actualFielderPosition) {
    if (index < 0 || index >= static_cast<int>(FieldersPoint.size()) || !FieldersPoint[static_cast<size_t>(index)]) {
        Debug::LogError(Debug::Str("Mini-map: no marker for fielder ", index, " (", FieldersPoint.size(), " markers)"));
        return;
    }
    // On a map 458.64 units wide, ground x 1000 lands at 100.
    FieldersPoint[static_cast<size_t>(index)]->localPosition = {actualFielderPosition.x / GROUND_WIDTH * MiniGroundSize.x,
                                                                actualFielderPosition.y / GROUND_HEIGHT * MiniGroundSize.y, 0};
}
