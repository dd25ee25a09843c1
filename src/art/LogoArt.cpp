/*
 * Draws a shield logo for each team and serves the logos as sprites. BuildLogos() gives each team
 * its own canvas and paints three layers in order: ShieldBody() with the coloured field, Emblem()
 * with a picture picked by team id, and NameBand() last, over whatever part of the emblem reaches
 * down that far. The canvases go into one atlas, whose sprites are then listed a second time under
 * the short team names. The emblem functions undo their changes to the cairo transform, clip and
 * fill rule, because the next layer draws on the same canvas.
 */
#include "art/LogoArt.h"

#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/ArtStyle.h"
#include "art/Atlas.h"
#include "art/TeamPalette.h"

namespace {
using C = ArtCanvas;
constexpr double kPi = 3.14159265358979;
// Size of one logo canvas. The shield covers x 8 to 112 and y 6 to 132, which leaves a margin for
// its outline and shadow.
constexpr int kW = 120, kH = 140;
// The shield and where the emblem sits.
constexpr double kSx = 8, kSy = 6, kSw = 104, kSh = 126;
constexpr double kEx = 60, kEy = 52;  // emblem centre
// Sets the span of the gradient in Finish(), y 24 to 80, which ends just above the name band at
// 84. The shapes carry their own sizes, and some reach 30 px or more from the centre.
constexpr double kEr = 28;            // emblem radius

// The emblem shape is drawn twice: a dark outline pass then the fill, so each emblem is a
// path-making function with a fill colour.
void Finish(C& c, Color fill, double outline = 2.2) {
    // The last argument keeps the path after the fill, so the stroke below can outline the same
    // shape.
    c.FillLinear(0, kEy - kEr, 0, kEy + kEr, C::Lighten(fill, 0.25f), C::Darken(fill, 0.12f), true);
    c.Stroke(C::Outline(), outline);
}

void Crown(C& c, Color col) {
    const double x = kEx, y = kEy;
    c.NewPath();
    c.Polygon({{float(x - 26), float(y + 16)}, {float(x - 30), float(y - 14)}, {float(x - 14), float(y + 2)},
               {float(x), float(y - 24)}, {float(x + 14), float(y + 2)}, {float(x + 30), float(y - 14)},
               {float(x + 26), float(y + 16)}});
    Finish(c, col);
    c.NewPath();
    c.RoundedRect(x - 27, y + 14, 54, 9, 3);
    Finish(c, C::Darken(col, 0.1f));
    // The balls sit 2 px above the three tips of the crown: the middle tip is at y - 24 and its
    // ball at y - 26, the outer ones at y - 14 and y - 16.
    for (double dx : {-30.0, 0.0, 30.0}) {
        c.NewPath();
        c.Circle(x + dx, y + (dx == 0 ? -26 : -16), 4);
        Finish(c, C::Hex(0xFFFFFF), 1.5);
    }
}

void Waves(C& c, Color col) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 3; ++i) {
        // Gives the three bands y = 38, 52 and 66, so they are spread evenly about the emblem
        // centre.
        const double y = kEy - 14 + i * 14;
        c.NewPath();
        cairo_move_to(cr, kEx - 30, y + 6);
        for (int k = 0; k < 3; ++k) {
            const double x = kEx - 30 + k * 20;
            cairo_curve_to(cr, x + 5, y - 8, x + 15, y - 8, x + 20, y + 6);
        }
        cairo_line_to(cr, kEx + 30, y + 12);
        // The lower edge is traced back from right to left, 6 px below the upper one. Running it
        // left to right would make the outline cross itself.
        for (int k = 2; k >= 0; --k) {
            const double x = kEx - 30 + k * 20;
            cairo_curve_to(cr, x + 15, y - 2, x + 5, y - 2, x, y + 12);
        }
        cairo_close_path(cr);
        Finish(c, i == 1 ? C::Lighten(col, 0.2f) : col, 1.8);
    }
}

void LightningStar(C& c, Color col, Color second) {
    c.NewPath();
    c.Star(kEx, kEy, 30, 13, 5);
    Finish(c, col);
    c.NewPath();
    c.Polygon({{float(kEx + 4), float(kEy - 20)}, {float(kEx - 10), float(kEy + 3)}, {float(kEx - 1), float(kEy + 3)},
               {float(kEx - 5), float(kEy + 20)}, {float(kEx + 10), float(kEy - 4)}, {float(kEx + 1), float(kEy - 4)}});
    Finish(c, second, 1.6);
}

void Lion(C& c, Color mane, Color face) {
    c.NewPath();
    // Mane first, face second: the face covers the middle of the 14-point star and leaves its tips
    // showing all round.
    c.Star(kEx, kEy, 30, 22, 14);
    Finish(c, mane);
    c.NewPath();
    c.Ellipse(kEx, kEy + 2, 17, 19);
    Finish(c, face);
    // Eyes, nose and mouth.
    for (int s = -1; s <= 1; s += 2) {
        c.NewPath();
        c.Ellipse(kEx + s * 7, kEy - 4, 2.6, 3.2);
        c.Fill(C::Outline());
    }
    c.NewPath();
    c.Polygon({{float(kEx - 5), float(kEy + 6)}, {float(kEx + 5), float(kEy + 6)}, {float(kEx), float(kEy + 11)}});
    c.Fill(C::Outline());
    c.NewPath();
    cairo_move_to(c.cr(), kEx - 6, kEy + 15);
    cairo_curve_to(c.cr(), kEx - 2, kEy + 18, kEx + 2, kEy + 18, kEx + 6, kEy + 15);
    c.Stroke(C::Outline(), 1.8);
}

void Flame(C& c, Color outer, Color inner) {
    cairo_t* cr = c.cr();
    // Lays down the flame path scaled by s about the emblem centre but does not paint it, so the
    // caller picks the offset and the colour.
    auto flame = [&](double s) {
        c.NewPath();
        cairo_move_to(cr, kEx, kEy - 30 * s);
        cairo_curve_to(cr, kEx + 10 * s, kEy - 14 * s, kEx + 26 * s, kEy - 6 * s, kEx + 20 * s, kEy + 14 * s);
        cairo_curve_to(cr, kEx + 16 * s, kEy + 26 * s, kEx - 16 * s, kEy + 26 * s, kEx - 20 * s, kEy + 14 * s);
        cairo_curve_to(cr, kEx - 24 * s, kEy, kEx - 10 * s, kEy - 6 * s, kEx - 8 * s, kEy - 18 * s);
        cairo_curve_to(cr, kEx - 2 * s, kEy - 10 * s, kEx, kEy - 20 * s, kEx, kEy - 30 * s);
        cairo_close_path(cr);
    };
    flame(1.0);
    Finish(c, outer);
    cairo_save(cr);
    cairo_translate(cr, 0, 8);
    flame(0.55);
    // cairo keeps path points where they were placed when the transform is restored. The inner
    // flame therefore stays 8 px lower, while Finish() works in plain canvas coordinates.
    cairo_restore(cr);
    Finish(c, inner, 1.4);
}

void Swords(C& c, Color blade, Color hilt) {
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), kEx, kEy);
        // Each sword is built upright around the origin, then turned about 40 degrees, to the left
        // for s = -1 and to the right for s = 1. Without the save and restore the second turn
        // would add to the first. The right-leaning sword ends up on top.
        cairo_rotate(c.cr(), s * 0.7);
        c.NewPath();
        c.Polygon({{-4, 16}, {-4, -24}, {0, -32}, {4, -24}, {4, 16}});
        Finish(c, blade, 1.8);
        c.NewPath();
        c.RoundedRect(-12, 14, 24, 6, 3);
        Finish(c, hilt, 1.6);
        c.NewPath();
        c.RoundedRect(-3, 20, 6, 12, 2);
        Finish(c, C::Darken(hilt, 0.3f), 1.6);
        cairo_restore(c.cr());
    }
}

// The rays come first because they start at radius 17, the radius of the disc, whose fill and
// outline then cover their bases. With rays = 12 they stand 30 degrees apart.
void Sun(C& c, Color col, Color core, int rays) {
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * kPi / rays;
        c.NewPath();
        c.Polygon({{float(kEx + std::cos(a - 0.14) * 17), float(kEy + std::sin(a - 0.14) * 17)},
                   {float(kEx + std::cos(a) * 31), float(kEy + std::sin(a) * 31)},
                   {float(kEx + std::cos(a + 0.14) * 17), float(kEy + std::sin(a + 0.14) * 17)}});
        Finish(c, col, 1.5);
    }
    c.NewPath();
    c.Circle(kEx, kEy, 17);
    Finish(c, core);
}

void Wing(C& c, Color col) {
    for (int i = 0; i < 5; ++i) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), kEx - 18, kEy + 18);
        // Fans the feathers about a pivot at the lower left, from -1.35 radians (nearly upright)
        // to -0.15 (nearly level). Centre and half-length shrink together, from 24 and 26 to 18
        // and 18, so the roots stay within 2 px of the pivot.
        cairo_rotate(c.cr(), -1.35 + i * 0.3);
        c.NewPath();
        c.Ellipse(24 - i * 1.5, 0, 26 - i * 2, 6.5);
        Finish(c, i % 2 ? C::Lighten(col, 0.25f) : col, 1.6);
        cairo_restore(c.cr());
    }
}

void Wheel(C& c, Color col) {
    c.NewPath();
    c.Circle(kEx, kEy, 27);
    // The wide dark stroke under the narrower coloured one leaves (8 - 4.5) / 2 = 1.75 px of
    // outline on both sides of the rim.
    c.Stroke(C::Outline(), 8);
    c.NewPath();
    c.Circle(kEx, kEy, 27);
    c.Stroke(col, 4.5);
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * kPi / 24;
        c.NewPath();
        // Spokes run from radius 5 to 25. The hub of radius 6, drawn later, hides the inner ends,
        // and the outer ends just meet the coloured rim, which begins at 24.75.
        cairo_move_to(c.cr(), kEx + std::cos(a) * 5, kEy + std::sin(a) * 5);
        cairo_line_to(c.cr(), kEx + std::cos(a) * 25, kEy + std::sin(a) * 25);
        c.Stroke(col, 1.6);
    }
    c.NewPath();
    c.Circle(kEx, kEy, 6);
    Finish(c, col, 1.6);
}

void SouthernCross(C& c, Color col) {
    // Each row is a star's x and y offset from the emblem centre and its outer radius. y grows
    // downwards, so -22 is the top star.
    const double pts[][3] = {{0, -22, 9}, {-19, -2, 7.5}, {17, -6, 7.5}, {2, 22, 10}, {8, 5, 4.5}};
    for (const auto& p : pts) {
        c.NewPath();
        c.Star(kEx + p[0], kEy + p[1], p[2], p[2] * 0.45, 7);
        Finish(c, col, 1.5);
    }
}

void Crescent(C& c, Color col) {
    cairo_t* cr = c.cr();
    c.NewPath();
    // Even-odd filling leaves the overlap of the two circles empty, which forms the hollow of the
    // moon.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.Circle(kEx - 4, kEy + 2, 25);
    c.Circle(kEx + 5, kEy - 3, 21);
    Finish(c, col);
    // The fill rule belongs to the cairo context and outlives this path, so it is put back before
    // the star and the name band are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    c.NewPath();
    c.Star(kEx + 13, kEy - 9, 10, 4.2, 5, 20);
    Finish(c, col, 1.5);
}

void Protea(C& c, Color petal, Color core) {
    for (int i = 0; i < 9; ++i) {
        // Spreads nine petals from -1.32 to 1.32 radians around upright. The angle a is measured
        // from the x axis while the ellipse is built pointing up, so the rotation adds the quarter
        // turn back.
        const double a = -kPi / 2 + (i - 4) * 0.33;
        cairo_save(c.cr());
        cairo_translate(c.cr(), kEx, kEy + 14);
        cairo_rotate(c.cr(), a + kPi / 2);
        c.NewPath();
        c.Ellipse(0, -22, 7, 17);
        Finish(c, i % 2 ? C::Lighten(petal, 0.2f) : petal, 1.5);
        cairo_restore(c.cr());
    }
    c.NewPath();
    c.Ellipse(kEx, kEy + 10, 13, 10);
    Finish(c, core, 1.6);
}

void Leaves(C& c, Color col) {
    for (int i = 0; i < 4; ++i) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), kEx, kEy);
        // The leaf is built along +x and turned by 45, 135, 225 and 315 degrees, giving a diagonal
        // cross. The disc drawn at the end covers the stems.
        cairo_rotate(c.cr(), i * kPi / 2 + kPi / 4);
        c.NewPath();
        cairo_move_to(c.cr(), 0, -3);
        cairo_curve_to(c.cr(), 12, -10, 22, -8, 30, 0);
        cairo_curve_to(c.cr(), 22, 8, 12, 10, 0, 3);
        cairo_close_path(c.cr());
        Finish(c, col, 1.6);
        c.NewPath();
        cairo_move_to(c.cr(), 2, 0);
        cairo_line_to(c.cr(), 26, 0);
        c.Stroke(C::Darken(col, 0.4f), 1.2);
        cairo_restore(c.cr());
    }
    c.NewPath();
    c.Circle(kEx, kEy, 6);
    Finish(c, C::Lighten(col, 0.3f), 1.5);
}

void Cross(C& c, Color col) {
    c.NewPath();
    c.RoundedRect(kEx - 7, kEy - 28, 14, 56, 2);
    c.RoundedRect(kEx - 28, kEy - 7, 56, 14, 2);
    c.FillLinear(0, kEy - 28, 0, kEy + 28, C::Lighten(col, 0.2f), C::Darken(col, 0.1f), true);
    c.Stroke(C::Outline(), 2);
    c.NewPath();
    // The outlines of the two bars cross in the middle of the emblem. Filling both bars again, 1
    // px smaller on each side, hides those inner lines but spares the outer edge, as the 2 px
    // stroke reaches exactly 1 px inwards.
    c.RoundedRect(kEx - 6, kEy - 27, 12, 54, 2);
    c.RoundedRect(kEx - 27, kEy - 6, 54, 12, 2);
    c.Fill(col);
    c.NewPath();
    c.Star(kEx, kEy, 9, 4, 5);
    c.Fill(C::Hex(0xFFFFFF));
}

void StripedSun(C& c, Color disc, Color stripe) {
    c.NewPath();
    c.Circle(kEx, kEy, 25);
    Finish(c, disc);
    cairo_save(c.cr());
    c.NewPath();
    // The clip is 1 px smaller than the disc, which keeps the stripes off most of its outline. The
    // stripes are drawn 30 px to both sides and cut to the circle here; the restore at the end
    // lifts the clip, or the name band would be cut as well.
    c.Circle(kEx, kEy, 24);
    cairo_clip(c.cr());
    for (int i = -2; i <= 2; ++i) {
        c.NewPath();
        cairo_move_to(c.cr(), kEx - 30, kEy + i * 11 - 6);
        cairo_curve_to(c.cr(), kEx - 10, kEy + i * 11 + 2, kEx + 10, kEy + i * 11 - 10, kEx + 30, kEy + i * 11 - 2);
        c.Stroke(stripe, 3.6);
    }
    cairo_restore(c.cr());
}

void Fern(C& c, Color col) {
    cairo_t* cr = c.cr();
    c.NewPath();
    cairo_move_to(cr, kEx - 6, kEy + 30);
    // The stem is stroked twice along the same curve, 5 px dark and then 2.6 px coloured, so 1.2
    // px of dark edge shows on both sides. Change both curves together.
    cairo_curve_to(cr, kEx - 4, kEy + 6, kEx + 6, kEy - 14, kEx + 4, kEy - 30);
    c.Stroke(C::Outline(), 5);
    c.NewPath();
    cairo_move_to(cr, kEx - 6, kEy + 30);
    cairo_curve_to(cr, kEx - 4, kEy + 6, kEx + 6, kEy - 14, kEx + 4, kEy - 30);
    c.Stroke(col, 2.6);
    for (int i = 0; i < 9; ++i) {
        // t climbs from 0 at the foot to 8/9 near the tip. The leaf pairs rise with it and lean
        // right along the stem, while their length falls from 18 to about 6.8.
        const double t = i / 9.0;
        const double y = kEy + 26 - t * 52, x = kEx - 5 + t * 9;
        const double len = 18 * (1 - t * 0.7);
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The two angles mirror each other: -0.5 points up and to the right, kPi + 0.5 up and
            // to the left.
            cairo_rotate(cr, s > 0 ? -0.5 : kPi + 0.5);
            c.NewPath();
            c.Ellipse(len / 2, 0, len / 2, 3.2);
            Finish(c, col, 1.2);
            cairo_restore(cr);
        }
    }
}

void Mountains(C& c, Color col, Color snow) {
    c.NewPath();
    c.Polygon({{float(kEx - 32), float(kEy + 22)}, {float(kEx - 12), float(kEy - 14)}, {float(kEx - 2), float(kEy + 2)},
               {float(kEx + 10), float(kEy - 26)}, {float(kEx + 32), float(kEy + 22)}});
    Finish(c, col);
    c.NewPath();
    // The first point of this cap, and of the next one, repeats a summit of the range above, so a
    // peak has to be moved in both places.
    c.Polygon({{float(kEx + 10), float(kEy - 26)}, {float(kEx + 18), float(kEy - 8)}, {float(kEx + 12), float(kEy - 11)},
               {float(kEx + 6), float(kEy - 6)}, {float(kEx + 2), float(kEy - 11)}});
    c.Fill(snow);
    c.NewPath();
    c.Polygon({{float(kEx - 12), float(kEy - 14)}, {float(kEx - 6), float(kEy - 3)}, {float(kEx - 12), float(kEy - 6)},
               {float(kEx - 17), float(kEy - 4)}});
    c.Fill(snow);
    c.NewPath();
    c.Circle(kEx - 18, kEy - 20, 6);
    Finish(c, C::Hex(0xFFFFFF), 1.4);
}

// The shield body with one of a few divisions of its field.
void ShieldBody(C& c, const TeamPalette& p, int division) {
    cairo_t* cr = c.cr();
    c.DropShadow([&](ArtCanvas& a) { a.Shield(kSx, kSy, kSw, kSh); }, 0, 3, 5, {0, 0, 0, 0.45f});
    c.NewPath();
    c.Shield(kSx, kSy, kSw, kSh);
    c.Fill(p.logoRim);
    const double in = 6;
    // Lays the inner shield path anew for each use, because filling and clipping consume it. The
    // inset of 6 leaves the rim showing around a field of 92 x 112.
    auto inner = [&] { c.NewPath(); c.Shield(kSx + in, kSy + in, kSw - 2 * in, kSh - 2 * in - 2); };
    inner();
    c.FillLinear(0, kSy, 0, kSy + kSh, C::Lighten(p.logoField, 0.18f), C::Darken(p.logoField, 0.18f));
    cairo_save(cr);
    inner();
    // Until the restore, painting is confined to the inner shield, so the divisions and the gloss
    // can run past its edge without marking the rim.
    cairo_clip(cr);
    Color second = C::WithAlpha(p.logoSecond, 0.85f);
    switch (division) {
    case 1:  // split down the middle
        c.NewPath();
        cairo_rectangle(cr, kEx, 0, 60, kH);
        c.Fill(second);
        break;
    case 2:  // chevron
        c.NewPath();
        // The point is at (60, 70) and the arms drop to y = 110 at the canvas sides; everything
        // below them takes the second colour.
        c.Polygon({{0, 150}, {0, 110}, {60, 70}, {120, 110}, {120, 150}});
        c.Fill(second);
        break;
    case 3:  // diagonal band
        c.NewPath();
        c.Polygon({{0, 30}, {0, 62}, {120, 132}, {120, 100}});
        c.Fill(second);
        break;
    case 4:  // quarters
        c.NewPath();
        // The upper left and lower right quarters, which meet at (60, 70).
        cairo_rectangle(cr, 0, 0, kEx, 70);
        cairo_rectangle(cr, kEx, 70, 60, 80);
        c.Fill(second);
        break;
    default:  // plain with a lighter chief
        c.NewPath();
        cairo_rectangle(cr, 0, 0, kW, 24);
        c.Fill(C::WithAlpha(p.logoSecond, 0.45f));
        break;
    }
    // Gloss across the top.
    c.NewPath();
    c.Ellipse(kEx, kSy + 14, 46, 26);
    c.Fill(C::Hex(0xFFFFFF, 0.16f));
    cairo_restore(cr);
    // Stroked after the restore, because the clip would cut away the outer half of the line.
    inner();
    c.Stroke(C::Darken(p.logoRim, 0.45f), 1.5);
    c.NewPath();
    c.Shield(kSx, kSy, kSw, kSh);
    c.Stroke(C::Outline(), 3);
}

void NameBand(C& c, const TeamPalette& p) {
    const double y = 84, h = 26;
    c.NewPath();
    // The band covers x 4 to 116, so it sticks out 4 px beyond the shield on both sides.
    c.RoundedRect(kSx - 4, y, kSw + 8, h, 6);
    c.FillLinear(0, y, 0, y + h, C::Lighten(p.logoRim, 0.15f), C::Darken(p.logoRim, 0.2f), true);
    c.Stroke(C::Outline(), 2.5);
    // White letters with a dark edge on a dark band; dark letters with a light edge on a light one.
    auto luma = [](Color k) { return 0.3f * k.r + 0.59f * k.g + 0.11f * k.b; };
    // A rim of (1, 0.8, 0.2) has luma 0.3 + 0.472 + 0.022 = 0.794 and gets dark letters; a grey of
    // 0.5 falls below the limit and gets white ones.
    if (luma(p.logoRim) < 0.55f) {
        ArtStyle::Title(c, p.shortName, kEx, y + h / 2, 19, C::Hex(0xFFFFFF), kSw - 6);
    } else {
        // The team's field colour serves as ink if it is dark enough to read on the light band;
        // otherwise a much darker shade of the rim stands in.
        Color ink = luma(p.logoField) < 0.45f ? p.logoField : C::Darken(p.logoRim, 0.7f);
        c.Text(p.shortName, kEx, y + h / 2, 19, ink, C::Hex(0xFFFFFF, 0.9f), 3, ArtCanvas::Align::Center, kSw - 6);
    }
}

// An id without a case gets no emblem, just the shield and the name band. Some emblems take their
// colours from the palette, while others use fixed ones and do not follow a palette change.
void Emblem(C& c, int id, const TeamPalette& p) {
    const Color a = p.logoSecond, f = p.logoField, w = C::Hex(0xFFFFFF);
    switch (id) {
    case 0: Crown(c, C::Hex(0xF4C542)); break;
    case 1: Waves(c, a); break;
    case 2: LightningStar(c, a, w); break;
    case 3: Lion(c, C::Hex(0xE0A030), C::Hex(0xF6D38A)); break;
    case 4: Flame(c, a, C::Hex(0xFFD54F)); break;
    case 5: Swords(c, C::Hex(0xE8ECF2), C::Hex(0xF4C542)); break;
    case 6: Sun(c, C::Hex(0xFFD54F), C::Hex(0xFFA726), 12); break;
    case 7: Wing(c, C::Hex(0xFFC53D)); break;
    case 8: Wheel(c, C::Hex(0x0B3C8C)); break;
    case 9: SouthernCross(c, w); break;
    case 10: Crescent(c, w); break;
    case 11: Protea(c, C::Hex(0xF06292), C::Hex(0xFFE082)); break;
    case 12: Leaves(c, C::Hex(0xF7BE2C)); break;
    case 13: Cross(c, a); break;
    case 14: StripedSun(c, a, C::Hex(0xFFB300)); break;
    case 15: Fern(c, C::Hex(0xC9CED6)); break;
    case 16: Mountains(c, C::Hex(0x6D8FD8), w); break;
    default: (void)f; break;
    }
}

SpriteSet BuildLogos() {
    // Field divisions chosen so that teams with similar colours still look different.
    static const int kDivision[17] = {0, 2, 0, 1, 3, 4, 2, 3, 0, 2, 0, 1, 3, 4, 0, 0, 2};
    Atlas atlas("logos");
    std::vector<std::pair<std::string, int>> byName;
    for (int id = 0; id < TeamPalette::kTeamCount; ++id) {
        const TeamPalette& p = TeamPalette::For(id);
        ArtCanvas c(kW, kH);
        // kDivision is indexed by team id and has 17 entries, so raising kTeamCount beyond that
        // needs a new entry, and a new case in Emblem().
        ShieldBody(c, p, kDivision[id]);
        Emblem(c, id, p);
        NameBand(c, p);
        atlas.Add("logo_" + std::to_string(id), c);
    }
    SpriteSet set = atlas.Build();
    // The same sprites under the short names.
    const size_t n = set.frames.size();
    // n is read before the loop because the loop appends to the same vector. The index i doubles
    // as the team id, so this relies on the atlas keeping the order in which the logos were added.
    // Frames and labels grow together so that their positions still match.
    for (size_t i = 0; i < n; ++i) {
        set.frames.push_back(set.frames[i]);
        set.labels.push_back("logo_" + TeamPalette::For(int(i)).shortName);
    }
    return set;
}
}  // namespace

const SpriteSet& LogoArt::Get() { return ArtCache::Get("logos", BuildLogos); }

// Returns null for an id outside 0 to kTeamCount - 1. Valid ids are looked up by their numbered
// name, so the result does not depend on the short names.
SpritePtr LogoArt::For(int teamId) {
    if (teamId < 0 || teamId >= TeamPalette::kTeamCount) return nullptr;
    return Get().Find("logo_" + std::to_string(teamId));
}

