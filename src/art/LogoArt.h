#pragma once
// LogoArt: the 17 team logos (set "logos"): a shield in the team's colours (TeamPalette) with
// its emblem and short name. 120 x 140 each, pivot at the centre.
//   labels "logo_0" .. "logo_16" by team id, and the same pictures again by short name:
//   "logo_KKR" "logo_MI" "logo_CSK" "logo_RCB" "logo_DD" "logo_KXIP" "logo_RR" "logo_SRH"
//   "logo_IND" "logo_AUS" "logo_PAK" "logo_SA" "logo_SL" "logo_ENG" "logo_BAN" "logo_NZ"
//   "logo_NEPAL"
// Emblems: crown, waves, lightning star, lion, flame, crossed swords, desert sun, wing, wheel,
// southern cross, crescent and star, protea, leaves, cross, striped sun, fern, mountains.
#include "art/SpriteSet.h"

class LogoArt {
public:
    static const SpriteSet& Get();
    // The logo of a team by id; null for an id outside 0..16.
    static SpritePtr For(int teamId);
};
