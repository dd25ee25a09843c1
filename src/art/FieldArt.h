#pragma once
// FieldArt: the cricket ground seen from behind the batsman, and the HUD mini-map.
//
// Ground coordinates (the field ground object's local frame): x to the right, y up the screen
// towards the bowler, 25 units per metre, pitch centre at (0, 0). The boundary rope is the
// ellipse centred at kBoundaryCentre with semi-axes kBoundary (1900 x 1800 units). The striker's
// stumps stand at y = -kStumpsY, the bowler's at +kStumpsY.
//
// The ground picture is flat in ground coordinates (a ground point (x, y) is drawn at that point
// of the picture); the look of depth comes from the stripes, the pitch and the creases being
// drawn narrower towards the bowler by the same rule the figures use,
// scale(y) = 1 - (y / 100) * kScaleFactor100p.
//
// Placing it (set "field"): two sprites, children of the field ground object, drawn before
// everything else on the field:
//   "ground_far"  the whole ground with the stands and sky, covering FarRect() in ground units,
//                 at FarPixelsPerUnit() (under a third of full resolution; its size() is
//                 FarRect's size);
//   "ground_near" the middle of the ground at full resolution (pixelsPerUnit 100), covering
//                 NearRect(), drawn over ground_far; it is the same picture, only sharper, so
//                 the match view (scale 1) stays crisp.
// Both have their pivot at the centre: put each at local position Rect::center() of its rect,
// local scale 1. Kept without the near piece, the ground still looks right, only softer.
//
// Set "minimap": the HUD mini-map of the field seen from above.
//   "minimap"          the framed oval field (MiniMapPictureSize()); its pivot is the ground
//                      origin (the pitch), and the oval (the boundary rope) spans MiniMapSize()
//                      pixels: a ground point p sits at (p.x / kBoundary.x * MiniMapSize().x / 2,
//                      p.y / kBoundary.y * MiniMapSize().y / 2) from the pivot;
//   "marker_fielder"   a fielder dot (red with a white rim);
//   "marker_keeper"    the keeper's dot (yellow);
//   "marker_batsman"   the batsmen's dot (blue);
//   "marker_ball"      the ball dot (white).
#include "art/SpriteSet.h"
#include "engine/Math.h"

class FieldArt {
public:
    static constexpr float kUnitsPerMetre = 25.f;
    // The rope: an ellipse with semi-axes kBoundary about kBoundaryCentre. It is centred a
    // little behind the striker's end rather than on the pitch, so that the rope is about as far
    // from the striker in every direction as his shots carry: 66 m straight, 76 m square, 74 m
    // fine (a hit behind the wicket speeds up as it flies, a hit up the ground slows).
    static constexpr Vector2 kBoundary{1900.f, 1800.f};
    static constexpr Vector2 kBoundaryCentre{0.f, -390.f};
    static constexpr float kScaleFactor100p = 0.0227f;
    static constexpr float kStumpsY = 250.f;              // both sets of stumps at y = +-250
    static constexpr float kPoppingCreaseY = 219.f;       // popping creases 1.22 m in front
    static constexpr float kPitchHalfWidth = 37.5f;       // 3 m wide strip
    static constexpr float kPitchHalfLength = 300.f;
    static constexpr Vector2 kMinBoundary{400.f, 400.f}, kMaxBoundary{2000.f, 1900.f};
    static Vector2 ClampBoundary(Vector2 b);

    // "field" for the standard rope; another rope (semi-axes, each kept within kMinBoundary ..
    // kMaxBoundary) gets a picture of its own, cached under its size.
    static const SpriteSet& Get(Vector2 boundary = kBoundary);
    static const SpriteSet& MiniMap();   // "minimap"
    static Rect FarRect(Vector2 boundary = kBoundary);  // ground area under "ground_far"
    static double FarPixelsPerUnit(Vector2 boundary = kBoundary);  // its resolution
    static Rect NearRect();              // ground area under "ground_near"
    static Vector2 MiniMapSize();        // pixel size of the mini-map's oval
    static Vector2 MiniMapPictureSize(); // pixel size of the whole mini-map picture

    // Depth scale of an object standing at ground y.
    static float DepthScale(float y) { return 1.f - (y / 100.f) * kScaleFactor100p; }

};
