/*
 * Draws the stumps with cairo and turns the pictures into flip-book animations. StumpsState
 * describes one pose; BreakStates lists the poses of the hit, AddPicture paints a pose on its own
 * canvas, and Build gathers the pictures in an atlas. Set hands that builder to the art cache, and
 * Get then picks the frames back out of the set by label and gives them their times. Build and
 * Collect must therefore agree on animation names and frame counts.
 */
#include "art/StumpsArt.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/Atlas.h"
#include "art/FigureCache.h"

namespace {
constexpr const char* kKey = "stumps";

// One moment of the stumps: each stump's lean (degrees, + to the right) and how much it is
// tipped towards the camera (1 upright, smaller looks shorter); each bail's lift above the
// tops (in stump heights), sideways drift and spin.
struct StumpsState {
    float lean[3] = {0, 0, 0};
    float tip[3] = {1, 1, 1};
    float bailLift[2] = {0, 0};
    float bailDrift[2] = {0, 0};
    float bailSpin[2] = {0, 0};
    // While this is true DrawStumps ignores bailLift and reads bailDrift as a distance outwards
    // from the stumps on either side; in the air a positive drift is to the right for both bails.
    bool bailsDown = false;  // lying on the ground
};

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void DrawStumps(ArtCanvas& c, double px, double py, double h, const StumpsState& s) {
    cairo_t* cr = c.cr();
    // Sizes follow the height, with a floor so that small stumps stay visible: 68 px gives a gap
    // of 10.88 and a width of 5.78, while the 2.5 floor would take over below about 29 px.
    const double gap = h * 0.16, w = std::max(2.5, h * 0.085), ol = h > 50 ? 1.5 : 1.2;
    const Color wood = ArtCanvas::Hex(0xF2EBD9), band = ArtCanvas::Hex(0x2F6FD0), bail = ArtCanvas::Hex(0xE9D3A2);
    // shadow on the ground
    cairo_save(cr);
    cairo_translate(cr, px + h * 0.06, py);
    // The uneven scale turns the unit circle and its radial gradient into a flat ellipse. The
    // restore below is needed so that the stumps are not squashed as well.
    cairo_scale(cr, h * 0.3, h * 0.07);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);

    double topX[3], topY[3];
    for (int i = 0; i < 3; ++i) {
        double bx = px + (i - 1) * gap;
        double len = h * s.tip[i];
        double a = s.lean[i] * M_PI / 180.0;
        // This is where the point (0, -len) lands after the rotation below, so the bails, drawn
        // later without that rotation, still sit on the leaning tops.
        topX[i] = bx + std::sin(a) * len;
        topY[i] = py - std::cos(a) * len;
        cairo_save(cr);
        cairo_translate(cr, bx, py);
        cairo_rotate(cr, a);
        c.RoundedRect(-w / 2, -len, w, len, w / 2);
        c.FillLinear(-w / 2, 0, w / 2, 0, ArtCanvas::Lighten(wood, 0.5f), ArtCanvas::Darken(wood, 0.18f), true);
        c.Stroke(ArtCanvas::Outline(), ol);
        // a painted band near the top
        cairo_rectangle(cr, -w / 2 + ol * 0.5, -len * 0.82, w - ol, len * 0.1);
        SetColor(cr, band);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // bails
    const double bl = gap * 1.05, bt = std::max(2.0, h * 0.045);
    // Bail b bridges stumps b and b + 1, so the middle stump carries an end of both.
    for (int b = 0; b < 2; ++b) {
        double cx, cy;
        if (s.bailsDown) {
            // On the ground the bails lie 1.6 gaps from the middle plus their drift: at 68 px with
            // drifts 0.02 and 0.1, about 18.8 px to the left and 24.2 px to the right.
            cx = px + (b == 0 ? -1 : 1) * (gap * 1.6 + s.bailDrift[b] * h);
            cy = py - bt * 0.6;
        } else {
            cx = (topX[b] + topX[b + 1]) / 2 + s.bailDrift[b] * h;
            // Canvas y grows downwards, so min picks the higher of the two tops and the lift is
            // subtracted; a lift of 0.3 at 68 px raises the bail 20.4 px.
            cy = std::min(topY[b], topY[b + 1]) - bt * 0.5 - s.bailLift[b] * h;
        }
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, s.bailSpin[b] * M_PI / 180.0);
        c.RoundedRect(-bl / 2, -bt / 2, bl, bt, bt / 2);
        c.FillLinear(0, -bt / 2, 0, bt / 2, ArtCanvas::Lighten(bail, 0.3f), ArtCanvas::Darken(bail, 0.2f), true);
        c.Stroke(ArtCanvas::Outline(), ol * 0.8);
        cairo_restore(cr);
    }
}

void AddPicture(Atlas& atlas, const std::string& label, float h, const StumpsState& s) {
    // The canvas leaves room for leaning stumps and flying bails: 68 px gives 130 x 119, with the
    // foot at (65, 110.84). That same point is passed on as the pivot, so the foot stays put from
    // frame to frame.
    int w = int(std::ceil(h * 1.9f)), ht = int(std::ceil(h * 1.75f));
    double px = w / 2.0, py = ht - h * 0.12;
    ArtCanvas c(w, ht);
    DrawStumps(c, px, py, h, s);
    atlas.AddPx(label, c, px, py);
}

std::vector<StumpsState> BreakStates() {
    // The poses below are written by index up to v[5], so kBreakFrames must not fall below 6;
    // extra frames would come out as upright stumps.
    std::vector<StumpsState> v(StumpsArt::kBreakFrames);
    // impact: the middle stump jolts, the bails jump
    v[0].lean[1] = 6;
    v[0].bailLift[0] = 0.04f;
    v[0].bailLift[1] = 0.06f;
    v[0].bailSpin[1] = 12;
    // knocked back, the bails fly
    v[1].lean[0] = -3; v[1].lean[1] = 6; v[1].lean[2] = 9; v[1].tip[1] = 0.88f;
    v[1].bailLift[0] = 0.16f; v[1].bailLift[1] = 0.22f;
    v[1].bailDrift[0] = -0.06f; v[1].bailDrift[1] = 0.08f;
    v[1].bailSpin[0] = -35; v[1].bailSpin[1] = 50;
    v[2].lean[0] = -6; v[2].lean[1] = 8; v[2].lean[2] = 17; v[2].tip[1] = 0.76f; v[2].tip[2] = 0.96f;
    v[2].bailLift[0] = 0.3f; v[2].bailLift[1] = 0.38f;
    v[2].bailDrift[0] = -0.14f; v[2].bailDrift[1] = 0.18f;
    v[2].bailSpin[0] = -90; v[2].bailSpin[1] = 110;
    v[3].lean[0] = -9; v[3].lean[1] = 9; v[3].lean[2] = 23; v[3].tip[1] = 0.66f; v[3].tip[2] = 0.93f;
    v[3].bailLift[0] = 0.3f; v[3].bailLift[1] = 0.36f;
    v[3].bailDrift[0] = -0.2f; v[3].bailDrift[1] = 0.24f;
    v[3].bailSpin[0] = -160; v[3].bailSpin[1] = 190;
    // Copying keeps the lean and tip of the previous frame, so the stumps hold still while the
    // bails drop from about 0.3 to 0.12 of the height.
    v[4] = v[3];
    v[4].bailLift[0] = 0.12f; v[4].bailLift[1] = 0.14f;
    v[4].bailDrift[0] = -0.26f; v[4].bailDrift[1] = 0.3f;
    v[4].bailSpin[0] = -230; v[4].bailSpin[1] = 260;
    // broken: stumps askew, the bails on the grass
    v[5] = v[4];
    v[5].lean[0] = -10; v[5].lean[1] = 9; v[5].lean[2] = 26; v[5].tip[1] = 0.62f; v[5].tip[2] = 0.92f;
    v[5].bailsDown = true;
    v[5].bailDrift[0] = 0.02f; v[5].bailDrift[1] = 0.1f;
    v[5].bailSpin[0] = 8; v[5].bailSpin[1] = -5;
    return v;
}

// Build and Collect share this so that stored and requested labels match: frame 3 of
// WicketBreakStrike is "WicketBreakStrike_03".
std::string Label(const std::string& anim, int f) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "_%02d", f);
    return anim + buf;
}

SpriteSet Build() {
    Atlas atlas(kKey);
    AddPicture(atlas, Label("WicketIdleStrike", 0), StumpsArt::kStrikerHeightPx, StumpsState{});
    auto states = BreakStates();
    for (int f = 0; f < StumpsArt::kBreakFrames; ++f)
        AddPicture(atlas, Label("WicketBreakStrike", f), StumpsArt::kStrikerHeightPx, states[size_t(f)]);
    AddPicture(atlas, Label("WicketIdleNonStrike", 0), StumpsArt::kNonStrikerHeightPx, StumpsState{});
    return atlas.Build();
}

FigureAnim Collect(const SpriteSet& set, const std::string& name, int frames, float stay) {
    FigureAnim a;
    a.name = name;
    for (int f = 0; f < frames; ++f) {
        // A missing picture is logged by Get and still pushed as null, which keeps frames and
        // stayTimes the same length.
        a.frames.push_back(set.Get(Label(name, f)));
        a.stayTimes.push_back(stay);
    }
    return a;
}
}  // namespace

const SpriteSet& StumpsArt::Set() { return ArtCache::Get(kKey, [] { return Build(); }); }

const StumpsArt::Anims& StumpsArt::Get() {
    static FigureCache<Anims> cache;
    return cache.Get(kKey, [] {
        const SpriteSet& set = Set();
        // The order of the values must follow the order of the members in Anims, because they are
        // set by position.
        Anims a{Collect(set, "WicketIdleStrike", 1, 0.5f), Collect(set, "WicketBreakStrike", kBreakFrames, 0.06f),
                Collect(set, "WicketIdleNonStrike", 1, 0.5f)};
        // The broken stumps are held longer than the flight frames, which makes the whole
        // animation 5 x 0.06 + 0.5 = 0.8 s.
        a.WicketBreakStrike.stayTimes.back() = 0.5f;
        return a;
    });
}
