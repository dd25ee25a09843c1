/*
 * Holds the per-team tables and the lookups into them. The name and strength tables are constant,
 * while the logo slots start empty and are filled through SetLogoRef. All are indexed by TEAM_IDS,
 * and the accessors check the id before indexing. GetIdFromName goes the other way, from a full
 * name to an id, which the standings rows use to find their team.
 */
#include "modes/TeamData.h"

#include "engine/Log.h"

// Must follow the order of TEAM_IDS. The full names also serve as lookup keys, so a caller's
// spelling has to match the entry here exactly.
const std::array<std::string, TeamData::TOTAL> TeamData::TeamFullNameList = {
    "Kolkata King Royals", "Bombay Riders", "Chennai Rockers", "Lion Bangalore",
    "Deadly Delhi",        "King of Punjab", "Roaring Rajasthan", "Slam Riksy Hyderabad",
    "India",               "Australia",     "Pakistan",        "South Africa",
    "Sri Lanka",            "England",       "Bangladesh",      "New Zealand",
    "Nepal",
};

const std::array<std::string, TeamData::TOTAL> TeamData::TeamShortNameList = {
    "KKR", "MI",  "CSK", "RCB", "DD",  "KXIP", "RR", "SRH", "IND",
    "AUS", "PAK", "SA",  "SL",  "ENG", "BAN",  "NZ", "NEPAL",
};

const std::array<std::array<float, 2>, TeamData::TOTAL> TeamData::TeamStrengthList = {{
    {81.f, 91.f},  // KKR
    {85.f, 83.f},  // MI
    {92.f, 84.f},  // CSK
    {96.f, 86.f},  // RCB
    {84.f, 85.f},  // DD
    {78.f, 82.f},  // KXIP
    {82.f, 80.f},  // RR
    {84.f, 88.f},  // SRH
    {20.f, 20.f},  // INDIA
    {90.f, 80.f},  // AUSTRALIA
    {88.f, 84.f},  // PAKISTAN
    {80.f, 82.f},  // SOUTHAFRICA
    {86.f, 90.f},  // SRILANKA
    {85.f, 85.f},  // ENGLAND
    {86.f, 82.f},  // BANGLADESH
    {78.f, 80.f},  // NEWZEALAND
    {82.f, 92.f},  // NEPAL
}};

// The array is created on the first call, so it is ready even if that call comes during static
// initialisation elsewhere.
std::array<SpritePtr, TeamData::TOTAL>& TeamData::LogoRefList() {
    static std::array<SpritePtr, TOTAL> logos;
    return logos;
}

TeamData::TEAM_IDS TeamData::GetIdFromName(const std::string& name) {
    // The comparison is exact, including case: "India" gives 8, "india" gives NONE and a warning.
    for (int i = 0; i < TOTAL; ++i)
        if (TeamFullNameList[i] == name) return static_cast<TEAM_IDS>(i);
    Debug::LogWarning("TeamData: no team is named \"" + name + "\"");
    return NONE;
}

void TeamData::SetLogoRef(TEAM_IDS team, SpritePtr logo) {
    if (!IsValid(team)) {
        Debug::LogError(Debug::Str("TeamData: logo for an unknown team id ", static_cast<int>(team), " ignored"));
        return;
    }
    LogoRefList()[team] = std::move(logo);
}

SpritePtr TeamData::GetLogo(TEAM_IDS team) {
    if (!IsValid(team)) return nullptr;
    return LogoRefList()[team];
}

float TeamData::GetStrengthFill(TEAM_IDS team, int column) {
    if (!IsValid(team) || column < 0 || column > 1) return 0.f;
    // A batting figure of 96 fills 0.96 of the bar. The clamp keeps a figure outside 0..100 from
    // overfilling or inverting it.
    float f = TeamStrengthList[team][column] / 100.f;
    return f < 0.f ? 0.f : (f > 1.f ? 1.f : f);
}

void TeamData::ResetForTests() {
    // Empties each slot but keeps the array, so GetLogo returns an empty sprite until logos are
    // registered again.
    for (auto& l : LogoRefList()) l.reset();
}
