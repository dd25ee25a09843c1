#pragma once
// FigureRenderer: draws a cricketer from a solved pose with cairo.
//
// The puppet of Pose is projected as the match camera sees the field, from behind the striker
// and a little above: screen x is the world's x, and a point y units away from the camera is
// drawn kTilt * y higher, so a foot stepping up the pitch rises on the screen. Parts are drawn
// far to near as rounded, outlined limbs with a soft cross-light (light from the upper left),
// the shirt as one shaded shape with its yoke and collar in the team's colours, pads and gloves
// for batsmen, big gloves for the keeper, a helmet, cap or the umpire's wide hat, and a soft
// shadow on the ground under the figure.
//
// Pixel size: the figure is drawn so that a straight standing pose is about `heightPx` pixels
// from soles to head gear (1 figure unit = heightPx / 100 px); lines are about 1.3-1.6 px.
// All pixel positions are relative to the pivot: the ground point under the figure's pelvis at
// rest (its feet), so sprites place by their feet.
#include <cairo.h>

#include "art/Pose.h"
#include "art/TeamPalette.h"
#include "engine/Math.h"

class FigureRenderer {
public:
    enum class Outfit { BATSMAN, BOWLER, FIELDER, KEEPER, UMPIRE };
    enum class Headgear { HELMET, CAP, WIDE_HAT };

    struct Kit {
        Outfit outfit = Outfit::FIELDER;
        Headgear headgear = Headgear::CAP;
        Color shirt, sleeve, trousers, trim, headColour, pads, gloves, grill, skin, hair, shoes;
        bool padsOn = false;       // batting pads over the shins
        bool battingGloves = false;
        bool keeperGloves = false;
        bool coat = false;         // the umpire's long white coat
    };
    // The kit of a role in a team's colours; `look` (any int) picks skin and hair for variety.
    static Kit KitFor(Outfit outfit, const TeamPalette& team, int look = 0);
    // The palette a team's figures are drawn in: a team id outside 0..16 gets the neutral grey
    // kit and a warning in the log.
    static const TeamPalette& TeamColours(int teamId);

    static constexpr float kTilt = 0.42f;

    FigureRenderer(Kit kit, float heightPx);
    const Kit& kit() const { return kit_; }
    float heightPx() const { return heightPx_; }
    float unitPx() const { return heightPx_ / 100.f; }

    // Screen offset of a world point from the pivot, in pixels (x right, y DOWN as cairo draws).
    Vector2 Project(Vector3 world, float size = 1.f) const;
    // The pixels a pose covers around the pivot (x right, y down; includes outline and shadow).
    Rect Bounds(const Pose::Joints& j) const;
    // Draws the figure with its pivot at (px, py) on the cairo surface.
    void Draw(cairo_t* cr, const Pose::Joints& j, double px, double py) const;

private:
    // The parts, each drawn with what Draw works out for the whole figure (FigureRenderer.cpp).
    struct Figure;
    void DrawShadow(const Figure& fig) const;
    void DrawLeg(const Figure& fig, int side) const;
    void DrawTrunk(const Figure& fig) const;
    void DrawArm(const Figure& fig, int side) const;
    void DrawBat(const Figure& fig) const;
    void DrawHead(const Figure& fig) const;
    void DrawBallInHand(const Figure& fig) const;

    Kit kit_;
    float heightPx_;
};
