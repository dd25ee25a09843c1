// The off-screen renderer draws the loaded scenes into a 540 x 960 canvas; these tests read
// its pixels back at a few canvas points.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture.h"
#include "engine/UI.h"

namespace {

struct Rgb {
    int r, g, b;
};

class RendererTest : public ::testing::TestWithParam<Renderer::Kind> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SceneManager::UnloadAll();
        renderer_ = Renderer::Create(GetParam());
        ASSERT_EQ(renderer_->kind(), GetParam());
        sdl_ = dynamic_cast<SdlRenderer*>(renderer_.get());
        ASSERT_NE(sdl_, nullptr);
    }
    void TearDown() override {
        SceneManager::UnloadAll();
        renderer_.reset();
    }

    void Draw() {
        renderer_->DrawFrame();
        pixels_ = sdl_->ReadPixels();
        ASSERT_EQ(pixels_.size(), size_t(540 * 960));
    }
    // The colour drawn at a canvas point (origin at the centre, y up).
    Rgb At(float x, float y) const {
        int px = static_cast<int>(x + 270), py = static_cast<int>(480 - y);
        uint32_t p = pixels_.at(size_t(py) * 540 + size_t(px));
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    static bool Near(Rgb a, Rgb b, int tol = 3) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    static Image* Box(const char* name, Vector2 pos, Vector2 size, Color c, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform.localPosition = {pos.x, pos.y, 0};
        auto* img = o->AddComponent<Image>();
        img->size = size;
        img->color = c;
        return img;
    }
    // A picture whose left half is blue and right half green.
    static SpritePtr TwoColourSprite() {
        auto tex = std::make_shared<Texture>(2, 1, std::vector<uint32_t>{0xFF0000FFu, 0xFF00FF00u}, "two");
        return Sprite::Whole(tex);
    }

    std::unique_ptr<Renderer> renderer_;
    SdlRenderer* sdl_ = nullptr;
    std::vector<uint32_t> pixels_;
};

TEST_P(RendererTest, PlainImageFillsItsRectangleInItsColourOverTheClearColour) {
    Box("Panel", {100, 200}, {100, 50}, Color::rgb(200, 30, 40));
    Draw();
    Rgb clear = At(-250, -450);
    EXPECT_TRUE(Near(At(100, 200), {200, 30, 40}));
    EXPECT_TRUE(Near(At(55, 180), {200, 30, 40}));
    EXPECT_TRUE(Near(At(145, 220), {200, 30, 40}));
    EXPECT_TRUE(Near(At(100, 230), clear)) << "above the panel";
    EXPECT_TRUE(Near(At(40, 200), clear)) << "left of the panel";
}

TEST_P(RendererTest, SpriteIsStretchedFlippedTintedAndFilled) {
    Image* plain = Box("Plain", {0, 300}, {200, 100}, Color::white());
    plain->sprite = TwoColourSprite();
    Image* flipped = Box("Flipped", {0, 100}, {200, 100}, Color::white());
    flipped->sprite = TwoColourSprite();
    flipped->flipX = true;
    Image* tinted = Box("Tinted", {0, -100}, {200, 100}, Color{1, 1, 1, 0.5f});
    tinted->sprite = TwoColourSprite();
    Image* half = Box("Half", {0, -300}, {200, 100}, Color::white());
    half->sprite = TwoColourSprite();
    half->fillMethod = Image::FillMethod::HORIZONTAL;
    half->fillAmount = 0.25f;
    Draw();
    Rgb clear = At(-250, -450);
    EXPECT_TRUE(Near(At(-50, 300), {0, 0, 255}));
    EXPECT_TRUE(Near(At(50, 300), {0, 255, 0}));
    EXPECT_TRUE(Near(At(-50, 100), {0, 255, 0}));
    EXPECT_TRUE(Near(At(50, 100), {0, 0, 255}));
    // Half transparent blue over the clear colour.
    Rgb mix = At(-50, -100);
    EXPECT_TRUE(Near(mix, {clear.r / 2, clear.g / 2, (clear.b + 255) / 2}, 4));
    // A quarter of the width from the left, of the blue half.
    EXPECT_TRUE(Near(At(-70, -300), {0, 0, 255}));
    EXPECT_TRUE(Near(At(-20, -300), clear));
    EXPECT_TRUE(Near(At(50, -300), clear));
}

TEST_P(RendererTest, DrawOrderIsHierarchyThenSortingOrderAndInactiveTreesHide) {
    Image* back = Box("Back", {0, 0}, {200, 200}, Color::rgb(255, 0, 0));
    Box("Front", {0, 0}, {100, 100}, Color::rgb(0, 0, 255), back->gameObject);  // child: drawn after
    Image* lifted = Box("Lifted", {-200, 300}, {60, 60}, Color::rgb(0, 255, 0));
    lifted->sortingOrder = 1;
    Box("Cover", {-200, 300}, {60, 60}, Color::rgb(255, 255, 0));  // later, but lower order
    Image* hidden = Box("Hidden", {200, -300}, {60, 60}, Color::rgb(255, 0, 255));
    Box("HiddenChild", {0, 0}, {20, 20}, Color::rgb(0, 255, 255), hidden->gameObject);
    hidden->gameObject->SetActive(false);
    Image* off = Box("Disabled", {-200, -300}, {60, 60}, Color::rgb(255, 255, 255));
    off->SetEnabled(false);
    Draw();
    Rgb clear = At(-250, -450);
    EXPECT_TRUE(Near(At(0, 0), {0, 0, 255}));
    EXPECT_TRUE(Near(At(80, 80), {255, 0, 0}));
    EXPECT_TRUE(Near(At(-200, 300), {0, 255, 0}));
    EXPECT_TRUE(Near(At(200, -300), clear));
    EXPECT_TRUE(Near(At(-200, -300), clear));
}

TEST_P(RendererTest, WhatAnOpaquePictureCoversIsHiddenAndWhatIsOverItStillBlends) {
    // Under everything a red panel, half covered by an enlarged opaque picture of four colours.
    Box("Under", {-100, 0}, {300, 600}, Color::rgb(255, 0, 0));
    Image* quads = Box("Quads", {0, 0}, {300, 300}, Color::white());
    quads->sprite = Sprite::Whole(std::make_shared<Texture>(
        2, 2, std::vector<uint32_t>{0xFF0000FFu, 0xFF00FF00u, 0xFFFFFF00u, 0xFFFFFFFFu}, "quads"));
    // Over it: a picture with a transparent half (no cover), a half-transparent panel, and a
    // half-transparent picture.
    Image* holed = Box("Holed", {0, 100}, {100, 50}, Color::white());
    holed->sprite = Sprite::Whole(std::make_shared<Texture>(2, 1, std::vector<uint32_t>{0x00000000u, 0xFF000000u}, "holed"));
    Box("Veil", {100, -100}, {80, 80}, Color{0, 0, 0, 0.5f});
    Image* glass = Box("Glass", {-100, -100}, {80, 80}, Color::white());
    glass->sprite = Sprite::Whole(std::make_shared<Texture>(1, 1, std::vector<uint32_t>{0x80000000u}, "glass"));
    Draw();
    Rgb clear = At(-250, -450);
    EXPECT_TRUE(Near(clear, {10, 28, 16}));
    EXPECT_TRUE(Near(At(-140, 50), {0, 0, 255})) << "top left of the picture";
    EXPECT_TRUE(Near(At(140, 140), {0, 255, 0}));
    EXPECT_TRUE(Near(At(-140, -20), {255, 255, 0}));
    EXPECT_TRUE(Near(At(140, -20), {255, 255, 255}));
    EXPECT_TRUE(Near(At(-200, 200), {255, 0, 0})) << "the panel where the picture does not reach";
    EXPECT_TRUE(Near(At(-20, 100), {0, 0, 255})) << "through the transparent half";
    EXPECT_TRUE(Near(At(20, 100), {0, 0, 0}));
    EXPECT_TRUE(Near(At(100, -100), {128, 128, 128}, 2)) << "half black over white";
    EXPECT_TRUE(Near(At(-100, -100), {128, 128, 0}, 2)) << "half black over yellow";
    EXPECT_TRUE(Near(At(200, 200), clear));
}

TEST_P(RendererTest, RotationTurnsAroundTheObjectCounterClockwise) {
    // A bar 200 wide and 20 high, pivot at its left end, turned 90 degrees: it points up.
    Image* bar = Box("Bar", {0, 0}, {200, 20}, Color::rgb(255, 255, 255));
    bar->pivot = {0.f, 0.5f};
    bar->gameObject->transform.localRotation = 90;
    Draw();
    Rgb clear = At(-250, -450);
    EXPECT_TRUE(Near(At(0, 150), {255, 255, 255}));
    EXPECT_TRUE(Near(At(150, 0), clear));
    EXPECT_TRUE(Near(At(0, -150), clear));
}

TEST_P(RendererTest, TextIsDrawnInItsColourCentredInItsBox) {
    GameObject* o = GameObject::Create("Label");
    o->transform.localPosition = {0, -200, 0};
    auto* t = o->AddComponent<Text>();
    t->text = "HHHH";
    t->fontSize = 80;
    t->bold = true;
    t->size = {500, 120};
    t->color = Color::rgb(255, 0, 0);
    Draw();
    Rgb clear = At(-250, -450);
    // The ink lies inside the box, spread on both sides of the centre.
    int minX = 10000, maxX = -10000, minY = 10000, maxY = -10000, red = 0, other = 0;
    for (int y = -330; y <= -70; ++y)
        for (int x = -260; x <= 260; ++x) {
            Rgb c = At(float(x), float(y));
            if (Near(c, clear, 8)) continue;
            if (c.r > 200 && c.g < 40 && c.b < 40) ++red;
            if (c.g > clear.g + 2 || c.b > clear.b + 2) ++other;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GT(red, 500) << "no solid red letters";
    EXPECT_EQ(other, 0) << "text pixels are red blended over the background";
    EXPECT_NEAR((minX + maxX) / 2.0, 0, 6);
    EXPECT_NEAR((minY + maxY) / 2.0, -200, 12);
    EXPECT_GT(maxX - minX, 150);

    // Right alignment moves the ink to the right edge of the box; an empty text draws nothing.
    t->align = Text::Align::RIGHT;
    Draw();
    EXPECT_TRUE(Near(At(-200, -200), clear));
    int rightmost = -1;
    for (int x = 0; x < 260; ++x)
        for (int y = -240; y <= -160; ++y)
            if (!Near(At(float(x), float(y)), clear, 8)) rightmost = x;
    EXPECT_NEAR(rightmost, 245, 8);
    t->text.clear();
    Draw();
    for (int x = -250; x < 250; x += 5) EXPECT_TRUE(Near(At(float(x), -200), clear));
}

TEST_P(RendererTest, OutlinedTextKeepsBothColoursAndLongTextWraps) {
    GameObject* o = GameObject::Create("Outlined");
    auto* t = o->AddComponent<Text>();
    t->text = "W";
    t->fontSize = 120;
    t->bold = true;
    t->size = {300, 200};
    t->color = Color::rgb(255, 255, 255);
    t->outline = 6;
    t->outlineColor = Color::rgb(0, 0, 255);
    Draw();
    int white = 0, blue = 0;
    for (int y = -80; y <= 80; ++y)
        for (int x = -80; x <= 80; ++x) {
            Rgb c = At(float(x), float(y));
            if (Near(c, {255, 255, 255}, 10)) ++white;
            if (Near(c, {0, 0, 255}, 10)) ++blue;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(blue, 300);

    // Too wide for its box: wrapped onto more lines, so it grows taller.
    t->outline = 0;
    t->fontSize = 30;
    t->text = "a short line";
    Draw();
    ASSERT_TRUE(t->cache);
    int oneLine = t->cache->height;
    t->size = {80, 200};
    Draw();
    ASSERT_TRUE(t->cache);
    EXPECT_GT(t->cache->height, oneLine * 2);
    EXPECT_LE(t->cache->width, 80 + 2);

    // An outlined sentence breaks at the same words as its fill: the picture is only the
    // outline's width taller, not a line taller (the wider outlined glyphs must not wrap anew).
    t->text = "Score 35 runs in 24 balls to help IND win.";
    t->size = {250, 200};
    Draw();
    ASSERT_TRUE(t->cache);
    const int plain = t->cache->height;
    t->outline = 3;
    t->outlineColor = Color::rgb(0, 0, 0);
    Draw();
    ASSERT_TRUE(t->cache);
    EXPECT_LE(t->cache->height, plain + 2 * 3 + 1);

    // With a smallest size, a long name is set smaller on its one line instead of wrapping
    // (and a name that fits keeps its size).
    t->outline = 0;
    t->text = "Kolkata King Royals";
    t->fontSize = 22;
    t->size = {160, 40};
    Draw();
    ASSERT_TRUE(t->cache);
    const int wrappedHeight = t->cache->height;
    t->minFontSize = 12;
    Draw();
    ASSERT_TRUE(t->cache);
    EXPECT_LE(t->cache->width, 160);
    EXPECT_LT(t->cache->height, wrappedHeight * 2 / 3) << "one line";
    t->text = "India";
    Draw();
    const int fitted = t->cache->height;
    t->minFontSize = 0;
    Draw();
    EXPECT_EQ(t->cache->height, fitted);
}

TEST_P(RendererTest, ScreenshotWritesTheCanvasAsPng) {
    Box("Panel", {0, 0}, {540, 960}, Color::rgb(10, 200, 30));
    Draw();
    std::string path = testing::TempDir() + "/renderer-shot-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(renderer_->Screenshot(path));
    auto shot = Texture::LoadFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 540);
    EXPECT_EQ(shot->height, 960);
    EXPECT_EQ(shot->pixels()[480 * 540 + 270], 0xFF0AC81Eu);
    std::filesystem::remove(path);
}

TEST_P(RendererTest, APictureDrawnWhenFirstShownIsSettledBeforeItIsDrawn) {
    // Until drawn, the sprite is a whole frame of 4 x 2 with its pivot at the bottom left; drawn,
    // it is the 2 x 2 green right half, pivot still on the same point. Two images share it: the
    // one drawn takes the final size and pivot, the hidden one keeps them until it is drawn.
    auto whole = std::make_shared<Texture>(4, 2, Texture::Painter{}, "whole");
    SpritePtr s = Sprite::Create(whole, {0, 0, 4, 2}, {0, 0});
    int drawn = 0;
    auto green = std::make_shared<Texture>(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u), "green");
    s->drawFirst = [&] { ++drawn; };
    s->settle = [green](Sprite& sp) {
        sp.texture = green;
        sp.rect = {0, 0, 2, 2};
        sp.pivot = {-1, 0};
    };
    Image* shown = Box("Shown", {0, 0}, {}, Color::white());
    shown->gameObject->transform.localScale = {20, 20, 1};
    shown->SetSprite(s, true);
    shown->pivot = s->pivot;
    Image* hidden = Box("Hidden", {-200, 0}, {}, Color::white());
    hidden->SetSprite(s, true);
    hidden->pivot = s->pivot;
    hidden->SetEnabled(false);
    EXPECT_EQ(shown->size, (Vector2{4, 2}));
    Draw();
    EXPECT_TRUE(s->settled());
    EXPECT_EQ(drawn, 0) << "one picture is drawn as it is settled, not beforehand";
    EXPECT_EQ(shown->size, (Vector2{2, 2}));
    EXPECT_EQ(shown->pivot.x, -1.f);
    EXPECT_TRUE(Near(At(60, 20), {0, 255, 0})) << "the right half of the whole frame, scaled 20 times";
    EXPECT_FALSE(Near(At(20, 20), {0, 255, 0})) << "the left half was cut off";
    EXPECT_FALSE(whole->painted()) << "the whole frame's own pixels were never needed";
    EXPECT_EQ(hidden->size, (Vector2{4, 2}));
    hidden->SetEnabled(true);
    Draw();
    EXPECT_EQ(hidden->size, (Vector2{2, 2}));
}

TEST_P(RendererTest, TurnedCopiesFollowTheirPictures) {
    // A turned picture is painted by SDL from a copy of its pixels: the copy follows the
    // picture's new pixels, outlives neither the renderer nor the picture, and a lost graphics
    // device makes it again.
    Image* img = Box("Pic", {0, 0}, {100, 100}, Color::white());
    img->gameObject->transform.localRotation = 45;
    auto tex = std::make_shared<Texture>(1, 1, std::vector<uint32_t>{0xFFFF0000u}, "red");
    img->sprite = Sprite::Whole(tex);
    Draw();
    EXPECT_TRUE(Near(At(0, 0), {255, 0, 0}));
    tex->SetPixels({0xFF00FF00u});
    Draw();
    EXPECT_TRUE(Near(At(0, 0), {0, 255, 0}));
    renderer_.reset();
    EXPECT_EQ(tex->deviceHandle, nullptr);
    EXPECT_EQ(tex->deviceOwner, nullptr);
    renderer_ = Renderer::Create(GetParam());
    sdl_ = dynamic_cast<SdlRenderer*>(renderer_.get());
    Draw();
    EXPECT_TRUE(Near(At(0, 0), {0, 255, 0}));
    if (GetParam() == Renderer::Kind::WINDOW) {
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
        EXPECT_TRUE(renderer_->PumpEvents());
        EXPECT_EQ(tex->deviceHandle, nullptr);
        Draw();
        EXPECT_TRUE(Near(At(0, 0), {0, 255, 0}));
    }
    img->sprite.reset();
    tex.reset();
    Draw();
}

TEST_P(RendererTest, AStillEnlargedGroundPaintsTheSameAsWhenFirstDrawn) {
    // The ground: an opaque picture of many colours, enlarged and flipped over the whole
    // canvas; over it a panel that moves every frame. Each frame must equal what a renderer
    // that never saw the frames before paints, while the ground holds still, when its
    // pixels change, and when it moves.
    std::vector<uint32_t> px(37 * 53);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 2654435761u) >> 8;
    auto tex = std::make_shared<Texture>(37, 53, px, "ground");
    Image* ground = Box("Ground", {0, 0}, {700, 1100}, Color::white());
    ground->sprite = Sprite::Whole(tex);
    ground->flipX = true;
    Image* panel = Box("Panel", {0, 0}, {120, 90}, Color{1, 1, 1, 0.5f});
    std::vector<std::function<void()>> frames{
        [] {}, [&] { panel->gameObject->transform.localPosition.x = 40; },
        [&] { panel->gameObject->transform.localPosition.y = -70; },
        [&] {
            for (auto& p : px) p ^= 0x00102030u;
            tex->SetPixels(px);
        },
        [&] { panel->gameObject->transform.localPosition.x = -30; },
        [&] { ground->gameObject->transform.localPosition.x = 13; },
        [&] { panel->gameObject->transform.localPosition.x = 90; },
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        frames[f]();
        Draw();
        auto fresh = Renderer::Create(Renderer::Kind::OFFSCREEN);
        fresh->DrawFrame();
        EXPECT_EQ(pixels_, dynamic_cast<SdlRenderer*>(fresh.get())->ReadPixels());
    }
}

TEST_P(RendererTest, WideAndPlainLoopsPaintTheSamePixels) {
    // Copies of every kind the compositor paints itself, in widths that are no multiple of
    // eight and at odd places: an opaque ground enlarged and flipped, opaque pictures shrunk a
    // little and a lot, and pictures with every alpha (clear and solid runs among them) at
    // their size, enlarged, shrunk, flipped, faded and tinted. The processor's wide loops must
    // paint what the plain ones paint, to the bit.
    if (!SdlRenderer::UseWideLanes(true)) GTEST_SKIP() << "this processor has no wide loops";
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    auto picture = [&](int w, int h, bool opaque) {
        std::vector<uint32_t> px(size_t(w) * h);
        for (size_t i = 0; i < px.size(); ++i) {
            uint32_t a = next() >> 24;
            if (opaque || (i / 11) % 3 == 0) a = 255;  // solid runs
            else if ((i / 7) % 4 == 0) a = 0;       // clear runs
            px[i] = (a << 24) | (next() >> 8);
        }
        return Sprite::Whole(std::make_shared<Texture>(w, h, px, "mixed"));
    };
    Image* ground = Box("Ground", {3, -5}, {1777, 2013}, Color::white());
    ground->sprite = picture(301, 389, true);
    ground->flipX = true;
    Image* shrunk = Box("Shrunk", {-120, 300}, {203, 117}, Color::white());
    shrunk->sprite = picture(555, 301, true);
    Image* near = Box("Near", {90, -60}, {390, 293}, Color::white());  // a little smaller
    near->sprite = picture(400, 300, true);
    struct Piece {
        Vector2 pos, size;
        int w, h;
        Color colour;
        bool flipX, flipY;
    };
    const Piece pieces[] = {
        {{-101, 17}, {77, 45}, 77, 45, Color::white(), false, false},
        {{33, -201}, {250, 131}, 61, 39, Color::white(), false, false},
        {{150, 120}, {93, 171}, 211, 260, Color::white(), true, false},
        {{-200, 250}, {61, 149}, 67, 163, Color::white(), true, false},
        {{200, -300}, {100, 125}, 160, 200, Color::white(), false, false},
        {{-170, -150}, {141, 99}, 141, 99, Color{1, 1, 1, 0.55f}, false, true},
        {{60, 330}, {123, 67}, 40, 30, Color{0.9f, 0.4f, 0.2f, 1}, true, true},
        {{-30, -380}, {301, 29}, 157, 13, Color{0.3f, 0.8f, 1, 0.7f}, false, false},
    };
    for (const Piece& p : pieces) {
        Image* img = Box("Piece", p.pos, p.size, p.colour);
        img->sprite = picture(p.w, p.h, false);
        img->flipX = p.flipX;
        img->flipY = p.flipY;
    }
    Draw();
    Draw();  // the still ground is painted from its kept layer now
    const std::vector<uint32_t> wide = pixels_;
    SdlRenderer::UseWideLanes(false);
    renderer_->Invalidate();
    Draw();
    SdlRenderer::UseWideLanes(true);
    EXPECT_EQ(wide, pixels_);
    auto fresh = Renderer::Create(Renderer::Kind::OFFSCREEN);
    SdlRenderer::UseWideLanes(false);
    fresh->DrawFrame();
    SdlRenderer::UseWideLanes(true);
    EXPECT_EQ(wide, dynamic_cast<SdlRenderer*>(fresh.get())->ReadPixels()) << "the ground painted directly";
}

TEST_P(RendererTest, ATurnedCopyIsPaintedWhereverItsTurnReachesTheCanvas) {
    // Bars whose unturned rectangles lie off the canvas but reach into it turned about their
    // pivot: they paint; one that stays off the canvas however it turns does not disturb it.
    Image* left = Box("Left", {-270, 0}, {200, 20}, Color::rgb(255, 0, 0));
    left->pivot = {1.f, 0.5f};  // right end on the canvas's left edge, pointing off it
    left->gameObject->transform.localRotation = -120;
    Image* top = Box("Top", {0, 580}, {20, 300}, Color::rgb(0, 0, 255));
    top->pivot = {0.5f, 0.f};  // bottom end 100 above the canvas
    top->gameObject->transform.localRotation = 150;
    Image* away = Box("Away", {900, 900}, {40, 40}, Color::rgb(0, 255, 0));
    away->gameObject->transform.localRotation = 30;
    Draw();
    // Left turned 120 degrees clockwise: from its pivot at (-270, 0) its far end goes to (-170, 173).
    EXPECT_TRUE(Near(At(-220, 86), {255, 0, 0}));
    // Top turned 150 degrees: its far end from (0, 580) reaches (-150, 320).
    EXPECT_TRUE(Near(At(-115, 380), {0, 0, 255}));
    EXPECT_TRUE(Near(At(250, 450), {10, 28, 16}));
}

// The window renderer draws the same canvas (here into the dummy video driver's window).
INSTANTIATE_TEST_SUITE_P(BothCanvases, RendererTest,
                         ::testing::Values(Renderer::Kind::OFFSCREEN, Renderer::Kind::WINDOW),
                         [](const auto& info) { return info.param == Renderer::Kind::WINDOW ? "Window" : "Offscreen"; });

TEST(RendererWindowInput, PointerEventsArriveInCanvasPixelsThroughTheLetterbox) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto r = Renderer::Create(Renderer::Kind::WINDOW);
    ASSERT_EQ(r->kind(), Renderer::Kind::WINDOW);
    SDL_Window* win = static_cast<SdlRenderer*>(r.get())->window();
    ASSERT_NE(win, nullptr);
    int ww = 0, wh = 0;
    SDL_SetWindowSize(win, 1000, 960);  // wider than the canvas: bars left and right
    r->PumpEvents();
    SDL_GetWindowSize(win, &ww, &wh);
    ASSERT_EQ(ww, 1000);
    Input::Reset();
    auto push = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(win);
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(win);
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    // Window pixel (230 + 135, 240) is a quarter across and a quarter down the canvas.
    push(SDL_MOUSEBUTTONDOWN, 230 + 135, 240);
    EXPECT_TRUE(r->PumpEvents());
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 135, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 720, 1);
    push(SDL_MOUSEMOTION, 10, 900);  // in the left bar: held at the canvas edge
    r->PumpEvents();
    Input::BeginFrame();
    EXPECT_NEAR(Input::GetTouch(0).position.x, 0, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 60, 1);
    push(SDL_MOUSEBUTTONUP, 10, 900);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(r->PumpEvents()) << "closing the window ends the game";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    Input::Reset();
}

TEST(RendererWindowInput, ThePlayerGoingAwayAndTheBackKeysReachTheGame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto r = Renderer::Create(Renderer::Kind::WINDOW);
    ASSERT_EQ(r->kind(), Renderer::Kind::WINDOW);
    SDL_Window* win = static_cast<SdlRenderer*>(r.get())->window();
    ASSERT_NE(win, nullptr);
    r->PumpEvents();
    Input::Reset();
    int pauses = 0;
    const int listener = Application::AddPauseListener([&] { ++pauses; });
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(win);
        e.window.event = what;
        return e;
    };
    auto key = [](SDL_Keycode sym, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    struct Case {
        const char* what;
        SDL_Event event;
        int pausesAfter;
        bool back;
    };
    const Case cases[] = {
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), 1, false},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), 1, false},
        {"about to go to the background", background, 1, false},
        {"focus back: nothing resumes or pauses", window(SDL_WINDOWEVENT_FOCUS_GAINED), 0, false},
        {"Escape", key(SDLK_ESCAPE, false), 0, true},
        {"the Android back key", key(SDLK_AC_BACK, false), 0, true},
        {"a held key's repeats are not presses", key(SDLK_ESCAPE, true), 0, false},
        {"another key", key(SDLK_SPACE, false), 0, false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        pauses = 0;
        SDL_PushEvent(&c.event);
        EXPECT_TRUE(r->PumpEvents());
        Input::BeginFrame();
        EXPECT_EQ(pauses, c.pausesAfter);
        EXPECT_EQ(Input::BackPressed(), c.back);
    }
    Application::RemovePauseListener(listener);
    Input::Reset();
}

TEST(RendererWindowPicture, AWindowWithoutAGraphicsChipShowsTheComposedCanvasLetterboxed) {
    // The dummy video driver has no graphics chip: the canvas is composed off screen and the
    // window shows it, scaled into the middle of the window with black bars beside it.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SceneManager::UnloadAll();
    auto r = Renderer::Create(Renderer::Kind::WINDOW);
    ASSERT_EQ(r->kind(), Renderer::Kind::WINDOW);
    SDL_Window* win = static_cast<SdlRenderer*>(r.get())->window();
    SDL_SetWindowSize(win, 1080, 960);
    r->PumpEvents();
    GameObject* o = GameObject::Create("Panel");
    auto* panel = o->AddComponent<Image>();
    panel->size = {540, 480};  // the upper half of the canvas
    o->transform.localPosition = {0, 240, 0};
    panel->color = Color::rgb(200, 30, 40);
    r->DrawFrame();
    SDL_Surface* shown = SDL_GetWindowSurface(win);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 1080);
    auto at = [&](int x, int y) {
        Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4);
        Uint8 cr, cg, cb;
        SDL_GetRGB(p, shown->format, &cr, &cg, &cb);
        return Rgb{cr, cg, cb};
    };
    auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; };
    EXPECT_TRUE(near(at(540, 200), {200, 30, 40})) << "the panel in the middle of the window";
    EXPECT_TRUE(near(at(540, 800), {10, 28, 16})) << "the canvas's clear colour below it";
    EXPECT_TRUE(near(at(100, 200), {0, 0, 0})) << "a bar left of the canvas";
    EXPECT_TRUE(near(at(1000, 800), {0, 0, 0})) << "a bar right of the canvas";
    SceneManager::UnloadAll();
}

// A window of the canvas's own size is composed in its frame buffer: it shows exactly what the
// off-screen canvas paints (turned, see-through and moving pictures too), also after the window
// was resized away and back, when the frame buffer it was composed in has been made anew.
TEST(RendererWindowPicture, ACanvasSizedWindowShowsExactlyTheOffscreenCanvasThroughResizes) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SceneManager::UnloadAll();
    auto r = Renderer::Create(Renderer::Kind::WINDOW);
    ASSERT_EQ(r->kind(), Renderer::Kind::WINDOW);
    SDL_Window* win = static_cast<SdlRenderer*>(r.get())->window();
    auto off = Renderer::Create(Renderer::Kind::OFFSCREEN);

    auto box = [](const char* name, Vector2 at, Vector2 size, Color c) {
        GameObject* o = GameObject::Create(name);
        auto* img = o->AddComponent<Image>();
        img->size = size;
        img->color = c;
        o->transform.localPosition = {at.x, at.y, 0};
        return img;
    };
    box("Backdrop", {0, 0}, {540, 960}, Color::rgb(90, 160, 70));
    std::vector<uint32_t> px(64 * 48);
    for (size_t i = 0; i < px.size(); ++i) px[i] = (uint32_t(i * 5) & 0xFF) << 24 | (uint32_t(i * 2654435761u) >> 8);
    Image* badge = box("Badge", {-60, 120}, {128, 96}, Color::white());
    badge->sprite = Sprite::Whole(std::make_shared<Texture>(64, 48, px, "badge"));
    badge->gameObject->transform.localRotation = 30;  // painted by SDL, not the compositor
    Image* veil = box("Veil", {40, -200}, {300, 200}, Color{0.1f, 0.2f, 0.9f, 0.4f});

    struct Step {
        const char* what;
        int w, h;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"canvas-sized", 540, 960, [] {}},
        {"the veil moves", 540, 960, [&] { veil->gameObject->transform.localPosition.x = -90; }},
        {"resized wider (letter-boxed)", 1080, 960, [] {}},
        {"back to the canvas's size, the badge turned further", 540, 960,
         [&] { badge->gameObject->transform.localRotation = 75; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        SDL_SetWindowSize(win, step.w, step.h);
        r->PumpEvents();
        r->DrawFrame();
        if (step.w != 540) continue;
        SDL_Surface* shown = SDL_GetWindowSurface(win);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, 540);
        off->DrawFrame();
        const std::vector<uint32_t> want = static_cast<SdlRenderer*>(off.get())->ReadPixels();
        ASSERT_EQ(want.size(), size_t(540 * 960));
        int differ = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4);
                Uint8 cr, cg, cb;
                SDL_GetRGB(p, shown->format, &cr, &cg, &cb);
                const uint32_t w = want[size_t(y) * 540 + size_t(x)];
                differ += ((w >> 16) & 0xFF) != cr || ((w >> 8) & 0xFF) != cg || (w & 0xFF) != cb;
            }
        EXPECT_EQ(differ, 0) << "window pixels unlike the off-screen canvas";
        // Read back too (the colours: the frame buffer keeps no alpha, and a picture is opaque).
        std::vector<uint32_t> back = static_cast<SdlRenderer*>(r.get())->ReadPixels(), wantRgb = want;
        for (uint32_t& p : back) p &= 0xFFFFFFu;
        for (uint32_t& p : wantRgb) p &= 0xFFFFFFu;
        EXPECT_EQ(back, wantRgb) << "the window's canvas read back";
    }
    SceneManager::UnloadAll();
}

// A phone's tall screen and a tablet's squarer one: the whole canvas shows, scaled the same
// both ways into the middle with bars on the long sides, and a finger put on a drawn mark
// reports the canvas point the mark was drawn at.
TEST(RendererWindowPicture, PhoneAndTabletScreensShowTheWholeCanvasAndTouchesLandOnWhatIsDrawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    struct Shape {
        const char* what;
        int w, h;
        SDL_Rect canvas;  // where the canvas must show in the window
    };
    const Shape shapes[] = {
        {"phone 1080 x 2400", 1080, 2400, {0, 240, 1080, 1920}},   // twice the canvas, bars above and below
        {"tablet 1536 x 2048", 1536, 2048, {192, 0, 1152, 2048}},  // 2048 / 960 times, bars left and right
    };
    struct Mark {
        Vector2 at;  // centre, canvas units from the canvas's centre (y up)
        Rgb colour;
    };
    const Mark marks[] = {{{-135, 240}, {220, 20, 30}}, {{200, -400}, {30, 40, 220}}, {{-250, -460}, {240, 200, 20}}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        SceneManager::UnloadAll();
        Input::Reset();
        auto r = Renderer::Create(Renderer::Kind::WINDOW);
        ASSERT_EQ(r->kind(), Renderer::Kind::WINDOW);
        SDL_Window* win = static_cast<SdlRenderer*>(r.get())->window();
        SDL_SetWindowSize(win, shape.w, shape.h);
        r->PumpEvents();
        auto box = [](const char* name, Vector2 at, Vector2 size, Rgb c) {
            GameObject* o = GameObject::Create(name);
            auto* img = o->AddComponent<Image>();
            img->size = size;
            img->color = Color::rgb(c.r, c.g, c.b);
            o->transform.localPosition = {at.x, at.y, 0};
        };
        box("Backdrop", {0, 0}, {540, 960}, {90, 160, 70});
        for (const Mark& m : marks) box("Mark", m.at, {20, 20}, m.colour);
        r->DrawFrame();
        SDL_Surface* shown = SDL_GetWindowSurface(win);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, shape.w);
        ASSERT_EQ(shown->h, shape.h);
        auto at = [&](int x, int y) {
            Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4);
            Uint8 cr, cg, cb;
            SDL_GetRGB(p, shown->format, &cr, &cg, &cb);
            return Rgb{cr, cg, cb};
        };
        auto near = [](Rgb a, Rgb b) {
            return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
        };
        const SDL_Rect& c = shape.canvas;
        // The canvas's own corners are backdrop; a pixel past each edge is bar.
        EXPECT_TRUE(near(at(c.x + 2, c.y + 2), {90, 160, 70}));
        EXPECT_TRUE(near(at(c.x + c.w - 3, c.y + c.h - 3), {90, 160, 70}));
        if (c.y > 0) {
            EXPECT_TRUE(near(at(c.x + c.w / 2, c.y - 2), {0, 0, 0}));
            EXPECT_TRUE(near(at(c.x + c.w / 2, c.y + c.h + 1), {0, 0, 0}));
        }
        if (c.x > 0) {
            EXPECT_TRUE(near(at(c.x - 2, c.y + c.h / 2), {0, 0, 0}));
            EXPECT_TRUE(near(at(c.x + c.w + 1, c.y + c.h / 2), {0, 0, 0}));
        }
        const float scale = c.w / 540.f;
        for (const Mark& m : marks) {
            // The mark's pixels: square (the canvas is not stretched) and where the letterbox puts it.
            int x0 = shape.w, y0 = shape.h, x1 = -1, y1 = -1;
            for (int y = 0; y < shape.h; ++y)
                for (int x = 0; x < shape.w; ++x)
                    if (near(at(x, y), m.colour)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            ASSERT_GE(x1, 0) << "mark at " << m.at.x << ", " << m.at.y << " not drawn";
            // (the scaled edges blend into the backdrop over a pixel or so each side)
            EXPECT_NEAR(x1 - x0 + 1, 20 * scale, 3);
            EXPECT_EQ(x1 - x0, y1 - y0);
            const float cx = (x0 + x1 + 1) / 2.f, cy = (y0 + y1 + 1) / 2.f;
            EXPECT_NEAR(cx, c.x + (m.at.x + 270) * scale, 1.5f);
            EXPECT_NEAR(cy, c.y + (480 - m.at.y) * scale, 1.5f);
            // A finger put on the middle of the mark touches the mark's canvas point.
            SDL_Event down{};
            down.type = SDL_FINGERDOWN;
            down.tfinger.fingerId = 1;
            down.tfinger.x = cx / shape.w, down.tfinger.y = cy / shape.h;
            SDL_PushEvent(&down);
            ASSERT_TRUE(r->PumpEvents());
            Input::BeginFrame();
            ASSERT_EQ(Input::touchCount(), 1);
            EXPECT_NEAR(Input::GetTouch(0).position.x, m.at.x + 270, 1);
            EXPECT_NEAR(Input::GetTouch(0).position.y, m.at.y + 480, 1);
            SDL_Event up = down;
            up.type = SDL_FINGERUP;
            SDL_PushEvent(&up);
            r->PumpEvents();
            Input::BeginFrame();
            Input::BeginFrame();
        }
        Input::Reset();
        SceneManager::UnloadAll();
    }
}

// Drawn through device textures (as a window with a graphics chip draws, here on SDL's own
// software rasteriser), a picture that can be drawn again keeps no memory copy once uploaded,
// and it is drawn back, the same, whenever something needs it: a read, a lost device, a
// renderer that composes in memory. A picture that cannot be drawn again keeps its pixels.
TEST(RendererDevice, UploadedPicturesThatCanBeDrawnAgainLetGoOfTheirPixelsAndComeBackTheSame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SceneManager::UnloadAll();
    const std::vector<uint32_t> art = {0xFFFF0000u, 0xFFFFFFFFu};  // red | white
    int redraws = 0;
    auto again = std::make_shared<Texture>(2, 1, art, "again");
    again->SetRedraw([&] {
        ++redraws;
        return art;
    });
    auto kept = std::make_shared<Texture>(2, 1, std::vector<uint32_t>{0xFF0000FFu, 0xFF00FF00u}, "kept");
    auto show = [](const char* name, float x, const std::shared_ptr<Texture>& tex) {
        GameObject* o = GameObject::Create(name);
        o->transform.localPosition = {x, 0, 0};
        auto* img = o->AddComponent<Image>();
        img->size = {270, 960};
        img->sprite = Sprite::Whole(tex);
    };
    show("Again", -135, again);
    show("Kept", 135, kept);
    // Canvas x of each quarter's middle: red, white, blue, green.
    const int xs[] = {67, 202, 337, 472};
    const uint32_t want[] = {0xFF0000u, 0xFFFFFFu, 0x0000FFu, 0x00FF00u};
    auto check = [&](SdlRenderer& r, const char* when) {
        r.Invalidate();
        r.DrawFrame();
        const std::vector<uint32_t> px = r.ReadPixels();
        ASSERT_EQ(px.size(), size_t(540 * 960)) << when;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(px[480 * 540 + size_t(xs[i])] & 0xFFFFFFu, want[i]) << when << " " << i;
    };

    auto device = std::make_unique<SdlRenderer>(Renderer::Kind::OFFSCREEN, "device",
                                                SdlRenderer::Drawing::THROUGH_DEVICE);
    ASSERT_TRUE(device->ok());
    check(*device, "first drawn");
    EXPECT_FALSE(again->painted());
    EXPECT_EQ(again->heldBytes(), 0u);
    EXPECT_TRUE(kept->painted());
    EXPECT_EQ(redraws, 0);

    EXPECT_EQ(again->pixels(), art) << "read: drawn back";
    EXPECT_EQ(redraws, 1);
    check(*device, "drawn after the read");
    EXPECT_FALSE(again->painted()) << "on the device still, so let go again";
    EXPECT_EQ(redraws, 1);

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    EXPECT_TRUE(device->PumpEvents());
    EXPECT_EQ(again->deviceHandle, nullptr);
    check(*device, "after the device lost its copies");
    EXPECT_EQ(redraws, 2);
    EXPECT_FALSE(again->painted());

    device.reset();
    auto composed = std::make_unique<SdlRenderer>(Renderer::Kind::OFFSCREEN, "composed");
    check(*composed, "composed in memory");
    EXPECT_EQ(redraws, 3);
    EXPECT_TRUE(again->painted()) << "composing reads every picture each frame: kept";
    composed.reset();
    SceneManager::UnloadAll();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(TextureTest, PngRoundTripAndRefusals) {
    std::vector<uint32_t> px = {0xFF112233u, 0x80FFFFFFu, 0x00000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    Texture t(3, 2, px, "small");
    std::string path = testing::TempDir() + "/texture-roundtrip-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(t.SavePNG(path));
    auto back = Texture::LoadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels(), px);
    std::filesystem::remove(path);

    Debug::SetQuiet(true);
    EXPECT_EQ(Texture::Decode({}), nullptr);
    EXPECT_EQ(Texture::Decode({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}), nullptr);
    // A PNG header announcing 5000 x 10 is refused before decoding.
    std::vector<uint8_t> big = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0x13, 0x88, 0, 0, 0, 10, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    Debug::ClearCapture();
    EXPECT_EQ(Texture::Decode(big, "big"), nullptr);
    EXPECT_NE(Debug::Captured().find("5000x10"), std::string::npos) << Debug::Captured();
    EXPECT_EQ(Texture::LoadFile("/nonexistent.png"), nullptr);
    Debug::SetQuiet(false);

    // A sprite's rectangle stays inside its picture.
    auto tex = std::make_shared<Texture>(4, 4, std::vector<uint32_t>(16, 0u));
    Debug::SetQuiet(true);
    auto s = Sprite::Create(tex, {2, 2, 10, 10});
    Debug::SetQuiet(false);
    EXPECT_EQ(s->rect, (Rect{2, 2, 2, 2}));
    EXPECT_EQ(Sprite::Whole(tex)->size(), (Vector2{4, 4}));
}

}  // namespace
