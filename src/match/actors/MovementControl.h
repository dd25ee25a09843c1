#pragma once
// The drag handle that moves the batsman across the crease before the ball arrives. The
// handle's local x is the batsman's lateral offset. A drag measures from where it began, not
// from the previous offset, and offsets outside (-130, 160) are not taken: the handle stays at
// its last accepted place.
//
// The handle's DragArea is bound in the scene: onDrag -> OnDragBatsman, onEndDrag -> OnDragEnd.
#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/MatchActor.h"

class Image;
class BatsmanManager;

class MovementControl : public Component, public MatchActor {
public:
    Image* MoveIndecator = nullptr;  // the drag handle; set in the scene
    bool started = false;            // a drag is in progress
    Vector2 startPos;                // screen position where the current drag began

    // Offsets a drag may reach, both bounds excluded.
    static constexpr float MIN_OFFSET = -130.f;
    static constexpr float MAX_OFFSET = 160.f;

    void OnDragBatsman();
    void OnDragEnd();
    void Reset();
    // The handle's local x (0 without a handle).
    float MoveOffset() const;

private:
    BatsmanManager* Striker() const;
};
