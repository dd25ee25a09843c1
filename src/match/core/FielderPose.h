#pragma once
// How a fielder stands: what he is doing and which way he faces. The field (FieldingAttribute)
// and each fielder (Fielder) both speak in these; they live here so that neither header needs
// the other.
#include <cstdint>

struct FielderPose {
    // A fielder's state, and the kind of animation he shows.
    enum FIELDER_ANIM_TYPE : int32_t {
        IDLE = 0,
        RUNNING = 1,
        PICKING_UP = 2,
        THROWING = 3,
        CATCHING = 4,
    };

    // A fielder's facing; indexes every per-facing animation array. The pictures face the
    // right half of the turn (towards +x); the left half shows them mirrored.
    enum DIRECTION_ID : int32_t {
        BACK = 0,
        FRONT = 1,
        LEFT = 2,
        LEFT_DOWN = 3,
        LEFT_UP = 4,
        SLIGHT_BACK = 5,
        SLIGHT_FRONT = 6,
        SLIGHT_LEFT_DOWN = 7,
        SLIGHT_LEFT_UP = 8,
    };
    static constexpr int DIRECTION_COUNT = 9;
};
