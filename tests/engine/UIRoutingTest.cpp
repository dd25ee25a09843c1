// Presses routed from touch input to buttons and drag areas.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"

namespace {
class UIRoutingTest : public EngineTest {
protected:
    std::vector<std::string> events;

    // A button with an image of w x h canvas units centred at (x, y).
    Button* MakeButton(const std::string& name, float x, float y, float w = 100, float h = 60, GameObject* parent = nullptr) {
        GameObject* go = MakeObject(name, parent);
        go->transform.localPosition = {x, y, 0};
        auto* img = go->AddComponent<Image>();
        img->size = {w, h};
        auto* b = go->AddComponent<Button>();
        // The name is copied into each handler, as the reference parameter may be gone when the
        // handler runs.
        b->onClick = [this, name] { events.push_back(name + ".click"); };
        b->onPointerDown = [this, name] { events.push_back(name + ".down"); };
        b->onPointerUp = [this, name] { events.push_back(name + ".up"); };
        return b;
    }
    // Down and up get a frame each, since a release in the frame of its press is only delivered
    // one frame later. Input takes screen positions, hence the conversion.
    void Tap(Vector2 canvas) {
        Input::PointerDown(Canvas::CanvasToScreen(canvas));
        StepFrames(1);
        Input::PointerUp(Canvas::CanvasToScreen(canvas));
        StepFrames(1);
    }
};
}  // namespace

TEST_F(UIRoutingTest, CanvasAndScreenShareTheLowerLeftCorner) {
    // The canvas is 540 x 960 with its origin in the middle, so the screen's corner lies half of
    // each below zero.
    EXPECT_EQ(Canvas::ScreenToCanvas({0, 0}), (Vector2{-270, -480}));
    EXPECT_EQ(Canvas::ScreenToCanvas({540, 960}), (Vector2{270, 480}));
    EXPECT_EQ(Canvas::CanvasToScreen({0, 0}), (Vector2{270, 480}));
}

TEST_F(UIRoutingTest, WorldRectFollowsPivotScaleAndParents) {
    GameObject* parent = MakeObject("P");
    parent->transform.localPosition = {100, 50, 0};
    parent->transform.localScale = {2, 2, 1};
    GameObject* go = MakeObject("G", parent);
    go->transform.localPosition = {10, 0, 0};
    auto* img = go->AddComponent<Image>();
    img->size = {40, 20};
    img->pivot = {0, 1};  // top-left corner at the position
    // Left edge 100 + 2 * 10 = 120, size doubled to 80 x 40, and the bottom 50 - 40 = 10 because a
    // pivot of y 1 hangs the image below its position.
    EXPECT_EQ(img->WorldRect(), (Rect{120, 10, 80, 40}));
    go->transform.localScale = {-1, 1, 1};  // mirrored: extends to the left
    EXPECT_EQ(img->WorldRect(), (Rect{40, 10, 80, 40}));
}

TEST_F(UIRoutingTest, TheTopmostButtonUnderThePressGetsIt) {
    Button* a = MakeButton("A", 0, 0);
    // A spans x from -50 to 50 and B from -20 to 80, so 20 hits both and -40 only A.
    MakeButton("B", 30, 0);
    StepFrames(1);
    Tap({20, 0});  // both overlap here; B is drawn later
    EXPECT_EQ(events, (std::vector<std::string>{"B.down", "B.up", "B.click"}));

    events.clear();
    a->gameObject->GetComponent<Image>()->sortingOrder = 1;  // now A is on top
    Tap({20, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up", "A.click"}));

    events.clear();
    Tap({-40, 0});  // only A
    Tap({200, 200});  // nothing
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
}

TEST_F(UIRoutingTest, RaycastTargetsAboveBlockAndChildGraphicsReachTheirButton) {
    MakeButton("Play", 0, 0);
    GameObject* label = MakeObject("Label", GameObject::Find("Play"));
    auto* text = label->AddComponent<Text>();
    text->size = {50, 20};
    // The label now takes the hit in front of the button; as it has no button of its own, the
    // press goes up to its parent Play.
    text->raycastTarget = true;
    StepFrames(1);
    Tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Play.down", "Play.up", "Play.click"}));

    events.clear();
    GameObject* blocker = MakeObject("Popup");
    auto* shade = blocker->AddComponent<Image>();
    // Covers the whole canvas and has no button on it or above it, so a press that hits it ends
    // here.
    shade->size = {540, 960};
    shade->raycastTarget = true;
    StepFrames(1);
    Tap({0, 0});
    EXPECT_TRUE(events.empty());

    shade->raycastTarget = false;  // drawn over it, but lets presses through
    Tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Play.down", "Play.up", "Play.click"}));
}

TEST_F(UIRoutingTest, ReleaseOutsideTheButtonIsNoClick) {
    Button* b = MakeButton("A", 0, 0);
    StepFrames(1);
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    StepFrames(1);
    EXPECT_TRUE(b->pressed);
    Input::PointerMove(Canvas::CanvasToScreen({150, 0}));
    StepFrames(1);
    // A reaches only to x 50. The release still goes to the button that took the press, but a
    // click needs it to fall inside.
    Input::PointerUp(Canvas::CanvasToScreen({150, 0}));
    StepFrames(1);
    EXPECT_FALSE(b->pressed);
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up"}));
}

TEST_F(UIRoutingTest, NotInteractableOrInactiveButtonsTakeNoPress) {
    Button* below = MakeButton("Below", 0, 0);
    Button* over = MakeButton("Over", 0, 0);
    over->interactable = false;
    StepFrames(1);
    Tap({0, 0});
    over->Press();
    EXPECT_TRUE(events.empty()) << "a greyed-out button swallows the press and ignores it";
    over->gameObject->SetActive(false);
    Tap({0, 0});
    // Press() runs down, up and click in one call, which gives the second three of the expected
    // events.
    below->Press();
    EXPECT_EQ(events, (std::vector<std::string>{"Below.down", "Below.up", "Below.click", "Below.down", "Below.up",
                                                "Below.click"}));
}

TEST_F(UIRoutingTest, QuickTapWithinOneFrameStillClicks) {
    MakeButton("A", 0, 0);
    StepFrames(1);
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    // Both arrive before a frame has run: the first frame delivers the press, and the release
    // waits for the second, so the tap is not lost.
    Input::PointerUp(Canvas::CanvasToScreen({0, 0}));
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A.down"}));
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
}

TEST_F(UIRoutingTest, HandlerReplacingItselfWhileRunningIsSafe) {
    Button* b = MakeButton("A", 0, 0);
    int second = 0;
    // The assignment replaces the closure that is running, and the push_back after it still needs
    // that closure's captures. Press must therefore keep the running handler alive until it
    // returns; the new one takes effect from the next Press.
    b->onClick = [&] { b->onClick = [&] { ++second; }; events.push_back("first"); };
    b->Press();
    b->Press();
    EXPECT_EQ(second, 1);
}

TEST_F(UIRoutingTest, DragAreaFollowsTheMovesOfItsPress) {
    GameObject* pad = MakeObject("SwipePad");
    pad->AddComponent<Image>()->size = {540, 960};
    auto* d = pad->AddComponent<DragArea>();
    std::vector<std::string> drag;
    d->onBeginDrag = [&](Vector2 p) { drag.push_back("begin " + std::to_string(int(p.x))); };
    d->onDrag = [&](Vector2 p, Vector2 delta) { drag.push_back("drag " + std::to_string(int(delta.x))); };
    d->onEndDrag = [&](Vector2 p) { drag.push_back("end " + std::to_string(int(p.x))); };
    StepFrames(1);
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    StepFrames(1);
    EXPECT_TRUE(drag.empty());
    // A press alone begins no drag; the first move brings both begin and a drag of 10 from the
    // press point.
    Input::PointerMove(Canvas::CanvasToScreen({10, 0}));
    StepFrames(1);
    StepFrames(1);  // held still
    Input::PointerMove(Canvas::CanvasToScreen({15, 0}));
    Input::PointerMove(Canvas::CanvasToScreen({40, 0}));  // two moves in one frame: one drag
    StepFrames(1);
    Input::PointerUp(Canvas::CanvasToScreen({40, 0}));
    StepFrames(1);
    // The last delta is 40 - 10 = 30, measured from the last position delivered, so the 15 in
    // between vanishes.
    EXPECT_EQ(drag, (std::vector<std::string>{"begin 10", "drag 10", "drag 30", "end 40"}));
    EXPECT_FALSE(d->dragging);
}

TEST_F(UIRoutingTest, DestroyedButtonWhileHeldIsForgotten) {
    Button* b = MakeButton("A", 0, 0);
    StepFrames(1);
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    StepFrames(1);
    GameObject::Destroy(b->gameObject);
    StepFrames(1);
    // The pointer b is dangling here, so the release must find that its button has gone; neither
    // up nor click is sent.
    Input::PointerUp(Canvas::CanvasToScreen({0, 0}));
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A.down"}));
}

TEST_F(UIRoutingTest, PressedButtonTintsItsGraphicWithoutTouchingItsColour) {
    Button* b = MakeButton("A", 0, 0);
    auto* img = b->gameObject->GetComponent<Image>();
    img->color = Color::rgb(10, 200, 30);
    EXPECT_EQ(b->targetGraphic, img);
    EXPECT_TRUE(img->raycastTarget);
    StepFrames(1);
    Input::PointerDown(Canvas::CanvasToScreen({0, 0}));
    StepFrames(1);
    EXPECT_EQ(img->tint, b->pressedColor);
    // The pointer is still down, so this shows that the disabled colour wins over the pressed one.
    b->interactable = false;
    StepFrames(1);
    EXPECT_EQ(img->tint, b->disabledColor);
    EXPECT_EQ(img->color, Color::rgb(10, 200, 30));
}

TEST_F(UIRoutingTest, ButtonAddedBeforeItsImageStillTakesPresses) {
    GameObject* go = MakeObject("Late");
    auto* b = go->AddComponent<Button>();
    auto* img = go->AddComponent<Image>();
    b->onClick = [this] { events.push_back("Late.click"); };
    // Checked with no frame in between, so adding the Image later has to be enough for the link.
    EXPECT_EQ(b->targetGraphic, img);
    StepFrames(1);
    Tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Late.click"}));
}

TEST_F(UIRoutingTest, ButtonOutlivesAFreedTargetGraphic) {
    Button* b = MakeButton("A", 0, 0);
    GameObject* face = MakeObject("Face", b->gameObject);
    // Replaces the image on the button's own object as the target, so that the target can be freed
    // while the button lives.
    b->targetGraphic = face->AddComponent<Image>();
    StepFrames(1);
    GameObject::Destroy(face);
    StepFrames(2);
    EXPECT_EQ(b->targetGraphic, nullptr);
}
