#pragma once
// The bowler's type and profile, shared by the bowler, the match controller and the ball.
#include <cstdint>

class BowlerAttribute {
public:
    enum BOWLER_TYPE : int32_t {
        FAST = 0,
        OFF_SPIN = 1,
    };

    // Percentages the ball divides by 100: speed of the type's speed range, swing of the
    // largest swing, spin of the largest spin.
    struct BowlerProfile {
        BOWLER_TYPE type = FAST;
        float speed = 100;
        float swing = 100;
        float spin = 0;
    };
};
