/*
 * Turns pointer events, queued as they arrive, into the state of a single touch that stays fixed
 * for a frame. BeginFrame has to run once per frame before the getters are read; it takes events
 * from the queue until a press or release needs a frame of its own. The mouse functions answer
 * from the same touch, so both styles of query agree.
 */
#include "engine/Input.h"

#include <deque>

#include "engine/Log.h"

namespace {
enum class Kind { DOWN, MOVE, UP };
struct PointerEvent {
    Kind kind;
    Vector2 pos;
};

struct InputState {
    std::deque<PointerEvent> queue;
    int backQueued = 0;
    bool back = false;      // this frame
    bool hasTouch = false;  // touch 0 exists this frame (held, or ended this frame)
    Touch touch;
    Vector2 mouse;
};

InputState& S() {
    static auto* s = new InputState();
    return *s;
}
}  // namespace

void Input::PointerDown(Vector2 p) { S().queue.push_back({Kind::DOWN, p}); }
void Input::PointerMove(Vector2 p) { S().queue.push_back({Kind::MOVE, p}); }
void Input::PointerUp(Vector2 p) { S().queue.push_back({Kind::UP, p}); }
void Input::PressBack() { ++S().backQueued; }

void Input::BeginFrame() {
    InputState& s = S();
    // One press is used per frame: two queued presses make BackPressed true in two successive
    // frames.
    s.back = s.backQueued > 0;
    if (s.back) --s.backQueued;

    // The touch stays visible for the one frame in which it ended and is dropped here.
    if (s.hasTouch && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled)) s.hasTouch = false;
    Vector2 before = s.touch.position;
    bool began = false, ended = false;
    // A press and a release each get a frame of their own: after a Began the release waits for
    // the next frame, after an Ended a new press does.
    while (!s.queue.empty()) {
        PointerEvent e = s.queue.front();
        if (e.kind == Kind::MOVE) {
            s.mouse = e.pos;
            if (s.hasTouch) s.touch.position = e.pos;
        } else if (e.kind == Kind::DOWN) {
            s.mouse = e.pos;
            if (s.hasTouch) {
                s.touch.position = e.pos;  // a press without a release in between: keep holding
            } else {
                s.hasTouch = true;
                began = true;
                s.touch.position = e.pos;
                before = e.pos;
            }
        } else {  // UP
            if (s.hasTouch) {
                // Leaves the release at the front of the queue. Press, move and release arriving
                // together give Began at the moved position in one frame and Ended in the next.
                if (began) break;
                s.mouse = e.pos;
                s.touch.position = e.pos;
                ended = true;
                s.queue.pop_front();
                break;
            }
        }
        // A release with no touch held also ends up here and is dropped without effect.
        s.queue.pop_front();
    }
    if (!s.hasTouch) return;
    s.touch.fingerId = 0;
    // Measured from the last frame's position, so several moves add up: from (10,10) through
    // (14,10) to (20,12) gives (10,2).
    s.touch.deltaPosition = began ? Vector2{} : s.touch.position - before;
    if (began) s.touch.phase = TouchPhase::Began;
    else if (ended) s.touch.phase = TouchPhase::Ended;
    else if (s.touch.deltaPosition.x != 0 || s.touch.deltaPosition.y != 0) s.touch.phase = TouchPhase::Moved;
    else s.touch.phase = TouchPhase::Stationary;
}

// Also drops queued events and a held touch; the release that follows is then ignored.
void Input::Reset() { S() = InputState{}; }

int Input::touchCount() { return S().hasTouch ? 1 : 0; }

Touch Input::GetTouch(int index) {
    if (index != 0 || !S().hasTouch) {
        Debug::LogError(Debug::Str("Input::GetTouch(", index, ") with ", touchCount(), " touches"));
        // A wrong index gets a Canceled touch, which callers can handle like an aborted one.
        Touch none;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return S().touch;
}

bool Input::BackPressed() { return S().back; }
bool Input::GetMouseButtonDown() { return S().hasTouch && S().touch.phase == TouchPhase::Began; }
// True from the Began frame on, but already false in the Ended frame.
bool Input::GetMouseButton() {
    return S().hasTouch && S().touch.phase != TouchPhase::Ended && S().touch.phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonUp() { return S().hasTouch && S().touch.phase == TouchPhase::Ended; }
Vector2 Input::mousePosition() { return S().hasTouch ? S().touch.position : S().mouse; }
