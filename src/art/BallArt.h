#pragma once
// BallArt: the ball and the pictures that go with it on the field (set "ball").
//
// Sizes are canvas pixels at depth scale 1; the ball code scales them by depth.
//   "ball"          the white ball with its seam, 18 x 18, pivot at the centre;
//   "shadow"        its shadow on the grass, a soft dark ellipse, pivot at the centre;
//   "hit_flash"     the bat-contact flash, a yellow-white starburst, 96 x 96, pivot centre;
//   "trail"         one dot of the hit-ball trail, soft white, 16 x 16 (its alpha is animated);
//   "pitch_marker"  the pitch-point target lying on the pitch (an ellipse), pivot at its centre;
//   "swing_0".."swing_4"  the swing indicator drawn above the marker: the path of the ball from
//                   the bowler bending into the pitch point; 0 bends strongly to +x (screen
//                   right), 1 a little to +x, 2 straight, 3 a little to -x, 4 strongly to -x;
//   "spin_0".."spin_4"    the spin indicator: the ball comes in straight and turns after the
//                   bounce, 0 strongly to +x ... 4 strongly to -x.
// Indicators are white so the code's tint (cyan, pink, red, yellow, orange at half alpha)
// gives them their colour; their pivot is the pitch point itself, so they go at the marker.
#include "art/SpriteSet.h"

class BallArt {
public:
    static const SpriteSet& Get();
};
