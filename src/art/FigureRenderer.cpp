/*
 * Draws one solved pose with Cairo as a shaded cricketer with dark outlines, every coordinate
 * measured from the ground pivot. KitFor turns an outfit, a team palette and a look number into
 * the colours and flags that decide which pieces a figure wears. Draw moves the origin to the
 * pivot, paints the shadow, then sorts legs, trunk, arms, bat, head and ball by depth and paints
 * them from far to near. The part methods share one Figure, which fixes projection, pixels per
 * unit, outline width and ground move for that drawing. Bounds projects the same joints with
 * margins, so widening a part may mean widening its margin there.
 */
#include "art/FigureRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "art/ArtCanvas.h"
#include "art/ArtFont.h"
#include "engine/Log.h"

namespace {
using V2 = Vector2;

void SetSource(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
Color Light(Color c, float a) { return ArtCanvas::Lighten(c, a); }
Color Dark(Color c, float a) { return ArtCanvas::Darken(c, a); }

// A limb piece: a thick round-capped line from a to b.
struct Seg {
    // Centres of the round ends, in surface pixels; the drawn shape reaches w / 2 beyond them.
    V2 a, b;
    // Full width in pixels, whereas CapsulePath takes the half-width, so callers halve it.
    double w;
    Color c;
};

// Outline pass for a chain of pieces (drawn before the fills so joints show no seams).
// A round-ended bar of half-width r from a to b, as a path (filled, which is cheaper than
// stroking a thick line).
void CapsulePath(cairo_t* cr, V2 a, V2 b, double r) {
    // With a at {0, 0} and b at {10, 0} the angle is 0: the first arc bulges right from {10, -r}
    // to {10, r}, and the second goes round the left end. cairo_arc joins each arc to the current
    // point with a line, which makes the straight sides. When a equals b, atan2(0, 0) gives 0 and
    // the shape is a full circle.
    double ang = std::atan2(double(b.y - a.y), double(b.x - a.x));
    // Starts without a current point; otherwise the first arc would be joined by a line to the
    // capsule added before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, r, ang - M_PI / 2, ang + M_PI / 2);
    cairo_arc(cr, a.x, a.y, r, ang + M_PI / 2, ang + 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Puts all capsules in one path and fills once. They wind the same way, so overlaps at the joints
// stay filled. A piece 10 px wide with an outline of 1.5 gets a radius of 6.5, of which the later
// fill covers the inner 5.
void OutlineSegs(cairo_t* cr, const std::vector<Seg>& segs, double ol) {
    SetSource(cr, ArtCanvas::Outline());
    for (const Seg& s : segs) CapsulePath(cr, s.a, s.b, s.w / 2 + ol);
    cairo_fill(cr);
}

// Fill pass: each piece shaded across its width, lit from the upper left.
void FillSeg(cairo_t* cr, const Seg& s) {
    V2 d = s.b - s.a;
    float len = d.magnitude();
    // A piece seen end on has almost no length to divide by, so it is shaded straight from top to
    // bottom.
    V2 n = len > 1e-3f ? V2{-d.y / len, d.x / len} : V2{0, -1};
    // Makes the shading independent of the order of a and b: a vertical piece gives {-1, 0} drawn
    // downwards and {1, 0} drawn upwards, and the second is flipped to match the first.
    if (n.x + n.y > 0) n = -n;  // towards the light (upper left: -x, -y)
    V2 m = (s.a + s.b) * 0.5f;
    V2 p0 = m + n * float(s.w * 0.5), p1 = m - n * float(s.w * 0.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(p0.x, p0.y, p1.x, p1.y);
    Color hi = Light(s.c, 0.28f), mid = s.c, lo = Dark(s.c, 0.28f);
    // The plain colour sits at 0.4 rather than in the middle, so the dark side takes up more of
    // the width than the lit one.
    cairo_pattern_add_color_stop_rgba(g, 0.0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(g, 0.4, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, g);
    CapsulePath(cr, s.a, s.b, s.w / 2);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops the one taken at creation;
    // leaving it out would leak a pattern per piece.
    cairo_pattern_destroy(g);
}

// Pieces are filled one by one because each has its own gradient; at a joint the later piece
// covers the earlier.
void FillSegs(cairo_t* cr, const std::vector<Seg>& segs) {
    for (const Seg& s : segs) FillSeg(cr, s);
}

// Convex hull (Andrew's monotone chain).
std::vector<V2> Hull(std::vector<V2> p) {
    // The scan below needs the points ordered by x and then by y; the comparison works on a copy,
    // so the caller's list keeps its order.
    std::sort(p.begin(), p.end(), [](V2 a, V2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](V2 o, V2 a, V2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Room for both chains before popping, so the writes to h[k++] stay in range.
    std::vector<V2> h(2 * p.size());
    size_t k = 0;
    // Builds one side from left to right, dropping the last point while it does not make a
    // positive turn. The test is <= 0, so points on a straight edge and duplicates go too.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Returns from right to left for the other side. The limit t keeps the popping from eating
    // into the finished first chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The scan ends on its starting point, which is dropped since PathPoly closes the shape
    // itself. The four corners of a square leave k at 5 and give 4 points.
    h.resize(k - 1);
    return h;
}

void PathPoly(cairo_t* cr, const std::vector<V2>& pts) {
    // Without points there is no pts[0] to start from, and the current path is left as it was.
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void Bbox(const std::vector<V2>& pts, V2& lo, V2& hi) {
    // Starts inverted so the first point sets both corners; an empty list would leave lo above hi.
    lo = {1e9f, 1e9f};
    hi = {-1e9f, -1e9f};
    for (V2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

// Fills the current path with a diagonal gradient of base (light upper left, dark lower right)
// and strokes the outline; the path is consumed.
void ShadePath(cairo_t* cr, V2 lo, V2 hi, Color base, double ol, double roundWidth = 0) {
    // With roundWidth 6 and ol 1.5 the dark stroke is 9 wide and reaches 4.5 past the polygon; the
    // gradient stroke reaches 3, leaving a rim of 1.5. The corners come out round because Draw has
    // set round line joins.
    if (roundWidth > 0) {  // fattened, rounded outline of a polygon
        SetSource(cr, ArtCanvas::Outline());
        cairo_set_line_width(cr, roundWidth + 2 * ol);
        cairo_stroke_preserve(cr);
    }
    // The gradient ends 60% of the way down the box: for lo.y 0 and hi.y 100 it ends at y 60. That
    // tilts it sideways on tall shapes such as the trunk.
    cairo_pattern_t* g = cairo_pattern_create_linear(lo.x, lo.y, hi.x, hi.y * 0.6 + lo.y * 0.4);
    Color a = Light(base, 0.22f), b = Dark(base, 0.25f);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 0.5, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    if (roundWidth > 0) {
        cairo_set_line_width(cr, roundWidth);
        // Strokes with the gradient as well as filling, so the fattened border takes the same
        // shading; the path has to survive for the fill that follows.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    } else {
        cairo_fill_preserve(cr);
        SetSource(cr, ArtCanvas::Outline());
        cairo_set_line_width(cr, ol);
        cairo_stroke(cr);
    }
    cairo_pattern_destroy(g);
}

void Disc(cairo_t* cr, V2 c, double r, Color fill, double ol, bool shade = true) {
    // Begins a separate subpath but does not clear the path, so anything a caller left pending
    // would be filled along with the disc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    if (shade) {
        // The inner circle sits up and to the left, which puts the highlight on the same side as
        // in FillSeg.
        cairo_pattern_t* g = cairo_pattern_create_radial(c.x - r * 0.35, c.y - r * 0.4, r * 0.1, c.x, c.y, r * 1.05);
        Color a = Light(fill, 0.3f), b = Dark(fill, 0.18f);
        cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
        cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
    } else {
        SetSource(cr, fill);
        cairo_fill_preserve(cr);
    }
    if (ol > 0) {
        SetSource(cr, ArtCanvas::Outline());
        // The stroke is centred on the rim, so the disc reaches r + ol / 2 and its clean inside
        // ends at r - ol / 2; the clips in DrawHead count on this.
        cairo_set_line_width(cr, ol);
        cairo_stroke(cr);
    } else {
        // The fills above kept the path. Without an outline to consume it, it must be dropped here
        // or it would join the next shape drawn.
        cairo_new_path(cr);
    }
}

struct SkinLook {
    unsigned skin, hair;
};
// KitFor picks a row with the number 5 written out, so a sixth row would not be reached until that
// changes too.
constexpr std::array<SkinLook, 5> kLooks = {{
    {0xF1C7A3, 0x3B2A1E},
    {0xD9A57B, 0x22170F},
    {0xB97E55, 0x1A120C},
    {0x8D5A3B, 0x120C08},
    {0xE8B894, 0x6B4426},
}};
}  // namespace

FigureRenderer::Kit FigureRenderer::KitFor(Outfit outfit, const TeamPalette& team, int look) {
    Kit k;
    k.outfit = outfit;
    // The remainder of a negative number is negative in C++, hence the second step: look -1 gives
    // -1, then 4, the last row; look 7 gives row 2.
    const SkinLook& sl = kLooks[size_t(((look % 5) + 5) % 5)];
    k.skin = ArtCanvas::Hex(sl.skin);
    k.hair = ArtCanvas::Hex(sl.hair);
    // Team colours are filled in first for every outfit; the switch then sets headgear and flags,
    // and may replace colours.
    k.shirt = team.shirt;
    k.sleeve = team.sleeve;
    k.trousers = team.trousers;
    k.trim = team.trim;
    k.headColour = team.helmet;
    k.pads = team.pads;
    // Gloves share the pad colour, for batsman and keeper alike.
    k.gloves = team.pads;
    k.grill = team.grill;
    k.shoes = ArtCanvas::Hex(0xF4F4F2);
    switch (outfit) {
        case Outfit::BATSMAN:
            k.headgear = Headgear::HELMET;
            k.padsOn = true;
            k.battingGloves = true;
            break;
        case Outfit::KEEPER:
            k.headgear = Headgear::HELMET;
            k.padsOn = true;
            k.keeperGloves = true;
            break;
        // Both get the same kit; what tells them apart in a picture is the pose, with or without a
        // ball.
        case Outfit::BOWLER:
        case Outfit::FIELDER:
            k.headgear = Headgear::CAP;
            break;
        case Outfit::UMPIRE:
            k.headgear = Headgear::WIDE_HAT;
            k.coat = true;
            // The umpire's clothes replace the team's shirt, sleeve, trousers, trim, hat and shoe
            // colours, so he looks the same whichever palette is passed in.
            k.shirt = ArtCanvas::Hex(0xF3F1EA);
            k.sleeve = ArtCanvas::Hex(0xECE9E0);
            k.trousers = ArtCanvas::Hex(0x2B2F3A);
            k.trim = ArtCanvas::Hex(0x2B2F3A);
            k.headColour = ArtCanvas::Hex(0xF6F4EE);
            k.shoes = ArtCanvas::Hex(0x2A2A2E);
            break;
    }
    return k;
}

const TeamPalette& FigureRenderer::TeamColours(int teamId) {
    // An id out of range is logged but still passed on, so the lookup below has to have a palette
    // for it.
    if (teamId < 0 || teamId >= TeamPalette::kTeamCount)
        Debug::LogWarning(Debug::Str("art: no team ", teamId, "; its cricketers are drawn in neutral grey"));
    return TeamPalette::For(teamId);
}

// Heights below 8 px, zero and negative ones included, are raised to 8.
FigureRenderer::FigureRenderer(Kit kit, float heightPx) : kit_(kit), heightPx_(std::max(8.f, heightPx)) {}

Vector2 FigureRenderer::Project(Vector3 w, float size) const {
    // Gives pixels from the pivot with y growing downwards, hence the minus. At s = 2 the point
    // {10, 0, 50} lands at {20, -100}; depth y shifts a point vertically by kTilt of its value.
    // The pose's travel is not included, and Figure::P adds it.
    float s = unitPx() * size;
    return {w.x * s, -(w.z + w.y * kTilt) * s};
}

Rect FigureRenderer::Bounds(const Pose::Joints& j) const {
    // Gathers joint centres first; the thickness of what is drawn around them is added as a margin
    // below.
    std::vector<Vector3> pts = {j.pelvis, j.neck};
    for (int s = 0; s < 2; ++s)
        for (Vector3 v : {j.hip[s], j.knee[s], j.ankle[s], j.heel[s], j.toe[s], j.shoulder[s], j.elbow[s], j.wrist[s]})
            pts.push_back(v);
    if (j.hasBat)
        for (Vector3 v : {j.batTop, j.batBladeTop, j.batToe}) pts.push_back(v);
    if (j.hasBall) pts.push_back(j.ball);
    V2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    auto add = [&](V2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    float u = unitPx() * j.size;
    // Travel is already in pixels, so it is added after projection with y flipped, exactly as Draw
    // does. The two must stay alike or a moved figure would be cut off.
    V2 off{j.travel.x, -j.travel.y};
    // The widest limb is the thigh, 10.4 units across or 5.2 to each side. The margin of 6.5 units
    // and 2 px leaves room for the outline.
    for (Vector3 v : pts) add(Project(v, j.size) + off, 6.5f * u + 2.f);
    // The hat's brim is drawn 1.7 head radii to each side and the helmet's shell 1.14, so the two
    // kinds of headgear need different margins.
    add(Project(j.head, j.size) + off, Pose::kHeadRadius * u * (kit_.headgear == Headgear::WIDE_HAT ? 1.8f : 1.35f) + 2.f);
    V2 sh = Project(j.shadow, j.size) + off;
    // Two circles stand in for the wide, flat shadow, together reaching 23 units to each side of
    // its centre.
    add(sh + V2{-17.f * u, 0}, 6.f * u);
    add(sh + V2{17.f * u, 0}, 6.f * u);
    add(V2{0, 0}, 1.f);  // the pivot is always inside the picture
    // Rounds outwards to whole pixels. The pivot margin of 1 px makes the minimum at most -1 and
    // the maximum at least 1 on both axes, so the rectangle is not empty.
    return Rect::MinMax(std::floor(lo.x), std::floor(lo.y), std::ceil(hi.x), std::ceil(hi.y));
}

// What every part of a figure is drawn with: the surface, the pose, the size of a unit and the
// outline's width, and the pose's move over the ground.
struct FigureRenderer::Figure {
    // Holds references, so a Figure is valid just for the Draw call that made it.
    const FigureRenderer& r;
    cairo_t* cr;
    const Pose::Joints& j;
    // Pixels per body unit with the pose's size already included; multiplying by j.size again
    // would scale twice.
    float u;
    double ol;
    // The pose's travel in pixels, with y turned to point down like the surface.
    Vector2 off;
    Vector2 P(Vector3 v) const { return r.Project(v, j.size) + off; }
    Vector2 Pd(Vector3 v) const { return r.Project(v, j.size); }  // directions: no ground move
    double W(float units) const { return double(units * u); }
};

// The ground shadow, smaller and fainter as the figure leaves the ground.
void FigureRenderer::DrawShadow(const Figure& fig) const {
    cairo_t* cr = fig.cr;
    const Pose::Joints& j = fig.j;
    auto P = [&fig](Vector3 v) { return fig.P(v); };
    auto W = [&fig](float units) { return fig.W(units); };
    V2 c = P(j.shadow);
    // A lift of 0 gives 1 and a lift of 50 gives 0.5, which halves both the shadow's size and its
    // darkness.
    float f = 1.f / (1.f + j.lift / 50.f);
    // Stretch the shadow towards where the feet are.
    V2 feet = (P(Vector3{j.ankle[0].x, j.ankle[0].y, 0}) + P(Vector3{j.ankle[1].x, j.ankle[1].y, 0})) * 0.5f;
    // The ankles were projected with z = 0, so a raised foot pulls the shadow along the ground
    // instead of up the picture.
    c = c * 0.4f + feet * 0.6f;
    double spread = std::fabs(P(Vector3{j.ankle[0].x, j.ankle[0].y, 0}).x - P(Vector3{j.ankle[1].x, j.ankle[1].y, 0}).x);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // Turns a unit circle into the flat ellipse. With u = 2, feet 30 px apart and f = 1 it is 26 +
    // 15 = 41 px to each side and 8.4 px up and down.
    cairo_scale(cr, (W(13) + spread * 0.5) * f, W(4.2) * f);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.32 * f);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.2 * f);
    // Fades to nothing at the rim, so the shadow has no hard edge.
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// One leg: trousers, shoe and, for a batsman, the pad with its ridges, knee roll and straps.
void FigureRenderer::DrawLeg(const Figure& fig, int s) const {
    cairo_t* cr = fig.cr;
    const Pose::Joints& j = fig.j;
    const Kit& k = kit_;
    const double ol = fig.ol;
    auto P = [&fig](Vector3 v) { return fig.P(v); };
    auto W = [&fig](float units) { return fig.W(units); };
    std::vector<Seg> segs;
    V2 hip = P(j.hip[s]), knee = P(j.knee[s]), ank = P(j.ankle[s]);
    // The thigh is wider than the shin, which tapers the leg; the round ends overlap at the knee
    // and hide the step.
    segs.push_back({hip, knee, W(10.4f), k.trousers});
    segs.push_back({knee, ank, W(8.6f), k.trousers});
    std::vector<Seg> shoe = {{P(j.heel[s]), P(j.toe[s]), W(5.6f), k.shoes}};
    // Both outlines go down before either fill. Outlining the shoe after filling the leg would
    // draw a dark line across the ankle.
    OutlineSegs(cr, segs, ol);
    OutlineSegs(cr, shoe, ol);
    FillSegs(cr, segs);
    FillSegs(cr, shoe);
    if (k.padsOn) {
        // Pad from the ankle to above the knee, with its ridges and knee roll.
        Vector3 up = (j.knee[s] - j.ankle[s]).normalized();
        // The ends are set along the shin in body space and then projected, so the pad shortens
        // with the leg when it points at the camera.
        V2 a = P(j.ankle[s] + up * 0.5f), b = P(j.knee[s] + up * 2.5f);
        std::vector<Seg> pad = {{a, b, W(10.2f), k.pads}};
        OutlineSegs(cr, pad, ol);
        FillSegs(cr, pad);
        V2 d = b - a;
        float L = d.magnitude();
        // A shin seen almost end on has no usable direction across it, so ridges and knee roll are
        // left out.
        if (L > 1) {
            V2 n{-d.y / L, d.x / L};
            SetSource(cr, Dark(k.pads, 0.22f));
            cairo_set_line_width(cr, std::max(0.6, ol * 0.55));
            // Offsets are fractions of the pad's width: 0.22 of 10.2 puts the outer ridges about
            // 2.2 units from the middle.
            for (float o : {-0.22f, 0.f, 0.22f}) {
                // Ridges stop at 78% of the pad's length, leaving room for the knee roll at 86%.
                V2 p0 = a + d * 0.12f + n * float(W(10.2f) * o), p1 = a + d * 0.78f + n * float(W(10.2f) * o);
                cairo_move_to(cr, p0.x, p0.y);
                cairo_line_to(cr, p1.x, p1.y);
            }
            cairo_stroke(cr);
            // knee roll
            V2 kr = a + d * 0.86f;
            SetSource(cr, Dark(k.pads, 0.3f));
            cairo_set_line_width(cr, std::max(0.6, ol * 0.6));
            cairo_move_to(cr, (kr + n * float(W(4.2f))).x, (kr + n * float(W(4.2f))).y);
            cairo_line_to(cr, (kr - n * float(W(4.2f))).x, (kr - n * float(W(4.2f))).y);
            cairo_stroke(cr);
        }
        // straps in the team's trim
        SetSource(cr, Light(k.trim, 0.05f));
        cairo_set_line_width(cr, W(1.2f));
        // Placed 30% of the way up from the ankle and drawn after the ridges, so the strap runs
        // over them.
        V2 st = a + (b - a) * 0.3f;
        V2 dd = (b - a);
        float LL = dd.magnitude();
        if (LL > 1) {
            V2 n{-dd.y / LL, dd.x / LL};
            V2 q0 = st + n * float(W(4.3f)), q1 = st - n * float(W(4.3f));
            cairo_move_to(cr, q0.x, q0.y);
            cairo_line_to(cr, q1.x, q1.y);
            cairo_stroke(cr);
        }
    }
}

// The trunk: trousers at the hips, the neck, the shirt (or coat) with its yoke, stripe, number and collar.
void FigureRenderer::DrawTrunk(const Figure& fig) const {
    cairo_t* cr = fig.cr;
    const Pose::Joints& j = fig.j;
    const Kit& k = kit_;
    const double ol = fig.ol;
    auto P = [&fig](Vector3 v) { return fig.P(v); };
    auto W = [&fig](float units) { return fig.W(units); };
    // Pelvis and torso can turn apart. The hips and the shirt's hem follow the pelvis axes while
    // the chest follows the torso's, which is how a twist shows in the outline.
    Vector3 pf = j.pelvisForward, pr = j.pelvisRight, tf = j.torsoForward, tu = j.torsoUp;
    // trousers at the hips
    std::vector<V2> hips;
    for (float a : {-1.f, 1.f})
        for (float b : {-1.f, 1.f}) {
            hips.push_back(P(j.pelvis + pr * (a * 8.4f) + pf * (b * 5.2f) - Vector3{0, 0, 3.5f}));
            hips.push_back(P(j.pelvis + pr * (a * 7.8f) + pf * (b * 5.f) + Vector3{0, 0, 3.f}));
        }
    // The outline of a projected box is the hull of its corners, so one piece of code serves every
    // heading without choosing which faces are visible.
    std::vector<V2> hh = Hull(hips);
    V2 lo, hi;
    Bbox(hh, lo, hi);
    PathPoly(cr, hh);
    ShadePath(cr, lo, hi, k.trousers, ol, W(3.f));

    // neck (behind the shirt's collar)
    std::vector<Seg> neck = {{P(j.neck - tu * 2.f), P(j.neck + tu * 4.5f), W(6.2f), k.skin}};
    OutlineSegs(cr, neck, ol);
    FillSegs(cr, neck);

    // shirt: a box from the shoulders to the hips
    std::vector<V2> body;
    // A coat hangs 14 units below the pelvis and flares, while a shirt ends just under it.
    float hem = k.coat ? 14.f : 1.5f;
    float hemHalf = k.coat ? 10.5f : 8.8f;
    Vector3 chestTop = j.neck - tu * 1.0f;
    Vector3 waist = j.pelvis - tu * hem;
    for (float a : {-1.f, 1.f})
        for (float b : {-1.f, 1.f}) {
            // Four levels of corners shape the shirt: shoulders, the base of the neck, the ribs
            // and the hem. The neck points are higher and narrower than the shoulder points, which
            // slopes the shoulders.
            body.push_back(P(chestTop + j.torsoRight * (a * (Pose::kShoulderHalf + 1.f)) + tf * (b * 5.6f) - tu * 1.5f));
            body.push_back(P(chestTop + j.torsoRight * (a * 6.5f) + tf * (b * 4.f) + tu * 0.6f));
            body.push_back(P(j.pelvis + tu * 10.f + j.torsoRight * (a * 9.6f) + tf * (b * 6.f)));
            body.push_back(P(waist + pr * (a * hemHalf) + pf * (b * 5.4f)));
        }
    std::vector<V2> bh = Hull(body);
    Bbox(bh, lo, hi);
    PathPoly(cr, bh);
    ShadePath(cr, lo, hi, k.shirt, ol, W(2.4f));

    // yoke across the shoulders in the sleeve colour, clipped to the shirt
    cairo_save(cr);
    // ShadePath consumed the path, so it is laid again for the clip. This is the polygon without
    // its rounded border, which keeps yoke, stripe and number off the outline.
    PathPoly(cr, bh);
    cairo_clip(cr);
    std::vector<V2> yoke;
    for (float a : {-1.f, 1.f})
        for (float b : {-1.f, 1.f}) {
            // Made 12 units to each side and left to the clip to trim, so it meets the shirt's
            // edge at any heading.
            yoke.push_back(P(chestTop + j.torsoRight * (a * 12.f) + tf * (b * 5.5f) + tu * 2.f));
            yoke.push_back(P(chestTop + j.torsoRight * (a * 12.f) + tf * (b * 5.5f) - tu * 5.5f));
        }
    PathPoly(cr, Hull(yoke));
    SetSource(cr, k.coat ? Dark(k.shirt, 0.04f) : k.sleeve);
    cairo_fill(cr);
    // a side stripe in the trim colour (on the near side)
    float near = j.torsoRight.y < 0 ? 1.f : -1.f;
    // Near zero when the figure faces the camera or turns its back, so the stripe appears once the
    // body is turned far enough to show a flank. The side with the smaller y is the near one.
    if (!k.coat && std::fabs(j.torsoRight.y) > 0.35f) {
        SetSource(cr, k.trim);
        cairo_set_line_width(cr, W(1.3f));
        V2 s0 = P(chestTop + j.torsoRight * (near * 8.6f) - tu * 6.f);
        V2 s1 = P(j.pelvis + j.torsoRight * (near * 7.9f) - tu * 1.f);
        cairo_move_to(cr, s0.x, s0.y);
        cairo_line_to(cr, s1.x, s1.y);
        cairo_stroke(cr);
    }
    // number on the back
    if (!k.coat && tf.y > 0.55f) {
        // Set 4.5 units behind the chest's centre plane so the number sits on the surface of the
        // back and moves with the lean.
        V2 c = P(chestTop - tu * 9.f - tf * 4.5f);
        double sz = W(7.f);
        // Held until this block closes, so choosing the font, measuring and drawing all happen
        // under the one lock.
        const auto textLock = ArtFont::LockText();
        cairo_save(cr);
        SetSource(cr, k.trim);
        ArtFont::Use(cr, true);
        cairo_set_font_size(cr, sz);
        cairo_text_extents_t e;
        cairo_text_extents(cr, "7", &e);
        // Centres the ink rather than the pen position: with c.x 100, width 10 and bearing 1 the
        // pen starts at 94 and the ink covers 95 to 105.
        cairo_move_to(cr, c.x - e.width / 2 - e.x_bearing, c.y - e.height / 2 - e.y_bearing);
        cairo_show_text(cr, "7");
        cairo_restore(cr);
    }
    // Ends the clip to the shirt, so the collar may reach past its edge at the neck.
    cairo_restore(cr);
    // collar: a trim-coloured V when the chest faces the camera
    if (tf.y < -0.2f) {
        // Points on the front of the chest, offset along tf, so the V shifts sideways as the body
        // turns.
        V2 l = P(chestTop - j.torsoRight * 3.2f + tf * 3.4f + tu * 0.4f);
        V2 r = P(chestTop + j.torsoRight * 3.2f + tf * 3.4f + tu * 0.4f);
        V2 b = P(chestTop + tf * 4.2f - tu * 4.f);
        SetSource(cr, k.coat ? ArtCanvas::Hex(0x2B2F3A) : k.trim);
        cairo_set_line_width(cr, W(1.4f));
        cairo_move_to(cr, l.x, l.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, r.x, r.y);
        cairo_stroke(cr);
        if (k.coat) {  // coat buttons
            SetSource(cr, ArtCanvas::Hex(0x9AA0A8));
            for (float t : {7.f, 12.f, 17.f}) {
                V2 bp = P(chestTop + tf * 4.6f - tu * t);
                cairo_arc(cr, bp.x, bp.y, W(0.8f), 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    }
}

// One arm: sleeve, forearm, hand or glove.
void FigureRenderer::DrawArm(const Figure& fig, int s) const {
    cairo_t* cr = fig.cr;
    const Pose::Joints& j = fig.j;
    const Kit& k = kit_;
    const double ol = fig.ol;
    auto P = [&fig](Vector3 v) { return fig.P(v); };
    auto W = [&fig](float units) { return fig.W(units); };
    V2 sh = P(j.shoulder[s]), el = P(j.elbow[s]), wr = P(j.wrist[s]);
    // Batsmen and keepers wear long sleeves; the others short ones.
    const bool longSleeves = k.coat || k.battingGloves || k.keeperGloves;
    Color fore = longSleeves ? k.sleeve : k.skin;
    // The upper arm starts as all sleeve; short sleeves are made afterwards by painting skin over
    // its lower end.
    std::vector<Seg> segs = {{sh, el, W(7.6f), k.sleeve}, {el, wr, W(6.0f), fore}};
    OutlineSegs(cr, segs, ol);
    FillSegs(cr, segs);
    // sleeve hem
    if (!longSleeves) {
        // Skin covers the arm from 78% of the way to the elbow. The cuff at 72% to 74% is almost a
        // point, so its round ends make it a band-like dot over the seam, and it must come last.
        V2 m = sh + (el - sh) * 0.78f;
        std::vector<Seg> bare = {{m, el, W(6.4f), k.skin}};
        FillSegs(cr, bare);
        std::vector<Seg> cuff = {{sh + (el - sh) * 0.72f, sh + (el - sh) * 0.74f, W(6.8f), k.trim}};
        FillSegs(cr, cuff);
    }
    // The hand's centre lies 1.6 units past the wrist along the forearm, and the gloves are
    // centred there as well.
    V2 hand = P(j.wrist[s] + (j.wrist[s] - j.elbow[s]).normalized() * 1.6f);
    if (k.keeperGloves) {
        Disc(cr, hand, W(4.8f), k.gloves, ol);
        std::vector<Seg> cuff = {{wr, wr + (hand - wr) * 0.35f, W(5.6f), k.trim}};
        OutlineSegs(cr, cuff, ol * 0.7);
        FillSegs(cr, cuff);
        SetSource(cr, Dark(k.gloves, 0.25f));
        cairo_set_line_width(cr, std::max(0.6, ol * 0.5));
        // Angles run clockwise on a surface whose y grows downwards, so this arc passes over the
        // top of the glove.
        cairo_arc(cr, hand.x, hand.y, W(2.6f), M_PI * 0.9, M_PI * 1.8);
        cairo_stroke(cr);
    } else if (k.battingGloves) {
        Disc(cr, hand, W(3.4f), k.gloves, ol);
        SetSource(cr, k.trim);
        cairo_set_line_width(cr, W(0.9f));
        cairo_arc(cr, hand.x, hand.y, W(1.9f), M_PI * 1.1, M_PI * 1.9);
        cairo_stroke(cr);
    } else {
        if (s == Pose::RIGHT && j.pointRight) {
            // The fingertip is 6 units past the wrist. The finger is drawn before the hand so the
            // hand's disc covers its base; a gloved hand does not point.
            V2 tip = P(j.wrist[s] + (j.wrist[s] - j.elbow[s]).normalized() * 6.f);
            std::vector<Seg> finger = {{hand, tip, W(1.5f), k.skin}};
            OutlineSegs(cr, finger, ol * 0.8);
            FillSegs(cr, finger);
        }
        Disc(cr, hand, W(2.7f), k.skin, ol);
    }
}

// The bat: handle and blade, the sticker on its face or the ridge on its back.
void FigureRenderer::DrawBat(const Figure& fig) const {
    cairo_t* cr = fig.cr;
    const Pose::Joints& j = fig.j;
    const Kit& k = kit_;
    const double ol = fig.ol;
    const float u = fig.u;
    auto P = [&fig](Vector3 v) { return fig.P(v); };
    auto Pd = [&fig](Vector3 v) { return fig.Pd(v); };
    auto W = [&fig](float units) { return fig.W(units); };
    V2 top = P(j.batTop), bt = P(j.batBladeTop), toe = P(j.batToe);
    // Not normalised: the multiples of dir below are fractions of the blade's length as seen on
    // screen.
    V2 dir = toe - bt;
    float L = dir.magnitude();
    // handle
    std::vector<Seg> handle = {{top, bt, W(2.6f), Dark(k.trim, 0.1f)}};
    OutlineSegs(cr, handle, ol);
    FillSegs(cr, handle);
    // With the blade pointing along the view there is no direction to draw it in, and the division
    // below would fail; the handle alone is shown.
    if (L < 0.5f) return;
    V2 n{-dir.y / L, dir.x / L};
    // The blade shows its full width square on, less when edge on.
    Vector3 bd = (j.batToe - j.batBladeTop).normalized();
    // The cross product of the blade's direction and its face normal gives the direction of its
    // width.
    Vector3 side{bd.y * j.batFace.z - bd.z * j.batFace.y, bd.z * j.batFace.x - bd.x * j.batFace.z,
                 bd.x * j.batFace.y - bd.y * j.batFace.x};
    V2 sp = Pd(side) - Pd(Vector3{});
    float spl = sp.magnitude() / u;
    // Square on, spl is 1 and the half-width is the full 3.3 units; edge on, it is 0 and 45%
    // remains, about 1.5 units, so the blade does not vanish.
    float half = float(W(3.3f)) * (0.45f + 0.55f * Mathf::Clamp01(spl));
    V2 a0 = bt + n * (half * 0.85f), a1 = bt - n * (half * 0.85f);
    // The corners stop at 96% of the length while the middle point added below goes to 102%, which
    // gives the toe its blunt tip.
    V2 b0 = toe + n * half - dir * (0.04f), b1 = toe - n * half - dir * 0.04f;
    cairo_move_to(cr, a0.x, a0.y);
    cairo_line_to(cr, b0.x, b0.y);
    cairo_line_to(cr, (toe + dir * 0.02f).x, (toe + dir * 0.02f).y);
    cairo_line_to(cr, b1.x, b1.y);
    cairo_line_to(cr, a1.x, a1.y);
    cairo_close_path(cr);
    V2 lo{std::min({a0.x, a1.x, b0.x, b1.x}), std::min({a0.y, a1.y, b0.y, b1.y})};
    V2 hi{std::max({a0.x, a1.x, b0.x, b1.x}), std::max({a0.y, a1.y, b0.y, b1.y})};
    ShadePath(cr, lo, hi, ArtCanvas::Hex(0xE9C98C), ol, W(1.2f));
    bool faceShown = j.batFace.y < 0;
    if (faceShown) {
        // maker's sticker near the shoulders of the blade
        V2 s0 = bt + dir * 0.14f, s1 = bt + dir * 0.34f;
        // The width of 1.5 half-widths covers three quarters of the blade, leaving wood on both
        // sides.
        std::vector<Seg> st = {{s0, s1, half * 1.5, k.trim}};
        FillSegs(cr, st);
    } else {
        // the ridge down the back of the blade
        SetSource(cr, ArtCanvas::Hex(0xB58E52));
        cairo_set_line_width(cr, std::max(0.8, half * 0.35));
        V2 r0 = bt + dir * 0.08f, r1 = bt + dir * 0.85f;
        cairo_move_to(cr, r0.x, r0.y);
        cairo_line_to(cr, r1.x, r1.y);
        cairo_stroke(cr);
    }
}

// The head: face, hair and the headgear.
void FigureRenderer::DrawHead(const Figure& fig) const {
    cairo_t* cr = fig.cr;
    const Pose::Joints& j = fig.j;
    const Kit& k = kit_;
    const double ol = fig.ol;
    const float u = fig.u;
    auto P = [&fig](Vector3 v) { return fig.P(v); };
    auto Pd = [&fig](Vector3 v) { return fig.Pd(v); };
    auto W = [&fig](float units) { return fig.W(units); };
    V2 c = P(j.head);
    double r = W(Pose::kHeadRadius);
    Vector3 hf = j.headForward;
    V2 fo = Pd(hf) - Pd(Vector3{});
    fo = fo / u;  // unit-ish screen offset of the face direction
    float facing = -hf.y;  // 1 looking at the camera, -1 away
    // Follows the head's own up axis, so the face features shift with a nod.
    V2 down = (Pd(Vector3{}) - Pd(j.headUp)) / u;
    if (k.headgear == Headgear::WIDE_HAT) {
        // brim behind the head
        cairo_save(cr);
        // The upper half of the brim goes down before the skin so the head covers it; the front
        // half is added at the end. Restoring before filling keeps the path but undoes the scale,
        // so the outline has an even width.
        cairo_translate(cr, c.x, c.y - r * 0.45);
        cairo_scale(cr, r * 1.7, r * 0.5);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        SetSource(cr, Dark(k.headColour, 0.12f));
        cairo_fill_preserve(cr);
        SetSource(cr, ArtCanvas::Outline());
        cairo_set_line_width(cr, ol);
        cairo_stroke(cr);
    }
    // skin
    Disc(cr, c, r, k.skin, ol);
    if (k.headgear == Headgear::HELMET) {
        double R = r * 1.14;
        V2 hc = c + V2{0, float(-r * 0.06)};
        Disc(cr, hc, R, k.headColour, ol);
        if (facing > -0.3f) {
            // the face opening and the grille, clipped to the shell
            float vis = Mathf::Clamp01((facing + 0.3f) / 0.9f);
            // The opening slides towards where the face looks and a little down the head.
            V2 fc = hc + fo * float(r * 0.62) + down * float(r * 0.22);
            // Widens as the face turns to the camera: side on, facing is 0, vis is a third and rx
            // about 0.45 r; from facing 0.6 up it stays at 0.66 r.
            double rx = r * (0.34 + 0.32 * vis), ry = r * 0.56;
            cairo_save(cr);
            // Stops at the inner edge of the shell's outline, so the face opening cannot paint
            // over it.
            cairo_arc(cr, hc.x, hc.y, R - ol * 0.5, 0, 2 * M_PI);
            cairo_clip(cr);
            cairo_save(cr);
            cairo_translate(cr, fc.x, fc.y);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            SetSource(cr, Dark(k.skin, 0.05f));
            cairo_fill_preserve(cr);
            SetSource(cr, ArtCanvas::Outline());
            cairo_set_line_width(cr, ol * 0.8);
            cairo_stroke(cr);
            if (facing > 0.3f) {  // eyes behind the grille
                SetSource(cr, ArtCanvas::Hex(0x2A1B14));
                // The eyes draw together as the head turns, from 0.26 r to each side when facing
                // the camera.
                double sp = r * 0.26 * Mathf::Clamp01(facing);
                for (double e : {-sp, sp}) {
                    // At least 0.7 px, so the eyes stay visible on small figures.
                    cairo_arc(cr, fc.x + e, fc.y - ry * 0.25, std::max(0.7, r * 0.09), 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            }
            // grille bars
            SetSource(cr, k.grill);
            cairo_set_line_width(cr, std::max(0.9, r * 0.14));
            for (double t : {0.15, 0.5}) {
                cairo_move_to(cr, fc.x - rx * 1.05, fc.y + ry * t);
                cairo_line_to(cr, fc.x + rx * 1.05, fc.y + ry * t);
            }
            // The upright bar shifts towards the side the face looks to, which helps the grille
            // read as curved.
            cairo_move_to(cr, fc.x + fo.x * rx * 0.2, fc.y - ry * 0.05);
            cairo_line_to(cr, fc.x + fo.x * rx * 0.2, fc.y + ry * 0.95);
            cairo_stroke(cr);
            // Lifts the clip to the shell before the peak, which sticks out past it.
            cairo_restore(cr);
            // peak over the opening
            V2 pk = fc + V2{0, float(-ry * 0.92)};
            double ext = rx * 1.1;
            std::vector<Seg> peak = {{pk - V2{float(ext), 0} + fo * float(r * 0.05),
                                      pk + V2{float(ext), 0} + fo * float(r * 0.45), r * 0.32, k.headColour}};
            OutlineSegs(cr, peak, ol * 0.9);
            FillSegs(cr, peak);
        } else {
            // back of the helmet: a stripe in the trim colour and the neck guard
            SetSource(cr, k.trim);
            cairo_set_line_width(cr, r * 0.22);
            cairo_move_to(cr, hc.x, hc.y - R * 0.92);
            cairo_line_to(cr, hc.x, hc.y + R * 0.25);
            cairo_stroke(cr);
            std::vector<Seg> guard = {{hc + V2{float(-R * 0.55), float(R * 0.78)},
                                       hc + V2{float(R * 0.55), float(R * 0.78)}, r * 0.3, Dark(k.headColour, 0.2f)}};
            OutlineSegs(cr, guard, ol * 0.8);
            FillSegs(cr, guard);
        }
    } else {
        // hair at the back of the head
        if (facing < 0.6f) {
            cairo_save(cr);
            cairo_arc(cr, c.x, c.y, r - ol * 0.5, 0, 2 * M_PI);
            cairo_clip(cr);
            // The hair is a disc pushed away from the face's direction and clipped to the head.
            // Looking right, fo.x is 1 and its centre moves 0.7 r to the left.
            V2 hcen = c - fo * float(r * 0.7) + V2{0, float(-r * 0.15)};
            cairo_arc(cr, hcen.x, hcen.y, r * 0.85, 0, 2 * M_PI);
            SetSource(cr, k.hair);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        if (facing > -0.25f) {  // eyes, ear side
            V2 fc = c + fo * float(r * 0.5) + down * float(r * 0.05);
            double sp = r * 0.3 * Mathf::Clamp01(facing);
            SetSource(cr, ArtCanvas::Hex(0x2A1B14));
            // Up to a facing of 0.25 one eye is drawn, as in a profile; beyond that there are two.
            for (double e : facing > 0.25f ? std::vector<double>{-sp, sp} : std::vector<double>{0}) {
                cairo_arc(cr, fc.x + e + fo.x * r * 0.12, fc.y, std::max(0.7, r * 0.1), 0, 2 * M_PI);
                cairo_fill(cr);
            }
            if (facing > 0.4f) {  // a small smile
                SetSource(cr, Dark(k.skin, 0.45f));
                cairo_set_line_width(cr, std::max(0.6, r * 0.08));
                // The arc covers the lower part of its circle, y growing downwards, so the corners
                // of the mouth turn up.
                cairo_arc(cr, fc.x, fc.y + r * 0.25, r * 0.2, M_PI * 0.2, M_PI * 0.8);
                cairo_stroke(cr);
            }
        }
        if (k.headgear == Headgear::CAP) {
            // crown of the cap over the top of the head
            cairo_save(cr);
            // The rectangle ends 0.15 r above the head's centre, cutting the crown off at the
            // brow. The cut has no outline of its own, so the line below draws one at the same
            // height.
            cairo_rectangle(cr, c.x - r * 2, c.y - r * 2, r * 4, r * 1.85);
            cairo_clip(cr);
            Disc(cr, c + V2{0, float(-r * 0.06)}, r * 1.07, k.headColour, ol);
            cairo_restore(cr);
            SetSource(cr, ArtCanvas::Outline());
            cairo_set_line_width(cr, ol);
            cairo_move_to(cr, c.x - r * 1.0, c.y - r * 0.15);
            cairo_line_to(cr, c.x + r * 1.0, c.y - r * 0.15);
            cairo_stroke(cr);
            if (facing > -0.55f) {
                // the peak sticks out where the face looks
                float side = Mathf::Clamp(fo.x, -1.f, 1.f);
                V2 bc = c + V2{float(side * r * 0.9), float(-r * 0.12)};
                // Seen from the front the peak is wide and deeper; turned fully sideways its
                // half-width falls from 0.95 r to 0.6 r while its centre moves out.
                double brx = r * (0.95 - 0.35 * std::fabs(side)), bry = r * (0.18 + 0.12 * Mathf::Clamp01(facing));
                cairo_save(cr);
                cairo_translate(cr, bc.x, bc.y);
                cairo_scale(cr, brx, bry);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                SetSource(cr, Dark(k.headColour, 0.22f));
                cairo_fill_preserve(cr);
                SetSource(cr, ArtCanvas::Outline());
                cairo_set_line_width(cr, ol);
                cairo_stroke(cr);
            } else {
                // The peak is hidden from behind, so a small plain button on top is drawn instead;
                // with ol 0 it gets no outline.
                Disc(cr, c + V2{0, float(-r * 1.05)}, r * 0.14, Dark(k.headColour, 0.2f), 0, false);
            }
        } else {
            // the umpire's hat: crown and the front of the brim
            cairo_save(cr);
            // Ends 0.45 r above the head's centre, the line on which both halves of the brim are
            // centred, so crown and brim meet.
            cairo_rectangle(cr, c.x - r * 2, c.y - r * 2.2, r * 4, r * 1.75);
            cairo_clip(cr);
            Disc(cr, c + V2{0, float(-r * 0.25)}, r * 0.98, k.headColour, ol);
            cairo_restore(cr);
            SetSource(cr, ArtCanvas::Hex(0x2B2F3A));
            cairo_set_line_width(cr, r * 0.16);
            cairo_move_to(cr, c.x - r * 0.92, c.y - r * 0.5);
            cairo_line_to(cr, c.x + r * 0.92, c.y - r * 0.5);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y - r * 0.45);
            cairo_scale(cr, r * 1.7, r * 0.5);
            cairo_arc(cr, 0, 0, 1, 0, M_PI);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y - r * 0.45);
            cairo_scale(cr, r * 1.05, r * 0.22);
            // Runs back along the lower half of a smaller ellipse, so outer and inner arcs enclose
            // a crescent in front of the face. The path survives each restore, which joins the two
            // arcs into one shape.
            cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
            cairo_restore(cr);
            cairo_close_path(cr);
            SetSource(cr, k.headColour);
            cairo_fill_preserve(cr);
            SetSource(cr, ArtCanvas::Outline());
            cairo_set_line_width(cr, ol);
            cairo_stroke(cr);
        }
    }
}

// The ball in the bowler's hand.
void FigureRenderer::DrawBallInHand(const Figure& fig) const {
    cairo_t* cr = fig.cr;
    const Pose::Joints& j = fig.j;
    const double ol = fig.ol;
    auto P = [&fig](Vector3 v) { return fig.P(v); };
    auto W = [&fig](float units) { return fig.W(units); };
    V2 b = P(j.ball);
    Disc(cr, b, W(2.1f), ArtCanvas::Hex(0xC81E1E), ol * 0.8);
}

void FigureRenderer::Draw(cairo_t* cr, const Pose::Joints& j, double px, double py) const {
    const float u = unitPx() * j.size;
    // At a height of 170 px and size 1 this is 1.5 px. Below about 57 px it holds at 1.1 and above
    // about 227 px at 1.7. Size counts by its square root, so a figure four times as large gets an
    // outline twice as thick.
    const double ol = std::clamp(0.9 + 0.6 * heightPx_ / 170.0, 1.1, 1.7) * std::sqrt(std::max(0.5f, j.size));
    const Figure fig{*this, cr, j, u, ol, V2{j.travel.x, -j.travel.y}};

    cairo_save(cr);
    // From here on 0, 0 is the pivot, which is what Project and Bounds measure from.
    cairo_translate(cr, px, py);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Round joins are relied on by ShadePath, whose wide strokes round the corners of the trunk
    // and the bat.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Left out of the depth sort, since it lies under every part.
    DrawShadow(fig);

    struct Item {
        // Mean y of the part's joints; a larger value is further from the camera and is painted
        // earlier.
        float depth;
        std::function<void()> draw;
    };
    std::vector<Item> items;
    auto avgY = [](std::initializer_list<Vector3> vs) {
        float s = 0;
        for (Vector3 v : vs) s += v.y;
        return s / float(vs.size());
    };

    // ---- legs ----
    for (int s = 0; s < 2; ++s) {
        // The loop counter is captured by value because the drawing runs after the loop has ended;
        // fig may be a reference as it lives until Draw returns.
        items.push_back({avgY({j.hip[s], j.knee[s], j.ankle[s]}), [this, &fig, s] { DrawLeg(fig, s); }});
    }

    // ---- trunk: pelvis, shirt (or coat), neck ----
    items.push_back({avgY({j.pelvis, j.neck}), [this, &fig] { DrawTrunk(fig); }});

    // ---- arms ----
    for (int s = 0; s < 2; ++s) {
        float d = avgY({j.shoulder[s], j.elbow[s], j.wrist[s]});
        items.push_back({d, [this, &fig, s] { DrawArm(fig, s); }});
    }

    // ---- bat ----
    if (j.hasBat) {
        float d = avgY({j.batTop, j.batBladeTop, j.batToe});
        // The hands hold the handle: draw the bat just before the nearer arm holding it.
        float handsDepth = std::min(avgY({j.shoulder[0], j.elbow[0], j.wrist[0]}),
                                    avgY({j.shoulder[1], j.elbow[1], j.wrist[1]}));
        // With arms at -2 and -9 and a bat at -12, the bat moves to -8.99 and is painted just
        // before the nearer arm, whose hand then covers the handle. A bat at -6 keeps its own
        // depth.
        d = std::max(d, handsDepth + 0.01f);
        items.push_back({d, [this, &fig] { DrawBat(fig); }});
    }

    // ---- head ----
    items.push_back({j.head.y - 2.5f, [this, &fig] { DrawHead(fig); }});

    // ---- ball in hand ----
    if (j.hasBall) {
        // Brought 3 units nearer than it is, so the ball tends to be painted over the hand holding
        // it.
        items.push_back({j.ball.y - 3.f, [this, &fig] { DrawBallInHand(fig); }});
    }

    // Furthest first. Parts of equal depth keep the order they were added in, so the same pose
    // gives the same picture.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& it : items) it.draw();
    cairo_restore(cr);
}
