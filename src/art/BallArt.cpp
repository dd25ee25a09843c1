/*
 * Draws the ball and the markings that go with it, each on a small canvas of its own, and packs
 * them into one atlas. BallArt::Get passes BuildBall to ArtCache, and BuildBall runs the drawing
 * functions one after another on the same Atlas before building the set. The labels given there
 * are the names of the pictures in the set, and AddPx ties the swing and spin arrows to the point
 * where the ball pitches.
 */
#include "art/BallArt.h"

#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/Atlas.h"

namespace {
using C = ArtCanvas;
constexpr double kPi = 3.14159265358979;

void DrawBall(Atlas& atlas) {
    ArtCanvas c(20, 20);
    const double m = 10, r = 8.4;
    c.NewPath();
    c.Circle(m, m, r);
    c.FillRadialFocus(m - 3, m - 3.5, 0.5, m, m, r, C::Hex(0xFFFFFF), C::Hex(0xC9CED6), true);
    c.Stroke(C::Hex(0x5A6170), 1.3);
    // Seam: two arcs of stitching across the ball.
    cairo_save(c.cr());
    c.NewPath();
    // The clip is 0.6 px smaller than the ball, which keeps the ends of the seam off the rim. It
    // is lifted again before the highlight.
    c.Circle(m, m, r - 0.6);
    cairo_clip(c.cr());
    c.NewPath();
    // The two arcs are centred 11 px to either side with radius 12.2, so at mid-height they pass
    // 1.2 px beyond the ball's centre, at x 11.2 and 8.8.
    cairo_arc(c.cr(), m - 11, m, 12.2, -0.7, 0.7);
    c.Stroke(C::Hex(0xD23A3A), 1.1);
    c.NewPath();
    cairo_arc(c.cr(), m + 11, m, 12.2, kPi - 0.7, kPi + 0.7);
    c.Stroke(C::Hex(0xD23A3A), 1.1);
    cairo_restore(c.cr());
    c.NewPath();
    c.Circle(m - 2.8, m - 3, 1.8);
    c.Fill(C::Hex(0xFFFFFF, 0.9f));
    atlas.Add("ball", c);
}

void DrawShadow(Atlas& atlas) {
    ArtCanvas c(26, 12);
    cairo_save(c.cr());
    cairo_translate(c.cr(), 13, 6);
    // A unit circle is stretched to 12 x 5.5 px together with its gradient, so the fade follows
    // the ellipse. The end colour differs only in alpha, so the edge thins out without changing
    // hue.
    cairo_scale(c.cr(), 12, 5.5);
    c.NewPath();
    c.Circle(0, 0, 1);
    c.FillRadial(0, 0, 0, 1, {0.05f, 0.1f, 0.02f, 0.55f}, {0.05f, 0.1f, 0.02f, 0});
    cairo_restore(c.cr());
    atlas.Add("shadow", c);
}

void DrawFlash(Atlas& atlas) {
    ArtCanvas c(96, 96);
    const double m = 48;
    c.NewPath();
    // The layers shrink from the glow to the white core and must stay in this order, since each
    // one covers the middle of the last.
    c.Circle(m, m, 46);
    c.FillRadial(m, m, 0, 46, C::Hex(0xFFF3A0, 0.8f), C::Hex(0xFFB300, 0));
    c.NewPath();
    c.Star(m, m, 44, 14, 10, 8);
    c.FillRadial(m, m, 2, 44, C::Hex(0xFFFFFF), C::Hex(0xFFC107, 0.2f));
    c.NewPath();
    c.Star(m, m, 28, 10, 8, 28);
    c.FillRadial(m, m, 0, 28, C::Hex(0xFFFFFF), C::Hex(0xFFF59D, 0.7f));
    c.NewPath();
    c.Circle(m, m, 9);
    c.Fill(C::Hex(0xFFFFFF));
    atlas.Add("hit_flash", c);
}

void DrawTrail(Atlas& atlas) {
    ArtCanvas c(16, 16);
    c.NewPath();
    c.Circle(8, 8, 7.5);
    c.FillRadial(8, 8, 0, 7.5, C::Hex(0xFFFFFF, 0.95f), C::Hex(0xFFF8E1, 0));
    atlas.Add("trail", c);
}

void DrawMarker(Atlas& atlas) {
    ArtCanvas c(56, 30);
    const double cx = 28, cy = 15;
    c.NewPath();
    // With half of its 3 px stroke the outer ring reaches 26.5 px sideways and 13.5 px up and
    // down, just inside the 56 x 30 canvas.
    c.Ellipse(cx, cy, 25, 12);
    c.Fill({1, 1, 1, 0.18f}, true);
    c.Stroke(C::Hex(0xFFFFFF, 0.95f), 3);
    c.NewPath();
    c.Ellipse(cx, cy, 14, 6.5);
    c.Stroke(C::Hex(0xFFFFFF, 0.9f), 2.2);
    c.NewPath();
    c.Ellipse(cx, cy, 4.5, 2.2);
    c.Fill(C::Hex(0xFFFFFF));
    atlas.Add("pitch_marker", c);
}

// A soft-edged white arrow along a cubic path, with its head at the end point.
void ArrowPath(ArtCanvas& c, Vector2 a, Vector2 b1, Vector2 b2, Vector2 e, double width) {
    cairo_t* cr = c.cr();
    auto path = [&] {
        c.NewPath();
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, b1.x, b1.y, b2.x, b2.y, e.x, e.y);
    };
    // Direction at the end for the head.
    Vector2 d = (e - b2).normalized();
    // When the second control point lies on the end point there is no direction to take from it,
    // so the line from start to end is used.
    if (d.sqrMagnitude() < 1e-6) d = (e - a).normalized();
    Vector2 n{-d.y, d.x};
    // For width 5 the head is 11 px long and 8 px to each side, and its tip lies 3 px past the
    // path's end, so the head covers the end of the line.
    const float hl = float(width * 2.2), hw = float(width * 1.6);
    Vector2 tip = e + d * float(width * 0.6);
    Vector2 back = tip - d * hl;
    // Dark edge first, then white body: reads on both grass and pitch.
    path();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The extra 3 px leave a dark edge of 1.5 px on each side of the white line; the white head
    // below is narrowed by the same 1.5 px.
    c.Stroke(C::Hex(0x1B1F2A, 0.55f), width + 3);
    c.NewPath();
    c.Polygon({tip, back + n * hw, back - n * hw});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.Fill(C::Hex(0x1B1F2A, 0.55f), true);
    c.Stroke(C::Hex(0x1B1F2A, 0.55f), 3);
    // The path has to be laid again because the dark stroke and the head have replaced it.
    path();
    c.Stroke(C::Hex(0xFFFFFF), width);
    c.NewPath();
    c.Polygon({tip, back + n * (hw - 1.5f), back - n * (hw - 1.5f)});
    c.Fill(C::Hex(0xFFFFFF));
}

void DrawIndicators(Atlas& atlas) {
    static const double kBend[5] = {24, 11, 0, -11, -24};
    // Swing: from the bowler (top) into the pitch point near the bottom of the picture.
    for (int i = 0; i < 5; ++i) {
        ArtCanvas c(90, 130);
        const double px = 45, py = 118;
        const double b = kBend[i];
        // Both control points are pushed sideways by the same amount, and a cubic reaches three
        // quarters of that: a bend of 24 gives 32.4 and a bulge of 24.3 px. Index 2 is straight,
        // and 3 and 4 mirror 1 and 0.
        ArrowPath(c, {float(px), 8}, {float(px + b * 1.35), 45}, {float(px + b * 1.35), 85},
                  {float(px), float(py - 14)}, 5);
        atlas.AddPx("swing_" + std::to_string(i), c, px, py);
    }
    // Spin: in straight to the pitch point, then turning off it towards the batsman (down).
    for (int i = 0; i < 5; ++i) {
        ArtCanvas c(100, 130);
        const double px = 50, py = 40;
        const double b = kBend[i] * 1.2;
        // Incoming line (dashed: the ball before the bounce).
        c.NewPath();
        cairo_move_to(c.cr(), px, 4);
        cairo_line_to(c.cr(), px, py - 8);
        const double dash[] = {6, 5};
        cairo_set_dash(c.cr(), dash, 2, 0);
        c.Stroke(C::Hex(0x1B1F2A, 0.45f), 6);
        c.NewPath();
        cairo_move_to(c.cr(), px, 4);
        cairo_line_to(c.cr(), px, py - 8);
        c.Stroke(C::Hex(0xFFFFFF), 3.5);
        // The dash belongs to the context, so it is cleared here or the arrow after the bounce
        // would be dashed too.
        cairo_set_dash(c.cr(), nullptr, 0, 0);
        // The first control point lies straight below the start, so the ball leaves the bounce
        // straight and then turns. The largest bend, 24 * 1.2, ends 28.8 px to the side.
        ArrowPath(c, {float(px), float(py + 4)}, {float(px), float(py + 30)}, {float(px + b * 0.5), float(py + 55)},
                  {float(px + b), float(py + 72)}, 5);
        atlas.AddPx("spin_" + std::to_string(i), c, px, py);
    }
}

// The calls set the order of the frames: five single pictures, then five swing and five spin
// arrows, 15 in all.
SpriteSet BuildBall() {
    Atlas atlas("ball");
    DrawBall(atlas);
    DrawShadow(atlas);
    DrawFlash(atlas);
    DrawTrail(atlas);
    DrawMarker(atlas);
    DrawIndicators(atlas);
    return atlas.Build();
}
}  // namespace

const SpriteSet& BallArt::Get() { return ArtCache::Get("ball", BuildBall); }

