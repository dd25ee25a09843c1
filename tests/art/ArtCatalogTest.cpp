// Every registered sprite set, the labels the scenes look up, and the contact sheets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "art/ArtCache.h"
#include "art/ArtCatalog.h"
#include "art/BallArt.h"
#include "art/EffectsArt.h"
#include "art/FieldArt.h"
#include "art/HudArt.h"
#include "art/LogoArt.h"
#include "art/PowerUpArt.h"
#include "art/TeamPalette.h"
#include "art/UiArt.h"

namespace {
uint32_t PixelAt(const Sprite& s, int x, int y) {
    return s.texture->pixels()[size_t(s.rect.y + y) * size_t(s.texture->width) + size_t(s.rect.x + x)];
}

// Pixel of a ground sprite under a ground point (sprite placed at its rect's centre, scale 1).
uint32_t GroundPixel(const Sprite& s, const Rect& area, Vector2 g) {
    const float px = (g.x - area.x) / area.w * s.rect.w;
    const float py = (area.y + area.h - g.y) / area.h * s.rect.h;
    return PixelAt(s, int(px), int(py));
}

int Red(uint32_t p) { return int((p >> 16) & 0xFF); }
int Green(uint32_t p) { return int((p >> 8) & 0xFF); }
int Blue(uint32_t p) { return int(p & 0xFF); }

class ArtCatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ArtCatalog::RegisterAll(); }
};
}  // namespace

TEST_F(ArtCatalogTest, EverySetBuildsWithInkedFramesAndUniqueLabels) {
    const std::vector<std::string> names = ArtCatalog::Names();
    for (const char* expected : {"field", "minimap", "ball", "hud", "ui", "backdrop", "logos", "powerups", "effects"})
        EXPECT_TRUE(ArtCatalog::Has(expected)) << expected;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SpriteSet set = ArtCatalog::Build(name);
        ASSERT_FALSE(set.frames.empty());
        ASSERT_EQ(set.frames.size(), set.labels.size());
        std::set<std::string> seen;
        for (size_t i = 0; i < set.frames.size(); ++i) {
            SCOPED_TRACE(set.labels[i]);
            EXPECT_TRUE(seen.insert(set.labels[i]).second) << "label used twice";
            const SpritePtr& s = set.frames[i];
            ASSERT_TRUE(s && s->texture);
            ASSERT_GT(s->rect.w, 0);
            ASSERT_GT(s->rect.h, 0);
            ASSERT_LE(s->rect.x + s->rect.w, s->texture->width);
            ASSERT_LE(s->rect.y + s->rect.h, s->texture->height);
            EXPECT_GE(s->pivot.x, 0.f);
            EXPECT_LE(s->pivot.x, 1.f);
            EXPECT_GE(s->pivot.y, 0.f);
            EXPECT_LE(s->pivot.y, 1.f);
            size_t inked = 0;
            for (int y = 0; y < int(s->rect.h); ++y)
                for (int x = 0; x < int(s->rect.w); ++x) inked += (PixelAt(*s, x, y) >> 24) != 0;
            EXPECT_GT(inked, size_t(s->rect.w * s->rect.h * 0.02)) << "picture is (nearly) empty";
        }
    }
}

TEST_F(ArtCatalogTest, ScenesFindTheLabelsTheyAskFor) {
    const SpriteSet& hud = HudArt::Get();
    for (const char* t :
         {"TOO_EARLY", "EARLY", "JUST_EARLY", "PERFECT", "JUST_LATE", "LATE", "TOO_LATE", "MISSED", "NO_SWIPE"})
        EXPECT_TRUE(hud.Find(std::string("timing_") + t)) << t;
    for (const char* l : {"result_0", "result_1", "result_2", "result_3", "result_4", "result_6", "out_BOWLED",
                          "out_CAUGHT", "out_RUNOUT", "bg_normal", "bg_boundary", "footer", "nextball_panel",
                          "pause_button", "pause_panel", "arrow_normal", "arrow_lofted_shadow", "arrow_d0",
                          "arrow_d45", "arrow_d90", "drag_handle", "shot_LOFTED", "shot_GROUNDED", "shot_DEFENSIVE",
                          "run_take", "run_cancel", "run_strip", "run_marker_striker", "run_marker_runner",
                          "button_super_shot", "button_reverse_ball"})
        EXPECT_TRUE(hud.Find(l)) << l;
    const SpriteSet& ball = BallArt::Get();
    for (const char* l : {"ball", "shadow", "hit_flash", "trail", "pitch_marker"}) EXPECT_TRUE(ball.Find(l)) << l;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ball.Find("swing_" + std::to_string(i)));
        EXPECT_TRUE(ball.Find("spin_" + std::to_string(i)));
    }
    const SpriteSet& ui = UiArt::Get();
    for (const char* l : {"icon_music_on", "icon_music_off", "icon_sound_on", "icon_sound_off", "icon_commentary_on",
                          "icon_commentary_off", "icon_play", "icon_back", "icon_close", "icon_info",
                          "icon_remove_ads", "icon_rate", "tab_selected", "tab_unselected", "progress_frame",
                          "progress_fill", "spinner", "splash_logo", "app_icon", "popup", "heading_win",
                          "heading_lose", "tick", "pw_slot", "pack_gold", "pack_all", "overlay_dim"})
        EXPECT_TRUE(ui.Find(l)) << l;
    EXPECT_TRUE(UiArt::Backdrop().Find("menu_bg"));
    const SpriteSet& fx = EffectsArt::Get();
    for (int i = 0; i < EffectsArt::RibbonColourCount(); ++i) {
        const std::string c = EffectsArt::RibbonColourName(i);
        EXPECT_TRUE(fx.Find("ribbon_" + c));
        EXPECT_TRUE(fx.Find("ribbon_" + c + "_7"));
    }
    EXPECT_TRUE(fx.Find("ring"));
    // Pre-turned ribbon frames by UI angle (counter-clockwise): a quarter turn either way is
    // frame 4, and the strip repeats every half turn.
    const std::pair<float, int> turns[] = {{0, 0}, {-22.5f, 1}, {22.5f, 7}, {90, 4}, {-90, 4}, {180, 0},
                                           {-181, 0}, {-170, 0}, {-160, 7}, {720.f - 45.f, 2}};
    for (auto [deg, k] : turns) EXPECT_EQ(EffectsArt::RibbonFrameFor(deg), k) << deg;
    // A missing label is a null and a log line, never a crash.
    EXPECT_EQ(hud.Get("timing_NOPE"), nullptr);
}

TEST_F(ArtCatalogTest, LogosAndPowerUpsByIdAndByName) {
    std::set<const Sprite*> logos;
    for (int id = 0; id < TeamPalette::kTeamCount; ++id) {
        SpritePtr s = LogoArt::For(id);
        ASSERT_TRUE(s) << id;
        EXPECT_EQ(s, LogoArt::Get().Find("logo_" + TeamPalette::For(id).shortName));
        logos.insert(s.get());
    }
    EXPECT_EQ(logos.size(), 17u);
    EXPECT_EQ(LogoArt::For(-1), nullptr);
    EXPECT_EQ(LogoArt::For(17), nullptr);
    for (int id = 0; id < 11; ++id) {
        ASSERT_TRUE(PowerUpArt::For(id)) << id;
        EXPECT_EQ(PowerUpArt::For(id), PowerUpArt::Get().Find(std::string("pw_") + PowerUpArt::Name(id)));
    }
    EXPECT_EQ(PowerUpArt::For(11), nullptr);
}

TEST_F(ArtCatalogTest, PivotsSitWhereTheCodeExpectsThem) {
    const SpriteSet& hud = HudArt::Get();
    // Swipe arrows are scaled along +x from their tail.
    for (const char* l : {"arrow_normal", "arrow_lofted_shadow", "arrow_d0", "arrow_d45", "arrow_d90"}) {
        SpritePtr s = hud.Find(l);
        ASSERT_TRUE(s) << l;
        EXPECT_LT(s->pivot.x, 0.1f) << l;
        // The tip is to the right of the pivot: the rightmost inked column is near the right edge.
        int right = 0;
        for (int y = 0; y < int(s->rect.h); ++y)
            for (int x = 0; x < int(s->rect.w); ++x)
                if (PixelAt(*s, x, y) >> 24) right = std::max(right, x);
        EXPECT_GT(right, int(s->rect.w * 0.9f)) << l;
    }
    // Swing indicators end at the pitch point (near their bottom), spin ones start there.
    const SpriteSet& ball = BallArt::Get();
    EXPECT_LT(ball.Find("swing_2")->pivot.y, 0.2f);
    EXPECT_GT(ball.Find("spin_2")->pivot.y, 0.6f);
}

TEST_F(ArtCatalogTest, GroundPicturesMapGroundCoordinates) {
    const SpriteSet& field = FieldArt::Get();
    SpritePtr farS = field.Find("ground_far"), nearS = field.Find("ground_near");
    ASSERT_TRUE(farS && nearS);
    const Rect farR = FieldArt::FarRect(), nearR = FieldArt::NearRect();
    // At scale 1 each piece is exactly as large as the ground area it covers.
    EXPECT_NEAR(farS->size().x, farR.w, 2.f);
    EXPECT_NEAR(farS->size().y, farR.h, 2.f);
    EXPECT_NEAR(nearS->size().x, nearR.w, 1.f);
    EXPECT_NEAR(nearS->size().y, nearR.h, 1.f);
    EXPECT_LE(farS->texture->width, 2048);
    EXPECT_LE(farS->texture->height, 2048);
    // The far picture holds the whole boundary (about its own centre) with room to spare.
    const Vector2 rope = FieldArt::kBoundary, centre = FieldArt::kBoundaryCentre;
    EXPECT_LT(farR.x, centre.x - rope.x);
    EXPECT_GT(farR.xMax(), centre.x + rope.x);
    EXPECT_LT(farR.y, centre.y - rope.y);
    EXPECT_GT(farR.yMax(), centre.y + rope.y);

    struct Case {
        Vector2 g;
        const char* what;
        bool pitch;  // pitch (tan) or turf (green)
    };
    const Case cases[] = {{{0, 0}, "pitch centre", true},
                          {{0, 150}, "pitch, bowler's half", true},
                          {{20, -120}, "pitch, striker's half", true},
                          {{220, 0}, "turf beside the square", false},
                          {{0, 1000}, "long-off turf", false},
                          {{-1200, -300}, "square-leg turf", false},
                          {{0, centre.y + rope.y - 40}, "straight, just inside the rope", false},
                          {{0, centre.y - rope.y + 40}, "behind the keeper, just inside the rope", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int pass = 0; pass < 2; ++pass) {
            const bool useNear = pass == 1;
            if (useNear && !nearR.Contains(c.g)) continue;
            const uint32_t p = useNear ? GroundPixel(*nearS, nearR, c.g) : GroundPixel(*farS, farR, c.g);
            EXPECT_EQ(p >> 24, 255u);
            if (c.pitch) {
                EXPECT_GT(Red(p), Green(p) - 30);  // sandy: red about as strong as green
                EXPECT_GT(Red(p), Blue(p) + 40);
            } else {
                EXPECT_GT(Green(p), Red(p) + 30);  // grass
                EXPECT_GT(Green(p), Blue(p) + 30);
            }
        }
    }
    // Just outside the rope lies no mown turf: boards, stands or sky.
    const uint32_t beyond = GroundPixel(*farS, farR, {0, centre.y + rope.y + 250});
    EXPECT_FALSE(Green(beyond) > Red(beyond) + 30 && Green(beyond) > Blue(beyond) + 30);
    // Sky is at the far (top) end, not behind the batsman.
    const uint32_t sky = GroundPixel(*farS, farR, {0, farR.yMax() - 20});
    EXPECT_GT(Blue(sky), Red(sky) + 30);
    const uint32_t nearEnd = GroundPixel(*farS, farR, {0, farR.y + 20});
    EXPECT_FALSE(Blue(nearEnd) > Red(nearEnd) + 30 && Blue(nearEnd) > 150);
    // Depth scale rule.
    EXPECT_FLOAT_EQ(FieldArt::DepthScale(0), 1.f);
    EXPECT_NEAR(FieldArt::DepthScale(100), 1 - 0.0227f, 1e-6);
}

TEST_F(ArtCatalogTest, ARopeOfAnotherSizeGetsItsOwnGround) {
    const Vector2 small{900, 750};
    const SpriteSet& standard = FieldArt::Get();
    const SpriteSet& other = FieldArt::Get(small);
    EXPECT_NE(&standard, &other);
    EXPECT_EQ(&other, &FieldArt::Get(small));
    const Rect r = FieldArt::FarRect(small);
    SpritePtr far = other.Find("ground_far");
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->size().x, r.w, 2.f);
    // Turf just inside the smaller rope, none just outside it.
    auto green = [](uint32_t p) { return Green(p) > Red(p) + 30 && Green(p) > Blue(p) + 30; };
    const float cy = FieldArt::kBoundaryCentre.y;
    EXPECT_TRUE(green(GroundPixel(*far, r, {0, cy + small.y - 40})));
    EXPECT_FALSE(green(GroundPixel(*far, r, {0, cy + small.y + 160})));
    // Sizes the picture cannot hold are kept to the limits, and the texture stays drawable.
    const Rect big = FieldArt::FarRect({5000, 5000});
    const double ppu = FieldArt::FarPixelsPerUnit({5000, 5000});
    EXPECT_LE(big.w * ppu, 2044.0);
    EXPECT_LE(big.h * ppu, 2044.0);
}

TEST_F(ArtCatalogTest, CacheServesTheSameSetUntilCleared) {
    const SpriteSet& a = HudArt::Get();
    const SpriteSet& b = HudArt::Get();
    EXPECT_EQ(&a, &b);
    SpritePtr keep = a.Find("footer");
    ArtCache::Clear();
    const SpriteSet& c = HudArt::Get();
    EXPECT_NE(c.Find("footer"), keep);  // drawn again
    EXPECT_TRUE(keep->texture);         // a sprite still held stays valid
}

TEST_F(ArtCatalogTest, PrepareFillsTheCacheFromSeveralThreads) {
    ArtCache::Clear();
    const std::vector<std::string> names = {"ball", "hud", "logos", "powerups", "effects", "minimap"};
    EXPECT_EQ(ArtCatalog::Prepare(names, 4), int(names.size()));
    for (const std::string& n : names) EXPECT_TRUE(ArtCache::Has(n)) << n;
    EXPECT_FALSE(ArtCache::Has("ui"));
    // An unknown name builds nothing and is counted out.
    EXPECT_EQ(ArtCatalog::Prepare({"no_such_set"}, 2), 0);
}

TEST_F(ArtCatalogTest, WritesOneLabelledPngSheetPerSet) {
    // A folder of this run's own: other checkouts on the machine run the same test at once.
    const auto dir = std::filesystem::temp_directory_path() / ("crease_art_sheets_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(ArtCatalog::WriteSheets(dir.string()));
    for (const std::string& name : ArtCatalog::Names()) {
        const auto path = dir / (name + ".png");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        std::ifstream in(path, std::ios::binary);
        char magic[8] = {};
        in.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
    std::filesystem::remove_all(dir);
    // A directory that cannot be made is reported, not crashed on.
    EXPECT_FALSE(ArtCatalog::WriteSheets("/proc/crease_no_such_dir/sheets"));
}
