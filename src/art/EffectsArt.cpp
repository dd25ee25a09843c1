/*
 * Draws small effect sprites as cairo paths, each on its own canvas, and packs them into one
 * atlas. Ribbons and Rings add their pieces to the atlas BuildEffects passes them, and
 * BuildEffects is handed to ArtCache as the builder for the set. The ribbon turns are drawn in
 * advance, so RibbonFrameFor has to use the same 22.5-degree step and count of eight as the
 * drawing loop.
 */
#include "art/EffectsArt.h"

#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/Atlas.h"

namespace {
using C = ArtCanvas;
constexpr double kPi = 3.14159265358979;
// Names and colours pair up by index, so both tables must keep the same order and length; the
// names also become part of the sprite names.
const char* const kColourNames[8] = {"red", "yellow", "blue", "green", "pink", "purple", "orange", "white"};
const unsigned kColours[8] = {0xF0443A, 0xFFD23F, 0x3D8BFF, 0x3CCB5A, 0xFF6FB5, 0x9B5CF6, 0xFF9A2E, 0xF7F7F2};

// A curled strip: a wavy band, lighter on its crests.
void RibbonPath(C& c, double cx, double cy, double angle) {
    // The path outlives cairo_restore, because cairo turns points into device space as they are
    // added. The caller can therefore fill and stroke the turned strip in plain canvas
    // coordinates.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    c.NewPath();
    const double len = 26, w = 5.5, amp = 3.2;
    cairo_move_to(cr, -len / 2, -w / 2);
    for (int i = 1; i <= 20; ++i) {
        const double t = i / 20.0, x = -len / 2 + len * t, y = std::sin(t * 2 * kPi) * amp - w / 2;
        cairo_line_to(cr, x, y);
    }
    // Runs back along the lower edge, right to left, so that closing the path makes a band and not
    // a crossed shape.
    for (int i = 20; i >= 0; --i) {
        const double t = i / 20.0, x = -len / 2 + len * t, y = std::sin(t * 2 * kPi) * amp + w / 2;
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Ribbons(Atlas& atlas) {
    for (int i = 0; i < 8; ++i) {
        const Color base = C::Hex(kColours[i]);
        // k = -1 is the unturned strip on a tight 30 x 14 canvas; the turned ones need a square,
        // since the strip is 26 long.
        for (int k = -1; k < 8; ++k) {
            const int size = k < 0 ? 0 : 32;
            ArtCanvas c(k < 0 ? 30 : size, k < 0 ? 14 : size);
            const double cx = c.width() / 2.0, cy = c.height() / 2.0;
            const double angle = k < 0 ? 0 : k * kPi / 8;
            RibbonPath(c, cx, cy, angle);
            // The gradient's ends turn with the strip, 13 being half its length.
            c.FillLinear(cx - 13 * std::cos(angle), cy - 13 * std::sin(angle), cx + 13 * std::cos(angle),
                         cy + 13 * std::sin(angle), C::Lighten(base, 0.35f), C::Darken(base, 0.2f), true);
            c.Stroke(C::Darken(base, 0.45f), 0.9);
            const std::string name = std::string("ribbon_") + kColourNames[i];
            atlas.Add(k < 0 ? name : name + "_" + std::to_string(k), c);
        }
        ArtCanvas q(12, 12);
        q.NewPath();
        q.RoundedRect(1.5, 1.5, 9, 9, 1.5);
        q.FillLinear(0, 1.5, 0, 10.5, C::Lighten(base, 0.3f), C::Darken(base, 0.15f), true);
        q.Stroke(C::Darken(base, 0.45f), 0.8);
        atlas.Add(std::string("confetti_") + kColourNames[i], q);
    }
}

void Rings(Atlas& atlas) {
    {
        ArtCanvas c(200, 200);
        c.Glow([](ArtCanvas& a) {
            a.Circle(100, 100, 88);
            a.Circle(100, 100, 80);
            // Even-odd leaves the inner circle empty, so only the band from 80 to 88 glows.
            cairo_set_fill_rule(a.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        }, 8, C::Hex(0xFFE082, 0.9f));
        c.NewPath();
        c.Circle(100, 100, 84);
        c.Stroke(C::Hex(0xFFFFFF), 5);
        atlas.Add("ring", c);
    }
    {
        ArtCanvas c(200, 200);
        c.NewPath();
        c.Circle(100, 100, 96);
        cairo_pattern_t* p = cairo_pattern_create_radial(100, 100, 60, 100, 100, 96);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        // Brightest at radius 60 + 0.6 x 36 = 81.6; inside 60 the clear first stop carries on,
        // keeping the middle empty.
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.95, 0.7, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(c.cr(), p);
        cairo_fill(c.cr());
        cairo_pattern_destroy(p);
        atlas.Add("ring_soft", c);
    }
    {
        ArtCanvas c(36, 36);
        c.NewPath();
        c.Circle(18, 18, 16);
        c.FillRadial(18, 18, 0, 16, C::Hex(0xFFF8E1, 0.7f), C::Hex(0xFFF8E1, 0));
        c.NewPath();
        c.Star(18, 18, 17, 3.2, 4);
        c.FillRadial(18, 18, 0, 17, C::Hex(0xFFFFFF), C::Hex(0xFFE082, 0.6f));
        atlas.Add("sparkle", c);
    }
    {
        ArtCanvas c(32, 32);
        c.NewPath();
        c.Circle(16, 16, 15);
        c.FillRadial(16, 16, 0, 15, C::Hex(0xFFFFFF, 0.95f), C::Hex(0xFFF3C4, 0));
        atlas.Add("glow_dot", c);
    }
}

SpriteSet BuildEffects() {
    Atlas atlas("effects");
    Ribbons(atlas);
    Rings(atlas);
    return atlas.Build();
}
}  // namespace

const SpriteSet& EffectsArt::Get() { return ArtCache::Get("effects", BuildEffects); }
int EffectsArt::RibbonColourCount() { return 8; }
const char* EffectsArt::RibbonColourName(int i) { return i >= 0 && i < 8 ? kColourNames[i] : ""; }

int EffectsArt::RibbonFrameFor(float degrees) {
    // Counter-clockwise in the UI is clockwise by -degrees on screen; half a turn repeats.
    double cw = std::fmod(-double(degrees), 180.0);
    // fmod keeps the sign of its first argument, so 30 gives -30 and then 150.
    if (cw < 0) cw += 180.0;
    // 150 / 22.5 = 6.67 rounds to frame 7. An input of 5 becomes 175, which rounds to 8, and the
    // remainder wraps it to frame 0.
    return int(std::lround(cw / 22.5)) % 8;
}

