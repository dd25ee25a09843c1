#pragma once
// EffectsArt: pieces for the UI effects (set "effects"), pivots at the centre.
//   Confetti ribbons for the boundary burst, in eight colours (red, yellow, blue, green, pink,
//   purple, orange, white):
//     "ribbon_<colour>"          a curled ribbon strip, 30 x 14
//     "ribbon_<colour>_<k>"      the same turned CLOCKWISE on screen by k x 22.5 degrees
//                                (k = 0..7; the strip is symmetric under half a turn, so these
//                                cover a full spin): pick a frame by angle instead of rotating at
//                                run time. For a UI rotation of r degrees (counter-clockwise, y up)
//                                RibbonFrameFor(r) gives k.
//     "confetti_<colour>"        a small flat square piece, 12 x 12
//   "ring"          a bright ring, 200 x 200, for the pulsing double ring round a highlighted item
//   "ring_soft"     a softer, wider glow ring, 200 x 200
//   "sparkle"       a four-pointed twinkle, 36 x 36
//   "glow_dot"      a round soft glow, 32 x 32
// Colour names: RibbonColourCount() and RibbonColourName(i).
#include "art/SpriteSet.h"

class EffectsArt {
public:
    static const SpriteSet& Get();
    static int RibbonColourCount();
    static const char* RibbonColourName(int i);
    // The pre-turned frame index 0..7 closest to a UI rotation of `degrees` (counter-clockwise).
    static int RibbonFrameFor(float degrees);
};
