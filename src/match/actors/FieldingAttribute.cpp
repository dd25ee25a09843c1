#include "match/actors/FieldingAttribute.h"

#include <cmath>

#include "engine/Log.h"

const std::vector<FieldingAttribute::FIELD_POSITION_ID>& FieldingAttribute::FieldSet(int index) const {
    switch (index) {
        case 0: return FieldSet1;
        case 1: return FieldSet2;
        case 2: return FieldSet3;
        case 3: return FieldSet4;
        case 4: return FieldSet5;
        default: return FieldSet6;
    }
}

bool FieldingAttribute::SpotOf(const std::vector<FIELD_POSITION_ID>& setting, int k, Vector2* out) const {
    if (k < 0 || k >= static_cast<int>(setting.size())) {
        Debug::LogError(Debug::Str("Field setting has no spot for fielder ", k, " (", setting.size(), " entries)"));
        return false;
    }
    const int id = setting[size_t(k)];
    if (id < 0 || id >= POSITION_COUNT) {
        Debug::LogError(Debug::Str("Field setting names an unknown position ", id, " for fielder ", k));
        return false;
    }
    if (out) *out = AllFieldPostions[size_t(id)];
    return true;
}

FieldingAttribute::Facing FieldingAttribute::FacingForAngle(float a) {
    if (!std::isfinite(a)) return {LEFT, false};
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // Sixteen sectors of 22.5 degrees, the first centred on +x. Each sector includes the
    // angle it starts at.
    struct Sector {
        float end;
        Facing facing;
    };
    static constexpr Sector kSectors[] = {
        {11.25f, {LEFT, false}},
        {33.75f, {SLIGHT_LEFT_UP, false}},
        {56.25f, {LEFT_UP, false}},
        {78.75f, {SLIGHT_BACK, false}},
        {101.25f, {BACK, false}},
        {123.75f, {SLIGHT_BACK, true}},
        {146.25f, {LEFT_UP, true}},
        {168.75f, {SLIGHT_LEFT_UP, true}},
        {191.25f, {LEFT, true}},
        {213.75f, {SLIGHT_LEFT_DOWN, true}},
        {236.25f, {LEFT_DOWN, true}},
        {258.75f, {SLIGHT_FRONT, true}},
        {281.25f, {FRONT, false}},
        {303.75f, {SLIGHT_FRONT, false}},
        {326.25f, {LEFT_DOWN, false}},
        {348.75f, {SLIGHT_LEFT_DOWN, false}},
    };
    for (const Sector& s : kSectors)
        if (a < s.end) return s.facing;
    return {LEFT, false};
}

namespace {
// How far the boundary is from point o along the unit direction d, for the ellipse of
// centre c and semi-axes r (o inside it).
float BoundaryDistance(Vector2 o, Vector2 d, Vector2 c, Vector2 r) {
    const float px = (o.x - c.x) / r.x, py = (o.y - c.y) / r.y;
    const float dx = d.x / r.x, dy = d.y / r.y;
    const float A = dx * dx + dy * dy;
    const float B = 2 * (px * dx + py * dy);
    const float C = px * px + py * py - 1;
    const float disc = B * B - 4 * A * C;
    if (A <= 0 || disc < 0) return 0;
    return std::max(0.f, (-B + std::sqrt(disc)) / (2 * A));
}
}  // namespace

FieldingAttribute::Layout FieldingAttribute::StandardField(float strikerWicketY, Vector2 groundOrigin,
                                                           Vector2 groundSize) {
    Layout out;
    if (!(groundSize.x > 0 && groundSize.y > 0)) {
        Debug::LogError("Standard field: the boundary ellipse has no size; every spot is the pitch centre");
        return out;
    }
    // The striker is a right-hander: the off side is +x. Angles are measured at the striker's
    // stumps, 0 square on the off side, 90 straight down the ground, 270 straight behind.
    // A spot is either a distance in ground units (the close catchers, whose place is set by
    // the bat, not the ground) or a fraction of the way out to the boundary along its line.
    const Vector2 stumps{groundOrigin.x, strikerWicketY};
    auto at = [&](float deg, float units) {
        const float r = deg * 3.14159265f / 180.f;
        return Vector2{stumps.x + units * std::cos(r), stumps.y + units * std::sin(r)};
    };
    auto out_to = [&](float deg, float fraction) {
        const float r = deg * 3.14159265f / 180.f;
        const Vector2 d{std::cos(r), std::sin(r)};
        return at(deg, fraction * BoundaryDistance(stumps, d, groundOrigin, groundSize));
    };
    auto& p = out.positions;
    // Catchers round the bat. The keeper crouches a few metres behind the stumps, a little to
    // the off side; the slips stand level with him further across, a stride apart.
    const auto near = [&](float dx, float dy) { return Vector2{stumps.x + dx, stumps.y + dy}; };
    p[SLIP_1] = near(125, -102);
    p[SLIP_2] = near(168, -96);
    p[SLIP_3] = near(210, -86);
    p[SLIP_SHORT] = near(122, -55);
    p[SLIP_LEG] = near(-72, -90);
    p[SHORT_LEG] = at(192, 95);
    p[SILLY_POINT] = at(8, 110);
    p[SILLY_MID_OFF] = at(64, 115);
    p[SILLY_MID_ON] = at(116, 115);
    p[GULLY] = near(300, -50);
    p[GULLY_LEG] = near(-215, -70);
    p[DEEP_SLIP] = out_to(318, 0.35f);
    // The ring: the single-savers, by fractions of the ground along their lines. They stand
    // in close (20 m or so straight, where the rope is 66 m away): a ball driven along the
    // ground leaves the bat at close to 70 m/s, and a fielder reaches only what passes within
    // about a fifth of his distance from the bat, so the ring is where a single is saved. The
    // short positions stand where they always did, inside the ring.
    p[SHORT_FINE_LEG] = out_to(252, 0.385f);
    p[BW_SQUARE_LEG] = out_to(203, 0.336f);
    p[SQUARE_LEG] = out_to(180, 0.294f);
    p[SHORT_SQUARE_LEG] = out_to(178, 0.22f);
    p[MID_WICKET] = out_to(142, 0.308f);
    p[SHORT_MID_WICKET] = out_to(146, 0.26f);
    p[EXTRA_MID_WICKET] = out_to(124, 0.322f);
    p[MID_ON] = out_to(106, 0.315f);
    p[MID_OFF] = out_to(74, 0.315f);
    p[EXTRA_COVER] = out_to(54, 0.322f);
    p[SHORT_EXTRA_COVER] = out_to(56, 0.27f);
    p[COVER] = out_to(34, 0.308f);
    p[SHORT_COVER] = out_to(36, 0.26f);
    p[POINT] = out_to(6, 0.28f);
    p[BW_POINT] = out_to(340, 0.315f);
    p[SHORT_THIRD_MAN] = out_to(300, 0.406f);
    // The sweepers, a stride inside the rope.
    p[LONG_ON] = out_to(101, 0.98f);
    p[LONG_OFF] = out_to(79, 0.98f);
    p[DEEP_EXTRA_COVER] = out_to(54, 0.98f);
    p[DEEP_COVER] = out_to(33, 0.98f);
    p[DEEP_POINT] = out_to(8, 0.98f);
    p[DEEP_BW_PONT] = out_to(338, 0.96f);
    p[THIRD_MAN] = out_to(296, 0.94f);
    p[EXTRA_FINE_LEG] = out_to(262, 0.94f);
    p[DEEP_FINE_LEG] = out_to(246, 0.94f);
    p[LONG_LEG] = out_to(228, 0.96f);
    p[DEEP_SQUARE_LEG] = out_to(190, 0.98f);
    p[DEEP_MID_WICKET] = out_to(148, 0.98f);
    p[EXTRA_DEEP_MID_WICKET] = out_to(126, 0.98f);

    // Nine fielders besides bowler and keeper. Fielder k keeps roughly the same part of the
    // ground from setting to setting, so a change of field is a short walk for everybody.
    out.sets[0] = {SLIP_1, SLIP_2, GULLY, POINT, COVER, MID_OFF, MID_ON, SQUARE_LEG, DEEP_FINE_LEG};
    out.sets[1] = {SLIP_1, SILLY_POINT, SHORT_LEG, POINT, EXTRA_COVER, MID_OFF, MID_ON, MID_WICKET, SHORT_FINE_LEG};
    out.sets[2] = {SHORT_THIRD_MAN, BW_POINT, DEEP_EXTRA_COVER, COVER, MID_OFF, LONG_ON, MID_WICKET, DEEP_SQUARE_LEG,
                   SHORT_FINE_LEG};
    out.sets[3] = {SHORT_THIRD_MAN, POINT, DEEP_COVER, EXTRA_COVER, LONG_OFF, MID_ON, DEEP_MID_WICKET, SQUARE_LEG,
                   SHORT_FINE_LEG};
    out.sets[4] = {THIRD_MAN, DEEP_POINT, DEEP_COVER, SHORT_EXTRA_COVER, LONG_OFF, LONG_ON, DEEP_MID_WICKET,
                   DEEP_SQUARE_LEG, DEEP_FINE_LEG};
    out.sets[5] = {THIRD_MAN, BW_POINT, DEEP_EXTRA_COVER, COVER, LONG_OFF, LONG_ON, EXTRA_DEEP_MID_WICKET,
                   MID_WICKET, LONG_LEG};
    return out;
}

void FieldingAttribute::Apply(const Layout& layout) {
    AllFieldPostions = layout.positions;
    FieldSet1 = layout.sets[0];
    FieldSet2 = layout.sets[1];
    FieldSet3 = layout.sets[2];
    FieldSet4 = layout.sets[3];
    FieldSet5 = layout.sets[4];
    FieldSet6 = layout.sets[5];
}
