// A frame that would paint exactly what the canvas shows is neither drawn nor presented; any
// change to what is painted, and a window that lost its picture, draw the next frame again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"

namespace {

// Checks when the renderer draws and when it leaves a frame out, by comparing its count of
// presented frames before and after a DrawFrame call. The fixture builds a small scene of a plain
// image, a textured image and a text, and runs on an offscreen or a window canvas as the test
// parameter says. Tests draw once to settle the scene, then change something or push an SDL event,
// and expect either one more presented frame or none. The last test steps the whole engine
// instead, to show that updates and physics go on while no frame is presented.
class UnchangedFrameTest : public ::testing::TestWithParam<Renderer::Kind> {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. This has to come
        // before the renderer is created, because SDL reads the variable when its video part
        // starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SceneManager::UnloadAll();
        renderer_ = Renderer::Create(GetParam());
        // The base class pointer owns the renderer; this one only looks into it, for the frame
        // counter, the pixels and the window.
        sdl_ = dynamic_cast<SdlRenderer*>(renderer_.get());
        ASSERT_NE(sdl_, nullptr);
        // Without this check, a renderer of another kind would let the tests pass under the wrong
        // parameter name.
        ASSERT_EQ(renderer_->kind(), GetParam());

        GameObject* o = GameObject::Create("Panel");
        o->transform.localPosition = {-100, 200, 0};
        panel_ = o->AddComponent<Image>();
        panel_->size = {100, 100};
        panel_->color = Color::rgb(200, 30, 40);

        GameObject* p = GameObject::Create("Picture");
        p->transform.localPosition = {100, 200, 0};
        picture_ = p->AddComponent<Image>();
        picture_->size = {100, 100};
        // Four opaque pixels of 0xAARRGGBB, so 0xFF0000FF is blue. The fixture keeps its own
        // pointer so that a test can change the pixels while the picture shows them.
        texture_ = std::make_shared<Texture>(2, 2, std::vector<uint32_t>(4, 0xFF0000FFu), "blue");
        picture_->sprite = Sprite::Whole(texture_);

        GameObject* t = GameObject::Create("Label");
        t->transform.localPosition = {0, -200, 0};
        label_ = t->AddComponent<Text>();
        label_->text = "HHH";
        label_->fontSize = 60;
        label_->size = {400, 100};
        label_->color = Color::rgb(255, 255, 255);
    }
    void TearDown() override {
        SceneManager::UnloadAll();
        // From here on sdl_ points at a destroyed object, so nothing may use it after this line.
        renderer_.reset();
    }

    // Draws a frame; true when it was presented.
    bool Presents() {
        // Only the difference counts, so the helper can be called any number of times in a test.
        // Each call draws, so a second call asks whether the first one settled the frame.
        const long before = sdl_->presentedFrames();
        renderer_->DrawFrame();
        return sdl_->presentedFrames() == before + 1;
    }
    uint32_t At(float x, float y) {
        std::vector<uint32_t> px = sdl_->ReadPixels();
        // Scene coordinates have their origin in the middle and y upwards, while the pixels run in
        // rows of 540 from the top left. For (-100, 200) that is row 280, column 170, index
        // 151370. The mask drops alpha. An x outside -270 to 269 would read from a neighbouring
        // row, and at() throws only past the ends of the buffer.
        return px.at(size_t(480 - y) * 540 + size_t(x + 270)) & 0xFFFFFFu;
    }

    std::unique_ptr<Renderer> renderer_;
    SdlRenderer* sdl_ = nullptr;
    Image* panel_ = nullptr;
    Image* picture_ = nullptr;
    Text* label_ = nullptr;
    std::shared_ptr<Texture> texture_;
};

TEST_P(UnchangedFrameTest, TheSameFrameIsPresentedOnceAndStaysOnTheCanvas) {
    EXPECT_TRUE(Presents()) << "the first frame";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Presents()) << "nothing changed, frame " << i;
    // The skipped frames left the canvas as it was.
    EXPECT_EQ(At(-100, 200), 0xC81E28u);
    // The texture's 0xFF0000FF without its alpha byte. The panel's 0xC81E28 above is rgb(200, 30,
    // 40) in the same layout.
    EXPECT_EQ(At(100, 200), 0x0000FFu);
    // Asked to, the renderer draws the same frame again, once.
    renderer_->Invalidate();
    // Invalidate holds for one frame only: the next unchanged frame is left out again.
    EXPECT_TRUE(Presents());
    EXPECT_FALSE(Presents());
}

// The cases run on one scene and build on each other, so their order matters. "turned further"
// starts from 30 degrees, "fill amount" needs the fill method set just before it, and "texture
// pixels" must come before "other texture", after which the picture no longer shows texture_.
TEST_P(UnchangedFrameTest, EveryChangeToWhatIsPaintedIsPresented) {
    auto other = std::make_shared<Texture>(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u), "green");
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"moved", [&] { panel_->transform().localPosition.x += 1; }},
        {"resized", [&] { panel_->size.x += 2; }},
        {"scaled", [&] { picture_->transform().localScale = {1.5f, 1.5f, 1}; }},
        {"colour", [&] { panel_->color = Color::rgb(20, 200, 40); }},
        {"alpha", [&] { panel_->color.a = 0.5f; }},
        {"button tint", [&] { panel_->tint = Color::rgb(200, 200, 200); }},
        {"turned", [&] { picture_->transform().localRotation = 30; }},
        {"turned further", [&] { picture_->transform().localRotation = 31; }},
        {"flipped", [&] { picture_->flipX = true; }},
        {"filled", [&] { picture_->fillMethod = Image::FillMethod::HORIZONTAL, picture_->fillAmount = 0.5f; }},
        {"fill amount", [&] { picture_->fillAmount = 0.7f; }},
        {"texture pixels", [&] { texture_->SetPixels(std::vector<uint32_t>(4, 0xFFFFFF00u)); }},
        {"other texture", [&] { picture_->sprite = Sprite::Whole(other); }},
        {"text", [&] { label_->text = "HHI"; }},
        {"text colour", [&] { label_->color = Color::rgb(0, 0, 0); }},
        {"drawing order", [&] { panel_->sortingOrder = 5; }},
        {"hidden", [&] { panel_->gameObject->SetActive(false); }},
        {"shown again", [&] { panel_->gameObject->SetActive(true); }},
        {"added", [&] { GameObject::Create("Extra")->AddComponent<Image>()->size = {10, 10}; }},
    };
    // The first frame is presented whatever it holds, so it is used up here; otherwise the first
    // case would pass without its change having any effect.
    ASSERT_TRUE(Presents());
    for (const auto& c : cases) {
        c.change();
        EXPECT_TRUE(Presents()) << c.what;
        // The second draw shows that the change was taken into account once, and leaves a settled
        // scene for the next case.
        EXPECT_FALSE(Presents()) << c.what << ", drawn a second time";
    }
    // The last of them really is on the canvas: the picture is the other texture's green.
    EXPECT_EQ(At(90, 200), 0x00FF00u);
}

TEST_P(UnchangedFrameTest, ChangesThatPaintNothingDrawNothing) {
    // The alpha is cleared before the first frame, so the settled picture has no visible panel and
    // the colour change in the first case has nothing to show.
    panel_->color.a = 0;
    ASSERT_TRUE(Presents());
    // These cases build on each other too. The second makes the panel opaque and moves it in one
    // step, since a frame between the two would show it. At x 900 its left edge is at 850, far
    // beyond the canvas edge at 270. In the label's colour, 0.999 x 255 is 254.7, which rounds to
    // the 255 already painted.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"an invisible panel's colour", [&] { panel_->color = Color{0.1f, 0.9f, 0.1f, 0.f}; }},
        {"a straight panel shown off the canvas",
         [&] { panel_->color.a = 1, panel_->transform().localPosition = {900, 0, 0}; }},
        {"... and moving further off", [&] { panel_->transform().localPosition = {950, 0, 0}; }},
        {"a colour change too small to show", [&] { label_->color = Color{1.f, 1.f, 0.999f, 1.f}; }},
        {"the same text set again", [&] { label_->text = std::string("HHH"); }},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_FALSE(Presents()) << c.what;
    }
}

// Only a window can be covered.
class UnchangedWindowFrameTest : public UnchangedFrameTest {};

TEST_P(UnchangedWindowFrameTest, AWindowThatLostItsPictureDrawsItAgain) {
    ASSERT_TRUE(Presents());
    ASSERT_FALSE(Presents());
    // Window events name their window by this ID, so the pushed events must carry it to count as
    // this window's.
    const Uint32 id = SDL_GetWindowID(sdl_->window());
    for (Uint8 ev : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = ev;
        SDL_PushEvent(&e);
        // A pushed event only waits in SDL's queue; the renderer learns of it here, so pumping
        // must come before the draw.
        EXPECT_TRUE(renderer_->PumpEvents());
        EXPECT_TRUE(Presents()) << "window event " << int(ev);
        EXPECT_FALSE(Presents()) << "window event " << int(ev) << ", drawn a second time";
    }
    SDL_Event reset{};
    // SDL sends this when the contents of render target textures are lost although the textures
    // still exist, so the picture has to be painted again and not just copied.
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    EXPECT_TRUE(renderer_->PumpEvents());
    EXPECT_TRUE(Presents()) << "the canvas texture was lost";
    // Moving the mouse over the window is no reason to draw.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = 10;
    SDL_PushEvent(&move);
    EXPECT_TRUE(renderer_->PumpEvents());
    EXPECT_FALSE(Presents());
}

// The names become part of the test names, where googletest accepts only unique ones made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothCanvases, UnchangedFrameTest,
                         ::testing::Values(Renderer::Kind::OFFSCREEN, Renderer::Kind::WINDOW),
                         [](const auto& info) { return info.param == Renderer::Kind::WINDOW ? "Window" : "Offscreen"; });
// The derived fixture exists for this line: a test on the base fixture would run for the offscreen
// canvas as well.
INSTANTIATE_TEST_SUITE_P(Window, UnchangedWindowFrameTest, ::testing::Values(Renderer::Kind::WINDOW));

// Counts the frames and physics steps it sees.
class FrameCounter : public Component {
public:
    int updates = 0, fixedUpdates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

class UnchangedFrameEngineTest : public EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The configuration is filled in before the base SetUp runs, so that the engine starts
        // with this renderer.
        config.renderer = Renderer::Kind::OFFSCREEN;
        EngineTest::SetUp();
    }
};

TEST_F(UnchangedFrameEngineTest, FramesLeftUndrawnStillRunTheGame) {
    auto* sdl = dynamic_cast<SdlRenderer*>(Engine::renderer());
    ASSERT_NE(sdl, nullptr);
    GameObject* o = MakeObject("Still");
    o->AddComponent<Image>()->size = {50, 50};
    auto* counter = o->AddComponent<FrameCounter>();
    // The time counters are static and may not start at zero, so the test compares differences.
    const int frames0 = Time::frameCount, steps0 = Time::fixedStepCount;
    StepFrames(60);
    // This is the total since the renderer was made: of 60 identical frames only the first is
    // presented.
    EXPECT_EQ(sdl->presentedFrames(), 1);
    EXPECT_EQ(counter->updates, 60);
    // With 50 physics steps in 60 frames, at least ten frames have none, so the two counts are
    // checked apart.
    EXPECT_EQ(counter->fixedUpdates, 50);
    EXPECT_EQ(Time::frameCount - frames0, 60);
    EXPECT_EQ(Time::fixedStepCount - steps0, 50);
}

}  // namespace
