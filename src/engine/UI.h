#pragma once
// Widgets of the 540 x 960 canvas (portrait, origin at the centre, y up): images, texts,
// buttons and drag areas. Every object's world position is in canvas units, so field figures
// and HUD widgets share one space. Graphics are drawn in hierarchy order (parents before
// children, earlier siblings first), then by sortingOrder (higher on top).
//
// A press goes to the topmost graphic under it that is a raycast target; the nearest Button or
// DragArea on that object or one of its parents receives it.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace Canvas {
inline constexpr float WIDTH = 540.f;
inline constexpr float HEIGHT = 960.f;
// Screen pixels (origin lower-left, y up, as Input reports them) <-> canvas units.
Vector2 ScreenToCanvas(Vector2 screen);
Vector2 CanvasToScreen(Vector2 canvas);
}  // namespace Canvas

// Anything drawn.
class Graphic : public Component {
public:
    Color color = Color::white();
    int sortingOrder = 0;
    bool raycastTarget = false;   // blocks and receives presses
    Vector2 size{100, 100};       // width and height in local units
    Vector2 pivot{0.5f, 0.5f};    // where the object's position sits within the rectangle
    // The rectangle in world (canvas) units, ignoring rotation.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 p) const;
    void SetAlpha(float a) { color.a = a; }
};

class Image : public Graphic {
public:
    enum class FillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL360 };
    SpritePtr sprite;
    FillMethod fillMethod = FillMethod::NONE;
    float fillAmount = 1.f;       // 0..1, part drawn from the left (or bottom) when filled
    bool preserveAspect = false;
    bool flipX = false, flipY = false;
    // Size = the sprite's size in canvas units.
    void SetNativeSize();
    void SetSprite(SpritePtr s, bool nativeSize = false) { sprite = std::move(s); if (nativeSize) SetNativeSize(); }
};

class Text : public Graphic {
public:
    enum class Align { LEFT, CENTER, RIGHT };
    std::string text;
    int fontSize = 28;
    bool bold = false;
    Align align = Align::CENTER;
    Color outlineColor = Color::clear();  // alpha 0: no outline
    int outline = 0;                      // outline width in pixels

    // Rendering cache (engine only).
    std::shared_ptr<Texture> cache;
    std::string cacheKey;
};

class Button : public Component {
public:
    std::function<void()> onClick;          // on release over the same button
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    bool interactable = true;
    Graphic* targetGraphic = nullptr;      // tinted while pressed / not interactable (optional)
    Color normalColor = Color::white();
    Color pressedColor = Color::rgb(200, 200, 200);
    Color disabledColor = Color::rgb(160, 160, 160, 200);
    bool pressed = false;
    // Presses as a player would (scripts, autoplay, tests): pointer down, up, click.
    void Press();
    void Awake() override;
};

class DragArea : public Component {
public:
    std::function<void(Vector2 canvasPos)> onBeginDrag;
    std::function<void(Vector2 canvasPos, Vector2 delta)> onDrag;
    std::function<void(Vector2 canvasPos)> onEndDrag;
    bool dragging = false;
};
