/*
 * Paints plates, panels, ribbons, titles and glyphs as layers of filled and stroked cairo paths,
 * back to front. The functions keep no state of their own; what ties one step to the next is the
 * canvas's current path, so a shape begins with NewPath, and a fill that passes true leaves its
 * path for the stroke after it. GradientTitle lays its own letters over those of Title, and
 * DrawGlyph runs GlyphShape twice, first for a shadow.
 */
#include "art/ArtStyle.h"

#include <cmath>

#include "art/ArtFont.h"

namespace {
using C = ArtCanvas;
constexpr double kPi = 3.14159265358979;

// Drops whatever path the canvas was building, so it must not be called between the steps of
// another shape.
void StrokeLine(C& c, double x0, double y0, double x1, double y1, double w, Color col) {
    c.NewPath();
    cairo_move_to(c.cr(), x0, y0);
    cairo_line_to(c.cr(), x1, y1);
    c.Stroke(col, w);
}
}  // namespace

// The strip of the dark body that the shorter face leaves uncovered at the bottom is the lip. For
// h = 100 the body is 96 high, the lip 8 and the face 88; for h = 30 the lip would be 2.4, so its
// floor of 3 takes over. An h of 7 or less leaves no face.
void ArtStyle::Plate(ArtCanvas& c, double x, double y, double w, double h, double r, Color base, double outline,
                     bool gloss) {
    const double lip = std::max(3.0, h * 0.08);
    const double bh = h - 4;  // room for the shadow
    c.DropShadow([&](ArtCanvas& a) { a.RoundedRect(x + 1, y + 3, w - 2, bh, r); }, 0, 2, 5, {0, 0, 0, 0.4f});
    // Lip (the darker underside) then the face.
    c.NewPath();
    c.RoundedRect(x, y, w, bh, r);
    c.Fill(C::Darken(base, 0.35f));
    c.NewPath();
    c.RoundedRect(x, y, w, bh - lip, r);
    c.FillLinear(0, y, 0, y + bh - lip, C::Lighten(base, 0.22f), C::Darken(base, 0.08f));
    if (gloss) {
        c.NewPath();
        c.RoundedRect(x + w * 0.04, y + 3, w * 0.92, (bh - lip) * 0.45, std::max(2.0, r - 3));
        c.FillLinear(0, y + 3, 0, y + 3 + (bh - lip) * 0.45, C::Hex(0xFFFFFF, 0.45f), C::Hex(0xFFFFFF, 0.06f));
    }
    // Drawn last and around the whole body, lip included, so that no fill covers the inner half of
    // the line.
    if (outline > 0) {
        c.NewPath();
        c.RoundedRect(x, y, w, bh, r);
        c.Stroke(C::Outline(), outline);
    }
}

void ArtStyle::RoundPlate(ArtCanvas& c, double cx, double cy, double r, Color base, double outline) {
    const double lip = std::max(2.5, r * 0.1);
    c.DropShadow([&](ArtCanvas& a) { a.Circle(cx, cy + 2, r); }, 0, 2, 5, {0, 0, 0, 0.45f});
    c.NewPath();
    c.Circle(cx, cy, r);
    c.Fill(C::Darken(base, 0.35f));
    c.NewPath();
    c.Ellipse(cx, cy - lip / 2, r, r - lip / 2);
    c.FillRadialFocus(cx - r * 0.3, cy - r * 0.45, 0, cx, cy, r * 1.1, C::Lighten(base, 0.35f), C::Darken(base, 0.1f));
    c.NewPath();
    c.Ellipse(cx, cy - r * 0.42, r * 0.7, r * 0.42);
    c.FillLinear(0, cy - r * 0.84, 0, cy, C::Hex(0xFFFFFF, 0.5f), C::Hex(0xFFFFFF, 0.02f));
    if (outline > 0) {
        c.NewPath();
        c.Circle(cx, cy, r);
        c.Stroke(C::Outline(), outline);
    }
}

void ArtStyle::GlassPanel(ArtCanvas& c, double x, double y, double w, double h, double r, float alpha) {
    c.NewPath();
    c.RoundedRect(x, y, w, h, r);
    c.FillLinear(0, y, 0, y + h, C::Hex(0x243352, alpha), C::Hex(0x121A2C, alpha), true);
    c.Stroke(C::Hex(0xFFFFFF, 0.35f), 2);
    c.NewPath();
    c.RoundedRect(x + 3, y + 3, w - 6, h * 0.4, std::max(1.0, r - 3));
    c.FillLinear(0, y, 0, y + h * 0.4, C::Hex(0xFFFFFF, 0.12f), C::Hex(0xFFFFFF, 0.0f));
}

// The outline comes last, over the edges of body and header band. With h = 400 and headerH = 60
// the content inset starts at y + 72 and is 314 high, so it ends 14 px above the bottom, the same
// margin as at the sides. It has a size only if w is over 28 and h over headerH + 26.
void ArtStyle::Panel(ArtCanvas& c, double x, double y, double w, double h, Color header, double headerH) {
    const double r = 22;
    c.DropShadow([&](ArtCanvas& a) { a.RoundedRect(x, y, w, h, r); }, 0, 6, 12, {0, 0, 0, 0.45f});
    c.NewPath();
    c.RoundedRect(x, y, w, h, r);
    c.FillLinear(0, y, 0, y + h, C::Hex(0xFFFDF6), C::Hex(0xE9E2D0));
    // Inner inset where content sits.
    c.NewPath();
    c.RoundedRect(x + 14, y + headerH + 12, w - 28, h - headerH - 26, 14);
    c.FillLinear(0, y + headerH, 0, y + h, C::Hex(0xF3EEDF), C::Hex(0xE2DAC4), true);
    c.Stroke(C::Hex(0xC9BEA3), 2);
    if (headerH > 0) {
        // The band is a plain rectangle, and the clip keeps its square corners inside the panel's
        // rounded ones. The restore takes the clip off again, so the dividing line has to be drawn
        // before it.
        cairo_save(c.cr());
        c.NewPath();
        c.RoundedRect(x, y, w, h, r);
        cairo_clip(c.cr());
        c.NewPath();
        cairo_rectangle(c.cr(), x, y, w, headerH);
        c.FillLinear(0, y, 0, y + headerH, C::Lighten(header, 0.2f), C::Darken(header, 0.15f));
        c.NewPath();
        cairo_rectangle(c.cr(), x, y, w, headerH * 0.45);
        c.Fill(C::Hex(0xFFFFFF, 0.14f));
        StrokeLine(c, x, y + headerH, x + w, y + headerH, 3, C::Darken(header, 0.4f));
        cairo_restore(c.cr());
    }
    c.NewPath();
    c.RoundedRect(x, y, w, h, r);
    c.Stroke(C::Outline(), 3.5);
}

// The band is drawn over the tails and hides their inner ends. With h = 40 it starts 20 px in
// while each tail reaches 32 px in, so 12 px lie under it. The tails hang down to y + 1.25 h, so
// the canvas needs that room below the box, and w must be larger than h for the band to have any
// width.
void ArtStyle::Ribbon(ArtCanvas& c, double x, double y, double w, double h, Color base) {
    const double fold = h * 0.5, tail = h * 0.55;
    // Tails behind the band.
    for (int side = 0; side < 2; ++side) {
        const double ex = side == 0 ? x : x + w;
        // Points inwards from the end being drawn, so one list of points serves both sides.
        const double dir = side == 0 ? 1 : -1;
        c.NewPath();
        c.Polygon({{float(ex + dir * fold * 1.6), float(y + h * 0.25)},
                   {float(ex - dir * 0.0), float(y + h * 0.25)},
                   {float(ex + dir * tail * 0.6), float(y + h * 0.75)},
                   {float(ex), float(y + h * 1.25)},
                   {float(ex + dir * fold * 1.6), float(y + h * 1.25)}});
        c.FillLinear(0, y, 0, y + h * 1.25, C::Darken(base, 0.25f), C::Darken(base, 0.45f), true);
        c.Stroke(C::Outline(), 2.5);
    }
    c.NewPath();
    c.RoundedRect(x + fold, y, w - 2 * fold, h, 4);
    c.FillLinear(0, y, 0, y + h, C::Lighten(base, 0.25f), C::Darken(base, 0.12f), true);
    c.Stroke(C::Outline(), 3);
    c.NewPath();
    cairo_rectangle(c.cr(), x + fold + 3, y + 3, w - 2 * fold - 6, h * 0.35);
    c.Fill(C::Hex(0xFFFFFF, 0.18f));
}

// A translucent black copy goes first, 7 % of the size lower (3.5 px at size 50). Both passes get
// the same size, outline width and maxWidth, or the copy could be fitted differently and no longer
// lie under the letters.
void ArtStyle::Title(ArtCanvas& c, const std::string& text, double cx, double cy, double size, Color fill,
                     double maxWidth) {
    const double ow = std::max(2.0, size * 0.14);
    c.Text(text, cx, cy + size * 0.07, size, {0, 0, 0, 0.35f}, {0, 0, 0, 0.35f}, ow, ArtCanvas::Align::Center,
           maxWidth);
    c.Text(text, cx, cy, size, fill, C::Outline(), ow, ArtCanvas::Align::Center, maxWidth);
}

void ArtStyle::GradientTitle(ArtCanvas& c, const std::string& text, double cx, double cy, double size, Color top,
                             Color bottom, double maxWidth) {
    // Outline and drop first, then the gradient letters drawn as a path filled with a pattern.
    Title(c, text, cx, cy, size, top, maxWidth);
    cairo_t* cr = c.cr();
    // The letters' path under the font lock, filled without it (see ArtCanvas::Text).
    auto textLock = ArtFont::LockText();
    cairo_save(cr);
    ArtFont::Use(cr, true);
    double s = size;
    cairo_set_font_size(cr, s);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    const double ow = std::max(2.0, size * 0.14);
    // With size 50, an advance of 243 and maxWidth 200, the width with the outline is 250, so s
    // becomes 50 * 200 / 250 = 40. Size and place found here have to agree with those of Title's
    // text, or the gradient letters slip off their outline.
    if (maxWidth > 0 && te.x_advance + ow > maxWidth) {
        s *= maxWidth / (te.x_advance + ow);
        cairo_set_font_size(cr, s);
        cairo_text_extents(cr, text.c_str(), &te);
    }
    // The baseline is set from a capital H, not from the words, so text with and without
    // descenders sits at the same height. With a y_bearing of -36 and a height of 36, base is cy +
    // 18.
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    const double base = cy - (cap.y_bearing + cap.height / 2);
    cairo_move_to(cr, cx - te.x_advance / 2, base);
    cairo_text_path(cr, text.c_str());
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base + cap.y_bearing, 0, base);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    // Cairo does not count the path as part of the saved state, so the letters outlive this
    // restore, while the font is let go still under the lock. The pattern is set only afterwards,
    // as the restore would bring back the earlier source.
    cairo_restore(cr);
    textLock.unlock();
    cairo_save(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Each ray fills half of its share of the circle: with count = 12 they start 30 degrees apart and
// are 15 wide. The colour fades to nothing at r, so the arcs show no edge. A count of 0 or less
// draws nothing.
void ArtStyle::Rays(ArtCanvas& c, double cx, double cy, double r, int count, Color col) {
    for (int i = 0; i < count; ++i) {
        const double a0 = i * 2 * kPi / count, a1 = a0 + kPi / count;
        c.NewPath();
        cairo_move_to(c.cr(), cx, cy);
        cairo_arc(c.cr(), cx, cy, r, a0, a1);
        cairo_close_path(c.cr());
        c.FillRadial(cx, cy, 0, r, col, C::WithAlpha(col, 0));
    }
}

// The wider dark line shows as a border along the red one: for s = 100 the widths are 20 and 12,
// which leaves 4 px on each side.
void ArtStyle::Slash(ArtCanvas& c, double cx, double cy, double s) {
    const double d = s * 0.42;
    StrokeLine(c, cx - d, cy - d, cx + d, cy + d, s * 0.2, C::Outline());
    StrokeLine(c, cx - d, cy - d, cx + d, cy + d, s * 0.12, Red());
}

namespace {
// Every piece is drawn in col alone, which lets DrawGlyph use the same shapes for the shadow.
// There is no default case, so a value added to Glyph draws nothing until it gets a case here.
void GlyphShape(C& c, ArtStyle::Glyph g, double cx, double cy, double s, Color col) {
    using G = ArtStyle::Glyph;
    cairo_t* cr = c.cr();
    const double u = s / 10.0;  // glyphs are laid out on a 10 x 10 grid
    // Grid point (5, 5) is the centre (cx, cy): with s = 50, u is 5 and P(3, 1.5) lands 10 px left
    // of it and 17.5 px above.
    auto P = [&](double gx, double gy) { return Vector2{float(cx + (gx - 5) * u), float(cy + (gy - 5) * u)}; };
    auto line = [&](double ax, double ay, double bx, double by, double w) {
        Vector2 a = P(ax, ay), b = P(bx, by);
        StrokeLine(c, a.x, a.y, b.x, b.y, w * u, col);
    };
    switch (g) {
    case G::Play: {
        c.NewPath();
        c.Polygon({P(3, 1.5), P(8.6, 5), P(3, 8.5)});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        c.Fill(col, true);
        // Stroking the kept path in the fill's own colour grows the triangle by 0.6 of a grid unit
        // all round.
        c.Stroke(col, 1.2 * u);
        break;
    }
    case G::Back:
        line(8.2, 5, 2.4, 5, 1.8);
        line(2.2, 5, 5.2, 2, 1.8);
        line(2.2, 5, 5.2, 8, 1.8);
        break;
    case G::Close:
        line(2.3, 2.3, 7.7, 7.7, 2);
        line(7.7, 2.3, 2.3, 7.7, 2);
        break;
    case G::Info:
        c.NewPath();
        c.Circle(P(5, 2.2).x, P(5, 2.2).y, 1.15 * u);
        c.Fill(col);
        line(5, 4.5, 5, 8.3, 2);
        line(4, 4.5, 5, 4.5, 1.4);
        line(3.9, 8.4, 6.1, 8.4, 1.4);
        break;
    case G::NoAds: {
        c.NewPath();
        c.RoundedRect(P(0.6, 2.2).x, P(0.6, 2.2).y, 8.8 * u, 5.6 * u, 1.2 * u);
        c.Stroke(col, 0.9 * u);
        c.Text("AD", cx, cy, 3.6 * u, col, col, 0.2 * u);
        break;
    }
    case G::Star:
        c.NewPath();
        c.Star(cx, cy + 0.3 * u, 4.9 * u, 2.1 * u, 5);
        c.Fill(col);
        break;
    case G::Music: {
        line(3.6, 7.2, 3.6, 2.0, 1.0);
        line(8.0, 6.2, 8.0, 1.2, 1.0);
        c.NewPath();
        c.Polygon({P(3.1, 1.6), P(8.5, 0.6), P(8.5, 2.3), P(3.1, 3.3)});
        c.Fill(col);
        c.NewPath();
        c.Ellipse(P(2.5, 7.4).x, P(2.5, 7.4).y, 1.6 * u, 1.2 * u);
        c.Fill(col);
        c.NewPath();
        c.Ellipse(P(6.9, 6.4).x, P(6.9, 6.4).y, 1.6 * u, 1.2 * u);
        c.Fill(col);
        break;
    }
    case G::Sound: {
        c.NewPath();
        c.Polygon({P(0.8, 3.6), P(2.8, 3.6), P(5.4, 1.3), P(5.4, 8.7), P(2.8, 6.4), P(0.8, 6.4)});
        c.Fill(col);
        for (int k = 0; k < 2; ++k) {
            c.NewPath();
            cairo_arc(cr, P(5.2, 5).x, P(5.2, 5).y, (1.9 + k * 1.8) * u, -0.85, 0.85);
            c.Stroke(col, 0.9 * u);
        }
        break;
    }
    case G::Commentary: {
        c.NewPath();
        c.RoundedRect(P(3.4, 0.8).x, P(3.4, 0.8).y, 3.2 * u, 5.2 * u, 1.6 * u);
        c.Fill(col);
        c.NewPath();
        // With y pointing down, the angles from 0 to pi run through the lower half, so this arc
        // hangs under the rounded bar.
        cairo_arc(cr, cx, P(5, 4).y, 2.6 * u, 0.15, kPi - 0.15);
        c.Stroke(col, 0.8 * u);
        line(5, 6.7, 5, 8.6, 0.9);
        line(3.4, 8.8, 6.6, 8.8, 0.9);
        break;
    }
    case G::Pause:
        c.NewPath();
        c.RoundedRect(P(2.4, 1.8).x, P(2.4, 1.8).y, 1.9 * u, 6.4 * u, 0.5 * u);
        c.RoundedRect(P(5.7, 1.8).x, P(5.7, 1.8).y, 1.9 * u, 6.4 * u, 0.5 * u);
        c.Fill(col);
        break;
    case G::Home:
        c.NewPath();
        c.Polygon({P(5, 1), P(9.2, 5), P(8, 5), P(8, 8.8), P(6, 8.8), P(6, 6.2), P(4, 6.2), P(4, 8.8), P(2, 8.8),
                   P(2, 5), P(0.8, 5)});
        c.Fill(col);
        break;
    case G::Retry: {
        c.NewPath();
        // Runs clockwise from -63 to 261 degrees, which leaves a gap of 36 degrees at the top. The
        // arrowhead sits on the arc's starting point, worked out from the same angle and radius,
        // so these change together.
        cairo_arc(cr, cx, cy, 3.3 * u, -kPi * 0.35, kPi * 1.45);
        c.Stroke(col, 1.4 * u);
        const double a = -kPi * 0.35;
        const double ex = cx + std::cos(a) * 3.3 * u, ey = cy + std::sin(a) * 3.3 * u;
        c.NewPath();
        c.Polygon({{float(ex - 2.2 * u), float(ey - 1.6 * u)}, {float(ex + 1.9 * u), float(ey - 1.9 * u)},
                   {float(ex + 0.4 * u), float(ey + 2.0 * u)}});
        c.Fill(col);
        break;
    }
    case G::Share: {
        const Vector2 a = P(7.4, 2.2), b = P(2.6, 5), d = P(7.4, 7.8);
        StrokeLine(c, a.x, a.y, b.x, b.y, 0.9 * u, col);
        StrokeLine(c, d.x, d.y, b.x, b.y, 0.9 * u, col);
        for (Vector2 p : {a, b, d}) {
            c.NewPath();
            c.Circle(p.x, p.y, 1.5 * u);
            c.Fill(col);
        }
        break;
    }
    case G::Plus:
        line(5, 1.8, 5, 8.2, 2);
        line(1.8, 5, 8.2, 5, 2);
        break;
    case G::Cart: {
        c.NewPath();
        cairo_move_to(cr, P(0.6, 1.8).x, P(0.6, 1.8).y);
        cairo_line_to(cr, P(2.2, 1.8).x, P(2.2, 1.8).y);
        cairo_line_to(cr, P(3.4, 6.6).x, P(3.4, 6.6).y);
        cairo_line_to(cr, P(8.2, 6.6).x, P(8.2, 6.6).y);
        c.Stroke(col, 0.9 * u);
        c.NewPath();
        c.Polygon({P(2.6, 3), P(9.3, 3), P(8.4, 5.6), P(3.2, 5.6)});
        c.Fill(col);
        for (double x : {3.8, 7.6}) {
            c.NewPath();
            c.Circle(P(x, 8.2).x, P(x, 8.2).y, 0.9 * u);
            c.Fill(col);
        }
        break;
    }
    case G::Gear: {
        c.NewPath();
        // Cairo turns points into device coordinates as they are added, so each tooth stays where
        // its rotation put it after the restore, and all eight are filled as one path.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            cairo_rectangle(cr, -0.9 * u, -4.4 * u, 1.8 * u, 2 * u);
            cairo_restore(cr);
        }
        c.Fill(col);
        c.NewPath();
        // A radius of 2.35 stroked 2 units wide gives a ring from 1.35 to 3.35: it covers the
        // teeth's inner ends at 2.4 and leaves the hole in the middle open.
        c.Circle(cx, cy, 2.35 * u);
        c.Stroke(col, 2.0 * u);
        break;
    }
    case G::Video: {
        c.NewPath();
        c.RoundedRect(P(0.6, 2.4).x, P(0.6, 2.4).y, 6.2 * u, 5.2 * u, 1 * u);
        c.Fill(col);
        c.NewPath();
        c.Polygon({P(6.8, 4.4), P(9.4, 2.8), P(9.4, 7.2), P(6.8, 5.6)});
        c.Fill(col);
        break;
    }
    case G::Check:
        c.NewPath();
        cairo_move_to(cr, P(1.6, 5.2).x, P(1.6, 5.2).y);
        cairo_line_to(cr, P(4.0, 7.6).x, P(4.0, 7.6).y);
        cairo_line_to(cr, P(8.6, 2.4).x, P(8.6, 2.4).y);
        c.Stroke(col, 1.8 * u);
        break;
    case G::Trophy: {
        c.NewPath();
        cairo_move_to(cr, P(2.4, 1.2).x, P(2.4, 1.2).y);
        cairo_line_to(cr, P(7.6, 1.2).x, P(7.6, 1.2).y);
        cairo_curve_to(cr, P(7.6, 4.6).x, P(7.6, 4.6).y, P(6.4, 5.8).x, P(6.4, 5.8).y, P(5, 5.9).x, P(5, 5.9).y);
        cairo_curve_to(cr, P(3.6, 5.8).x, P(3.6, 5.8).y, P(2.4, 4.6).x, P(2.4, 4.6).y, P(2.4, 1.2).x, P(2.4, 1.2).y);
        c.Fill(col);
        c.NewPath();
        cairo_arc(cr, P(2.4, 2.9).x, P(2.4, 2.9).y, 1.4 * u, kPi * 0.5, kPi * 1.5);
        c.Stroke(col, 0.7 * u);
        c.NewPath();
        cairo_arc(cr, P(7.6, 2.9).x, P(7.6, 2.9).y, 1.4 * u, -kPi * 0.5, kPi * 0.5);
        c.Stroke(col, 0.7 * u);
        line(5, 5.8, 5, 7.4, 1.1);
        c.NewPath();
        c.RoundedRect(P(3, 7.3).x, P(3, 7.3).y, 4 * u, 1.6 * u, 0.4 * u);
        c.Fill(col);
        break;
    }
    case G::Bat: {
        cairo_save(cr);
        // From here to the restore, coordinates are offsets from the centre on axes turned 45
        // degrees clockwise, so P does not apply. The two bars span -1.8 to 4.8 and -4.8 to -1.4
        // units, overlapping by 0.4 so that no gap shows.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, kPi / 4);
        c.NewPath();
        c.RoundedRect(-1.2 * u, -1.8 * u, 2.4 * u, 6.6 * u, 0.8 * u);
        c.Fill(col);
        c.NewPath();
        c.RoundedRect(-0.45 * u, -4.8 * u, 0.9 * u, 3.4 * u, 0.4 * u);
        c.Fill(col);
        cairo_restore(cr);
        break;
    }
    case G::Ball: {
        c.NewPath();
        c.Circle(cx, cy, 4 * u);
        c.Fill(col);
        break;
    }
    }
}
}  // namespace

// The shadow goes first, 5 % of s lower (2 px at s = 40), so that the glyph itself lies on top of
// it.
void ArtStyle::DrawGlyph(ArtCanvas& c, Glyph g, double cx, double cy, double s, Color col) {
    GlyphShape(c, g, cx, cy + s * 0.05, s, {0, 0, 0, 0.3f});
    GlyphShape(c, g, cx, cy, s, col);
}
