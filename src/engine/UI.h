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
#include <vector>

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
    // Multiplied into color when drawn; buttons set it for their pressed / disabled look,
    // so the game's own color is never overwritten.
    Color tint = Color::white();
    // The rectangle in world (canvas) units, ignoring rotation.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 p) const;
    void SetAlpha(float a) { color.a = a; }
    // On an object with a Button or DragArea, becomes a raycast target (and the button's
    // targetGraphic if it has none), whichever of them was added first.
    void Awake() override;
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
    // With nativeSize, a sprite not settled yet (see Sprite::Settle) is followed: the renderer
    // gives the image the sprite's final size and pivot when it settles it.
    void SetSprite(SpritePtr s, bool nativeSize = false) {
        sprite = std::move(s);
        followsSprite = nativeSize && sprite && !sprite->settled();
        if (nativeSize) SetNativeSize();
    }
    bool followsSprite = false;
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
    // Above 0: a line wider than the box is set smaller, a size at a time down to this one,
    // before it is wrapped (a long name stays on its one line, inside its box).
    int minFontSize = 0;

    // Rendering cache (engine only).
    std::shared_ptr<Texture> cache;
    std::string cacheKey;
};

class Button : public Component {
public:
    Button();
    ~Button() override;
    std::function<void()> onClick;          // on release over the same button
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    bool interactable = true;
    Graphic* targetGraphic = nullptr;      // tinted while pressed / not interactable (optional);
                                           // cleared when that graphic is freed
    Color normalColor = Color::white();
    Color pressedColor = Color::rgb(200, 200, 200);
    Color disabledColor = Color::rgb(160, 160, 160, 200);
    bool pressed = false;
    // Presses as a player would (scripts, autoplay, tests): pointer down, up, click.
    // Does nothing while the button is not interactable or not active.
    void Press();
    // Takes the object's own Graphic as targetGraphic when none is set, and makes the
    // object's Graphic a raycast target.
    void Awake() override;
    void Update() override;       // keeps targetGraphic's tint in step with the state
    void OnDisable() override;    // a press in progress is dropped
};

class DragArea : public Component {
public:
    std::function<void(Vector2 canvasPos)> onBeginDrag;
    std::function<void(Vector2 canvasPos, Vector2 delta)> onDrag;
    std::function<void(Vector2 canvasPos)> onEndDrag;
    bool dragging = false;
    void Awake() override;        // the object's Graphic becomes a raycast target
    void OnDisable() override;
};

namespace UI {
// Every graphic that is drawn this frame, back to front: active enabled graphics in hierarchy
// order (the active scene's trees, then the surviving objects; parents before children,
// earlier siblings first, components in the order added), then stably sorted by
// sortingOrder (higher on top). The renderer draws this list; presses hit-test it from the end.
std::vector<Graphic*> GraphicsInDrawOrder();
// The Button or DragArea a press at this canvas point goes to: the topmost raycast target
// under it, then the first enabled Button or DragArea on its object or a parent. Null when
// nothing is hit or the hit graphic has no handler above it (it still blocks what is below).
Component* HandlerAt(Vector2 canvasPos);

// Frame loop: routes this frame's touch 0 to buttons and drag areas (after Input::BeginFrame).
void RoutePointer();
void ResetPointer();
void ForgetComponent(const Component* c);  // a component is being freed
}  // namespace UI
