/*
 * Paints eleven 96 x 96 medallion icons into an atlas and gives them out by id, by label or as a
 * short text cue. An icon is built in layers: the metal disc, then its sign, then the stars if it
 * belongs to a metal tier. The power-up id ties everything together: for ids 0 to 8 the tier is id
 * / 3 and the sign id % 3, and the name table, the build loop and the cue text all rely on that
 * order. The finished set is kept by ArtCache under "powerups".
 */
#include "art/PowerUpArt.h"

#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/ArtStyle.h"
#include "art/Atlas.h"

namespace {
using C = ArtCanvas;
constexpr double kPi = 3.14159265358979;
constexpr double kM = 48;  // centre
// Indexed by power-up id, three signs to a metal: entry 5 is SILVER_TIMING, since 5 / 3 = 1
// (silver) and 5 % 3 = 2 (timing).
const char* const kNames[11] = {"GOLD_STRENGTH", "GOLD_ACCURACY", "GOLD_TIMING", "SILVER_STRENGTH",
                                "SILVER_ACCURACY", "SILVER_TIMING", "IRON_STRENGTH", "IRON_ACCURACY",
                                "IRON_TIMING", "SUPER_SHOT", "REVERSE_BALL"};

// The star count feeds both Stars() and CueOf(), so the picture and its text cue give the same
// number.
struct Metal {
    Color light, mid, dark;
    int stars;
};
const Metal kGold{C::Hex(0xFFF2B0), C::Hex(0xF2C232), C::Hex(0xA4700A), 3};
const Metal kSilver{C::Hex(0xFFFFFF), C::Hex(0xC3CBD6), C::Hex(0x6F7A88), 2};
const Metal kIron{C::Hex(0xB9B4AE), C::Hex(0x7D756E), C::Hex(0x3F3A36), 1};

// Works from back to front, and the radii depend on one another: metal reaches 42, the coloured
// disc 34, and the band left between them is where the notches and the stars sit.
void Medallion(C& c, const Metal& m, Color disc) {
    c.DropShadow([](ArtCanvas& a) { a.Circle(kM, kM, 42); }, 0, 2, 4, {0, 0, 0, 0.45f});
    c.NewPath();
    c.Circle(kM, kM, 42);
    c.FillLinearStops(kM - 42, kM - 42, kM + 42, kM + 42, {{0, m.light}, {0.45, m.mid}, {1, m.dark}}, true);
    c.Stroke(C::Outline(), 2.5);
    // Notched rim.
    for (int i = 0; i < 32; ++i) {
        const double a = i * 2 * kPi / 32;
        c.NewPath();
        cairo_move_to(c.cr(), kM + std::cos(a) * 36, kM + std::sin(a) * 36);
        cairo_line_to(c.cr(), kM + std::cos(a) * 40, kM + std::sin(a) * 40);
        c.Stroke(C::WithAlpha(m.dark, 0.5f), 1.4);
    }
    c.NewPath();
    c.Circle(kM, kM, 34);
    c.FillRadialFocus(kM - 10, kM - 14, 2, kM, kM, 36, C::Lighten(disc, 0.35f), C::Darken(disc, 0.25f), true);
    c.Stroke(C::Darken(m.dark, 0.3f), 2);
    // Gloss.
    c.NewPath();
    // The ellipse spans kM - 29 to kM - 3, the same range as the gradient, so the gloss has faded
    // to nothing at its lower edge.
    c.Ellipse(kM, kM - 16, 24, 13);
    c.FillLinear(0, kM - 29, 0, kM - 3, C::Hex(0xFFFFFF, 0.4f), C::Hex(0xFFFFFF, 0.0f));
}

void Stars(C& c, const Metal& m) {
    const int n = m.stars;
    for (int i = 0; i < n; ++i) {
        // Fans the stars evenly around the top of the rim, 0.42 radians apart: three stars get
        // offsets -0.42, 0 and 0.42, two get -0.21 and 0.21, and a single one sits at the very
        // top.
        const double a = -kPi / 2 + (i - (n - 1) / 2.0) * 0.42;
        const double x = kM + std::cos(a) * 37, y = kM + std::sin(a) * 37;
        c.NewPath();
        c.Star(x, y, 8.5, 3.8, 5);
        c.FillLinear(0, y - 8, 0, y + 8, C::Hex(0xFFF59D), C::Hex(0xFFB300), true);
        c.Stroke(C::Outline(), 1.6);
    }
}

void StrengthGlyph(C& c) {
    cairo_t* cr = c.cr();
    // Impact burst behind the bat's face.
    c.NewPath();
    c.Star(kM + 10, kM - 8, 17, 8, 8, 10);
    c.FillRadial(kM + 10, kM - 8, 0, 17, C::Hex(0xFFFDE7), C::Hex(0xFFD54F), true);
    c.Stroke(C::Outline(), 1.6);
    cairo_save(cr);
    cairo_translate(cr, kM - 2, kM + 4);
    // From here to the restore, coordinates are the bat's own. The blade ends at y = 12 and the
    // handle starts at 11, so they join without a gap; the turn sends the blade up to the right,
    // over the burst.
    cairo_rotate(cr, 0.7);
    c.NewPath();
    c.RoundedRect(-7, -22, 14, 34, 4);
    c.FillLinear(-7, 0, 7, 0, C::Hex(0xFBEBC4), C::Hex(0xCFA968), true);
    c.Stroke(C::Outline(), 2);
    c.NewPath();
    c.RoundedRect(-2.5, 11, 5, 16, 2);
    c.Fill(C::Hex(0x263238), true);
    c.Stroke(C::Outline(), 1.5);
    cairo_restore(cr);
}

void AccuracyGlyph(C& c) {
    for (int i = 0; i < 3; ++i) {
        c.NewPath();
        // Radii 24, 16 and 8 in white, red and white. The largest must come first, as each disc
        // covers the middle of the one before.
        c.Circle(kM, kM + 2, 24 - i * 8);
        c.Fill(i % 2 ? C::Hex(0xE53935) : C::Hex(0xFFFFFF), true);
        c.Stroke(C::Outline(), 1.6);
    }
    c.NewPath();
    c.Circle(kM, kM + 2, 4);
    c.Fill(C::Hex(0xE53935));
    // An arrow in the bull.
    cairo_t* cr = c.cr();
    c.NewPath();
    cairo_move_to(cr, kM + 1, kM + 1);
    cairo_line_to(cr, kM + 24, kM - 22);
    // An open line has no area to fill, so the shaft is stroked twice: 5 wide in the outline
    // colour, then 2.5 in brown, leaving a dark edge of 1.25 on either side.
    c.Stroke(C::Outline(), 5);
    c.NewPath();
    cairo_move_to(cr, kM + 1, kM + 1);
    cairo_line_to(cr, kM + 24, kM - 22);
    c.Stroke(C::Hex(0x8D6E63), 2.5);
    c.NewPath();
    c.Polygon({{float(kM + 18), float(kM - 24)}, {float(kM + 30), float(kM - 30)}, {float(kM + 26), float(kM - 16)}});
    c.Fill(C::Hex(0xFFEB3B), true);
    c.Stroke(C::Outline(), 1.4);
}

void TimingGlyph(C& c) {
    const double cy = kM + 4;
    c.NewPath();
    c.RoundedRect(kM - 5, cy - 32, 10, 8, 2);
    c.Fill(C::Hex(0xCFD8DC), true);
    c.Stroke(C::Outline(), 1.5);
    c.NewPath();
    c.Circle(kM, cy, 23);
    c.FillLinear(0, cy - 23, 0, cy + 23, C::Hex(0xFFFFFF), C::Hex(0xE0E6EA), true);
    c.Stroke(C::Outline(), 2.4);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12;
        c.NewPath();
        cairo_move_to(c.cr(), kM + std::cos(a) * 16, cy + std::sin(a) * 16);
        cairo_line_to(c.cr(), kM + std::cos(a) * (i % 3 ? 19 : 20.5), cy + std::sin(a) * (i % 3 ? 19 : 20.5));
        c.Stroke(C::Outline(), i % 3 ? 1.2 : 2.2);
    }
    // A green slice: the sweet spot.
    c.NewPath();
    cairo_move_to(c.cr(), kM, cy);
    // Starting at the centre makes cairo join it to the arc's start, and closing the path returns
    // there: a pie slice from twelve o'clock, 0.9 radians (about 52 degrees) clockwise.
    cairo_arc(c.cr(), kM, cy, 15, -kPi / 2, -kPi / 2 + 0.9);
    cairo_close_path(c.cr());
    c.Fill(C::Hex(0x43A047, 0.6f));
    c.NewPath();
    cairo_move_to(c.cr(), kM, cy);
    cairo_line_to(c.cr(), kM, cy - 15);
    c.Stroke(C::Outline(), 2.4);
    c.NewPath();
    cairo_move_to(c.cr(), kM, cy);
    cairo_line_to(c.cr(), kM + 10, cy + 4);
    c.Stroke(C::Hex(0xD32F2F), 2);
    c.NewPath();
    c.Circle(kM, cy, 2.6);
    c.Fill(C::Outline());
}

void SuperGlyph(C& c) {
    c.NewPath();
    c.Polygon({{54, 16}, {30, 52}, {45, 52}, {38, 82}, {66, 42}, {50, 42}});
    c.FillLinear(0, 14, 0, 82, C::Hex(0xFFFDE7), C::Hex(0xFFC107), true);
    c.Stroke(C::Outline(), 2.4);
}

void ReverseGlyph(C& c) {
    for (int i = 0; i < 2; ++i) {
        // The triangles are 22 wide and 22 apart, so the second tip touches the first one's base
        // and the pair spans 26 to 70, centred on 48.
        const double x = 26 + i * 22;
        c.NewPath();
        c.Polygon({{float(x), float(kM)}, {float(x + 22), float(kM - 16)}, {float(x + 22), float(kM + 16)}});
        c.FillLinear(0, kM - 16, 0, kM + 16, C::Hex(0xFFFFFF), C::Hex(0xD1C4E9), true);
        c.Stroke(C::Outline(), 2.2);
    }
}

SpriteSet BuildPowerUps() {
    Atlas atlas("powerups");
    const Metal* metals[3] = {&kGold, &kSilver, &kIron};
    const Color discs[3] = {C::Hex(0xD84343), C::Hex(0x2F7FE0), C::Hex(0x2EA84A)};
    for (int id = 0; id < 11; ++id) {
        ArtCanvas c(96, 96);
        if (id < 9) {
            const int tier = id / 3, kind = id % 3;
            Medallion(c, *metals[tier], discs[kind]);
            if (kind == 0) StrengthGlyph(c);
            else if (kind == 1) AccuracyGlyph(c);
            else TimingGlyph(c);
            Stars(c, *metals[tier]);
        } else {
            Medallion(c, kGold, id == 9 ? ArtStyle::Orange() : ArtStyle::Purple());
            if (id == 9) SuperGlyph(c);
            else ReverseGlyph(c);
        }
        atlas.Add("pw_" + std::to_string(id), c);
    }
    SpriteSet set = atlas.Build();
    for (int id = 0; id < 11; ++id) {
        // Adds a second label for the same picture instead of drawing it again: icon 4 is found at
        // index 4 and at 15. Frames and labels must grow together to stay aligned, and the frames
        // must come back in the order they were added.
        set.frames.push_back(set.frames[size_t(id)]);
        set.labels.push_back(std::string("pw_") + kNames[id]);
    }
    return set;
}
}  // namespace

const SpriteSet& PowerUpArt::Get() { return ArtCache::Get("powerups", BuildPowerUps); }

SpritePtr PowerUpArt::For(int id) {
    if (id < 0 || id >= 11) return nullptr;
    return Get().Find("pw_" + std::to_string(id));
}

const char* PowerUpArt::Name(int id) { return id >= 0 && id < 11 ? kNames[id] : ""; }

// Reads the id back out of the sprite's name: "powerups/pw_7" gives 7, tier 2 and sign 1, so
// "target, 1 star". A null sprite or another prefix gives an empty string.
std::string PowerUpArt::CueOf(const Sprite* sprite) {
    const std::string prefix = "powerups/pw_";
    if (!sprite || sprite->name.compare(0, prefix.size(), prefix) != 0) return "";
    int id = -1;
    try {
        // std::stoi throws when no number follows the prefix or it is too large for an int; either
        // way there is no cue.
        id = std::stoi(sprite->name.substr(prefix.size()));
    } catch (...) {
        return "";
    }
    static const char* const glyphs[3] = {"bat", "target", "stopwatch"};
    if (id >= 0 && id < 9) {
        const Metal* metals[3] = {&kGold, &kSilver, &kIron};
        const int stars = metals[id / 3]->stars;
        return std::string(glyphs[id % 3]) + ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
    }
    if (id == 9) return "lightning bolt";
    if (id == 10) return "rewind sign";
    return "";
}

