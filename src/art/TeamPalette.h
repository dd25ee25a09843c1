#pragma once
// TeamPalette: the colours each of the 17 teams plays and is drawn in.
//
// Team ids are the game's team identifiers: 0 KKR, 1 MI, 2 CSK, 3 RCB, 4 DD, 5 KXIP, 6 RR,
// 7 SRH (league), 8 INDIA, 9 AUSTRALIA, 10 PAKISTAN, 11 SOUTHAFRICA, 12 SRILANKA, 13 ENGLAND,
// 14 BANGLADESH, 15 NEWZEALAND, 16 NEPAL (national).
//
// Kit colours dress the cricketers (the batsmen in the player's team, the bowler, fielders and
// keeper in the opponent's); logo colours paint the team's shield (LogoArt). Every colour is
// straight alpha, fully opaque.
#include <string>

#include "engine/Math.h"

struct TeamPalette {
    int teamId = -1;            // -1 for the neutral palette
    std::string shortName;      // "KKR" ... "NEPAL": the letters written on the logo

    // Kit.
    Color shirt;                // main shirt colour
    Color sleeve;               // sleeves and shoulder panels
    Color trousers;
    Color trim;                 // collar, stripes, shirt number
    Color helmet;               // batting helmet / fielding cap
    Color pads = {0.96f, 0.96f, 0.94f, 1};   // pads and gloves: white for every team
    Color grill = {0.72f, 0.74f, 0.78f, 1};  // helmet grill

    // Logo.
    Color logoField;            // the shield's main field
    Color logoSecond;           // second field / emblem colour
    Color logoRim;              // the shield's rim
    Color logoText;             // the short name's letters

    static constexpr int kTeamCount = 17;
    // The palette of a team; an id outside 0..16 gives a neutral grey palette.
    static const TeamPalette& For(int teamId);
    static const TeamPalette& Neutral();
};
