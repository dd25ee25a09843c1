#pragma once
// The 17 playable teams: eight league franchises and nine national sides.
// Everything here is static and process-wide. The name and strength tables never change;
// the logo table is filled at run time by the team-selection panels and read by the screens
// and the match footer.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Texture.h"

class TeamData {
public:
    // Indexes every per-team table. A tournament is played by the league teams (KKR..SRH)
    // or by the national teams INDIA..NEWZEALAND; NEPAL plays quick challenges only.
    enum TEAM_IDS : int32_t {
        NONE = -1,
        KKR = 0,
        MI = 1,
        CSK = 2,
        RCB = 3,
        DD = 4,
        KXIP = 5,
        RR = 6,
        SRH = 7,
        INDIA = 8,
        AUSTRALIA = 9,
        PAKISTAN = 10,
        SOUTHAFRICA = 11,
        SRILANKA = 12,
        ENGLAND = 13,
        BANGLADESH = 14,
        NEWZEALAND = 15,
        NEPAL = 16,
        TOTAL = 17,
    };

    // Shown on the screens and handed to the standings rows.
    static const std::array<std::string, TOTAL> TeamFullNameList;
    // Used in the challenge texts and in the tournament's preference keys.
    static const std::array<std::string, TOTAL> TeamShortNameList;
    // Column 0 batting, column 1 bowling, on a 0..100 scale. Shown on the tournament team
    // selection screen; they decide nothing in a match.
    static const std::array<std::array<float, 2>, TOTAL> TeamStrengthList;

    // True for 0..16.
    static bool IsValid(int team) { return team >= 0 && team < TOTAL; }

    // The team whose full name is exactly `name`; NONE (and a log line) for any other name.
    static TEAM_IDS GetIdFromName(const std::string& name);
    // Registers the logo of a team, replacing an earlier one. The sprite stays owned by the
    // selection panel's icon; the registry only keeps a reference.
    static void SetLogoRef(TEAM_IDS team, SpritePtr logo);
    // The registered logo, or empty when no icon of that team has been created yet.
    static SpritePtr GetLogo(TEAM_IDS team);
    // The fill of a strength bar: the figure / 100, clamped to 0..1. column 0 batting, 1 bowling.
    static float GetStrengthFill(TEAM_IDS team, int column);

    // Test-only: forgets every registered logo. Game code never calls this; logos stay
    // registered for the life of the process.
    static void ResetForTests();

private:
    static std::array<SpritePtr, TOTAL>& LogoRefList();
};
