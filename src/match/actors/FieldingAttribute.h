#pragma once
// The fielding side's field: where each of the 41 named field positions lies on the ground,
// and six field settings, each naming the position of every fielder (entry k is fielder k's
// spot). FielderManager reads it from the same scene object.
//
// The scene fills the positions and settings; StandardField() gives the field this game plays
// with, laid out for the scene's ground (striker's stumps and boundary ellipse):
//   settings 1-2  the opening overs: slips, gully and close catchers, the rest in the ring;
//   settings 3-4  the middle overs: a spread field, a few sweepers on the boundary;
//   settings 5-6  the last overs: boundary riders all round, a short ring to save the single.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/FielderPose.h"

class FieldingAttribute : public Component, public FielderPose {
public:
    enum FIELD_POSITION_ID : int32_t {
        SLIP_1 = 0,
        SLIP_2,
        SLIP_3,
        SLIP_SHORT,
        SLIP_LEG,
        SHORT_LEG,
        SILLY_POINT,
        SILLY_MID_OFF,
        SILLY_MID_ON,
        GULLY,
        GULLY_LEG,
        DEEP_SLIP,
        SHORT_FINE_LEG,
        BW_SQUARE_LEG,
        SQUARE_LEG,
        SHORT_SQUARE_LEG,
        MID_WICKET,
        SHORT_MID_WICKET,
        EXTRA_MID_WICKET,
        MID_ON,
        MID_OFF,
        EXTRA_COVER,
        SHORT_EXTRA_COVER,
        COVER,
        SHORT_COVER,
        POINT,
        BW_POINT,
        SHORT_THIRD_MAN,
        LONG_ON,
        LONG_OFF,
        DEEP_EXTRA_COVER,
        DEEP_COVER,
        DEEP_POINT,
        DEEP_BW_PONT,
        THIRD_MAN,
        EXTRA_FINE_LEG,
        DEEP_FINE_LEG,
        LONG_LEG,
        DEEP_SQUARE_LEG,
        DEEP_MID_WICKET,
        EXTRA_DEEP_MID_WICKET = 40,
    };
    static constexpr int POSITION_COUNT = 41;

    // A fielder's state and facing (FIELDER_ANIM_TYPE, DIRECTION_ID) come from FielderPose.

    // Set in the scene.
    std::array<Vector2, POSITION_COUNT> AllFieldPostions{};
    std::vector<FIELD_POSITION_ID> FieldSet1;
    std::vector<FIELD_POSITION_ID> FieldSet2;
    std::vector<FIELD_POSITION_ID> FieldSet3;
    std::vector<FIELD_POSITION_ID> FieldSet4;
    std::vector<FIELD_POSITION_ID> FieldSet5;
    std::vector<FIELD_POSITION_ID> FieldSet6;

    // Field setting 0..4 is FieldSet1..FieldSet5; any other index is FieldSet6.
    const std::vector<FIELD_POSITION_ID>& FieldSet(int index) const;
    // Ground position of fielder k in a setting into *out; false, with a log line, when the
    // setting has no entry k or names an unknown position.
    bool SpotOf(const std::vector<FIELD_POSITION_ID>& setting, int k, Vector2* out) const;

    // The facing and mirroring for a direction of a degrees (0 towards +x, 90 up the field),
    // any value: it is brought into [0, 360) first.
    struct Facing {
        DIRECTION_ID direction;
        bool flipped;
    };
    static Facing FacingForAngle(float a);

    // The game's field, laid out for a ground whose striker's stumps stand on y = strikerWicketY
    // and whose boundary is the ellipse of groundOrigin and groundSize (semi-axes). Nine
    // fielders (besides bowler and keeper) in every setting.
    static constexpr int FIELDER_COUNT = 9;
    struct Layout {
        std::array<Vector2, POSITION_COUNT> positions{};
        std::array<std::vector<FIELD_POSITION_ID>, 6> sets;
    };
    static Layout StandardField(float strikerWicketY, Vector2 groundOrigin, Vector2 groundSize);
    // Copies a layout into this component's fields.
    void Apply(const Layout& layout);
};
