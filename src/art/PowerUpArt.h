#pragma once
// PowerUpArt: the 11 power-up icons (set "powerups"), 96 x 96 medallions, pivot at the centre.
//   labels "pw_0" .. "pw_10" by power-up id, and the same pictures by name:
//   "pw_GOLD_STRENGTH" "pw_GOLD_ACCURACY" "pw_GOLD_TIMING" "pw_SILVER_STRENGTH"
//   "pw_SILVER_ACCURACY" "pw_SILVER_TIMING" "pw_IRON_STRENGTH" "pw_IRON_ACCURACY"
//   "pw_IRON_TIMING" "pw_SUPER_SHOT" "pw_REVERSE_BALL"
// Strength is a bat striking with a burst (red), accuracy a target with an arrow (blue), timing a
// stopwatch (green); the rim is gold (three stars), silver (two) or iron (one). Super shot is a
// lightning bolt on orange, reverse ball a rewind sign on purple, both with gold rims.
#include <string>

#include "art/SpriteSet.h"

class PowerUpArt {
public:
    static const SpriteSet& Get();
    static SpritePtr For(int powerUpId);   // null outside 0..10
    static const char* Name(int powerUpId);
    // What an icon shows besides its colours: its sign and, for the three tiers, its stars
    // ("stopwatch, 2 stars"); empty for a picture of another set.
    static std::string CueOf(const Sprite* sprite);
};
