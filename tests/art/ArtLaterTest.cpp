// Pictures drawn later than asked for. Sets made as sketches (a run that shows nothing): every
// set's geometry is there with no pixel drawn, and as drawn: the same labels, sizes, pivots and
// places; a figure frame keeps its pose's whole frame around the drawn one. Reading one picture
// draws its whole set once, and the pixels are the drawn ones. Figure sets whose frames are
// drawn when first shown: until settled a frame is its pose's whole frame; settled, it is exactly
// the frame drawn with the set, and drawn again so once let go. The frames play starts with come
// settled, and a set never drawn whole is not kept on disk. A whole set's pictures, let go (a
// graphics device holds them), are drawn again to the byte, as the set was made, from a kept file
// too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtCatalog.h"
#include "art/FigureAnimation.h"
#include "engine/Log.h"
#include "SmallDisk.h"

namespace {

class ArtSketch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ArtCatalog::RegisterAll(); }
    void SetUp() override { StandOnSmallDisk(); }
    void TearDown() override {
        ArtCache::WaitForPutOff();  // and whatever else is drawn behind the frame loop
        ArtDiskCache::SetSpaceProbe(nullptr);
        ArtCache::SetPictures(ArtCache::Pictures::DRAWN);
        ArtCache::SetDiskFolder("");
        ArtCache::Clear();
    }
    static SpriteSet Made(const std::string& name, ArtCache::Pictures pictures) {
        ArtCache::Clear();
        ArtCache::SetPictures(pictures);
        SpriteSet s = ArtCatalog::Build(name);
        ArtCache::SetPictures(ArtCache::Pictures::DRAWN);
        return s;
    }
};

// A sprite's own pixels, row by row.
std::vector<uint32_t> Pixels(const Sprite& s) {
    std::vector<uint32_t> out;
    const auto& px = s.texture->pixels();
    for (int y = 0; y < int(s.rect.h); ++y)
        for (int x = 0; x < int(s.rect.w); ++x)
            out.push_back(px[size_t(s.rect.y + y) * s.texture->width + size_t(s.rect.x + x)]);
    return out;
}

// Whether every pixel of `drawn` is at (ox, oy) in `whole`, and `whole` is clear around it.
bool Within(const Sprite& whole, const Sprite& drawn, int ox, int oy) {
    const auto& wp = whole.texture->pixels();
    const auto& dp = drawn.texture->pixels();
    for (int y = 0; y < int(whole.rect.h); ++y)
        for (int x = 0; x < int(whole.rect.w); ++x) {
            const uint32_t w = wp[size_t(whole.rect.y + y) * whole.texture->width + size_t(whole.rect.x + x)];
            const int dx = x - ox, dy = y - oy;
            const bool inside = dx >= 0 && dy >= 0 && dx < int(drawn.rect.w) && dy < int(drawn.rect.h);
            const uint32_t d =
                inside ? dp[size_t(drawn.rect.y + dy) * drawn.texture->width + size_t(drawn.rect.x + dx)] : 0u;
            if ((w >> 24) == 0 && (d >> 24) == 0) continue;
            if (w != d) return false;
        }
    return true;
}

TEST_F(ArtSketch, EverySetHasItsGeometryWithNoPixelDrawnAndItsPixelsWhenRead) {
    const std::set<std::string> figures = {"batsman", "bowler", "fielder", "keeper", "umpire", "runner"};
    for (const std::string& name : ArtCatalog::Names()) {
        SCOPED_TRACE(name);
        const SpriteSet drawn = Made(name, ArtCache::Pictures::DRAWN);
        const size_t builds = ArtCache::Builds();
        const SpriteSet sketch = Made(name, ArtCache::Pictures::SKETCHED);
        ASSERT_EQ(sketch.labels, drawn.labels);
        ASSERT_FALSE(sketch.empty());
        EXPECT_EQ(ArtCache::PixelBytes(), 0u);
        for (const SpritePtr& f : sketch.frames) ASSERT_TRUE(f && f->texture && !f->texture->painted());

        const bool figure = figures.count(name) != 0;
        std::vector<int> ox(sketch.size()), oy(sketch.size());
        for (size_t i = 0; i < sketch.size(); ++i) {
            const Sprite& s = *sketch.frames[i];
            const Sprite& d = *drawn.frames[i];
            EXPECT_EQ(s.pixelsPerUnit, d.pixelsPerUnit);
            if (!figure) {
                EXPECT_EQ(s.rect.x, d.rect.x);
                EXPECT_EQ(s.rect.y, d.rect.y);
                EXPECT_EQ(s.rect.w, d.rect.w) << sketch.labels[i];
                EXPECT_EQ(s.rect.h, d.rect.h) << sketch.labels[i];
                EXPECT_EQ(s.pivot.x, d.pivot.x);
                EXPECT_EQ(s.pivot.y, d.pivot.y);
                EXPECT_EQ(s.texture->width, d.texture->width);
                EXPECT_EQ(s.texture->height, d.texture->height);
                continue;
            }
            // The drawn frame is cut out of the whole one, its ground point on the same spot.
            const float x = s.pivot.x * s.rect.w - d.pivot.x * d.rect.w;
            const float y = (1 - s.pivot.y) * s.rect.h - (1 - d.pivot.y) * d.rect.h;
            ox[i] = int(std::lround(x));
            oy[i] = int(std::lround(y));
            EXPECT_NEAR(x, float(ox[i]), 0.02f) << sketch.labels[i];
            EXPECT_NEAR(y, float(oy[i]), 0.02f) << sketch.labels[i];
            EXPECT_GE(ox[i], 0);
            EXPECT_GE(oy[i], 0);
            EXPECT_LE(ox[i] + d.rect.w, s.rect.w);
            EXPECT_LE(oy[i] + d.rect.h, s.rect.h);
        }

        // One picture read: the whole set is drawn, once.
        sketch.frames.back()->texture->pixels();
        for (const SpritePtr& f : sketch.frames) EXPECT_TRUE(f->texture->painted());
        EXPECT_EQ(ArtCache::Builds(), builds + 1);
        for (size_t i = 0; i < sketch.size(); ++i) {
            const Sprite& s = *sketch.frames[i];
            const Sprite& d = *drawn.frames[i];
            if (figure) EXPECT_TRUE(Within(s, d, ox[i], oy[i])) << sketch.labels[i];
            else if (s.texture->pixels() != d.texture->pixels()) ADD_FAILURE() << sketch.labels[i] << " differs";
        }
    }
}

TEST_F(ArtSketch, NothingIsReadFromOrKeptInTheDiskFolder) {
    char tmpl[] = "/tmp/crease-sketch-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    ArtCache::SetDiskFolder(dir);
    Made("ball", ArtCache::Pictures::DRAWN);  // kept there
    const size_t loads = ArtCache::DiskLoads();
    const SpriteSet sketch = Made("ball", ArtCache::Pictures::SKETCHED);
    Made("hud", ArtCache::Pictures::SKETCHED);
    EXPECT_EQ(ArtCache::DiskLoads(), loads);
    EXPECT_FALSE(sketch.frames[0]->texture->painted());
    EXPECT_TRUE(std::filesystem::exists(dir + "/ball.art"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/hud.art"));
    ArtCache::SetDiskFolder("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(ArtSketch, ASettledFrameIsTheFrameDrawnWithTheSet) {
    for (const char* name : {"umpire", "keeper", "fielder"}) {
        SCOPED_TRACE(name);
        const SpriteSet drawn = Made(name, ArtCache::Pictures::DRAWN);
        const SpriteSet shown = Made(name, ArtCache::Pictures::WHEN_SHOWN);
        ASSERT_EQ(shown.labels, drawn.labels);
        size_t atStart = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            Sprite& s = *shown.frames[i];
            const Sprite& d = *drawn.frames[i];
            if (s.settled()) {
                ++atStart;
                EXPECT_EQ(shown.labels[i].substr(shown.labels[i].size() - 3), "_00") << shown.labels[i];
            } else {
                // The whole frame: at least the drawn one, its ground point on the same spot.
                EXPECT_GE(s.rect.w, d.rect.w);
                EXPECT_GE(s.rect.h, d.rect.h);
                EXPECT_GE(s.pivot.x * s.rect.w, d.pivot.x * d.rect.w - 0.01f);
                EXPECT_FALSE(s.texture->painted());
            }
            s.Settle();
            EXPECT_EQ(s.rect.w, d.rect.w) << shown.labels[i];
            EXPECT_EQ(s.rect.h, d.rect.h) << shown.labels[i];
            EXPECT_EQ(s.pivot.x, d.pivot.x) << shown.labels[i];
            EXPECT_EQ(s.pivot.y, d.pivot.y) << shown.labels[i];
            EXPECT_EQ(s.pixelsPerUnit, d.pixelsPerUnit);
            if (Pixels(s) != Pixels(d)) ADD_FAILURE() << shown.labels[i] << " is drawn otherwise";
            // Let go (a graphics device holds it), the frame is drawn again the same.
            ASSERT_TRUE(s.texture->LetGoOfPixels()) << shown.labels[i];
            if (Pixels(s) != Pixels(d)) ADD_FAILURE() << shown.labels[i] << " is drawn again otherwise";
        }
        EXPECT_GE(atStart, 1u) << "what the figure stands in when play starts comes drawn";
        EXPECT_LT(atStart, shown.size());
    }
}

TEST_F(ArtSketch, ASetDrawnPieceByPieceIsNotKept) {
    char tmpl[] = "/tmp/crease-when-shown-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    ArtCache::SetDiskFolder(dir);
    Made("umpire", ArtCache::Pictures::WHEN_SHOWN);
    Made("ball", ArtCache::Pictures::WHEN_SHOWN);  // not a figure: drawn whole, and kept
    EXPECT_FALSE(std::filesystem::exists(dir + "/umpire.art"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/ball.art"));
    ArtCache::SetDiskFolder("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(ArtSketch, PicturesOfPlayArePutOffAndComeOutAsDrawnAndTheSetIsKeptOnceWhole) {
    char tmpl[] = "/tmp/crease-put-off-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const SpriteSet drawn = Made("hud", ArtCache::Pictures::DRAWN);
    ArtCache::SetDiskFolder(dir);
    const SpriteSet shown = Made("hud", ArtCache::Pictures::WHEN_SHOWN);
    ASSERT_EQ(shown.labels, drawn.labels);
    // What the match shows at once is drawn; how a ball went waits, and the set is not whole.
    EXPECT_TRUE(shown.Get("footer")->texture->painted());
    EXPECT_FALSE(shown.Get("timing_PERFECT")->texture->painted());
    EXPECT_FALSE(std::filesystem::exists(dir + "/hud.art"));
    // Read before its turn, a picture is drawn there and then; the rest follow on the drawing
    // thread, and then the set is kept.
    EXPECT_EQ(Pixels(*shown.Get("out_CAUGHT")), Pixels(*drawn.Get("out_CAUGHT")));
    ArtCache::WaitForPutOff();
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_TRUE(shown.frames[i]->texture->painted()) << shown.labels[i];
        if (Pixels(*shown.frames[i]) != Pixels(*drawn.frames[i])) ADD_FAILURE() << shown.labels[i] << " differs";
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/hud.art"));
    // Where nothing is drawn when shown, nothing waits.
    const SpriteSet whole = Made("hud", ArtCache::Pictures::DRAWN);
    for (const SpritePtr& f : whole.frames) EXPECT_TRUE(f->texture->painted());
    ArtCache::SetDiskFolder("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Every texture of a set once.
std::vector<std::shared_ptr<Texture>> TexturesOf(const SpriteSet& set) {
    std::vector<std::shared_ptr<Texture>> out;
    std::set<const Texture*> seen;
    for (const SpritePtr& f : set.frames)
        if (f && f->texture && seen.insert(f->texture.get()).second) out.push_back(f->texture);
    return out;
}

TEST_F(ArtSketch, AWholeSetLetGoOfIsDrawnAgainToTheByte) {
    const std::set<std::string> figures = {"batsman", "bowler", "fielder", "keeper", "umpire", "runner"};
    struct Case {
        std::string name;
        ArtCache::Pictures made, redrawnUnder;  // how the set was made; how the program makes sets when redrawn
        bool fromDisk;
    };
    std::vector<Case> cases;
    // As a browser's window makes them: figure sets are drawn frame by frame, never whole.
    for (const std::string& name : ArtCatalog::Names())
        cases.push_back({name, ArtCache::Pictures::WHEN_SHOWN, ArtCache::Pictures::WHEN_SHOWN, false});
    // A figure set drawn whole is drawn whole again, whatever the program does by then.
    cases.push_back({"umpire", ArtCache::Pictures::DRAWN, ArtCache::Pictures::WHEN_SHOWN, false});
    cases.push_back({"ball", ArtCache::Pictures::DRAWN, ArtCache::Pictures::DRAWN, true});

    char tmpl[] = "/tmp/crease-redraw-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.fromDisk ? " (kept file)" : ""));
        if (c.fromDisk) {
            ArtCache::SetDiskFolder(dir);
            Made(c.name, c.made);  // kept
        }
        const size_t loads = ArtCache::DiskLoads();
        const SpriteSet set = Made(c.name, c.made);
        ArtCache::SetDiskFolder("");
        if (c.fromDisk) {
            ASSERT_EQ(ArtCache::DiskLoads(), loads + 1);
        }
        const std::vector<std::shared_ptr<Texture>> textures = TexturesOf(set);
        ASSERT_FALSE(textures.empty());
        bool whole = true;
        for (const auto& t : textures) whole = whole && t->painted();
        if (!whole) {
            // Not whole when made (figure frames drawn when shown, the HUD's pictures of play put
            // off): a figure frame drawn so far is drawn again on its own; nothing else is let go.
            const bool figure = figures.count(c.name) != 0;
            EXPECT_TRUE(figure || c.name == "hud");
            for (const auto& t : textures) {
                if (!t->painted() || !figure) {
                    EXPECT_FALSE(t->LetGoOfPixels()) << t->name;
                    continue;
                }
                const std::vector<uint32_t> drawn = t->pixels();
                ASSERT_TRUE(t->LetGoOfPixels()) << t->name;
                if (t->pixels() != drawn) ADD_FAILURE() << t->name << " came back otherwise";
            }
            continue;
        }
        std::vector<std::vector<uint32_t>> before;
        for (const auto& t : textures) {
            before.push_back(t->pixels());
            ASSERT_TRUE(t->LetGoOfPixels()) << t->name;
        }
        EXPECT_EQ(ArtCache::PixelBytes(), 0u);
        ArtCache::SetPictures(c.redrawnUnder);
        const size_t builds = ArtCache::Builds();
        textures.back()->pixels();  // one read draws the set again: every picture gets its pixels
        for (size_t i = 0; i < textures.size(); ++i) {
            EXPECT_TRUE(textures[i]->painted()) << textures[i]->name;
            if (textures[i]->pixels() != before[i]) ADD_FAILURE() << textures[i]->name << " came back otherwise";
        }
        EXPECT_EQ(ArtCache::Builds(), builds) << "drawing a set again is not a new set";
        EXPECT_GT(ArtCache::PixelBytes(), 0u);
        ArtCache::SetPictures(ArtCache::Pictures::DRAWN);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
