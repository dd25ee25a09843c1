/*
 * Draws the match's on-screen controls, panels, timing badges and result pictures with cairo and
 * packs them into labelled sprites. The drawing functions paint canvases of fixed pixel size and
 * add them to the Atlas they are handed; two builders group these functions into parts, and
 * BuildHud joins the resulting sets into the one that Get hands out through ArtCache. The footer,
 * the next-ball rows and the run strip take their geometry from HudArt's own functions, so other
 * code can place things by the same numbers. The badge and result tables feed both the drawing and
 * CueOf, which turns a sprite's name back into its words.
 */
#include "art/HudArt.h"

#include <utility>
#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/ArtStyle.h"
#include "art/Atlas.h"

namespace {
using C = ArtCanvas;
using S = ArtStyle;
constexpr double kPi = 3.14159265358979;

// The timing badges: label, words, plate colour. Early and late of the same size share a colour,
// so the words alone tell them apart.
struct Badge {
    // Joined to "timing_" to make the atlas label, once in TimingBadge and again in CueOf, so both
    // must build it the same way.
    const char* id;
    const char* words;
    // Packed as 0xRRGGBB and turned into a Color only when the badges are built.
    uint32_t colour;
};
// BuildHudInPlay compares the id with the text PERFECT to choose the glowing, starred style, so
// renaming that id here would quietly give it a plain badge.
constexpr Badge kTimingBadges[] = {
    {"TOO_EARLY", "Too Early", 0xD93636}, {"EARLY", "Early", 0xF57C1F},   {"JUST_EARLY", "Just Early", 0x8BC34A},
    {"PERFECT", "Perfect!", 0x22B14C},    {"JUST_LATE", "Just Late", 0x8BC34A}, {"LATE", "Late", 0xF57C1F},
    {"TOO_LATE", "Too Late", 0xD93636},   {"MISSED", "Missed", 0x7A4FB8}, {"NO_SWIPE", "No Swipe", 0x5E7184},
};
// The result icons and what each one reads, with the emblem drawn beside a dismissal's word.
struct ResultCue {
    // The sprite's label after the hud/ prefix, which CueOf compares with. DotIcon writes result_0
    // itself rather than taking it from here, so that pair must be kept equal by hand.
    const char* label;
    const char* big;    // the large figure or word
    // Drawn on the ribbon for the dot ball and the runs. For a dismissal it is not passed to
    // OutIcon, which picks its emblem by number, so a change there alters only the text CueOf
    // returns.
    const char* small;  // the ribbon's word, or the emblem's shape
};
// The order matters, because BuildHudInPlay picks rows by index: 0 is the dot ball, 1 to 3 the
// runs, 4 and 5 the boundaries, 6 to 8 the dismissals, whose emblem number is the index less 6. A
// row inserted in the middle would put words on the wrong drawing.
constexpr ResultCue kResults[] = {
    {"result_0", "", "DOT BALL"},        {"result_1", "1", "RUN"},           {"result_2", "2", "RUNS"},
    {"result_3", "3", "RUNS"},           {"result_4", "FOUR!", ""},          {"result_6", "SIX!", ""},
    {"out_BOWLED", "BOWLED!", "broken stumps"}, {"out_CAUGHT", "CAUGHT!", "ball in hands"},
    {"out_RUNOUT", "RUN OUT!", "running shoe"},
};

// ---- timing ---------------------------------------------------------------------------------

void TimingBadge(Atlas& atlas, const char* id, const char* words, Color base, bool perfect) {
    ArtCanvas c(256, 80);
    const double x = 8, y = 6, w = 240, h = 66;
    if (perfect) {
        // The glow goes down before the plate, which then covers its middle and leaves only the
        // halo showing round the edge.
        c.Glow([&](ArtCanvas& a) { a.RoundedRect(x, y, w, h - 4, 30); }, 10, C::Hex(0xFFF176, 0.9f));
    }
    S::Plate(c, x, y, w, h, 30, base, 3);
    // The words are centred 29 px below the plate's top, a little above its true middle at 33 px.
    S::Title(c, words, x + w / 2, y + (h - 8) / 2, perfect ? 34 : 30, Color::white(), w - 40);
    if (perfect) {
        for (int s = -1; s <= 1; s += 2) {
            c.NewPath();
            // s is -1 for the left star and 1 for the right: the centres fall at x = 128 - 112 =
            // 16 and 128 + 112 = 240, and the tilt is mirrored with them.
            c.Star(x + w / 2 + s * (w / 2 - 8), y + 8, 12, 5, 5, s * 12);
            // The true keeps the path after filling, and the Stroke below needs it for the
            // outline. The same pairing is used throughout these drawings.
            c.Fill(C::Hex(0xFFE45C), true);
            c.Stroke(C::Outline(), 2);
        }
    }
    atlas.Add(std::string("timing_") + id, c);
}

// ---- results --------------------------------------------------------------------------------

// A round medallion with a number and a word ribbon: dot ball and runs.
void RunIcon(Atlas& atlas, const char* label, const char* big, const char* word, Color base) {
    ArtCanvas c(210, 170);
    const double cx = 105, cy = 70, r = 60;
    S::RoundPlate(c, cx, cy, r, base, 3.5);
    c.NewPath();
    c.Circle(cx, cy, r - 9);
    c.Stroke(C::Hex(0xFFFFFF, 0.55f), 3);
    S::Title(c, big, cx, cy - 2, std::string(big) == "." ? 60 : 66);
    // Drawn after the medallion so that it lies over its lower edge: the medallion reaches down to
    // y = 130 and the ribbon starts at 120.
    S::Ribbon(c, 15, 120, 180, 40, C::Hex(0xFFFFFF));
    c.Text(word, cx, 140, 24, S::Navy(), C::Outline(), 0, C::Align::Center, 140);
    atlas.Add(label, c);
}

// The dot ball shows a shaded ball where RunIcon shows a number, as its row in kResults has no
// large word. Canvas, medallion and ribbon have the same measures as in RunIcon, so change them
// together to keep the icons alike.
void DotIcon(Atlas& atlas, const char* word) {
    ArtCanvas c(210, 170);
    const double cx = 105, cy = 70, r = 60;
    S::RoundPlate(c, cx, cy, r, S::Grey(), 3.5);
    c.NewPath();
    c.Circle(cx, cy, r - 9);
    c.Stroke(C::Hex(0xFFFFFF, 0.55f), 3);
    c.NewPath();
    c.Circle(cx, cy - 4, 17);
    // The gradient starts 5 px left of and 6 px above the ball's centre, so the light seems to
    // fall from the upper left.
    c.FillRadialFocus(cx - 5, cy - 10, 0, cx, cy - 4, 17, C::Hex(0xFFFFFF), C::Hex(0xCFD6E0), true);
    c.Stroke(C::Outline(), 3);
    S::Ribbon(c, 15, 120, 180, 40, C::Hex(0xFFFFFF));
    c.Text(word, cx, 140, 22, S::Navy(), C::Outline(), 0, C::Align::Center, 140);
    atlas.Add("result_0", c);
}

// A starburst behind a gradient word, for the four and the six. The burst is sized from h and the
// word's room from w, so only a taller canvas makes a bigger burst: a height of 150 gives an outer
// radius of 75, a height of 170 gives 85.
void BoundaryIcon(Atlas& atlas, const char* label, const char* word, Color top, Color bottom, Color burst, int w,
                  int h, double size) {
    ArtCanvas c(w, h);
    const double cx = w / 2.0, cy = h / 2.0;
    c.NewPath();
    c.Star(cx, cy, h * 0.5, h * 0.36, 16);
    c.FillRadial(cx, cy, 0, h * 0.5, C::WithAlpha(burst, 0.95f), C::WithAlpha(burst, 0.55f), true);
    c.Stroke(C::Outline(), 3);
    c.NewPath();
    // Sixteen points stand 22.5 degrees apart, so a turn of 11.25 puts the inner star's points
    // into the gaps of the outer one.
    c.Star(cx, cy, h * 0.42, h * 0.33, 16, 11.25);
    c.Fill(C::Lighten(burst, 0.3f));
    S::GradientTitle(c, word, cx, cy, size, top, bottom, w - 20);
    // Sparkles.
    const double sp[][3] = {{0.12, 0.2, 10}, {0.88, 0.25, 12}, {0.18, 0.82, 8}, {0.84, 0.8, 9}};
    // Each row holds x and y as fractions of the canvas and a radius in pixels, so the sparkles
    // keep their places on either size. The first lands at (38.4, 30) on a 320 by 150 canvas.
    for (const auto& s : sp) {
        c.NewPath();
        c.Star(w * s[0], h * s[1], s[2], s[2] * 0.3, 4);
        c.Fill(C::Hex(0xFFFFFF), true);
        c.Stroke(C::Hex(0xFFD54F), 1.2);
    }
    atlas.Add(label, c);
}

// A red plate with an emblem on a white disc and the word beside it. A kind of 0 draws the stumps,
// 1 the ball and gloves, and any other value falls through to the bat; the caller passes 0 to 2 in
// the order of the dismissals in kResults.
void OutIcon(Atlas& atlas, const char* label, const char* word, int kind) {
    ArtCanvas c(300, 120);
    const double x = 10, y = 14, w = 280, h = 92;
    S::Plate(c, x, y, w, h, 18, S::Red(), 3.5);
    // Emblem at the left: stumps for bowled, ball in hands for caught, running shoe lines for run out.
    const double ex = x + 46, ey = y + 42;
    c.NewPath();
    c.Circle(ex, ey, 31);
    c.FillLinear(0, ey - 31, 0, ey + 31, C::Hex(0xFFFFFF), C::Hex(0xE6E9EE), true);
    c.Stroke(C::Outline(), 2.5);
    if (kind == 0) {
        // Broken stumps: two upright, one knocked, bails flying.
        for (int i = -1; i <= 1; ++i) {
            // Each stump is drawn in its own moved frame with its foot at the origin, so it turns
            // about the ground: the left one leans out by 0.06 rad, the middle one stands straight
            // and the right one falls outwards by 0.45. Without the save and restore the moves
            // would add up from stump to stump.
            cairo_save(c.cr());
            cairo_translate(c.cr(), ex + i * 9, ey + 20);
            cairo_rotate(c.cr(), i == 1 ? 0.45 : i * 0.06);
            c.NewPath();
            c.RoundedRect(-2.6, -38, 5.2, 38, 2);
            c.FillLinear(-3, 0, 3, 0, C::Hex(0xF4E3B5), C::Hex(0xC9A865), true);
            c.Stroke(C::Outline(), 1.4);
            cairo_restore(c.cr());
        }
        for (int b = 0; b < 2; ++b) {
            cairo_save(c.cr());
            // An upright stump's top is at ey + 20 - 38 = ey - 18, so centres at ey - 24 and ey -
            // 28 put the bails in the air above them.
            cairo_translate(c.cr(), ex - 6 + b * 16, ey - 24 - b * 4);
            cairo_rotate(c.cr(), b ? 0.7 : -0.5);
            c.NewPath();
            c.RoundedRect(-6, -2, 12, 4, 2);
            c.Fill(C::Hex(0xC9A865), true);
            c.Stroke(C::Outline(), 1.2);
            cairo_restore(c.cr());
        }
    } else if (kind == 1) {
        // Two gloves cupping a ball.
        c.NewPath();
        c.Circle(ex, ey - 6, 9);
        c.FillRadialFocus(ex - 3, ey - 9, 0, ex, ey - 6, 9, C::Hex(0xFFFFFF), C::Hex(0xD0D5DD), true);
        c.Stroke(C::Outline(), 1.6);
        for (int s = -1; s <= 1; s += 2) {
            c.NewPath();
            // Multiplying each x offset by s traces the same outline to the left and then to the
            // right, giving a mirrored pair. The two meet at (ex, ey + 6), 12 px under the ball's
            // centre.
            cairo_move_to(c.cr(), ex + s * 4, ey + 18);
            cairo_curve_to(c.cr(), ex + s * 26, ey + 16, ex + s * 24, ey - 10, ex + s * 12, ey - 12);
            cairo_curve_to(c.cr(), ex + s * 12, ey + 2, ex + s * 6, ey + 6, ex, ey + 6);
            cairo_close_path(c.cr());
            c.FillLinear(0, ey - 12, 0, ey + 18, C::Hex(0xFFB74D), C::Hex(0xF57C00), true);
            c.Stroke(C::Outline(), 1.6);
        }
    } else {
        // A bat short of the crease line with speed lines.
        c.NewPath();
        cairo_move_to(c.cr(), ex - 24, ey + 16);
        cairo_line_to(c.cr(), ex + 24, ey + 16);
        c.Stroke(C::Outline(), 3);
        cairo_save(c.cr());
        // In this turned frame the blade runs from y = -6 to 20 and the handle from -20 to -5, so
        // they overlap by 1 px and no gap shows. The turn of 1.1 rad, about 63 degrees, tips the
        // bat towards the line.
        cairo_translate(c.cr(), ex + 2, ey + 2);
        cairo_rotate(c.cr(), 1.1);
        c.NewPath();
        c.RoundedRect(-5, -6, 10, 26, 3);
        c.FillLinear(-5, 0, 5, 0, C::Hex(0xF4E3B5), C::Hex(0xC9A865), true);
        c.Stroke(C::Outline(), 1.5);
        c.NewPath();
        c.RoundedRect(-2, -20, 4, 15, 2);
        c.Fill(C::Hex(0x37474F));
        cairo_restore(c.cr());
        for (int i = 0; i < 3; ++i) {
            c.NewPath();
            cairo_move_to(c.cr(), ex - 26, ey - 14 + i * 8);
            cairo_line_to(c.cr(), ex - 12, ey - 14 + i * 8);
            c.Stroke(S::Red(), 2.5);
        }
    }
    // Centred in the room to the right of the emblem: 10 + 86 + (280 - 96) / 2 = 188.
    S::Title(c, word, x + 86 + (w - 96) / 2, y + 40, 38, Color::white(), w - 100);
    atlas.Add(label, c);
}

// Paints two bands across the full 540 px width, a plain dark one and a purple one with rays and
// stars, and then a small navy plate. The colour of both bands fades out towards the left and
// right, so they end without a hard edge.
void Backgrounds(Atlas& atlas) {
    {
        ArtCanvas c(540, 150);
        c.NewPath();
        cairo_rectangle(c.cr(), 0, 12, 540, 126);
        // The stops hold one colour and vary only its alpha: it is at full strength from 0.18 to
        // 0.82, x = 97 to 443, and falls to nothing at either side.
        c.FillLinearStops(0, 0, 540, 0,
                          {{0, C::Hex(0x101828, 0)}, {0.18, C::Hex(0x101828, 0.78f)}, {0.82, C::Hex(0x101828, 0.78f)},
                           {1, C::Hex(0x101828, 0)}});
        // One thin line for each long edge of the band, which spans y = 12 to 138.
        for (double yy : {12.0, 136.0}) {
            c.NewPath();
            cairo_rectangle(c.cr(), 0, yy, 540, 2.5);
            c.FillLinearStops(0, 0, 540, 0,
                              {{0, C::Hex(0xFFFFFF, 0)}, {0.5, C::Hex(0xFFFFFF, 0.8f)}, {1, C::Hex(0xFFFFFF, 0)}});
        }
        atlas.Add("bg_normal", c);
    }
    {
        ArtCanvas c(540, 210);
        cairo_save(c.cr());
        c.NewPath();
        cairo_rectangle(c.cr(), 0, 0, 540, 210);
        cairo_clip(c.cr());
        // The rays go down first. The nearly opaque band painted next dims them in the middle, so
        // they stand out mainly above and below it.
        S::Rays(c, 270, 105, 300, 18, C::Hex(0xFFE082, 0.5f));
        cairo_restore(c.cr());
        c.NewPath();
        cairo_rectangle(c.cr(), 0, 40, 540, 130);
        c.FillLinearStops(0, 0, 540, 0,
                          {{0, C::Hex(0x6A1B9A, 0)}, {0.15, C::Hex(0x6A1B9A, 0.85f)}, {0.5, C::Hex(0x8E24AA, 0.92f)},
                           {0.85, C::Hex(0x6A1B9A, 0.85f)}, {1, C::Hex(0x6A1B9A, 0)}});
        for (double yy : {38.0, 168.0}) {
            c.NewPath();
            cairo_rectangle(c.cr(), 0, yy, 540, 5);
            c.FillLinearStops(0, 0, 540, 0,
                              {{0, C::Hex(0xFFD54F, 0)}, {0.2, C::Hex(0xFFD54F)}, {0.8, C::Hex(0xFFD54F)},
                               {1, C::Hex(0xFFD54F, 0)}});
        }
        const double stars[][3] = {{60, 60, 9}, {120, 150, 7}, {420, 55, 8}, {480, 150, 10}, {30, 120, 6}, {510, 95, 6}};
        for (const auto& s : stars) {
            c.NewPath();
            c.Star(s[0], s[1], s[2], s[2] * 0.32, 4);
            c.Fill(C::Hex(0xFFFFFF, 0.95f));
        }
        atlas.Add("bg_boundary", c);
    }
    {
        ArtCanvas c(210, 52);
        S::Plate(c, 4, 2, 202, 48, 22, S::Navy(), 2.5);
        atlas.Add("six_dist_plate", c);
    }
}

// ---- footer and panels ----------------------------------------------------------------------

void Footer(Atlas& atlas) {
    ArtCanvas c(540, 110);
    // The rectangles are in this canvas's pixels, so moving a slot in FooterLayout moves its
    // drawing as well.
    const HudArt::Layout L = HudArt::FooterLayout();
    c.NewPath();
    // The plate is 120 high from y = 8 and so runs past the canvas's 110 px. That cuts off its
    // lower rounded corners, and the footer meets its bottom edge square.
    c.RoundedRect(0, 8, 540, 120, 20);
    c.FillLinear(0, 8, 0, 110, C::Hex(0x23345A, 0.96f), C::Hex(0x101A30, 0.98f), true);
    c.Stroke(C::Hex(0xFFFFFF, 0.3f), 2);
    // A cairo clip can only be narrowed, so the restore is what ends it. The clip keeps the gold
    // strip inside the plate's rounded top corners.
    cairo_save(c.cr());
    c.NewPath();
    c.RoundedRect(0, 8, 540, 120, 20);
    cairo_clip(c.cr());
    c.NewPath();
    cairo_rectangle(c.cr(), 0, 8, 540, 4);
    c.FillLinearStops(0, 0, 540, 0, {{0, C::Hex(0xFFC107, 0)}, {0.5, C::Hex(0xFFC107)}, {1, C::Hex(0xFFC107, 0)}});
    cairo_restore(c.cr());
    // Logo socket.
    const Vector2 lc = L.logo.center();
    c.DropShadow([&](ArtCanvas& a) { a.Circle(lc.x, lc.y, L.logo.w / 2 + 2); }, 0, 2, 4, {0, 0, 0, 0.5f});
    c.NewPath();
    // The logo slot is 76 wide, so this gold disc has a radius of 41 and the dark one over it 36,
    // which leaves a ring 5 px wide around the socket.
    c.Circle(lc.x, lc.y, L.logo.w / 2 + 3);
    c.FillLinear(0, L.logo.y, 0, L.logo.y + L.logo.h, C::Hex(0xFFE082), C::Hex(0xC79100), true);
    c.Stroke(C::Outline(), 2.5);
    c.NewPath();
    c.Circle(lc.x, lc.y, L.logo.w / 2 - 2);
    c.Fill(C::Hex(0x0D1526));
    // Score and overs plates with their captions.
    auto slot = [&](const Rect& r, const char* caption, Color accent) {
        // The caption tab straddles the slot's top edge near its right end. For the score slot it
        // starts at x = 108 + 200 - 54 = 254 and y = 15, with 9 of its 16 px above the slot's top
        // at 24.
        c.NewPath();
        c.RoundedRect(r.x, r.y, r.w, r.h, 10);
        c.FillLinear(0, r.y, 0, r.y + r.h, C::Hex(0x0B1222), C::Hex(0x1A2640), true);
        c.Stroke(C::WithAlpha(accent, 0.9f), 2);
        c.NewPath();
        c.RoundedRect(r.x + r.w - 54, r.y - 9, 48, 16, 8);
        c.Fill(accent, true);
        c.Stroke(C::Outline(), 1.5);
        c.Text(caption, r.x + r.w - 30, r.y - 1, 10, C::Outline(), C::Outline(), 0, C::Align::Center, 44);
    };
    slot(L.score, "SCORE", C::Hex(0xFFC107));
    slot(L.overs, "OVERS", C::Hex(0x4FC3F7));
    c.NewPath();
    c.RoundedRect(L.info.x, L.info.y, L.info.w, L.info.h, 8);
    c.Fill(C::Hex(0xFFFFFF, 0.08f), true);
    c.Stroke(C::Hex(0xFFFFFF, 0.18f), 1.5);
    atlas.Add("footer", c, {0.5f, 0.5f});
}

// The panel with its title and two rows that hold only an icon; the rows' words are not part of
// this picture. Text laid over it can use HudArt::NextBallRow to land on the rows.
void NextBallPanel(Atlas& atlas) {
    ArtCanvas c(440, 250);
    S::Panel(c, 6, 6, 428, 236, S::Blue(), 56);
    S::Title(c, "NEXT BALL", 220, 34, 28);
    for (int row = 0; row < 2; ++row) {
        const Rect r = HudArt::NextBallRow(row);
        c.NewPath();
        c.RoundedRect(r.x, r.y, r.w, r.h, 12);
        c.FillLinear(0, r.y, 0, r.y + r.h, C::Hex(0xFFFFFF), C::Hex(0xF1F3F7), true);
        c.Stroke(C::Hex(0xB7AE96), 2);
        // A small icon in front of each row: ball for the bowler type, stumps for the side.
        const double ix = r.x + 26, iy = r.y + r.h / 2;
        c.NewPath();
        c.Circle(ix, iy, 15);
        c.Fill(row == 0 ? S::Red() : S::Green(), true);
        c.Stroke(C::Outline(), 2);
        if (row == 0) {
            c.NewPath();
            // A short arc of a circle centred 14 px left of the ball's centre. Its rightmost point
            // is at ix - 14 + 16 = ix + 2, so it crosses the ball near the middle like a seam.
            cairo_arc(c.cr(), ix - 14, iy, 16, -0.8, 0.8);
            c.Stroke(C::Hex(0xFFFFFF, 0.9f), 1.6);
        } else {
            for (int i = -1; i <= 1; ++i) {
                c.NewPath();
                // The stumps stand 5 px apart, and taking off 1.2, half their width, centres each
                // one on its place.
                cairo_rectangle(c.cr(), ix + i * 5 - 1.2, iy - 8, 2.4, 16);
                c.Fill(C::Hex(0xFFFFFF));
            }
        }
    }
    atlas.Add("nextball_panel", c);
}

// The round pause button and the menu's panel, which carries only its title here.
void PauseArt(Atlas& atlas) {
    {
        ArtCanvas c(76, 76);
        S::RoundPlate(c, 38, 36, 32, S::Navy(), 3);
        S::DrawGlyph(c, S::Glyph::Pause, 38, 34, 30);
        atlas.Add("pause_button", c);
    }
    {
        ArtCanvas c(470, 620);
        S::Panel(c, 6, 6, 458, 600, S::Navy(), 70);
        S::Title(c, "PAUSED", 235, 41, 36, C::Hex(0xFFE082));
        // The canvas is not used again, so it can be moved into the atlas.
        atlas.Add("pause_panel", std::move(c));
    }
}

// ---- batting controls -----------------------------------------------------------------------

// An arrow from (0, my) along +x, 220 long, its centre line bent upwards by `arc` pixels.
void Arrow(Atlas& atlas, const char* label, int h, double arc, Color top, Color bottom, bool shadow) {
    ArtCanvas c(234, h);
    // The height at which the arrow starts and ends. A bent arrow keeps it 16 px above the bottom
    // edge to leave room for the bow: h = 120 gives 104. A straight one runs along the middle: h =
    // 56 gives 56 - 16 - 12 = 28.
    const double my = h - 16 - (arc > 0 ? 0 : (h - 32) / 2.0);
    const double len = 212, x0 = 14;
    cairo_t* cr = c.cr();
    // Centre line as a quadratic bend; the arrow body is drawn as a thick stroke tapering by
    // painting two widths, the head as a triangle at the end aligned to the path.
    auto yAt = [&](double t) { return my - arc * 4 * t * (1 - t); };
    // yAt lifts the line by nothing at t = 0 and 1 and by the full arc at t = 0.5. With an arc of
    // 80 the line is still 80 * 4 * 0.82 * 0.18, about 47 px, above my where the head starts.
    const double t1 = 0.82;  // where the head starts
    const double bodyW = shadow ? 14 : 18;
    // Strokes the centre line up to t1 through 41 points. The path is laid anew on each call, so
    // the same shaft can be painted several times in different widths and colours.
    auto body = [&](double w, Color col) {
        c.NewPath();
        for (int i = 0; i <= 40; ++i) {
            const double t = t1 * i / 40.0;
            const double x = x0 + len * t, y = yAt(t);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        c.Stroke(col, w);
    };
    // The head runs from the line at t1 to a point 4 px past its end, x = 187.84 to 230, so its
    // direction follows the bend: on an upward bow it points down towards my.
    const double hx0 = x0 + len * t1, hy0 = yAt(t1), hx1 = x0 + len + 4, hy1 = yAt(1.0);
    Vector2 d = Vector2(float(hx1 - hx0), float(hy1 - hy0)).normalized();
    // d turned by a quarter, used to step sideways to the head's two rear corners.
    Vector2 n{-d.y, d.x};
    const float hw = float(bodyW * 1.45);
    // Set back 6 px along the head's direction so that the head overlaps the end of the shaft.
    Vector2 base{float(hx0 - d.x * 6), float(hy0 - d.y * 6)};
    Vector2 tip{float(hx1), float(hy1)};
    // grow pushes the tip forward and the rear corners out and back, which turns the same triangle
    // into a larger one for the outline.
    auto head = [&](Color col, double grow) {
        c.NewPath();
        c.Polygon({tip + d * float(grow), base + n * float(hw + grow) - d * float(grow), base - n * float(hw + grow) - d * float(grow)});
        c.Fill(col);
    };
    if (shadow) {
        // One group, so body and head overlap without a darker seam.
        cairo_push_group(cr);
        body(bodyW, C::Hex(0x000000));
        head(C::Hex(0x000000), 0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.38);
    } else {
        // Both outlines go down before either fill, so no dark line crosses the join of shaft and
        // head. The shaft's 18 + 5 = 23 px leaves 2.5 px on each side, equal to the head's grow of
        // 2.5.
        body(bodyW + 5, C::Outline());
        head(C::Outline(), 2.5);
        body(bodyW, bottom);
        head(bottom, 0);
        // A light stroke about 8 px wide along the middle of the 18 px shaft gives it a rounded
        // look.
        body(bodyW * 0.45, C::Mix(top, Color::white(), 0.5f));
        head(C::WithAlpha(top, 0.0f), 0);
        // Highlight on the head.
        c.NewPath();
        c.Polygon({tip - d * 6.f, base + n * float(hw * 0.45), base});
        c.Fill(C::WithAlpha(top, 0.9f));
    }
    // Passes the arrow's tail in canvas pixels. It is the start of the centre line for straight
    // and bent arrows alike, since yAt(0) is my.
    atlas.AddPx(label, c, x0, my);
}

// A plate with an arrowhead at each end and three grip bars between them, and a long track with
// marks.
void DragHandle(Atlas& atlas) {
    {
        ArtCanvas c(112, 66);
        S::Plate(c, 4, 3, 104, 60, 28, S::Blue(), 3);
        for (int s = -1; s <= 1; s += 2) {
            // The arrowheads sit at x = 26 and 86. Multiplying by s turns each one outwards, with
            // tips at 16 and 96.
            const double x = 56 + s * 30;
            c.NewPath();
            c.Polygon({{float(x + s * 10), 30}, {float(x - s * 4), 19}, {float(x - s * 4), 41}});
            c.Fill(C::Hex(0xFFFFFF), true);
            c.Stroke(C::Outline(), 1.5);
        }
        for (int i = -1; i <= 1; ++i) {
            c.NewPath();
            c.RoundedRect(56 + i * 7 - 2, 19, 4, 22, 2);
            c.Fill(C::Hex(0xFFFFFF, 0.85f));
        }
        atlas.Add("drag_handle", c);
    }
    {
        ArtCanvas c(420, 22);
        c.NewPath();
        c.RoundedRect(2, 4, 416, 14, 7);
        c.FillLinear(0, 4, 0, 18, C::Hex(0x0B1222, 0.75f), C::Hex(0x24324F, 0.75f), true);
        c.Stroke(C::Hex(0xFFFFFF, 0.5f), 1.5);
        // Seven marks 52 px apart. The fourth is larger because it falls at 2 + 4 * 52 = 210, the
        // middle of the 420 px canvas.
        for (int i = 1; i < 8; ++i) {
            c.NewPath();
            c.Circle(2 + i * 52, 11, i == 4 ? 3.5 : 2);
            c.Fill(C::Hex(0xFFFFFF, 0.6f));
        }
        atlas.Add("drag_track", c);
    }
}

// A round button whose icon is chosen by kind: 0 a high arc, 1 low bounces, anything else a bat.
// Each branch must end with the ball's circle as the current path, because the Fill and Stroke
// after the branches paint it.
void ShotButton(Atlas& atlas, const char* label, const char* word, Color base, int kind) {
    ArtCanvas c(124, 124);
    const double cx = 62, cy = 60, r = 56;
    S::RoundPlate(c, cx, cy, r, base, 3);
    cairo_t* cr = c.cr();
    // Icon: a ball's path over a line of turf.
    c.NewPath();
    cairo_move_to(cr, cx - 30, cy + 12);
    cairo_line_to(cr, cx + 30, cy + 12);
    c.Stroke(C::Hex(0xFFFFFF, 0.75f), 3);
    if (kind == 0) {  // lofted: high arc
        c.NewPath();
        cairo_move_to(cr, cx - 28, cy + 8);
        cairo_curve_to(cr, cx - 14, cy - 40, cx + 12, cy - 40, cx + 26, cy - 6);
        const double d[] = {5, 5};
        cairo_set_dash(cr, d, 2, 0);
        c.Stroke(C::Hex(0xFFFFFF), 3);
        // The dash belongs to the cairo context, so it is cleared here; otherwise the ball's
        // outline would come out dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        c.NewPath();
        c.Circle(cx + 26, cy - 6, 7);
    } else if (kind == 1) {  // grounded: low skimming bounces
        c.NewPath();
        cairo_move_to(cr, cx - 30, cy + 8);
        // The control points lie 12 px above the start for the first hop and 8 px for the second,
        // so the bounces get lower.
        cairo_curve_to(cr, cx - 24, cy - 4, cx - 14, cy - 4, cx - 8, cy + 8);
        cairo_curve_to(cr, cx - 4, cy, cx + 4, cy, cx + 8, cy + 8);
        const double d[] = {4, 4};
        cairo_set_dash(cr, d, 2, 0);
        c.Stroke(C::Hex(0xFFFFFF), 3);
        cairo_set_dash(cr, nullptr, 0, 0);
        c.NewPath();
        c.Circle(cx + 20, cy + 5, 7);
    } else {  // defensive: a bat face blocking the ball
        // The bat is drawn about its own origin so that it can tilt by 0.25 rad. The restore has
        // to come before the ball's circle, whose position is in canvas coordinates.
        cairo_save(cr);
        cairo_translate(cr, cx + 4, cy - 10);
        cairo_rotate(cr, -0.25);
        c.NewPath();
        c.RoundedRect(-9, -20, 18, 38, 4);
        c.FillLinear(-9, 0, 9, 0, C::Hex(0xF7E7BE), C::Hex(0xCFAE6C), true);
        c.Stroke(C::Outline(), 2);
        c.NewPath();
        c.RoundedRect(-3, -36, 6, 17, 2);
        c.Fill(C::Hex(0x37474F), true);
        c.Stroke(C::Outline(), 1.5);
        cairo_restore(cr);
        c.NewPath();
        c.Circle(cx - 20, cy + 2, 7);
    }
    c.Fill(C::Hex(0xFFFFFF), true);
    c.Stroke(C::Outline(), 2);
    S::Title(c, word, cx, cy + 32, 15, Color::white(), 96);
    atlas.Add(label, c);
}

// ---- running --------------------------------------------------------------------------------

void RunButton(Atlas& atlas, const char* label, const char* word, Color base, bool back) {
    ArtCanvas c(128, 128);
    const double cx = 64, cy = 62;
    S::RoundPlate(c, cx, cy, 58, base, 3.5);
    c.NewPath();
    c.Circle(cx, cy, 49);
    c.Stroke(C::Hex(0xFFFFFF, 0.5f), 2.5);
    // Two chevrons: forward (take a run) or back (turn round).
    cairo_t* cr = c.cr();
    // Every x offset of the chevrons is multiplied by dir, so one path serves both directions.
    const double dir = back ? -1 : 1;
    for (int i = 0; i < 2; ++i) {
        const double x = cx + dir * (-9 + i * 18);
        // The first pass strokes the chevron 8 px wide in the outline colour and the second 4.5 px
        // in white over it, leaving a dark border of 1.75 px on each side.
        for (int pass = 0; pass < 2; ++pass) {
            c.NewPath();
            cairo_move_to(cr, x - dir * 6, cy - 30);
            cairo_line_to(cr, x + dir * 6, cy - 20);
            cairo_line_to(cr, x - dir * 6, cy - 10);
            c.Stroke(pass == 0 ? C::Outline() : C::Hex(0xFFFFFF), pass == 0 ? 8 : 4.5);
        }
    }
    S::Title(c, word, cx, cy + 18, 30, Color::white(), 96);
    atlas.Add(label, c);
}

// A strip with a small pitch on it, and two round bat markers. The pitch's length comes from
// HudArt::RunStripHalfLength, so markers moved by that same length reach its two white lines.
void RunStrip(Atlas& atlas) {
    {
        ArtCanvas c(330, 48);
        const double half = HudArt::RunStripHalfLength();
        c.NewPath();
        c.RoundedRect(2, 4, 326, 40, 20);
        c.FillLinear(0, 4, 0, 44, C::Hex(0x0B1222, 0.8f), C::Hex(0x22304D, 0.8f), true);
        c.Stroke(C::Hex(0xFFFFFF, 0.45f), 2);
        c.NewPath();
        // 165 is the middle of the 330 px canvas, and the pitch runs 8 px beyond the white line at
        // either end.
        c.RoundedRect(165 - half - 8, 14, 2 * half + 16, 20, 4);
        c.FillLinear(0, 14, 0, 34, C::Hex(0xE8D6A0), C::Hex(0xC7AF72), true);
        c.Stroke(C::Hex(0x7A6638), 1.5);
        for (int s = -1; s <= 1; s += 2) {
            const double x = 165 + s * half;
            c.NewPath();
            cairo_move_to(c.cr(), x, 12);
            cairo_line_to(c.cr(), x, 36);
            c.Stroke(C::Hex(0xFFFFFF), 2.5);
            for (int k = -1; k <= 1; ++k) {
                c.NewPath();
                // Three dots in a column 7 px outside the line stand for the stumps seen from
                // above.
                c.Circle(x + s * 7, 24 + k * 4.5, 1.6);
                c.Fill(C::Hex(0x6D4C1F));
            }
        }
        c.NewPath();
        cairo_move_to(c.cr(), 165, 16);
        cairo_line_to(c.cr(), 165, 32);
        const double d[] = {3, 3};
        // The dash stays set on this canvas, where the next stroke is the last. Anything stroked
        // after it would be dashed as well.
        cairo_set_dash(c.cr(), d, 2, 0);
        c.Stroke(C::Hex(0x7A6638, 0.8f), 1.5);
        atlas.Add("run_strip", c);
    }
    auto marker = [&](const char* label, Color base) {
        // Draws one marker on its own canvas; the two calls below differ only in label and colour.
        ArtCanvas c(40, 40);
        c.DropShadow([&](ArtCanvas& a) { a.Circle(20, 20, 15); }, 0, 2, 3, {0, 0, 0, 0.5f});
        c.NewPath();
        c.Circle(20, 19, 15);
        c.FillRadialFocus(15, 13, 0, 20, 19, 15, C::Lighten(base, 0.4f), base, true);
        c.Stroke(C::Hex(0xFFFFFF), 2.5);
        S::DrawGlyph(c, S::Glyph::Bat, 20, 19, 20);
        atlas.Add(label, c);
    };
    marker("run_marker_striker", S::Blue());
    marker("run_marker_runner", S::Orange());
}

// ---- power-up buttons -----------------------------------------------------------------------

void PowerButtons(Atlas& atlas) {
    {
        ArtCanvas c(100, 100);
        S::RoundPlate(c, 50, 48, 44, S::Orange(), 3);
        c.NewPath();
        c.Polygon({{56, 14}, {30, 52}, {47, 52}, {40, 82}, {70, 40}, {52, 40}});
        c.FillLinear(0, 14, 0, 82, C::Hex(0xFFF9C4), C::Hex(0xFFD54F), true);
        c.Stroke(C::Outline(), 2.5);
        atlas.Add("button_super_shot", c);
    }
    {
        ArtCanvas c(100, 100);
        S::RoundPlate(c, 50, 48, 44, S::Purple(), 3);
        // Rewind: two triangles pointing left.
        for (int i = 0; i < 2; ++i) {
            // The triangles are 22 px wide and start 22 px apart, at x = 30 and 52, so the second
            // one's tip touches the first one's base.
            const double x = 30 + i * 22;
            c.NewPath();
            c.Polygon({{float(x), 46}, {float(x + 22), 30}, {float(x + 22), 62}});
            c.Fill(C::Hex(0xFFFFFF), true);
            c.Stroke(C::Outline(), 2.2);
        }
        atlas.Add("button_reverse_ball", c);
    }
    {
        ArtCanvas c(116, 116);
        c.Glow([](ArtCanvas& a) {
            // With the even-odd rule the two circles leave only the 5 px between their radii
            // filled, so the glow follows a ring and not a whole disc.
            a.Circle(58, 58, 50);
            a.Circle(58, 58, 45);
            cairo_set_fill_rule(a.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        }, 6, C::Hex(0xFFF176, 0.95f));
        c.NewPath();
        c.Circle(58, 58, 48);
        c.Stroke(C::Hex(0xFFEB3B), 4);
        atlas.Add("button_selected_ring", c);
    }
    {
        // An empty red pill; no number is drawn on it.
        ArtCanvas c(50, 30);
        c.NewPath();
        c.RoundedRect(2, 2, 46, 26, 13);
        c.FillLinear(0, 2, 0, 28, C::Hex(0xFF6B6B), C::Hex(0xC62828), true);
        c.Stroke(C::Hex(0xFFFFFF), 2);
        atlas.Add("count_badge", c);
    }
}

// What the match shows from its first frame: the footer, the next-ball panel, the pause button
// and menu, the shot and power-up controls, the count badges of the intro's power-ups.
SpriteSet BuildHudAtOnce() {
    // Both builders name their atlas "hud", the prefix CueOf expects in a sprite's name.
    Atlas atlas("hud");
    // Each part captures nothing and works only through the Atlas it is given, so none relies on
    // what another has drawn.
    atlas.AddParts({
        [](Atlas& a) {
            Footer(a);
            NextBallPanel(a);
            PauseArt(a);
            DragHandle(a);
        },
        [](Atlas& a) {
            ShotButton(a, "shot_LOFTED", "LOFTED", ArtStyle::Orange(), 0);
            ShotButton(a, "shot_GROUNDED", "GROUNDED", ArtStyle::Green(), 1);
            ShotButton(a, "shot_DEFENSIVE", "DEFENSIVE", ArtStyle::Blue(), 2);
        },
        [](Atlas& a) {
            RunStrip(a);
            PowerButtons(a);
        },
    });
    return atlas.Build();
}

// What it shows once play is under way: how a swipe was timed and a ball went, the swing
// arrows, the run buttons.
SpriteSet BuildHudInPlay() {
    Atlas atlas("hud");
    atlas.AddParts({
        [](Atlas& a) {
            for (const Badge& b : kTimingBadges)
                TimingBadge(a, b.id, b.words, C::Hex(b.colour), std::string(b.id) == "PERFECT");
        },
        [](Atlas& a) {
            const auto& r = kResults;
            DotIcon(a, r[0].small);
            for (int i = 1; i <= 3; ++i) RunIcon(a, r[i].label, r[i].big, r[i].small, ArtStyle::Blue());
            BoundaryIcon(a, r[4].label, r[4].big, C::Hex(0xFFF59D), C::Hex(0xFF8F00), C::Hex(0x1E88E5), 320, 150, 76);
            BoundaryIcon(a, r[5].label, r[5].big, C::Hex(0xFFF59D), C::Hex(0xFF6F00), C::Hex(0xD81B60), 320, 170, 96);
        },
        [](Atlas& a) {
            const auto& r = kResults;
            for (int kind = 0; kind < 3; ++kind) OutIcon(a, r[6 + kind].label, r[6 + kind].big, kind);
            Backgrounds(a);
        },
        [](Atlas& a) {
            Arrow(a, "arrow_normal", 56, 0, C::Hex(0xFFFFFF), C::Hex(0xFFD54F), false);
            Arrow(a, "arrow_lofted_shadow", 48, 0, C::Hex(0x000000), C::Hex(0x000000), true);
            // The canvas height grows with the bend, measured up from h - 16: the centre line
            // peaks at y = 104 - 80 = 24 here, at 80 - 52 = 28 for the next arrow and at 54 - 22 =
            // 32 for the third.
            Arrow(a, "arrow_d0", 120, 80, C::Hex(0xFFFFFF), C::Hex(0xFF7043), false);
            Arrow(a, "arrow_d45", 96, 52, C::Hex(0xFFFFFF), C::Hex(0xFF7043), false);
            Arrow(a, "arrow_d90", 70, 22, C::Hex(0xFFFFFF), C::Hex(0xFF7043), false);
            RunButton(a, "run_take", "RUN", ArtStyle::Green(), false);
            RunButton(a, "run_cancel", "BACK", ArtStyle::Red(), true);
        },
    });
    return atlas.Build();
}

SpriteSet BuildHud() {
    SpriteSet set = BuildHudAtOnce();
    // Drawn behind the match's first frames where pictures are drawn when shown.
    SpriteSet inPlay = ArtCache::PutOff("hud", BuildHudInPlay);
    // Frames and labels are both appended with the first set before the second, so entries that
    // match by position go on matching.
    set.frames.insert(set.frames.end(), inPlay.frames.begin(), inPlay.frames.end());
    set.labels.insert(set.labels.end(), inPlay.labels.begin(), inPlay.labels.end());
    return set;
}
}  // namespace

// The footer's slots as x, y, width and height on its 540 by 110 canvas. Score and info share the
// left edge at 108, overs and info the right edge at 526, and 14 px separate the two upper plates.
HudArt::Layout HudArt::FooterLayout() {
    Layout l;
    l.logo = {14, 22, 76, 76};
    l.score = {108, 24, 200, 40};
    l.overs = {322, 24, 204, 40};
    l.info = {108, 72, 418, 30};
    return l;
}

// Row 0 spans y = 82 to 140 and row 1 spans 156 to 214, a gap of 16 px. The panel has room for
// these two rows only.
Rect HudArt::NextBallRow(int row) { return {36, float(82 + row * 74), 368, 58}; }

const SpriteSet& HudArt::Get() { return ArtCache::Get("hud", BuildHud); }

// Finds the words a HUD sprite stands for from its name alone. The result is empty for a null
// sprite, for a name outside hud/ and for a label without a cue, such as hud/footer.
std::string HudArt::CueOf(const Sprite* sprite) {
    if (!sprite) return "";
    const std::string prefix = "hud/";
    // A name shorter than the prefix is handled too: compare looks only at the characters it has
    // and finds them unequal.
    if (sprite->name.compare(0, prefix.size(), prefix) != 0) return "";
    const std::string label = sprite->name.substr(prefix.size());
    for (const Badge& b : kTimingBadges)
        if (label == std::string("timing_") + b.id) return b.words;
    for (const ResultCue& r : kResults) {
        if (label != r.label) continue;
        std::string cue = r.big;
        // A dismissal joins its parts with a plus and the others with a space: "BOWLED! + broken
        // stumps" and "1 RUN". With no large word the separator is dropped, so result_0 gives "DOT
        // BALL"; with no small word nothing is added, so result_4 gives "FOUR!".
        if (*r.small) cue += std::string(cue.empty() ? "" : (label.rfind("out_", 0) == 0 ? " + " : " ")) + r.small;
        return cue;
    }
    return "";
}

