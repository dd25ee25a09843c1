/*
 * Paints the interface's pictures, from buttons and panels to store chests and the app icon, into
 * the "ui" atlas, and the menu's stadium into a separate "backdrop" atlas. A painter draws on
 * canvases of its own and adds them to the atlas it is given under a label, which is the name the
 * picture is looked up by. BuildUi groups the painters into parts that are drawn side by side, so
 * a painter must not lean on changeable state shared with another. ArtCache holds both results,
 * each under its own key. Within a canvas the order of drawing is the order of depth.
 */
#include "art/UiArt.h"

#include <utility>
#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/ArtRandom.h"
#include "art/ArtStyle.h"
#include "art/Atlas.h"

namespace {
using C = ArtCanvas;
using S = ArtStyle;
using G = ArtStyle::Glyph;
constexpr double kPi = 3.14159265358979;

// An empty word leaves a blank plate, and the glyph is then skipped too, whatever hasGlyph says.
// Sizes follow the height, so one function serves the 86, 66 and 64 px buttons.
void TextButton(Atlas& atlas, const std::string& label, int w, int h, Color base, const std::string& word = "",
                bool hasGlyph = false, G glyph = G::Play) {
    ArtCanvas c(w, h);
    // The corner radius is 32% of the height but at most 24: a 66 px button gets about 21, an 86
    // px one would get 27.5 and is held at 24.
    S::Plate(c, 4, 3, w - 8, h - 4, std::min(24.0, h * 0.32), base, 3);
    if (!word.empty()) {
        const double cy = (h - 4) / 2.0 - 2;
        const double size = h * 0.36;
        if (hasGlyph) {
            const double tw = c.TextWidth(word, size);
            const double gs = h * 0.38, total = gs + 10 + tw;
            // Centres glyph, 10 px gap and word as one group. With w = 300, h = 86 and a word 100
            // wide, the glyph is 32.7 and the total 142.7, so the glyph's centre is at 95 and the
            // word's at 171.3; the group then runs from 78.7 to 221.3, around 150.
            const double gx = w / 2.0 - total / 2 + gs / 2;
            S::DrawGlyph(c, glyph, gx, cy, gs);
            S::Title(c, word, gx + gs / 2 + 10 + tw / 2, cy, size, Color::white(), w - gs - 40);
        } else {
            S::Title(c, word, w / 2.0, cy, size, Color::white(), w - 36);
        }
    }
    atlas.Add(label, c);
}

void IconButton(Atlas& atlas, const std::string& label, G glyph, Color base, bool off = false, int size = 88) {
    ArtCanvas c(size, size);
    // Plate, glyph and slash scale from this radius: the usual 88 px canvas gives 38, the 56 px
    // one 22.
    const double m = size / 2.0, r = size / 2.0 - 6;
    S::RoundPlate(c, m, m - 1, r, base, 3);
    S::DrawGlyph(c, glyph, m, m - 3, r * 0.95);
    // Drawn after the glyph so that the bar crosses it.
    if (off) S::Slash(c, m, m - 3, r * 1.2);
    atlas.Add(label, c);
}

void Tabs(Atlas& atlas) {
    for (int sel = 0; sel < 2; ++sel) {
        ArtCanvas c(240, 70);
        const Color base = sel ? S::Orange() : C::Hex(0x5A6B8C);
        c.NewPath();
        // A tab: rounded top corners, square bottom.
        cairo_t* cr = c.cr();
        // Both tabs end at y = 66 because the height is derived from the top. The selected one
        // starts at 4 instead of 12, so it stands 8 px taller while their feet line up.
        const double x = 4, y = sel ? 4 : 12, w = 232, h = 66 - y, r = 18;
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + r);
        // Cairo's angles grow clockwise on the screen, so pi to 1.5 pi is the top left corner and
        // 1.5 pi to 2 pi the top right. The arc also adds the straight line from the current point
        // to its start.
        cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
        cairo_line_to(cr, x + w - r, y);
        cairo_arc(cr, x + w - r, y + r, r, 1.5 * kPi, 2 * kPi);
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        c.FillLinear(0, y, 0, y + h, C::Lighten(base, 0.25f), C::Darken(base, 0.1f), true);
        c.Stroke(C::Outline(), 3);
        c.NewPath();
        c.RoundedRect(x + 10, y + 4, w - 20, h * 0.35, 10);
        c.Fill(C::Hex(0xFFFFFF, sel ? 0.3f : 0.12f));
        atlas.Add(sel ? "tab_selected" : "tab_unselected", c);
    }
}

void Toggles(Atlas& atlas) {
    for (int on = 0; on < 2; ++on) {
        ArtCanvas c(100, 52);
        c.NewPath();
        c.RoundedRect(4, 6, 92, 40, 20);
        c.FillLinear(0, 6, 0, 46, on ? C::Hex(0x2E9E3E) : C::Hex(0x6B7280), on ? C::Hex(0x4CD964) : C::Hex(0x9AA1AC),
                     true);
        c.Stroke(C::Outline(), 2.5);
        // The two positions mirror each other about the track's middle, x = 50, and leave 7 px
        // between the knob and the track's end (28 - 17 - 4, and 96 - 72 - 17).
        const double kx = on ? 72 : 28;
        c.DropShadow([&](ArtCanvas& a) { a.Circle(kx, 26, 17); }, 0, 2, 3, {0, 0, 0, 0.4f});
        c.NewPath();
        c.Circle(kx, 26, 17);
        c.FillLinear(0, 9, 0, 43, C::Hex(0xFFFFFF), C::Hex(0xDDE1E7), true);
        c.Stroke(C::Outline(), 2);
        atlas.Add(on ? "toggle_on" : "toggle_off", c);
    }
    // The knob of a slider (a volume), to sit at the end of a "bar_fill_small".
    ArtCanvas c(56, 56);
    c.DropShadow([&](ArtCanvas& a) { a.Circle(28, 28, 22); }, 0, 2, 3, {0, 0, 0, 0.4f});
    c.NewPath();
    c.Circle(28, 28, 22);
    c.FillLinear(0, 6, 0, 50, C::Hex(0xFFFFFF), C::Hex(0xD5DAE2), true);
    c.Stroke(C::Outline(), 2.5);
    c.NewPath();
    c.Circle(28, 28, 8);
    c.Fill(C::Hex(0xFF8F00), true);
    c.Stroke(C::Outline(), 1.5);
    atlas.Add("slider_knob", c);
}

void Panels(Atlas& atlas) {
    {
        ArtCanvas c(500, 720);
        S::Panel(c, 8, 8, 484, 700, S::Blue(), 0);
        // The canvas is given away here and must not be drawn on afterwards, which is why the move
        // is the last step of its block.
        atlas.Add("panel_large", std::move(c));
    }
    {
        ArtCanvas c(480, 440);
        S::Panel(c, 8, 8, 464, 420, S::Blue(), 0);
        atlas.Add("panel_medium", std::move(c));
    }
    {
        ArtCanvas c(440, 300);
        S::Panel(c, 8, 8, 424, 280, S::Blue(), 64);
        atlas.Add("popup", std::move(c));
    }
    {
        ArtCanvas c(440, 80);
        S::Ribbon(c, 10, 10, 420, 50, S::Red());
        atlas.Add("header_ribbon", c);
    }
    {
        ArtCanvas c(32, 32);
        // One flat, two-thirds opaque colour over the whole canvas, with no edge or outline, so
        // the small picture can be stretched over a screen without showing it.
        cairo_set_source_rgba(c.cr(), 0.02, 0.03, 0.08, 0.66);
        cairo_paint(c.cr());
        atlas.Add("overlay_dim", c);
    }
}

void Rows(Atlas& atlas) {
    // The colours are plain numbers that the loop passes to C::Hex. A further row style needs just
    // one more entry, and its label becomes the picture's.
    const struct {
        const char* label;
        unsigned top, bottom, rim;
    } rows[] = {{"row_plate", 0xFFFFFF, 0xEEF1F6, 0xB9C2D0},
                {"row_plate_alt", 0xE8EEF8, 0xD9E2F0, 0xB0BBCC},
                {"row_highlight", 0xFFF3C4, 0xFFE08A, 0xE0A800}};
    for (const auto& r : rows) {
        ArtCanvas c(480, 64);
        c.NewPath();
        c.RoundedRect(3, 3, 474, 56, 12);
        c.FillLinear(0, 3, 0, 59, C::Hex(r.top), C::Hex(r.bottom), true);
        c.Stroke(C::Hex(r.rim), 2);
        atlas.Add(r.label, c);
    }
    {
        ArtCanvas c(124, 124);
        // The shadow's shape sits 2 px lower than the frame and is moved another 3, so it shows
        // below the frame's bottom edge.
        c.DropShadow([](ArtCanvas& a) { a.RoundedRect(8, 8, 108, 108, 22); }, 0, 3, 5, {0, 0, 0, 0.4f});
        c.NewPath();
        c.RoundedRect(8, 6, 108, 108, 22);
        c.FillLinear(0, 6, 0, 114, C::Hex(0xFFFFFF), C::Hex(0xD6DCE6), true);
        c.Stroke(C::Outline(), 3);
        c.NewPath();
        // The inner field is inset by 8 on all sides and its gradient runs the other way, darker
        // at the top, which makes it look sunk into the frame.
        c.RoundedRect(16, 14, 92, 92, 16);
        c.FillLinear(0, 14, 0, 106, C::Hex(0xDDE3EC), C::Hex(0xF5F7FA));
        atlas.Add("logo_frame", c);
    }
    {
        ArtCanvas c(136, 136);
        c.Glow([](ArtCanvas& a) {
            a.RoundedRect(8, 8, 120, 120, 26);
            a.RoundedRect(14, 14, 108, 108, 22);
            // With the even-odd rule the two nested rectangles count as a ring, 6 px wide. The
            // default rule would take in the middle as well, and the glow would cover the logo
            // that this picture surrounds.
            cairo_set_fill_rule(a.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        }, 5, C::Hex(0xFFEB3B, 0.9f));
        c.NewPath();
        c.RoundedRect(10, 10, 116, 116, 24);
        // Stroked but not filled: the middle has to stay see-through. The tick comes later so that
        // it lies over the border's corner.
        c.Stroke(C::Hex(0xFFC107), 5);
        c.NewPath();
        c.Circle(114, 22, 14);
        c.Fill(S::Green(), true);
        c.Stroke(C::Outline(), 2);
        S::DrawGlyph(c, G::Check, 114, 22, 18);
        atlas.Add("logo_selected", c);
    }
    {
        ArtCanvas c(96, 96);
        c.NewPath();
        c.Star(48, 48, 44, 34, 12);
        c.FillRadial(48, 48, 0, 44, C::Hex(0xFFEB3B), C::Hex(0xFF9800), true);
        c.Stroke(C::Outline(), 3);
        S::Title(c, "VS", 48, 48, 34);
        atlas.Add("vs_badge", c);
    }
}

void Progress(Atlas& atlas) {
    {
        ArtCanvas c(420, 40);
        c.NewPath();
        c.RoundedRect(2, 2, 416, 36, 18);
        c.FillLinear(0, 2, 0, 38, C::Hex(0x0E1628), C::Hex(0x2A3958), true);
        c.Stroke(C::Outline(), 3);
        c.NewPath();
        // This inner line encloses 408 x 28 at an inset of 6, exactly the size of "progress_fill".
        // Changing one picture means changing the other.
        c.RoundedRect(6, 6, 408, 28, 14);
        c.Stroke(C::Hex(0xFFFFFF, 0.25f), 1.5);
        atlas.Add("progress_frame", c);
    }
    {
        ArtCanvas c(408, 28);
        c.NewPath();
        // The fill goes right up to the canvas edges with no outline, since the frame provides the
        // border.
        c.RoundedRect(0, 0, 408, 28, 14);
        c.FillLinear(0, 0, 0, 28, C::Hex(0x9CF08F), C::Hex(0x2FA84F));
        c.NewPath();
        c.RoundedRect(6, 3, 396, 9, 5);
        c.Fill(C::Hex(0xFFFFFF, 0.45f));
        // Diagonal sheen stripes.
        cairo_save(c.cr());
        c.NewPath();
        c.RoundedRect(0, 0, 408, 28, 14);
        // Holds the stripes inside the bar's rounded ends. The clip stays in force until the
        // restore below, so the two calls must remain a pair.
        cairo_clip(c.cr());
        // Stripes are 14 wide with 20 between them and lean 16 px to the right towards the top.
        // Starting at -20 puts the first one's upper end at -4 to 10, so the left end is not left
        // bare.
        for (int x = -20; x < 420; x += 34) {
            c.NewPath();
            c.Polygon({{float(x), 28}, {float(x + 14), 28}, {float(x + 30), 0}, {float(x + 16), 0}});
            c.Fill(C::Hex(0xFFFFFF, 0.12f));
        }
        cairo_restore(c.cr());
        atlas.Add("progress_fill", c);
    }
    {
        ArtCanvas c(220, 22);
        c.NewPath();
        c.RoundedRect(1.5, 1.5, 217, 19, 9.5);
        c.FillLinear(0, 0, 0, 22, C::Hex(0x1A2438), C::Hex(0x34445F), true);
        c.Stroke(C::Outline(), 2);
        atlas.Add("bar_frame_small", c);
    }
    {
        // 8 px smaller than "bar_frame_small" both ways, so it fits inside with 4 px showing all
        // round.
        ArtCanvas c(212, 14);
        c.NewPath();
        c.RoundedRect(0, 0, 212, 14, 7);
        c.FillLinear(0, 0, 0, 14, C::Hex(0xFFE082), C::Hex(0xFF8F00));
        c.NewPath();
        c.RoundedRect(4, 2, 204, 4, 2);
        c.Fill(C::Hex(0xFFFFFF, 0.45f));
        atlas.Add("bar_fill_small", c);
    }
    {
        ArtCanvas c(72, 72);
        for (int i = 0; i < 12; ++i) {
            // Dots go clockwise from the top, 30 degrees apart, growing from radius 3 to 6.5 and
            // from 15% to full opacity. The brightest ends up just before the top, so a clockwise
            // turn makes it lead and the others trail.
            const double a = i * 2 * kPi / 12 - kPi / 2;
            const double x = 36 + std::cos(a) * 26, y = 36 + std::sin(a) * 26;
            const float alpha = 0.15f + 0.85f * float(i) / 11.f;
            c.NewPath();
            c.Circle(x, y, 3 + 3.5 * i / 11.0);
            c.Fill(C::Hex(0xFFFFFF, alpha), true);
            c.Stroke(C::Hex(0x1B1F2A, alpha * 0.6f), 1.2);
        }
        atlas.Add("spinner", c);
    }
    {
        ArtCanvas c(420, 64);
        c.NewPath();
        c.RoundedRect(3, 3, 414, 58, 14);
        c.FillLinear(0, 3, 0, 61, C::Hex(0xF4F6FA), C::Hex(0xFFFFFF), true);
        c.Stroke(C::Hex(0x6E7B91), 2.5);
        c.NewPath();
        c.RoundedRect(6, 6, 408, 10, 5);
        // A faint dark strip under the upper edge makes the box look pressed in.
        c.Fill(C::Hex(0x000000, 0.06f));
        atlas.Add("textbox", c);
    }
    // A gold star, and the same shape in grey (a milestone not earned yet).
    const struct {
        const char* label;
        unsigned top, bottom;
        Color rim;
    } stars[] = {{"star", 0xFFF176, 0xFFA000, C::Outline()}, {"star_grey", 0xD5DAE2, 0x9AA3B1, C::Hex(0x6E7B91)}};
    // Both stars share one shape and size, so either can replace the other on the screen without a
    // shift.
    for (const auto& st : stars) {
        ArtCanvas c(40, 40);
        c.NewPath();
        c.Star(20, 21, 18, 8, 5);
        c.FillLinear(0, 3, 0, 39, C::Hex(st.top), C::Hex(st.bottom), true);
        c.Stroke(st.rim, 2);
        atlas.Add(st.label, c);
    }
    {
        ArtCanvas c(44, 44);
        c.NewPath();
        c.Circle(22, 22, 19);
        c.FillLinear(0, 3, 0, 41, C::Hex(0xFFE57F), C::Hex(0xE09A00), true);
        c.Stroke(C::Outline(), 2);
        c.NewPath();
        c.Circle(22, 22, 13);
        c.Stroke(C::Hex(0xFFF8E1, 0.9f), 2);
        c.Text("C", 22, 22, 15, C::Hex(0xB36B00), C::Outline(), 0);
        atlas.Add("coin", c);
    }
}

// ---- the game's emblem ------------------------------------------------------------------------

// A cricket ball crossed with a bat, in a circle of radius r at (cx, cy).
void Emblem(ArtCanvas& c, double cx, double cy, double r) {
    // Sizes are fractions of r, line widths included, so the emblem looks alike at 96 on the
    // splash logo and at 64 on the app icon. It paints on the caller's canvas, and the caller goes
    // on drawing there, so each save needs its restore.
    cairo_t* cr = c.cr();
    c.DropShadow([&](ArtCanvas& a) { a.Circle(cx, cy, r); }, 0, r * 0.05, r * 0.1, {0, 0, 0, 0.5f});
    c.NewPath();
    c.Circle(cx, cy, r);
    c.FillLinear(0, cy - r, 0, cy + r, C::Hex(0xFFE082), C::Hex(0xC78C00), true);
    c.Stroke(C::Outline(), r * 0.05);
    c.NewPath();
    c.Circle(cx, cy, r * 0.86);
    c.FillRadialFocus(cx, cy - r * 0.4, 0, cx, cy, r * 0.9, C::Hex(0x4FC36A), C::Hex(0x1D6B34), true);
    c.Stroke(C::Darken(C::Hex(0xC78C00), 0.3f), r * 0.03);
    // Mown stripes inside.
    cairo_save(cr);
    c.NewPath();
    c.Circle(cx, cy, r * 0.86);
    // The stripes are plain rectangles as wide as the full circle; the clip cuts them to the green
    // field and keeps them off the gold rim.
    cairo_clip(cr);
    // Steps of two give bands at -0.8, -0.4, 0, 0.4 and 0.8 r, each 0.2 r tall, so light bands and
    // gaps are equally wide.
    for (int i = -4; i <= 4; i += 2) {
        c.NewPath();
        cairo_rectangle(cr, cx - r, cy + i * r * 0.2, 2 * r, r * 0.2);
        c.Fill(C::Hex(0xFFFFFF, 0.07f));
    }
    cairo_restore(cr);
    // Bat, diagonal.
    cairo_save(cr);
    cairo_translate(cr, cx + r * 0.05, cy);
    // The bat is laid out upright around the moved origin and turned by 0.62 radians, about 36
    // degrees, which brings the handle to the upper right. For r = 96, bl is 120 and the blade 86
    // long.
    cairo_rotate(cr, 0.62);
    const double bl = r * 1.25, bw = r * 0.3;
    c.NewPath();
    c.RoundedRect(-bw / 2, -bl * 0.25, bw, bl * 0.72, bw * 0.3);
    c.FillLinear(-bw / 2, 0, bw / 2, 0, C::Hex(0xFBEBC4), C::Hex(0xCFA968), true);
    c.Stroke(C::Outline(), r * 0.035);
    c.NewPath();
    cairo_move_to(cr, 0, -bl * 0.2);
    cairo_line_to(cr, 0, bl * 0.42);
    c.Stroke(C::Hex(0xB58A45, 0.6f), r * 0.02);
    c.NewPath();
    // The handle ends at -0.22 bl, a little below the blade's top at -0.25 bl, so the overlap
    // hides the joint.
    c.RoundedRect(-bw * 0.18, -bl * 0.58, bw * 0.36, bl * 0.36, bw * 0.12);
    c.FillLinear(-bw / 2, 0, bw / 2, 0, C::Hex(0x37474F), C::Hex(0x1C262B), true);
    c.Stroke(C::Outline(), r * 0.03);
    for (int k = 0; k < 4; ++k) {
        c.NewPath();
        // Four grip bands, 0.07 bl apart and each slanting by 0.03 bl. The last ends at -0.28 bl,
        // still on the handle.
        cairo_move_to(cr, -bw * 0.18, -bl * 0.52 + k * bl * 0.07);
        cairo_line_to(cr, bw * 0.18, -bl * 0.49 + k * bl * 0.07);
        c.Stroke(C::Hex(0xE53935), r * 0.025);
    }
    cairo_restore(cr);
    // Ball, lower left.
    const double bx = cx - r * 0.36, by = cy + r * 0.3, br = r * 0.3;
    // The ball comes after the bat because it overlaps the blade's lower end and must lie in
    // front.
    c.NewPath();
    c.Circle(bx, by, br);
    c.FillRadialFocus(bx - br * 0.35, by - br * 0.4, 0, bx, by, br, C::Hex(0xFF6B5E), C::Hex(0xA3160E), true);
    c.Stroke(C::Outline(), r * 0.035);
    cairo_save(cr);
    c.NewPath();
    c.Circle(bx, by, br);
    cairo_clip(cr);
    for (int s = -1; s <= 1; s += 2) {
        c.NewPath();
        // The seam is two large circles centred to either side of the ball. Clipped to it, each
        // shows as one curve that passes about 0.2 br from the middle, and the opposite vertical
        // shifts tilt the pair.
        cairo_arc(cr, bx + s * br * 1.25, by - s * br * 0.2, br * 1.05, 0, 2 * kPi);
        c.Stroke(C::Hex(0xFFF3E0, 0.95f), r * 0.02);
    }
    cairo_restore(cr);
    c.NewPath();
    c.Circle(bx - br * 0.38, by - br * 0.42, br * 0.2);
    c.Fill(C::Hex(0xFFFFFF, 0.7f));
}

void SplashLogo(Atlas& atlas) {
    ArtCanvas c(440, 320);
    S::Rays(c, 220, 120, 210, 16, C::Hex(0xFFF59D, 0.35f));
    // The emblem ends at y = 208 and the ribbon starts at 210. As the ribbon is painted later, a
    // larger or lower emblem would be partly covered.
    Emblem(c, 220, 112, 96);
    S::Ribbon(c, 30, 210, 380, 78, C::Hex(0xD32F2F));
    S::GradientTitle(c, "Crease", 220, 246, 62, C::Hex(0xFFFFFF), C::Hex(0xFFE082), 300);
    atlas.Add("splash_logo", c);
}

void AppIcon(Atlas& atlas) {
    ArtCanvas c(192, 192);
    c.NewPath();
    c.RoundedRect(4, 4, 184, 184, 40);
    c.FillLinear(0, 4, 0, 188, C::Hex(0x2B6CD8), C::Hex(0x0E2C66), true);
    c.Stroke(C::Outline(), 3);
    S::Rays(c, 96, 90, 130, 12, C::Hex(0xFFFFFF, 0.18f));
    // Radius 64 around y = 86 takes the emblem down to 150, which leaves the strip below it for
    // the name.
    Emblem(c, 96, 86, 64);
    S::Title(c, "Crease", 96, 166, 30, C::Hex(0xFFE082), 160);
    atlas.Add("app_icon", c);
}

// ---- menu background: the stadium at dusk -----------------------------------------------------

void MenuBackground(Atlas& atlas) {
    // The scene is built from far to near: sky, stars, stand, floodlights, field, rope. Each layer
    // hides what it should cover, so moving a block changes what is in front.
    ArtCanvas c(540, 960);
    cairo_t* cr = c.cr();
    // Sky.
    c.NewPath();
    cairo_rectangle(cr, 0, 0, 540, 960);
    c.FillLinearStops(0, 0, 0, 520,
                      {{0, C::Hex(0x0E1740)}, {0.45, C::Hex(0x3A2D72)}, {0.78, C::Hex(0xC0508A)},
                       {1, C::Hex(0xFFA35C)}});
    // A fixed seed gives the same sky and crowd in each build. Both loops draw from this one
    // sequence, so changing the number of stars also rearranges the crowd.
    ArtRandom rnd(2024);
    for (int i = 0; i < 70; ++i) {
        const double x = rnd.Range(0, 540), y = rnd.Range(0, 300), r = rnd.Range(0.6, 1.8);
        c.NewPath();
        c.Circle(x, y, r);
        // Stars fade towards the horizon: the factor is 1 at the top, 0.5 at y = 160 and about
        // 0.06 at y = 300.
        c.Fill(C::Hex(0xFFFFFF, float(rnd.Range(0.3, 0.9)) * float(1 - y / 320)));
    }
    // Far stand silhouette and its roof.
    c.NewPath();
    cairo_move_to(cr, 0, 640);
    cairo_line_to(cr, 0, 400);
    cairo_curve_to(cr, 140, 370, 400, 370, 540, 400);
    cairo_line_to(cr, 540, 640);
    cairo_close_path(cr);
    c.FillLinear(0, 370, 0, 560, C::Hex(0x2A1E4A), C::Hex(0x140F26));
    // Crowd lights (camera flashes, phone screens) in the stand.
    for (int i = 0; i < 420; ++i) {
        const double x = rnd.Range(0, 540), y = rnd.Range(392, 560);
        // Drops lights that would float above the roof, here approximated by a sine: 400 at the
        // sides and 372 in the middle. As y is never below 392, this matters just within about 50
        // px of either side, and somewhat fewer than 420 lights are drawn.
        if (y < 400 - std::sin(x / 540 * kPi) * 28) continue;
        static const unsigned cols[] = {0xFFD54F, 0xFF8A65, 0x80DEEA, 0xFFFFFF, 0xF48FB1, 0xAED581};
        c.NewPath();
        c.Circle(x, y, rnd.Range(0.8, 2.0));
        c.Fill(C::Hex(cols[rnd.Int(0, 6)], float(rnd.Range(0.35, 0.85))));
    }
    for (int k = 0; k < 4; ++k) {
        c.NewPath();
        cairo_move_to(cr, 0, 428 + k * 24);
        cairo_curve_to(cr, 160, 404 + k * 24, 380, 404 + k * 24, 540, 428 + k * 24);
        c.Stroke(C::Hex(0x000000, 0.25f), 2);
    }
    // Floodlights, glowing.
    for (int s = 0; s < 2; ++s) {
        const double x = s ? 468 : 72, top = 250;
        c.NewPath();
        // The mast narrows from 12 px at its foot to 6 at the top. The foot, at y = 420, lies
        // within the stand's dark shape, so no base is needed.
        c.Polygon({{float(x - 6), 420}, {float(x + 6), 420}, {float(x + 3), float(top)}, {float(x - 3), float(top)}});
        c.Fill(C::Hex(0x120C22));
        c.NewPath();
        c.Circle(x, top - 10, 120);
        // The circle and the gradient end at the same radius, and the colour fades to a clear
        // version of itself, so the halo has no visible rim. It is painted before the lamp panel
        // to shine from behind.
        c.FillRadial(x, top - 10, 0, 120, C::Hex(0xFFF3C4, 0.55f), C::Hex(0xFFF3C4, 0));
        c.NewPath();
        c.RoundedRect(x - 34, top - 30, 68, 36, 5);
        c.Fill(C::Hex(0x1C1533), true);
        c.Stroke(C::Hex(0x000000, 0.6f), 2);
        for (int r = 0; r < 2; ++r)
            for (int q = 0; q < 4; ++q) {
                // Two rows of four lamps, at x - 24 to x + 24 in steps of 16, which keeps them
                // evenly inside the 68 px wide panel.
                const double lx = x - 24 + q * 16, ly = top - 21 + r * 17;
                c.NewPath();
                c.Circle(lx, ly, 6);
                c.FillRadial(lx, ly, 0, 6, C::Hex(0xFFFFFF), C::Hex(0xFFE9A0, 0.8f));
            }
    }
    // The field in perspective: a wide ellipse of striped turf.
    cairo_save(cr);
    c.NewPath();
    // Much wider than the canvas, so what shows is a gentle horizon: the edge is at y = 480 in the
    // middle and about 541 at the sides. Turf, pitch, creases and light pool are all cut to it
    // until the restore.
    c.Ellipse(270, 900, 520, 420);
    cairo_clip(cr);
    c.NewPath();
    cairo_rectangle(cr, 0, 470, 540, 490);
    c.FillLinear(0, 480, 0, 960, C::Hex(0x2E7D32), C::Hex(0x4CAF50));
    double y = 480;
    int k = 0;
    while (y < 960) {
        // Stripes grow towards the viewer to suggest depth: 14 px at y = 480, about 60 at y = 900.
        // The height is at least 14, so y keeps advancing and the loop ends.
        const double h = 14 + (y - 480) * 0.11;
        if (k % 2 == 0) {
            c.NewPath();
            cairo_rectangle(cr, 0, y, 540, h);
            c.Fill(C::Hex(0xFFFFFF, 0.06f));
        }
        y += h;
        ++k;
    }
    // Pitch strip in perspective.
    c.NewPath();
    // 24 px wide at the far end and 96 at the bottom of the picture.
    c.Polygon({{258, 560}, {282, 560}, {318, 960}, {222, 960}});
    c.FillLinear(0, 560, 0, 960, C::Hex(0xB39B63), C::Hex(0xE0CB94));
    for (double cy : {590.0, 900.0}) {
        // Creases lengthen with nearness too and reach past the strip on both sides: at y = 590
        // the half length is 17.6 x 1.8 = 31.7, against a strip half width of 14.7.
        const double hw = 14 + (cy - 560) * 0.12;
        c.NewPath();
        cairo_move_to(cr, 270 - hw * 1.8, cy);
        cairo_line_to(cr, 270 + hw * 1.8, cy);
        c.Stroke(C::Hex(0xFFFFFF, 0.85f), 1.5 + (cy - 560) * 0.006);
    }
    // Light pools from the floodlights.
    c.NewPath();
    cairo_rectangle(cr, 0, 470, 540, 490);
    // Must stay before the restore, or the light would spill over the stand.
    c.FillRadial(270, 700, 0, 380, C::Hex(0xFFF8E1, 0.18f), C::Hex(0xFFF8E1, 0));
    cairo_restore(cr);
    // Rope.
    c.NewPath();
    // Same centre as the turf but 20 px smaller in both radii, so a border of grass remains
    // outside the rope.
    c.Ellipse(270, 900, 500, 400);
    c.Stroke(C::Hex(0xFFFFFF, 0.65f), 3);
    // Vignette.
    c.NewPath();
    cairo_rectangle(cr, 0, 0, 540, 960);
    // Clear up to 300 px from the centre, then darker. The corners, about 551 px away, reach
    // roughly a third black. It comes last so that it shades the whole scene evenly.
    c.FillRadial(270, 480, 300, 640, C::Hex(0x000000, 0), C::Hex(0x000000, 0.45f));
    atlas.Add("menu_bg", std::move(c));
}


// ---- screens around a match: headings, ticks, store packs, small icons -------------------------

void Headings(Atlas& atlas) {
    struct H {
        const char* label;
        const char* word;
        Color ribbon;
        Color top, bottom;
    };
    const H hs[] = {{"heading_win", "YOU WON!", S::Green(), C::Hex(0xFFFFFF), C::Hex(0xFFF176)},
                    {"heading_lose", "YOU LOST", S::Red(), C::Hex(0xFFFFFF), C::Hex(0xFFCDD2)}};
    for (const H& h : hs) {
        ArtCanvas c(460, 130);
        // The ribbon's colour decides here and below whether a heading gets rays and stars.
        // Another heading with the green ribbon would get them as well.
        if (h.ribbon == S::Green()) S::Rays(c, 230, 60, 230, 14, C::Hex(0xFFF59D, 0.35f));
        S::Ribbon(c, 14, 30, 432, 72, h.ribbon);
        S::GradientTitle(c, h.word, 230, 64, 46, h.top, h.bottom, 320);
        if (h.ribbon == S::Green()) {
            for (int s = -1; s <= 1; s += 2) {
                c.NewPath();
                // One star at x = 50 and one at 410, turned by opposite amounts so that the two
                // sides mirror each other.
                c.Star(230 + s * 180, 22, 16, 7, 5, s * 10);
                c.FillLinear(0, 6, 0, 38, C::Hex(0xFFF59D), C::Hex(0xFFB300), true);
                c.Stroke(C::Outline(), 2);
            }
        }
        atlas.Add(h.label, c);
    }
}

void SmallThings(Atlas& atlas) {
    {
        ArtCanvas c(48, 48);
        c.NewPath();
        c.Circle(24, 24, 20);
        c.FillLinear(0, 4, 0, 44, C::Lighten(S::Green(), 0.3f), C::Darken(S::Green(), 0.15f), true);
        c.Stroke(C::Outline(), 2.5);
        S::DrawGlyph(c, G::Check, 24, 24, 26);
        atlas.Add("tick", c);
    }
    {
        ArtCanvas c(60, 60);
        c.NewPath();
        c.Circle(30, 30, 26);
        // Partly transparent, so whatever lies behind the slot still shows through.
        c.FillLinear(0, 4, 0, 56, C::Hex(0x0B1222, 0.75f), C::Hex(0x25324F, 0.75f), true);
        c.Stroke(C::Hex(0xFFD54F, 0.9f), 2.5);
        c.NewPath();
        c.Circle(30, 30, 21);
        c.Stroke(C::Hex(0xFFFFFF, 0.2f), 1.5);
        atlas.Add("pw_slot", c);
    }
    for (int k = 0; k < 2; ++k) {
        ArtCanvas c(44, 44);
        c.NewPath();
        c.Circle(22, 22, 19);
        c.FillLinear(0, 3, 0, 41, C::Hex(0xFFFFFF), C::Hex(0xDCE2EA), true);
        c.Stroke(C::Outline(), 2);
        // Both icons use the same disc and differ in the sign alone, so they can stand in for each
        // other in a layout.
        if (k == 0) {
            S::DrawGlyph(c, G::Bat, 22, 22, 30, C::Hex(0xB07A2A));
        } else {
            c.NewPath();
            c.Circle(22, 22, 10);
            c.FillRadialFocus(19, 18, 0, 22, 22, 10, C::Hex(0xFF6B5E), C::Hex(0xA3160E), true);
            c.Stroke(C::Outline(), 1.5);
            c.NewPath();
            // The arc passes through the ball's centre at x = 22, and its ends lie about 9.6 px
            // from that centre. That is inside the ball's radius of 10, so no clip is needed.
            cairo_arc(c.cr(), 8, 22, 14, -0.7, 0.7);
            c.Stroke(C::Hex(0xFFFFFF, 0.9f), 1.2);
        }
        atlas.Add(k == 0 ? "icon_bat_small" : "icon_ball_small", c);
    }
}

// A treasure chest for a store package, in a metal colour, with medallions spilling out.
void Pack(Atlas& atlas, const char* label, Color metal, Color wood, Color gem, const char* tag) {
    // The metal colour tints rays, coins, bands, lock and tag, while wood is kept for the lid and
    // body; a new package needs no drawing code of its own.
    ArtCanvas c(150, 150);
    cairo_t* cr = c.cr();
    S::Rays(c, 75, 62, 78, 12, C::WithAlpha(C::Lighten(metal, 0.4f), 0.5f));
    c.DropShadow([](ArtCanvas& a) { a.RoundedRect(22, 70, 106, 62, 8); }, 0, 4, 5, {0, 0, 0, 0.45f});
    // Lid (open, tilted back) and the glow from inside.
    c.NewPath();
    c.Polygon({{26, 62}, {124, 62}, {116, 30}, {34, 30}});
    c.FillLinear(0, 30, 0, 62, C::Lighten(wood, 0.2f), C::Darken(wood, 0.2f), true);
    c.Stroke(C::Outline(), 2.5);
    c.NewPath();
    c.Ellipse(75, 66, 48, 12);
    c.FillRadial(75, 66, 0, 48, C::Hex(0xFFFDE7), C::Hex(0xFFE082, 0.2f));
    // Coins / medallions peeking out.
    const double coins[][2] = {{50, 62}, {75, 56}, {100, 62}, {62, 66}, {88, 66}};
    // The last two coins overlap the gaps between the first three and so look nearer. They reach
    // down to y = 77, and the body, painted later from y = 68, hides their lower parts so that
    // they seem to lie in the chest.
    for (const auto& k : coins) {
        c.NewPath();
        c.Circle(k[0], k[1], 11);
        c.FillLinear(0, k[1] - 11, 0, k[1] + 11, C::Lighten(metal, 0.45f), C::Darken(metal, 0.2f), true);
        c.Stroke(C::Outline(), 1.6);
        c.NewPath();
        c.Star(k[0], k[1], 5.5, 2.4, 5);
        c.Fill(C::Darken(metal, 0.3f));
    }
    // Body.
    c.NewPath();
    c.RoundedRect(22, 68, 106, 60, 8);
    c.FillLinear(0, 68, 0, 128, C::Lighten(wood, 0.15f), C::Darken(wood, 0.25f), true);
    c.Stroke(C::Outline(), 2.5);
    for (double x : {36.0, 114.0}) {
        c.NewPath();
        cairo_rectangle(cr, x - 6, 68, 12, 60);
        c.FillLinear(0, 68, 0, 128, C::Lighten(metal, 0.3f), C::Darken(metal, 0.2f), true);
        c.Stroke(C::Outline(), 1.8);
    }
    c.NewPath();
    c.RoundedRect(63, 76, 24, 26, 5);
    c.FillLinear(0, 76, 0, 102, C::Lighten(metal, 0.35f), C::Darken(metal, 0.25f), true);
    c.Stroke(C::Outline(), 1.8);
    c.NewPath();
    // The four-pointed gem is centred on the lock plate, whose middle is (63 + 12, 76 + 13).
    c.Star(75, 89, 7, 3, 4);
    c.Fill(gem, true);
    c.Stroke(C::Outline(), 1);
    // Tag.
    c.NewPath();
    // The tag hangs 10 px below the body, which ends at y = 128, so it must be painted after it.
    c.RoundedRect(30, 112, 90, 26, 13);
    c.FillLinear(0, 112, 0, 138, C::Lighten(metal, 0.2f), C::Darken(metal, 0.3f), true);
    c.Stroke(C::Outline(), 2);
    S::Title(c, tag, 75, 125, 15, Color::white(), 80);
    atlas.Add(label, c);
}

// The coach's note: a cream card with a green band holding a whistle badge, and the gold
// arrow that points from it to the part of the screen it talks about.
void CoachPieces(Atlas& atlas) {
    {
        ArtCanvas c(460, 250);
        S::Panel(c, 8, 8, 444, 230, S::Green(), 52);
        // The badge is painted over the finished card, and its sign sits 2 px above the plate's
        // centre, as on the round icon buttons.
        S::RoundPlate(c, 44, 34, 24, S::Orange(), 2.5);
        S::DrawGlyph(c, G::Info, 44, 32, 26);
        atlas.Add("coach_card", std::move(c));
    }
    {
        ArtCanvas c(64, 76);
        c.DropShadow([](ArtCanvas& a) {
            // The same seven points as the arrow below; change both together, or the shadow will
            // no longer match.
            a.Polygon({{20, 4}, {44, 4}, {44, 38}, {60, 38}, {32, 72}, {4, 38}, {20, 38}});
        }, 0, 3, 4, {0, 0, 0, 0.45f});
        c.NewPath();
        c.Polygon({{20, 4}, {44, 4}, {44, 38}, {60, 38}, {32, 72}, {4, 38}, {20, 38}});
        c.FillLinear(0, 4, 0, 72, C::Lighten(S::Gold(), 0.35f), C::Darken(S::Gold(), 0.2f), true);
        c.Stroke(C::Outline(), 3);
        atlas.Add("coach_arrow", c);
    }
}

SpriteSet BuildUi() {
    Atlas atlas("ui");
    // Drawn in parts side by side, in this order (the slow ones spread over several parts).
    atlas.AddParts({
        [](Atlas& a) {
            // The first ten are blank plates in two sizes, for words that are not baked into a
            // picture.
            TextButton(a, "btn_green", 300, 86, S::Green());
            TextButton(a, "btn_orange", 300, 86, S::Orange());
            TextButton(a, "btn_blue", 300, 86, S::Blue());
            TextButton(a, "btn_red", 300, 86, S::Red());
            TextButton(a, "btn_grey", 300, 86, S::Grey());
            TextButton(a, "btn_small_green", 180, 66, S::Green());
            TextButton(a, "btn_small_orange", 180, 66, S::Orange());
            TextButton(a, "btn_small_blue", 180, 66, S::Blue());
            TextButton(a, "btn_small_red", 180, 66, S::Red());
            TextButton(a, "btn_small_grey", 180, 66, S::Grey());
            TextButton(a, "btn_play", 300, 86, S::Green(), "PLAY", true, G::Play);
            TextButton(a, "btn_quick_match", 340, 86, S::Orange(), "QUICK MATCH", true, G::Ball);
        },
        [](Atlas& a) {
            TextButton(a, "btn_tournament", 340, 86, S::Blue(), "TOURNAMENT", true, G::Trophy);
            TextButton(a, "btn_resume", 300, 86, S::Green(), "RESUME", true, G::Play);
            TextButton(a, "btn_quit", 300, 86, S::Red(), "QUIT", true, G::Home);
            TextButton(a, "btn_yes", 180, 66, S::Green(), "YES");
            TextButton(a, "btn_no", 180, 66, S::Red(), "NO");
            TextButton(a, "btn_ok", 180, 66, S::Green(), "OK");
            TextButton(a, "btn_continue", 300, 86, S::Green(), "CONTINUE");
        },
        [](Atlas& a) {
            TextButton(a, "btn_retry", 300, 86, S::Orange(), "RETRY", true, G::Retry);
            TextButton(a, "btn_next", 300, 86, S::Green(), "NEXT", true, G::Play);
            TextButton(a, "btn_cancel", 180, 66, S::Grey(), "CANCEL");
            TextButton(a, "btn_watch", 300, 86, S::Purple(), "WATCH", true, G::Video);
            TextButton(a, "btn_buy", 180, 66, S::Green(), "BUY");
            TextButton(a, "btn_play_again", 300, 86, S::Orange(), "PLAY AGAIN", true, G::Retry);
            TextButton(a, "btn_practice", 340, 86, S::Green(), "PRACTICE", true, G::Bat);
            TextButton(a, "btn_start", 300, 86, S::Green(), "START", true, G::Play);
            TextButton(a, "btn_daily", 340, 86, S::Purple(), "DAILY", true, G::Star);
            TextButton(a, "btn_share", 300, 86, S::Blue(), "SHARE", true, G::Share);
            TextButton(a, "btn_play_code", 300, 86, S::Purple(), "PLAY A CODE", true, G::Play);
            TextButton(a, "btn_key", 64, 64, S::Navy());
        },
        [](Atlas& a) {
            IconButton(a, "icon_play", G::Play, S::Green());
            IconButton(a, "icon_back", G::Back, S::Blue());
            IconButton(a, "icon_close", G::Close, S::Red());
            IconButton(a, "icon_info", G::Info, S::Blue());
            // Here the slash belongs to the sign itself; it does not mark a switched-off state as
            // it does for music, sound and commentary.
            IconButton(a, "icon_remove_ads", G::NoAds, S::Red(), true);
            IconButton(a, "icon_rate", G::Star, S::Orange());
            IconButton(a, "icon_music_on", G::Music, S::Blue());
            IconButton(a, "icon_music_off", G::Music, S::Grey(), true);
            IconButton(a, "icon_sound_on", G::Sound, S::Blue());
            IconButton(a, "icon_sound_off", G::Sound, S::Grey(), true);
            IconButton(a, "icon_commentary_on", G::Commentary, S::Blue());
            IconButton(a, "icon_commentary_off", G::Commentary, S::Grey(), true);
            IconButton(a, "icon_home", G::Home, S::Orange());
            IconButton(a, "icon_retry", G::Retry, S::Orange());
            IconButton(a, "icon_share", G::Share, S::Blue());
            IconButton(a, "icon_add", G::Plus, S::Green());
            IconButton(a, "icon_store", G::Cart, S::Purple());
            IconButton(a, "icon_settings", G::Gear, S::Grey());
            IconButton(a, "icon_video", G::Video, S::Purple());
            IconButton(a, "icon_trophy", G::Trophy, S::Orange());
            IconButton(a, "icon_close_small", G::Close, S::Red(), false, 56);
        },
        [](Atlas& a) {
            Tabs(a);
            Toggles(a);
            Panels(a);
        },
        [](Atlas& a) {
            Rows(a);
            Progress(a);
            Headings(a);
            SmallThings(a);
            CoachPieces(a);
        },
        [](Atlas& a) {
            // The colours are given in the order metal, wood, gem.
            Pack(a, "pack_gold", C::Hex(0xF2C232), C::Hex(0x8D5A2B), C::Hex(0xE53935), "GOLD");
            Pack(a, "pack_silver", C::Hex(0xC3CBD6), C::Hex(0x6D4C41), C::Hex(0x42A5F5), "SILVER");
            Pack(a, "pack_iron", C::Hex(0x8A817A), C::Hex(0x5D4037), C::Hex(0x66BB6A), "IRON");
            Pack(a, "pack_ball_action", C::Hex(0xFF8F1F), C::Hex(0x4E342E), C::Hex(0xFFEB3B), "ACTION");
            Pack(a, "pack_all", C::Hex(0x9B5CF6), C::Hex(0x3E2723), C::Hex(0xFFFFFF), "ALL IN ONE");
        },
        [](Atlas& a) {
            SplashLogo(a);
            AppIcon(a);
        },
    });
    return atlas.Build();
}

SpriteSet BuildBackdrop() {
    // An atlas of its own keeps the 540 x 960 picture out of the "ui" set, so asking for buttons
    // does not draw the stadium.
    Atlas atlas("backdrop");
    MenuBackground(atlas);
    return atlas.Build();
}
}  // namespace

const SpriteSet& UiArt::Get() { return ArtCache::Get("ui", BuildUi); }
const SpriteSet& UiArt::Backdrop() { return ArtCache::Get("backdrop", BuildBackdrop); }

