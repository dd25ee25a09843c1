#pragma once
// Touch input. The mouse acts as touch 0; Escape (and the Android back key) is the back key.
// Positions are in screen pixels of the logical 540 x 960 screen, origin lower-left, y up.
#include "engine/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool BackPressed();          // back key went down this frame
    static bool GetMouseButtonDown();   // touch 0 began this frame
    static bool GetMouseButton();       // touch 0 held
    static bool GetMouseButtonUp();     // touch 0 ended this frame
    static Vector2 mousePosition();

    // Feeding input (the window's events, scripts, tests). Positions in screen pixels.
    static void PointerDown(Vector2 screenPos);
    static void PointerMove(Vector2 screenPos);
    static void PointerUp(Vector2 screenPos);
    static void PressBack();
    // Called by the frame loop: turns what was fed since last frame into this frame's state.
    static void BeginFrame();
    static void Reset();
};

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
};
