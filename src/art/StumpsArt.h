#pragma once
// StumpsArt: the stumps at both ends, seen from behind the striker: three stumps side by side
// with two bails on top and a soft shadow at their foot.
//
// The striker's stumps are kStrikerHeightPx = 68 px tall (to scale with the 170 px batsman),
// the non-striker's kNonStrikerHeightPx = 42 px (with the far-end figures). Pivot: the middle
// of the stumps' foot on the ground.
//
//   WicketIdleStrike     1 frame: the striker's stumps standing.
//   WicketBreakStrike    6 frames x 0.06 s, played once: hit — the stumps knocked over, the
//                        bails flying and falling; the last frame (broken stumps, bails on
//                        the ground) stays.
//   WicketIdleNonStrike  1 frame: the non-striker's stumps.
#include <vector>

#include "art/FigureAnim.h"
#include "art/SpriteSet.h"

class StumpsArt {
public:
    struct Anims {
        FigureAnim WicketIdleStrike, WicketBreakStrike, WicketIdleNonStrike;
    };
    static constexpr float kStrikerHeightPx = 68.f;
    static constexpr float kNonStrikerHeightPx = 42.f;
    static constexpr int kBreakFrames = 6;

    static const Anims& Get();
    static const SpriteSet& Set();
};
using StumpsAnims = StumpsArt::Anims;
