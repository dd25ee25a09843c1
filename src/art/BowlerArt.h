#pragma once
// BowlerArt: the bowler's five animations, in the bowling team's colours.
//
// The bowler is seen from the front at the far end, running towards the camera; a right-arm
// bowler. Drawn kHeightPx = 105 px tall standing (the far end is small on the screen; the
// scene's depth scale shrinks him a little more).
//
//   BowlerStand        4 frames x 0.25 s, looped: standing at the top of his mark, tossing the
//                      ball from hand to hand. Pivot: his feet.
//   FastBowler_RO/RR   20 frames: 10 running strides (0.065 s), gather, bound, back-foot
//                      contact, front foot, release at frame kFastReleaseFrame = 15 (event
//                      "release_ball", shown 0.95 s after the start), follow-through (0.06 s).
//   OffSpinBowler_RO/RR 15 frames: 6 short strides (0.075 s), hop, delivery stride, release at
//                      frame kSpinReleaseFrame = 11 ("release_ball", at 0.8 s), follow-through
//                      (0.07 s).
// The run-ups are drawn with the run baked in: the pivot is the bowler's feet at the release
// (the bowling crease); frame 0 starts RunUpStart(...) pixels away (up the screen, and to the
// side he comes in from: over the wicket from the right, round the wicket from the left) and
// the follow-through carries him a little past the pivot towards the camera.
#include <vector>

#include "art/FigureAnim.h"
#include "art/FigureAnimation.h"
#include "art/SpriteSet.h"
#include "engine/Math.h"

class BowlerArt {
public:
    struct Anims {
        FigureAnim BowlerStand, FastBowler_RO, FastBowler_RR, OffSpinBowler_RO, OffSpinBowler_RR;
    };

    static constexpr float kHeightPx = 105.f;
    static constexpr int kFastReleaseFrame = 15;
    static constexpr int kSpinReleaseFrame = 11;

    static const Anims& Get(int teamId);
    // In the order BowlerStand, FastBowler_RO, FastBowler_RR, OffSpinBowler_RO, OffSpinBowler_RR.
    static std::vector<FigureAnimation> Definitions();
    static const SpriteSet& Set(int teamId);
    // Where frame 0 of a run-up has the bowler's feet, relative to its pivot, in canvas pixels
    // (x right, y up): the scene can stand BowlerStand there so the run starts where he stood.
    static Vector2 RunUpStart(bool fast, bool overTheWicket);
};
using BowlerAnims = BowlerArt::Anims;
