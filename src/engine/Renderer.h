#pragma once
// Draws the canvas. Three kinds: a window (SDL), an off-screen software canvas that can write
// PNG screenshots with no display, and a null renderer that draws nothing (tests).
// All of them draw the 540 x 960 canvas; the window scales and letter-boxes it.
#include <memory>
#include <string>

#include "engine/Math.h"

class GameObject;

class Renderer {
public:
    enum class Kind { WINDOW, OFFSCREEN, NONE };
    static std::unique_ptr<Renderer> Create(Kind kind, const std::string& title = "Crease");
    virtual ~Renderer() = default;
    virtual Kind kind() const = 0;
    // Draws every loaded scene's graphics, then presents. A frame that would show exactly what
    // the last presented one shows is neither drawn nor presented (the canvas still holds it).
    virtual void DrawFrame() = 0;
    // The next DrawFrame draws and presents even if nothing in it changed (the window was
    // uncovered, resized or restored and lost its picture; or a benchmark times the drawing).
    virtual void Invalidate() {}
    // Writes what the canvas shows as a 540 x 960 PNG (false on failure or null renderer).
    virtual bool Screenshot(const std::string& path) = 0;
    // A window renderer's events go to Input here; returns false when the window was closed.
    virtual bool PumpEvents() { return true; }
};
