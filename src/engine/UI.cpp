/*
 * Places widgets on the canvas, lists them for drawing and routes touch 0 to buttons and drag
 * areas. RoutePointer converts the touch to canvas units and asks HandlerAt, which walks the draw
 * list from the top down; the component found is kept in gPress until the touch ends, so later
 * moves and the release go to it wherever the finger is. Handlers are copied before they are
 * called, since one may replace itself. ForgetComponent must run when a component is freed, or
 * gPress and the buttons would keep dangling pointers.
 */
#include "engine/UI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"

// ---- canvas ----------------------------------------------------------------------------

Vector2 Canvas::ScreenToCanvas(Vector2 screen) {
    // Before the screen has a size, the canvas size stands in, which avoids a division by zero.
    float sw = Screen::width > 0 ? static_cast<float>(Screen::width) : WIDTH;
    float sh = Screen::height > 0 ? static_cast<float>(Screen::height) : HEIGHT;
    // On a 1080 x 1920 screen, the point (810, 480) becomes (135, -240). The axes scale
    // separately.
    return {screen.x / sw * WIDTH - WIDTH / 2, screen.y / sh * HEIGHT - HEIGHT / 2};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) {
    float sw = Screen::width > 0 ? static_cast<float>(Screen::width) : WIDTH;
    float sh = Screen::height > 0 ? static_cast<float>(Screen::height) : HEIGHT;
    return {(canvas.x + WIDTH / 2) / WIDTH * sw, (canvas.y + HEIGHT / 2) / HEIGHT * sh};
}

// ---- graphics --------------------------------------------------------------------------

Rect Graphic::WorldRect() const {
    Vector3 s = transform().lossyScale();
    Vector3 p = transform().position();
    // Width and height stay positive under a negative scale, as the hit test needs. The sign only
    // affects the pivot below.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    // A mirrored axis puts the pivot on the other side.
    float px = s.x < 0 ? 1 - pivot.x : pivot.x;
    float py = s.y < 0 ? 1 - pivot.y : pivot.y;
    return {p.x - px * w, p.y - py * h, w, h};
}

bool Graphic::ContainsWorldPoint(Vector2 p) const { return WorldRect().Contains(p); }

void Graphic::Awake() {
    for (auto& c : gameObject->components()) {
        // Skips itself and components already marked destroyed, which may still be in the list.
        if (c.get() == this || c->internal.destroyed) continue;
        if (auto* b = dynamic_cast<Button*>(c.get())) {
            raycastTarget = true;
            // A target chosen earlier is kept. Button::Awake does the same from its side, so the
            // order of adding does not matter.
            if (!b->targetGraphic) b->targetGraphic = this;
        } else if (dynamic_cast<DragArea*>(c.get())) {
            raycastTarget = true;
        }
    }
}

void Image::SetNativeSize() {
    // Without a sprite the current size stays.
    if (sprite) size = sprite->size();
}

// ---- button and drag area ----------------------------------------------------------------

namespace {
// Every button alive, so a freed graphic is never left as some button's targetGraphic.
std::vector<Button*>& Buttons() {
    static auto* v = new std::vector<Button*>();
    return *v;
}
}  // namespace

// Registered for its whole life, enabled or not, so ForgetComponent also reaches buttons that are
// switched off.
Button::Button() { Buttons().push_back(this); }

Button::~Button() {
    auto& v = Buttons();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Button::Awake() {
    Graphic* own = gameObject->GetComponent<Graphic>();
    if (!targetGraphic) targetGraphic = own;
    if (own) own->raycastTarget = true;
}

void Button::Update() {
    if (!targetGraphic) return;
    // Not interactable wins over pressed. The tint is set anew at each update, so a tint set from
    // elsewhere does not last.
    targetGraphic->tint = !interactable ? disabledColor : (pressed ? pressedColor : normalColor);
}

void Button::OnDisable() {
    pressed = false;
    // Set here because a disabled button may get no further Update to remove the pressed tint.
    if (targetGraphic) targetGraphic->tint = interactable ? normalColor : disabledColor;
}

void Button::Press() {
    // Checked once at the start: if onPointerDown turns interactable off, the up and click
    // handlers still run.
    if (!interactable || !isActiveAndEnabled()) return;
    // Copies: a handler may replace the handlers while it runs.
    if (auto down = onPointerDown) down();
    if (auto up = onPointerUp) up();
    if (auto click = onClick) click();
}

void DragArea::Awake() {
    if (Graphic* own = gameObject->GetComponent<Graphic>()) own->raycastTarget = true;
}

void DragArea::OnDisable() { dragging = false; }

// ---- draw order and hit testing ------------------------------------------------------------

std::vector<Graphic*> UI::GraphicsInDrawOrder() {
    // Only the subtrees holding an enabled graphic are walked (hidden animation frames and
    // switched-off pages cost nothing).
    std::vector<Component*> drawn;
    GameObject::CollectNeeding(Component::NEED_DRAW, drawn);
    std::vector<Graphic*> out;
    out.reserve(drawn.size());
    for (Component* c : drawn)
        if (!c->internal.destroyed && c->enabled()) out.push_back(static_cast<Graphic*>(c));
    // The sort must be stable so that graphics with equal sortingOrder keep their hierarchy order.
    // Orders 0a, 5, 0b become 0a, 0b, 5.
    std::stable_sort(out.begin(), out.end(), [](const Graphic* a, const Graphic* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Component* UI::HandlerAt(Vector2 canvasPos) {
    std::vector<Graphic*> gs = GraphicsInDrawOrder();
    // Walked from the end, because the last graphic drawn is the one on top.
    for (auto it = gs.rbegin(); it != gs.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->ContainsWorldPoint(canvasPos)) continue;
        // Starts at the graphic's own object, so the nearest handler wins over one further up.
        // Disabled handlers are passed over and the search goes on upwards.
        for (GameObject* o = g->gameObject; o; o = o->parent()) {
            for (auto& c : o->components()) {
                if (c->internal.destroyed || !c->enabled()) continue;
                if (dynamic_cast<Button*>(c.get()) || dynamic_cast<DragArea*>(c.get())) return c.get();
            }
        }
        return nullptr;  // the topmost target has no handler: the press stops here
    }
    return nullptr;
}

namespace {
// The press of touch 0 in progress.
struct PointerPress {
    Component* target = nullptr;
    Vector2 last;
};
PointerPress gPress;

// Ends the press. overCheck is true for a real lift and false for a cancelled touch, which may not
// click.
void Release(Vector2 p, bool overCheck) {
    Component* target = gPress.target;
    // Cleared before any handler runs, so a handler that looks at or resets the pointer finds no
    // press in progress.
    gPress.target = nullptr;
    if (!target || !target->isActiveAndEnabled()) return;
    if (auto* b = dynamic_cast<Button*>(target)) {
        b->pressed = false;
        if (auto up = b->onPointerUp) up();
        // State and position are tested again after onPointerUp, which may have disabled the
        // button or covered it. Sliding off the button before lifting gives an up without a click.
        if (overCheck && b->interactable && b->isActiveAndEnabled() && UI::HandlerAt(p) == b)
            if (auto click = b->onClick) click();
    } else if (auto* d = dynamic_cast<DragArea*>(target)) {
        // A press that never moved did not call onBeginDrag, so it gets no onEndDrag either.
        if (d->dragging) {
            d->dragging = false;
            if (auto end = d->onEndDrag) end(p);
        }
    }
}
}  // namespace

void UI::RoutePointer() {
    if (Input::touchCount() == 0) return;
    Touch t = Input::GetTouch(0);
    Vector2 p = Canvas::ScreenToCanvas(t.position);
    switch (t.phase) {
        case TouchPhase::Began: {
            // A press left over without its end is closed as cancelled before the new one starts.
            if (gPress.target) Release(p, false);
            Component* h = HandlerAt(p);
            if (auto* b = dynamic_cast<Button*>(h)) {
                if (!b->interactable) return;  // a disabled button still swallows the press
                gPress.target = b;
                b->pressed = true;
                if (auto down = b->onPointerDown) down();
            } else if (auto* d = dynamic_cast<DragArea*>(h)) {
                gPress.target = d;
                d->dragging = false;
            }
            gPress.last = p;
            break;
        }
        case TouchPhase::Moved: {
            auto* d = dynamic_cast<DragArea*>(gPress.target);
            // The movement since the last event, not since the press began: from (10, 0) to (14,
            // 3) gives (4, 3). last is updated even when no drag area holds the press.
            Vector2 delta = p - gPress.last;
            gPress.last = p;
            if (!d || !d->isActiveAndEnabled()) break;
            // The drag begins with the first move rather than the press. That same move then also
            // reaches onDrag, with its delta.
            if (!d->dragging) {
                d->dragging = true;
                if (auto begin = d->onBeginDrag) begin(p);
            }
            if (auto drag = d->onDrag) drag(p, delta);
            break;
        }
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            Release(p, true);
            break;
        case TouchPhase::Canceled:
            Release(p, false);
            break;
    }
}

// Drops the press without calling any up, click or end handler.
void UI::ResetPointer() { gPress = PointerPress{}; }

void UI::ForgetComponent(const Component* c) {
    // Only addresses are compared, so this works while c is being torn down.
    if (gPress.target == c) gPress.target = nullptr;
    for (Button* b : Buttons())
        if (b->targetGraphic == c) b->targetGraphic = nullptr;
}
