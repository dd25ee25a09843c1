#pragma once
// The marker drawn where the ball will pitch, with an indicator of how far the delivery will
// swing (fast bowler) or turn (off-spinner), coloured by how fast it comes.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/BowlerAttribute.h"

class Image;

class PitchPoint : public Component {
public:
    // Set in the scene; index 0..4 runs from strong movement one way to strong movement the
    // other way.
    std::array<Image*, 5> SwingIndecators{};
    std::array<Image*, 5> SpinIndecators{};

    // movement: about -1..1 of the largest movement; speed: 0..1 of the speed range.
    void SetIndicator(float movement, float speed, BowlerAttribute::BOWLER_TYPE type);
    // Hides every indicator.
    void Reset();

    // Which of the five pictures a movement shows, and its colour for a bowler type and speed.
    static int IndicatorIndex(float movement);
    static Color IndicatorColor(float speed, BowlerAttribute::BOWLER_TYPE type);
};
