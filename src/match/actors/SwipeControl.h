#pragma once
// The shot swipe. Once per drawn frame it reads the first touch on the screen, wherever it
// lies: while the finger moves it draws an arrow from the batsman towards the finger (a curved
// lofted arrow over its ground shadow for lofted shots, a flat arrow otherwise), stretched to
// the swipe's length; when the finger lifts the swipe's angle picks the shot
// (BattingControl::PlayShot) and its length is kept as the shot's power (SwipeDistance).
//
// Touch points are screen pixels with y up; angles are degrees from +x, in (-180, 180].
// Input is ignored while the match is paused, while a shot plays and after the bat has met
// the ball.
#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/MatchActor.h"

class Image;
class BattingControl;
class BatsmanManager;

class SwipeControl : public Component, public MatchActor {
public:
    Vector2 swipeStart;             // where the current touch began
    Vector2 swipeEnd;               // where the last swipe ended
    Vector3 positionOffset{0, 0, 0};  // the batsman's position when the touch began
    float swipeLength = 0;          // pixels between swipeStart and the touch
    bool isPressed = false;         // the touch has moved more than MIN_SWIPE from its start
    bool shotSwipeEnable = true;    // master switch of the swipe input

    Image* loftedArrow = nullptr;         // the lofted arrow in use: arrow_d0, arrow_d45 or arrow_d90
    Image* directionIndicator = nullptr;  // normalArrow or loftedArrowShadow

    // Set in the scene. Every arrow points along its local +x from its pivot, and lives in
    // the same local frame as the batsman's animations.
    Image* normalArrow = nullptr;        // grounded and defensive shots
    Image* loftedArrowShadow = nullptr;  // the lofted arrow's shadow on the ground
    Image* arrow_d0 = nullptr;           // lofted arrow for near-horizontal swipes
    Image* arrow_d45 = nullptr;          // ... diagonal swipes
    Image* arrow_d90 = nullptr;          // ... near-vertical swipes

    static constexpr float MIN_SWIPE = 10.f;  // a touch moving no further is a tap, not a swipe
    static constexpr float DEG_PER_RAD = 57.29578f;

    float SwipeDistance() const { return swipeLength; }
    bool isSwipeEnable() const { return shotSwipeEnable; }
    void isSwipeEnable(bool on) { shotSwipeEnable = on; }

    void OnTouchBegan(Vector2 point);
    void OnTouchMove(Vector2 point);
    void OnTouchEnd(Vector2 point);
    void Reset();

    // The lofted arrow picture for a swipe angle: arrow_d90, arrow_d45 or arrow_d0.
    Image* LoftedArrowFor(float angle) const;
    // Degrees from +x of the vector (dx, dy), in (-180, 180].
    static float AngleOf(Vector2 v);

    void Awake() override;
    void Update() override;  // the touch reading

private:
    // The common guard of the three handlers.
    bool AcceptsInput() const;
    BattingControl* Owner() const;
    BatsmanManager* Striker() const;
    bool LoftedSelected() const;
};
