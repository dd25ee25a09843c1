// The drawing base: canvas pixels, atlas packing, cache and palettes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/Atlas.h"
#include "art/TeamPalette.h"

// Follows a picture from drawing to cached sprite. Shapes are drawn on an ArtCanvas through cairo,
// which stores premultiplied colour; the canvas converts that to straight alpha for textures. An
// Atlas collects canvases by name and Build packs them into pages, returning a SpriteSet whose
// frames keep the order of adding. ArtCache holds such sets by key for the whole process, so its
// test clears it before and after. The team palettes are a separate lookup by id.
TEST(ArtCanvas, ConvertsPremultipliedToStraightAlpha) {
    // Half-transparent pure red: cairo stores (128, 128, 0, 0); the texture wants (128, 255, 0, 0).
    ArtCanvas c(4, 4);
    cairo_rectangle(c.cr(), 0, 0, 2, 4);
    c.Fill({1, 0, 0, 0.5f});
    auto px = c.StraightPixels();
    ASSERT_EQ(px.size(), 16u);
    const uint32_t p = px[0];
    // Half of 255 is 127.5, so either rounding is accepted. Red is exact because its stored value
    // equals the alpha, and dividing one by the other gives 255.
    EXPECT_NEAR(double(p >> 24), 128, 1);
    EXPECT_EQ((p >> 16) & 0xFF, 255u);
    EXPECT_EQ((p >> 8) & 0xFF, 0u);
    EXPECT_EQ(p & 0xFF, 0u);
    EXPECT_EQ(px[3], 0u);  // right half untouched: fully transparent
    EXPECT_EQ(ArtCanvas::Unpremultiply(0xFF102030u), 0xFF102030u);
    // With zero alpha there is nothing to divide by, so the result is 0 whatever the colour bits
    // hold.
    EXPECT_EQ(ArtCanvas::Unpremultiply(0x00FFFFFFu), 0u);
}

TEST(ArtCanvas, ImpossibleSizesGiveATinyPictureNotACrash) {
    ArtCanvas huge(100000, 20);
    EXPECT_EQ(huge.width(), 1);
    EXPECT_EQ(huge.StraightPixels().size(), 1u);
    ArtCanvas none(0, -5);
    EXPECT_EQ(none.width(), 1);
    EXPECT_EQ(none.height(), 1);
    // The size a canvas comes out at is known without making one (a figure frame shown later).
    for (auto [w, h] : {std::pair{100000, 20}, {0, -5}, {30, 40}, {32767, 2}, {20000, 30000}}) {
        const ArtCanvas made(w, h);
        const ArtCanvas::Size size = ArtCanvas::SizeFor(w, h);
        EXPECT_EQ(size.w, made.width()) << w << "x" << h;
        EXPECT_EQ(size.h, made.height()) << w << "x" << h;
    }
    // The atlas refuses pixels that do not match their size.
    Atlas atlas("bad");
    atlas.AddPixels("short", 4, 4, std::vector<uint32_t>(3, 0xFFFFFFFFu));
    EXPECT_EQ(atlas.count(), 0u);
}

TEST(ArtCanvas, TextureKeepsTopRowFirst) {
    ArtCanvas c(3, 2);
    cairo_rectangle(c.cr(), 0, 0, 3, 1);
    c.Fill({0, 0, 1, 1});
    auto tex = c.ToTexture("t");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->pixels()[0], 0xFF0000FFu);
    // Index 3 is the first pixel of the second row in a texture 3 wide. Stored bottom row first,
    // this pixel would be blue and pixel 0 empty.
    EXPECT_EQ(tex->pixels()[3], 0u);
}

TEST(ArtCanvas, ShadowAndTextLeaveInk) {
    ArtCanvas c(80, 40);
    c.DropShadow([](ArtCanvas& a) { a.RoundedRect(10, 8, 60, 20, 6); }, 0, 3, 6);
    double before = c.CoverageFraction();
    // The shape is 60 by 20 on an 80 by 40 canvas, or 0.375 of it, so the bound leaves room for
    // soft edges.
    EXPECT_GT(before, 0.2);
    ArtCanvas t(80, 40);
    double w = t.Text("FOUR", 40, 20, 18, Color::white(), ArtCanvas::Outline(), 2);
    EXPECT_GT(w, 20);
    EXPECT_GT(t.CoverageFraction(), 0.05);
    // Text that does not fit is shrunk to maxWidth.
    ArtCanvas n(80, 40);
    // TextWidth only measures; nothing is drawn on this canvas.
    double wide = n.TextWidth("A very long line of words", 18);
    EXPECT_GT(wide, 80);
}

TEST(ArtCanvas, DrawsExactlyLikeASurfaceCairoMadeItself) {
    // The canvas draws into pixels of its own; cairo draws the first shapes onto a surface it
    // made itself (known to be clear) with other rounding, so the canvas must come out the same
    // to the byte or every picture of the game would change a little.
    auto draw = [](cairo_t* cr) {
        // A translucent dark edge stroked along a curve first, as under the swing arrows.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 45, 120);
        cairo_curve_to(cr, 60, 80, 30, 40, 45, 10);
        cairo_set_source_rgba(cr, 0.106, 0.122, 0.165, 0.55);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    };
    constexpr int kW = 90, kH = 130;
    ArtCanvas c(kW, kH);
    draw(c.cr());
    cairo_surface_t* ref = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(ref);
    draw(cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface must be flushed before its memory is read
    // directly.
    cairo_surface_flush(ref);
    const auto* rp = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(ref));
    // The stride is in bytes and may include padding, so rows of the reference are stepped by this
    // value, while StraightPixels has rows of exactly kW.
    const int rs = cairo_image_surface_get_stride(ref) / 4;
    const auto px = c.StraightPixels();
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differing += px[size_t(y) * kW + x] != ArtCanvas::Unpremultiply(rp[y * rs + x]);
    // `rp` points into this surface, so it can go only after the comparison.
    cairo_surface_destroy(ref);
    EXPECT_EQ(differing, 0);
}

TEST(Atlas, FinishedPicturesAreHandedOverNotCopied) {
    // The same pictures added by copy and by hand-over give the same sprites; a picture large
    // enough for a texture of its own keeps the very pixels it was drawn into.
    auto paint = [](ArtCanvas& c) {
        c.NewPath();
        c.Ellipse(c.width() / 2.0, c.height() / 2.0, c.width() / 3.0, c.height() / 4.0);
        c.FillLinear(0, 0, 0, c.height(), {1, 0.5f, 0.2f, 0.6f}, {0.1f, 0.3f, 1, 1}, true);
        c.Stroke(ArtCanvas::Outline(), 3);
    };
    ArtCanvas bigA(300, 260), smallA(40, 30), bigB(300, 260), smallB(40, 30);
    for (ArtCanvas* c : {&bigA, &smallA, &bigB, &smallB}) paint(*c);
    // Taken before the canvas is moved from, to be compared with the finished texture's address
    // further down.
    const auto* bigPixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(bigB.surface()));

    Atlas copied("copied", 256), handed("handed", 256);
    copied.Add("big", bigA, {0.5f, 0.25f});
    // AddPx takes the pivot in pixels from the top left, Add as fractions from the bottom left:
    // 20, 30 on a 40 by 30 picture becomes {0.5, 0}.
    copied.AddPx("small", smallA, 20, 30);
    handed.Add("big", std::move(bigB), {0.5f, 0.25f});
    handed.AddPx("small", std::move(smallB), 20, 30);
    EXPECT_EQ(bigB.width(), 0);  // used up
    EXPECT_EQ(smallB.height(), 0);
    EXPECT_EQ(bigA.width(), 300);  // a copied canvas stays as it was
    SpriteSet a = copied.Build(), b = handed.Build();
    ASSERT_EQ(a.frames.size(), 2u);
    ASSERT_EQ(b.frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Sprite &sa = *a.frames[i], &sb = *b.frames[i];
        EXPECT_EQ(sa.rect.w, sb.rect.w);
        EXPECT_EQ(sa.rect.h, sb.rect.h);
        EXPECT_EQ(sa.pivot.x, sb.pivot.x);
        EXPECT_EQ(sa.pivot.y, sb.pivot.y);
        int differing = 0;
        // Each side is read through its own rect, so the two atlases may place the picture
        // differently and still match.
        for (int y = 0; y < int(sa.rect.h); ++y)
            for (int x = 0; x < int(sa.rect.w); ++x)
                differing += sa.texture->pixels()[size_t(sa.rect.y + y) * sa.texture->width + size_t(sa.rect.x + x)] !=
                             sb.texture->pixels()[size_t(sb.rect.y + y) * sb.texture->width + size_t(sb.rect.x + x)];
        EXPECT_EQ(differing, 0) << a.labels[i];
    }
    // The same address means no copy was made, so the change to straight alpha has to happen in
    // the canvas's own memory.
    EXPECT_EQ(b.frames[0]->texture->pixels().data(), bigPixels);

    // A finished canvas turned into a texture hands its pixels over too.
    ArtCanvas t(3, 2);
    cairo_rectangle(t.cr(), 0, 0, 3, 1);
    t.Fill({0, 0, 1, 0.5f});
    // Must come before the move, which uses the canvas up. The half-transparent blue matters:
    // opaque pixels look the same before and after conversion.
    const auto expect = t.StraightPixels();
    auto tex = std::move(t).ToTexture("t");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->pixels(), expect);
}

TEST(Atlas, PacksWithoutOverlapAndKeepsOrderAndPivots) {
    // Pages of 256 with a gap of 2 between pictures; the overlap check below relies on the same 2.
    Atlas atlas("t", 256, 2);
    std::vector<std::pair<int, int>> sizes = {{30, 50}, {100, 20}, {64, 64}, {10, 10}, {200, 40}, {40, 90}};
    for (size_t i = 0; i < sizes.size(); ++i) {
        ArtCanvas c(sizes[i].first, sizes[i].second);
        cairo_paint(c.cr());  // opaque black
        atlas.AddPx("p" + std::to_string(i), c, 0, c.height());  // pivot at the lower-left corner
    }
    // Bigger than a page: gets its own texture.
    ArtCanvas big(300, 20);
    cairo_paint(big.cr());
    // Being 300 wide is enough to need its own texture, though 20 high would fit a page.
    atlas.Add("big", big, {0.5f, 0.f});
    SpriteSet set = atlas.Build();
    ASSERT_EQ(set.frames.size(), sizes.size() + 1);
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(set.labels[i], "p" + std::to_string(i));
        const Sprite& s = *set.frames[i];
        EXPECT_EQ(int(s.rect.w), sizes[i].first);
        EXPECT_EQ(int(s.rect.h), sizes[i].second);
        EXPECT_NEAR(s.pivot.x, 0, 1e-6);
        EXPECT_NEAR(s.pivot.y, 0, 1e-6);
        EXPECT_LE(s.rect.x + s.rect.w, s.texture->width);
        EXPECT_LE(s.rect.y + s.rect.h, s.texture->height);
        // Black at the rect's first pixel shows that the picture was really copied to where the
        // sprite says it is.
        EXPECT_EQ(s.texture->pixels()[size_t(s.rect.y) * s.texture->width + size_t(s.rect.x)], 0xFF000000u);
        for (size_t j = 0; j < i; ++j) {
            const Sprite& o = *set.frames[j];
            // Positions on different pages cannot clash, so only sprites sharing a texture are
            // compared.
            if (o.texture != s.texture) continue;
            // One free side is enough. A picture at x 0 and 30 wide lets its neighbour start at
            // 32, not 31.
            bool apart = s.rect.x + s.rect.w + 2 <= o.rect.x || o.rect.x + o.rect.w + 2 <= s.rect.x ||
                         s.rect.y + s.rect.h + 2 <= o.rect.y || o.rect.y + o.rect.h + 2 <= s.rect.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    const Sprite& b = *set.Get("big");
    EXPECT_EQ(b.texture->width, 300);
    EXPECT_EQ(b.pivot.y, 0.f);
    EXPECT_EQ(set.Find("missing"), nullptr);
}

TEST(Atlas, SpillsOntoMorePagesWhenFull) {
    Atlas atlas("t", 128, 2);
    for (int i = 0; i < 12; ++i) {
        ArtCanvas c(60, 60);
        cairo_paint(c.cr());
        atlas.Add("p" + std::to_string(i), c);
    }
    SpriteSet set = atlas.Build();
    std::set<const Texture*> pages;
    for (auto& f : set.frames) {
        pages.insert(f->texture.get());
        EXPECT_LE(f->texture->height, 128);
    }
    // With the gap, two 60-pixel pictures fit across a 128 page and two down, so 4 per page and at
    // least 3 pages for 12.
    EXPECT_GE(pages.size(), 3u);
}

TEST(Atlas, PartsDrawnSideBySideComeOutAsIfDrawnOneAfterAnother) {
    // Part k adds pictures of its own sizes and shade; one part fails half way.
    auto part = [](int k) {
        return [k](Atlas& a) {
            for (int i = 0; i < 3; ++i) {
                ArtCanvas c(20 + 7 * k + i, 30 - 3 * i);
                cairo_set_source_rgba(c.cr(), 0.1 * k, 0.5, 1.0 - 0.1 * i, 1);
                cairo_paint(c.cr());
                a.Add("k" + std::to_string(k) + "_" + std::to_string(i), c);
                if (k == 3 && i == 1) throw std::runtime_error("no more paint");
            }
        };
    };
    std::vector<std::function<void(Atlas&)>> parts;
    for (int k = 0; k < 6; ++k) parts.push_back(part(k));
    Atlas alone("t", 128, 2), sideBySide("t", 128, 2);
    alone.AddParts(parts, 1);
    sideBySide.AddParts(parts, 4);
    const SpriteSet a = alone.Build(), b = sideBySide.Build();
    ASSERT_EQ(a.labels.size(), 15u);  // the failed part adds nothing
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.labels.front(), "k0_0");
    EXPECT_EQ(a.labels.back(), "k5_2");
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const Sprite &x = *a.frames[i], &y = *b.frames[i];
        EXPECT_EQ(x.rect.x, y.rect.x);
        EXPECT_EQ(x.rect.y, y.rect.y);
        EXPECT_EQ(x.rect.w, y.rect.w);
        EXPECT_EQ(x.texture->pixels(), y.texture->pixels()) << a.labels[i];
    }
    // The parts draw in the caller's pass on every thread (a figure set drawn in a part draws
    // as its pass says), and a sketch draws no pixel.
    for (ArtCanvas::Pass pass : {ArtCanvas::Pass::FILL_SKETCH, ArtCanvas::Pass::SKETCH}) {
        ArtCanvas::PassScope scope(pass);
        std::vector<ArtCanvas::Pass> seen(6, ArtCanvas::Pass::DRAW);
        std::vector<std::function<void(Atlas&)>> passParts;
        for (int k = 0; k < 6; ++k)
            passParts.push_back([&seen, k, draw = part(k == 3 ? 0 : k)](Atlas& a) {
                seen[size_t(k)] = ArtCanvas::CurrentPass();
                draw(a);
            });
        Atlas atlas("t", 128, 2);
        atlas.AddParts(passParts, 4);
        const SpriteSet c = atlas.Build();
        EXPECT_EQ(c.labels.size(), 18u);
        for (ArtCanvas::Pass p : seen) EXPECT_EQ(p, pass);
        if (pass == ArtCanvas::Pass::SKETCH)
            for (const SpritePtr& f : c.frames) EXPECT_FALSE(f->texture->painted());
    }
}

TEST(ArtCache, BuildsOncePerKeyUntilCleared) {
    ArtCache::Clear();
    int calls = 0;
    auto make = [&] {
        ++calls;
        Atlas a("k");
        ArtCanvas c(4, 4);
        cairo_paint(c.cr());
        a.Add("x", c);
        return a.Build();
    };
    const SpriteSet& first = ArtCache::Get("k", make);
    const SpriteSet& again = ArtCache::Get("k", make);
    // Both references point into the cache, so they are compared before it is cleared.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(calls, 1);
    ArtCache::Clear();
    ArtCache::Get("k", make);
    EXPECT_EQ(calls, 2);
    // Leaves nothing under "k" for other tests in the same process.
    ArtCache::Clear();
}

TEST(TeamPalette, SeventeenDistinctTeamsAndANeutralFallback) {
    // Listed by team id. The loop reads one name per team up to kTeamCount, so a new team needs
    // its name added here.
    const char* names[] = {"KKR", "MI", "CSK", "RCB", "DD", "KXIP", "RR", "SRH", "IND",
                           "AUS", "PAK", "SA", "SL", "ENG", "BAN", "NZ", "NEPAL"};
    for (int i = 0; i < TeamPalette::kTeamCount; ++i) {
        const TeamPalette& p = TeamPalette::For(i);
        EXPECT_EQ(p.teamId, i);
        EXPECT_EQ(p.shortName, names[i]);
        for (int j = 0; j < i; ++j) {
            const TeamPalette& o = TeamPalette::For(j);
            // Teams may share one or two colours; only a match in shirt, sleeve and trousers
            // together counts as the same kit.
            EXPECT_FALSE(p.shirt == o.shirt && p.sleeve == o.sleeve && p.trousers == o.trousers)
                << names[i] << " and " << names[j] << " wear the same kit";
        }
    }
    // Valid ids run from 0 to 16, so -1 and 17 are the first ones outside on either side.
    EXPECT_EQ(TeamPalette::For(-1).teamId, -1);
    EXPECT_EQ(TeamPalette::For(17).teamId, -1);
    // Compares addresses: the fallback is one shared palette, not a fresh copy for each bad id.
    EXPECT_EQ(&TeamPalette::For(99), &TeamPalette::Neutral());
}
