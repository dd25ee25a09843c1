#include "art/FieldArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <utility>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/ArtRandom.h"
#include "art/Atlas.h"
#include "engine/Threads.h"
#include "engine/Log.h"

namespace {
using C = ArtCanvas;
constexpr double kPi = 3.14159265358979;

// Distances beyond the rope, in ground units.
constexpr double kRopeToBoards = 45;
constexpr double kBoardsDepth = 55;
constexpr double kStandsDepth = 430;

const Color kGrassLight = C::Hex(0x6DBE45);
const Color kGrassDark = C::Hex(0x58A838);
const Color kGrassOutside = C::Hex(0x4C9431);

void EllipsePath(C& c, double rx, double ry) { c.Ellipse(0, 0, rx, ry); }

// A ring between two ellipses centred at the origin.
void RingPath(C& c, double rx0, double ry0, double rx1, double ry1) {
    cairo_t* cr = c.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.Ellipse(0, 0, rx1, ry1);
    c.Ellipse(0, 0, rx0, ry0);
}

// A small tile of grass speckles used as a repeating pattern (pixel space).
cairo_pattern_t* GrassNoise() {
    constexpr int kTile = 96;
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile);
    cairo_t* cr = cairo_create(tile);
    ArtRandom rnd(1234);
    for (int i = 0; i < 260; ++i) {
        const double x = rnd.Range(0, kTile), y = rnd.Range(0, kTile);
        const bool light = rnd.Next() & 1;
        cairo_set_source_rgba(cr, light ? 1 : 0, light ? 1 : 0.15, light ? 0.8 : 0, rnd.Range(0.03, 0.08));
        cairo_rectangle(cr, x, y, rnd.Range(1, 2.2), rnd.Range(1, 3));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    return p;
}

// A tile of crowd: heads and shirts of many colours on dark seats.
cairo_pattern_t* CrowdTile(double pxPerUnit) {
    const int kTile = std::max(16, int(std::lround(140 * pxPerUnit)));
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile);
    cairo_t* cr = cairo_create(tile);
    cairo_set_source_rgb(cr, 0.20, 0.22, 0.28);
    cairo_paint(cr);
    static const unsigned shirts[] = {0xE53935, 0xFDD835, 0x1E88E5, 0xFFFFFF, 0x43A047, 0xFB8C00,
                                      0x8E24AA, 0x00ACC1, 0xF06292, 0xFF7043, 0x3949AB, 0xC0CA33};
    static const unsigned skins[] = {0xF1C27D, 0xE0AC69, 0xC68642, 0x8D5524, 0xFFDBAC};
    ArtRandom rnd(777);
    const double cell = 14 * pxPerUnit;
    const int n = int(kTile / cell);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            if (rnd.Int(0, 100) < 8) continue;  // an empty seat here and there
            const double x = (col + 0.5 + rnd.Range(-0.2, 0.2)) * cell, y = (row + 0.6) * cell;
            Color s = C::Hex(shirts[rnd.Int(0, 12)]);
            cairo_set_source_rgb(cr, s.r, s.g, s.b);
            cairo_arc(cr, x, y + cell * 0.25, cell * 0.42, kPi, 2 * kPi);
            cairo_fill(cr);
            Color k = C::Hex(skins[rnd.Int(0, 5)]);
            cairo_set_source_rgb(cr, k.r, k.g, k.b);
            cairo_arc(cr, x, y - cell * 0.12, cell * 0.22, 0, 2 * kPi);
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    return p;
}

// Pitch outline: a strip that narrows towards the bowler like everything else on the field.
void PitchPath(C& c, double halfW, double y0, double y1) {
    const double w0 = halfW * FieldArt::DepthScale(float(y0)), w1 = halfW * FieldArt::DepthScale(float(y1));
    c.Polygon({{float(-w0), float(y0)}, {float(w0), float(y0)}, {float(w1), float(y1)}, {float(-w1), float(y1)}});
}

void Line(C& c, double x0, double y0, double x1, double y1, Color col, double w) {
    c.NewPath();
    cairo_move_to(c.cr(), x0, y0);
    cairo_line_to(c.cr(), x1, y1);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_BUTT);
    c.Stroke(col, w);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
}

void Creases(C& c, double endY, double dir) {
    // dir = +1 at the bowler's end, -1 at the striker's end.
    const Color white = C::Hex(0xFAFAF5, 0.95f);
    const double s = FieldArt::DepthScale(float(endY));
    const double pop = endY - dir * (FieldArt::kStumpsY - FieldArt::kPoppingCreaseY);
    const double lw = 2.6;
    Line(c, -33 * s, endY, 33 * s, endY, white, lw);                 // bowling crease
    Line(c, -78 * s, pop, 78 * s, pop, white, lw);                   // popping crease
    const double back = endY + dir * 32;
    Line(c, -33 * s, pop, -33 * s, back, white, lw);                 // return creases
    Line(c, 33 * s, pop, 33 * s, back, white, lw);
}

// The stumps cast a soft shadow to the right of their base.
void StumpShadow(C& c, double y) {
    const double s = FieldArt::DepthScale(float(y));
    cairo_save(c.cr());
    cairo_translate(c.cr(), 26 * s, y - 4 * s);
    cairo_rotate(c.cr(), -0.35);
    cairo_scale(c.cr(), 34 * s, 7 * s);
    c.NewPath();
    c.Circle(0, 0, 1);
    c.FillRadial(0, 0, 0, 1, {0.08f, 0.12f, 0.05f, 0.35f}, {0.08f, 0.12f, 0.05f, 0});
    cairo_restore(c.cr());
}

// Paints an overlay drawn by `draw` (in ground units, like the picture) at an eighth of the
// resolution, scaled up smoothly, inside the current clip.
void SoftOverlay(C& c, const Rect& area, double pxPerUnit, const std::function<void(C&)>& draw) {
    // A sketch paints nothing (and cairo would hand out a source of its own for it, never freed).
    if (c.sketch()) return;
    constexpr int kDown = 8;
    C small(c.width() / kDown + 2, c.height() / kDown + 2);
    cairo_t* sc = small.cr();
    cairo_scale(sc, pxPerUnit / kDown, -pxPerUnit / kDown);
    cairo_translate(sc, -area.x, -(area.y + area.h));
    draw(small);
    cairo_surface_flush(small.surface());
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_scale(cr, kDown, kDown);
    // The pattern is made and freed here rather than fetched back with cairo_get_source: on a
    // sketch's context (which cairo keeps in error) that call makes a new pattern nobody frees.
    cairo_pattern_t* up = cairo_pattern_create_for_surface(small.surface());
    cairo_pattern_set_filter(up, CAIRO_FILTER_BILINEAR);
    cairo_set_source(cr, up);
    cairo_pattern_destroy(up);
    cairo_paint(cr);
    cairo_restore(cr);
}

// What every part of the ground is drawn with: the canvas (already scaled to ground units, y
// up, about the rope's centre), the area it covers and the rope's and the stands' sizes.
struct Ground {
    C& c;
    cairo_t* cr;
    const Rect& area;
    Rect areaC;  // the area about the rope's centre
    double pxPerUnit;
    bool far;
    double oy;              // the rope's centre above the pitch centre
    double bx, by;          // the rope's semi-axes
    double x0, x1, y0, y1;  // areaC's edges
    double sx0, sy0, sx1, sy1;  // the stands' inner and outer semi-axes
};

// Sky above the far stand and the stadium below the near one, clouds and floodlights.
void DrawSky(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    const Rect& area = g.area;
    const bool far = g.far;
    const double by = g.by;
    const double x0 = g.x0;
    const double x1 = g.x1;
    const double y0 = g.y0;
    const double y1 = g.y1;
    const double sx1 = g.sx1;
    const double sy1 = g.sy1;
    // Sky above the far stand, stadium structure below the near one.
    c.NewPath();
    cairo_rectangle(cr, x0, 700, area.w, std::max(0.0, y1 - 700));
    c.FillLinearStops(0, by, 0, by + kRopeToBoards + kBoardsDepth + kStandsDepth + 700,
                      {{0, C::Hex(0xDCEFFA)}, {0.45, C::Hex(0x9FD3F2)}, {1, C::Hex(0x4E9FDB)}});
    c.NewPath();
    cairo_rectangle(cr, x0, y0, area.w, std::max(0.0, std::min(y1, 700.0) - y0));
    c.Fill(C::Hex(0x2A2F3D));
    if (far) {
        // Soft clouds.
        ArtRandom rnd(42);
        for (int i = 0; i < 9; ++i) {
            const double cx = rnd.Range(x0, x1), cy = rnd.Range(sy1 + 40, y1 - 30), r = rnd.Range(60, 130);
            for (int k = 0; k < 4; ++k) {
                const double ox = cx + (k - 1.5) * r * 0.6, oy = cy + (k % 2) * r * 0.25;
                c.NewPath();
                c.Circle(ox, oy, r * 0.8);
                c.FillRadial(ox, oy, 0, r * 0.8, C::Hex(0xFFFFFF, 0.55f), C::Hex(0xFFFFFF, 0));
            }
        }
        // Floodlight towers at the four corners of the bowl.
        for (int side = -1; side <= 1; side += 2) {
            const double tx = side * (sx1 - 330), base = sy1 - 300, top = sy1 + 120;
            c.NewPath();
            c.Polygon({{float(tx - 14), float(base)}, {float(tx + 14), float(base)}, {float(tx + 6), float(top)},
                       {float(tx - 6), float(top)}});
            c.Fill(C::Hex(0x5D6573));
            c.NewPath();
            cairo_rectangle(cr, tx - 70, top, 140, 80);
            c.FillLinear(0, top, 0, top + 80, C::Hex(0x434A57), C::Hex(0x6B7483));
            for (int r = 0; r < 3; ++r)
                for (int q = 0; q < 5; ++q) {
                    const double lx = tx - 56 + q * 28, ly = top + 14 + r * 24;
                    c.NewPath();
                    c.Circle(lx, ly, 10);
                    c.FillRadial(lx, ly, 0, 10, C::Hex(0xFFFFFF), C::Hex(0xFFF3B0, 0.9f));
                }
            c.NewPath();
            c.Circle(tx, top + 40, 260);
            c.FillRadial(tx, top + 40, 0, 260, C::Hex(0xFFF8D0, 0.35f), C::Hex(0xFFF8D0, 0));
        }
    }
}

// The stands: a bowl of crowd between the boards and the roof.
void DrawStands(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    const Rect& areaC = g.areaC;
    const double pxPerUnit = g.pxPerUnit;
    const double sx0 = g.sx0;
    const double sy0 = g.sy0;
    const double sx1 = g.sx1;
    const double sy1 = g.sy1;
    {
        c.NewPath();
        RingPath(c, sx0, sy0, sx1, sy1);
        cairo_pattern_t* crowd = CrowdTile(pxPerUnit);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source(cr, crowd);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(crowd);
        cairo_save(cr);
        cairo_clip(cr);
        // Shade: the upper rows are in the shadow of the roof.
        SoftOverlay(c, areaC, pxPerUnit, [&](C& small) {
            cairo_t* sc = small.cr();
            cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, 1 / sx1, 1 / sy1);
            cairo_pattern_set_matrix(p, &m);
            cairo_pattern_add_color_stop_rgba(p, sx0 / sx1, 0, 0, 0, 0.0);
            cairo_pattern_add_color_stop_rgba(p, 1.0, 0.05, 0.05, 0.12, 0.45);
            cairo_set_source(sc, p);
            cairo_paint(sc);
            cairo_pattern_destroy(p);
        });
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // Tiers and aisles.
        for (int k = 1; k <= 3; ++k) {
            const double f = k / 4.0;
            c.NewPath();
            EllipsePath(c, sx0 + f * kStandsDepth, sy0 + f * kStandsDepth);
            c.Stroke(C::Hex(0x1C2030, 0.8f), 7);
        }
        for (int a = 0; a < 36; ++a) {
            const double t = a * 2 * kPi / 36 + 0.05;
            Line(c, std::cos(t) * sx0, std::sin(t) * sy0, std::cos(t) * sx1, std::sin(t) * sy1,
                 C::Hex(0x8A93A6, 0.9f), 10);
        }
        // Roof edge.
        c.NewPath();
        EllipsePath(c, sx1, sy1);
        c.Stroke(C::Hex(0x2B3040), 26);
        c.NewPath();
        EllipsePath(c, sx1 - 10, sy1 - 10);
        c.Stroke(C::Hex(0xE8ECF2), 8);
    }
}

// Sight screens behind both ends.
void DrawSightScreens(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    const double sy0 = g.sy0;
    for (int end = -1; end <= 1; end += 2) {
        const double yb = end * (sy0 + 6);
        c.NewPath();
        cairo_rectangle(cr, -190, end > 0 ? yb : yb - 150, 380, 150);
        c.FillLinear(0, yb, 0, yb + end * 150, C::Hex(0xFFFFFF), C::Hex(0xD9DEE6));
        c.NewPath();
        cairo_rectangle(cr, -190, end > 0 ? yb : yb - 150, 380, 150);
        c.Stroke(C::Hex(0x8A93A6), 6);
    }
}

// Boundary boards: a ring of coloured panels.
void DrawBoards(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    const double bx = g.bx;
    const double by = g.by;
    {
        const double ix = bx + kRopeToBoards, iy = by + kRopeToBoards;
        const double ox = ix + kBoardsDepth, oy = iy + kBoardsDepth;
        static const unsigned boards[] = {0x1565C0, 0xF9A825, 0xC62828, 0x00897B, 0x6A1B9A, 0xEF6C00};
        constexpr int kPanels = 60;
        for (int i = 0; i < kPanels; ++i) {
            const double a0 = i * 2 * kPi / kPanels, a1 = (i + 1) * 2 * kPi / kPanels;
            std::vector<Vector2> q;
            for (int k = 0; k <= 4; ++k) {
                const double a = a0 + (a1 - a0) * k / 4;
                q.push_back({float(std::cos(a) * ix), float(std::sin(a) * iy)});
            }
            for (int k = 4; k >= 0; --k) {
                const double a = a0 + (a1 - a0) * k / 4;
                q.push_back({float(std::cos(a) * ox), float(std::sin(a) * oy)});
            }
            c.NewPath();
            c.Polygon(q);
            Color col = C::Hex(boards[i % 6]);
            c.Fill(col, true);
            c.Stroke(C::Darken(col, 0.35f), 3);
            // A white stripe along each board, as a sponsor's band.
            const double am = (a0 + a1) / 2, mx = (ix + ox) / 2, my = (iy + oy) / 2;
            c.NewPath();
            cairo_move_to(cr, std::cos(a0 + 0.02) * mx, std::sin(a0 + 0.02) * my);
            cairo_line_to(cr, std::cos(am) * mx, std::sin(am) * my);
            cairo_line_to(cr, std::cos(a1 - 0.02) * mx, std::sin(a1 - 0.02) * my);
            c.Stroke(C::Hex(0xFFFFFF, 0.85f), 12);
        }
    }
}

// The grass inside the boards: mowing stripes, the light falling off towards the rope, speckles.
void DrawOutfield(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    const Rect& areaC = g.areaC;
    const double pxPerUnit = g.pxPerUnit;
    const double oy = g.oy;
    const double bx = g.bx;
    const double by = g.by;
    // Grass inside the boards.
    const double gx = bx + kRopeToBoards, gy = by + kRopeToBoards;
    c.NewPath();
    EllipsePath(c, gx, gy);
    c.Fill(kGrassOutside);
    cairo_save(cr);
    c.NewPath();
    EllipsePath(c, bx, by);
    cairo_clip(cr);
    // Mowing stripes across the field, narrowing with distance.
    {
        bool light = true;
        double y = -by - 10;
        while (y < by + 10) {
            const double w = 95 * FieldArt::DepthScale(float(y + oy));
            c.NewPath();
            cairo_rectangle(cr, -bx - 10, y, 2 * bx + 20, w);
            c.Fill(light ? kGrassLight : kGrassDark);
            light = !light;
            y += w;
        }
        // A faint cross-mow gives the chequered look of a kept outfield.
        light = true;
        double x = -bx;
        while (x < bx) {
            if (light) {
                c.NewPath();
                cairo_rectangle(cr, x, -by, 190, 2 * by);
                c.Fill({1, 1, 0.8f, 0.035f});
            }
            light = !light;
            x += 190;
        }
    }
    // Light falls off towards the rope: a smooth radial shade, drawn small and scaled up (a
    // gradient over millions of pixels is the slowest thing cairo does).
    SoftOverlay(c, areaC, pxPerUnit, [&](C& small) {
        cairo_t* sc = small.cr();
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 100, 100, 0, 0, std::max(bx, by) * 1.05);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.10);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0.1, 0, 0.18);
        cairo_set_source(sc, p);
        cairo_paint(sc);
        cairo_pattern_destroy(p);
    });
    cairo_restore(cr);

    // Grass speckles everywhere on the turf.
    {
        c.NewPath();
        EllipsePath(c, gx, gy);
        cairo_pattern_t* noise = GrassNoise();
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source(cr, noise);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(noise);
    }
}

// Inner fielding ring (30 yards), dashed, about the pitch.
void DrawRing(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    const double oy = g.oy;
    const double bx = g.bx;
    const double by = g.by;
    {
        cairo_translate(cr, 0, -oy);
        const double rx = std::min(27.4 * FieldArt::kUnitsPerMetre, 0.45 * bx), ry = rx * by / bx;
        c.NewPath();
        EllipsePath(c, rx, ry);
        const double dash[] = {22, 26};
        cairo_set_dash(cr, dash, 2, 0);
        c.Stroke(C::Hex(0xFFFFFF, 0.55f), 4);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_translate(cr, 0, oy);
    }
}

// The square: a block of closely mown strips around the match pitch.
void DrawSquare(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    {
        c.NewPath();
        c.RoundedRect(-175, -330, 350, 660, 24);
        c.Fill(C::Hex(0x7CC653, 0.55f));
        for (int i = -2; i <= 2; ++i) {
            if (i == 0) continue;
            c.NewPath();
            cairo_rectangle(cr, i * 70 - 34, -310, 68, 620);
            c.Fill(i % 2 ? C::Hex(0x84CC5C, 0.7f) : C::Hex(0x73BD4C, 0.7f));
        }
    }
}

// The pitch.
void DrawPitch(const Ground& g) {
    C& c = g.c;
    cairo_t* cr = g.cr;
    {
        const double hw = FieldArt::kPitchHalfWidth, hl = FieldArt::kPitchHalfLength;
        c.NewPath();
        PitchPath(c, hw + 3, -hl - 3, hl + 3);
        c.Fill(C::Hex(0x9C8B5A, 0.6f));
        c.NewPath();
        PitchPath(c, hw, -hl, hl);
        c.FillLinearStops(-hw, 0, hw, 0,
                          {{0, C::Hex(0xC9B27A)}, {0.5, C::Hex(0xE3D09B)}, {1, C::Hex(0xC9B27A)}}, true);
        cairo_save(cr);
        cairo_clip(cr);
        // Worn patches where the bowlers land and the batsmen stand.
        ArtRandom rnd(99);
        for (int end = -1; end <= 1; end += 2) {
            for (int i = 0; i < 6; ++i) {
                const double px = rnd.Range(-22, 22), py = end * rnd.Range(150, 250);
                c.NewPath();
                c.Ellipse(px, py, rnd.Range(10, 22), rnd.Range(6, 14));
                c.FillRadial(px, py, 0, 22, C::Hex(0xA88E55, 0.55f), C::Hex(0xA88E55, 0));
            }
            c.NewPath();
            c.Ellipse(0, end * 236, 30, 18);
            c.FillRadial(0, end * 236, 0, 30, C::Hex(0x9E8550, 0.5f), C::Hex(0x9E8550, 0));
        }
        // Faint rolled lines along the strip.
        for (int i = -3; i <= 3; ++i)
            Line(c, i * 9.0, -hl, i * 9.0 * FieldArt::DepthScale(float(hl)), hl, C::Hex(0xFFFFFF, 0.05f), 3);
        cairo_pattern_t* noise = GrassNoise();
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source(cr, noise);
        cairo_paint_with_alpha(cr, 0.8);
        cairo_restore(cr);
        cairo_pattern_destroy(noise);
        cairo_restore(cr);
        c.NewPath();
        PitchPath(c, hw, -hl, hl);
        c.Stroke(C::Hex(0x8C7A4A, 0.6f), 2);
    }
    Creases(c, FieldArt::kStumpsY, 1);
    Creases(c, -FieldArt::kStumpsY, -1);
    StumpShadow(c, FieldArt::kStumpsY);
    StumpShadow(c, -FieldArt::kStumpsY);
}

// Boundary rope: a white cushioned rope with a shadow on the grass.
void DrawRope(const Ground& g) {
    C& c = g.c;
    const double bx = g.bx;
    const double by = g.by;
    {
        c.NewPath();
        EllipsePath(c, bx + 4, by + 4);
        c.Stroke({0, 0.1f, 0, 0.25f}, 14);
        c.NewPath();
        EllipsePath(c, bx, by);
        c.Stroke(C::Hex(0xC2C8D0), 12);
        c.NewPath();
        EllipsePath(c, bx, by);
        c.Stroke(C::Hex(0xFFFFFF), 7);
        c.NewPath();
        EllipsePath(c, bx - 1.5, by - 1.5);
        c.Stroke(C::Hex(0xE53935, 0.8f), 2);
    }
}

// Draws the whole ground into c, whose pixels cover `area` (ground units) at pxPerUnit.
void DrawGround(C& c, const Rect& area, double pxPerUnit, bool far, Vector2 boundary) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, pxPerUnit, -pxPerUnit);
    cairo_translate(cr, -area.x, -(area.y + area.h));
    // The bowl, the outfield and the rope are drawn about the rope's centre; the square, the
    // pitch and the creases about the pitch centre (the ground origin).
    const double oy = FieldArt::kBoundaryCentre.y;
    const Rect areaC{area.x, float(area.y - oy), area.w, area.h};
    cairo_translate(cr, 0, oy);
    const double bx = boundary.x, by = boundary.y;
    const double sx0 = bx + kRopeToBoards + kBoardsDepth, sy0 = by + kRopeToBoards + kBoardsDepth;
    const Ground g{c, cr, area, areaC, pxPerUnit, far, oy, bx, by,
                   areaC.x, areaC.x + areaC.w, areaC.y, areaC.y + areaC.h,
                   sx0, sy0, sx0 + kStandsDepth, sy0 + kStandsDepth};
    DrawSky(g);
    DrawStands(g);
    DrawSightScreens(g);
    DrawBoards(g);
    DrawOutfield(g);
    DrawRing(g);
    cairo_translate(cr, 0, -oy);
    DrawSquare(g);
    DrawPitch(g);
    cairo_translate(cr, 0, oy);
    DrawRope(g);
    cairo_restore(cr);
}

SpriteSet BuildField(Vector2 boundary) {
    // The two pieces are drawn at the same time: they share nothing but the drawing code.
    const Rect farR = FieldArt::FarRect(boundary), nearR = FieldArt::NearRect();
    const double kFarPpu = FieldArt::FarPixelsPerUnit(boundary);
    ArtCanvas farC(int(std::lround(farR.w * kFarPpu)), int(std::lround(farR.h * kFarPpu)));
    ArtCanvas nearC(int(nearR.w), int(nearR.h));
    if (Threads::kAvailable) {
        std::thread nearThread([&] { DrawGround(nearC, nearR, 1.0, false, boundary); });
        DrawGround(farC, farR, kFarPpu, true, boundary);
        nearThread.join();
    } else {
        DrawGround(nearC, nearR, 1.0, false, boundary);
        DrawGround(farC, farR, kFarPpu, true, boundary);
    }
    // Both pictures are handed to the atlas rather than copied: each is large enough to be its
    // own texture, which then keeps the very pixels they were drawn into.
    Atlas atlas("field");
    atlas.Add("ground_far", std::move(farC), {0.5f, 0.5f}, float(100 * kFarPpu));
    atlas.Add("ground_near", std::move(nearC), {0.5f, 0.5f}, 100.f);
    return atlas.Build();
}

void Marker(Atlas& atlas, const char* label, Color fill, double r) {
    const int size = int(std::ceil(r * 2 + 6));
    ArtCanvas c(size, size);
    const double m = size / 2.0;
    c.DropShadow([&](ArtCanvas& a) { a.Circle(m, m, r); }, 0, 1, 2, {0, 0, 0, 0.5f});
    c.NewPath();
    c.Circle(m, m, r);
    c.FillRadialFocus(m - r * 0.35, m - r * 0.35, 0, m, m, r, C::Lighten(fill, 0.45f), fill, true);
    c.Stroke(C::Hex(0xFFFFFF), 1.6);
    atlas.Add(label, std::move(c));
}

SpriteSet BuildMiniMap() {
    Atlas atlas("minimap");
    const Vector2 oval = FieldArt::MiniMapSize(), pic = FieldArt::MiniMapPictureSize();
    ArtCanvas c(int(pic.x), int(pic.y));
    // The picture's centre is the ground origin (the pitch); the oval, the rope, is centred
    // where the rope's centre lies.
    const double rx = oval.x / 2, ry = oval.y / 2;
    const double cx = pic.x / 2, cy = pic.y / 2 - FieldArt::kBoundaryCentre.y / FieldArt::kBoundary.y * ry;
    const double pitchY = pic.y / 2;
    // Frame: a dark translucent rounded plate.
    c.DropShadow([&](ArtCanvas& a) { a.Ellipse(cx, cy, rx + 6, ry + 6); }, 0, 2, 4, {0, 0, 0, 0.45f});
    c.NewPath();
    c.Ellipse(cx, cy, rx + 5, ry + 5);
    c.FillLinear(0, cy - ry, 0, cy + ry, C::Hex(0x3A4256, 0.9f), C::Hex(0x1E2330, 0.9f), true);
    c.Stroke(C::Hex(0xFFFFFF, 0.85f), 1.5);
    // Turf with stripes.
    c.NewPath();
    c.Ellipse(cx, cy, rx, ry);
    c.Fill(C::Hex(0x5BAA3A), true);
    cairo_save(c.cr());
    cairo_clip(c.cr());
    for (int i = 0; i < 12; i += 2) {
        c.NewPath();
        cairo_rectangle(c.cr(), cx - rx, cy - ry + i * oval.y / 12, oval.x, oval.y / 12);
        c.Fill(C::Hex(0x6CBE48));
    }
    cairo_restore(c.cr());
    c.NewPath();
    c.Ellipse(cx, pitchY, rx * 27.4f * 25 / FieldArt::kBoundary.x, ry * 27.4f * 25 / FieldArt::kBoundary.x);
    c.Stroke(C::Hex(0xFFFFFF, 0.5f), 1);
    c.NewPath();
    c.Ellipse(cx, cy, rx, ry);
    c.Stroke(C::Hex(0xFFFFFF), 1.8);
    // Pitch.
    const double pw = std::max(3.0, FieldArt::kPitchHalfWidth / FieldArt::kBoundary.x * rx * 2.2);
    const double ph = FieldArt::kStumpsY / FieldArt::kBoundary.y * ry * 1.1;
    c.NewPath();
    c.RoundedRect(cx - pw / 2, pitchY - ph, pw, 2 * ph, 1);
    c.Fill(C::Hex(0xE3D09B));
    atlas.Add("minimap", std::move(c), {0.5f, 0.5f});
    Marker(atlas, "marker_fielder", C::Hex(0xE53935), 4);
    Marker(atlas, "marker_keeper", C::Hex(0xFDD835), 4);
    Marker(atlas, "marker_batsman", C::Hex(0x1E88E5), 4);
    Marker(atlas, "marker_ball", C::Hex(0xFFFFFF), 3);
    return atlas.Build();
}
}  // namespace

Vector2 FieldArt::ClampBoundary(Vector2 b) {
    Vector2 c{std::clamp(b.x, kMinBoundary.x, kMaxBoundary.x), std::clamp(b.y, kMinBoundary.y, kMaxBoundary.y)};
    if (!(c == b))
        Debug::LogWarning(Debug::Str("art: boundary ", b.x, " x ", b.y, " drawn as ", c.x, " x ", c.y,
                                     " (the ground picture holds semi-axes from ", kMinBoundary.x, " x ",
                                     kMinBoundary.y, " to ", kMaxBoundary.x, " x ", kMaxBoundary.y, ")"));
    return c;
}

Rect FieldArt::FarRect(Vector2 boundary) {
    const Vector2 b = ClampBoundary(boundary);
    const float stands = float(kRopeToBoards + kBoardsDepth + kStandsDepth);
    const float sx = b.x + stands + 60;
    const float cy = kBoundaryCentre.y;
    return Rect::MinMax(-sx, cy - b.y - 300, sx, cy + b.y + stands + 300);
}

double FieldArt::FarPixelsPerUnit(Vector2 boundary) {
    // Under a third of full resolution, about 8 MB (the far ground is mostly seen zoomed out,
    // and the middle of the ground has its sharp picture), less for a ground so large that it
    // would not fit a 2048 x 2048 texture.
    const Rect r = FarRect(boundary);
    return std::min(0.3, 2040.0 / std::max(r.w, r.h));
}

Rect FieldArt::NearRect() { return Rect::MinMax(-400, -600, 400, 760); }

Vector2 FieldArt::MiniMapSize() { return {112, 92}; }
Vector2 FieldArt::MiniMapPictureSize() {
    // Room around the oval, and as much again on the far side of the pitch as the rope's
    // centre lies off it, so that the pitch is the picture's centre.
    const float off = std::fabs(kBoundaryCentre.y) / kBoundary.y * MiniMapSize().y / 2;
    return {128, 108 + 2 * std::ceil(off)};
}

const SpriteSet& FieldArt::Get(Vector2 boundary) {
    const Vector2 b = ClampBoundary(boundary);
    const std::string key = b == kBoundary ? std::string("field") : Debug::Str("field_", b.x, "x", b.y);
    return ArtCache::Get(key, [b] { return BuildField(b); });
}
const SpriteSet& FieldArt::MiniMap() { return ArtCache::Get("minimap", BuildMiniMap); }

