/*
 * Walks every team id below TOTAL to check names and strengths, then tests the name lookup and the
 * logo registry. A lookup that finds no full name gives NONE and leaves a log line, and a logo set
 * twice keeps the second picture.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "ModesTest.h"

namespace {

class TeamDataTest : public ModesTest {};

TEST_F(TeamDataTest, EveryTeamHasNamesThatFindItAndStrengthsInRange) {
    for (int i = 0; i < TeamData::TOTAL; ++i) {
        const auto id = static_cast<TeamData::TEAM_IDS>(i);
        SCOPED_TRACE(TeamData::TeamFullNameList[id]);
        EXPECT_FALSE(TeamData::TeamShortNameList[id].empty());
        // Written as a person writes it: no two words run together ("SouthAfrica").
        const std::string& name = TeamData::TeamFullNameList[id];
        // Each step compares a letter with the one before it, so k starts at 1. "SouthAfrica"
        // would fail at k = 5, where 'A' follows 'h'.
        for (size_t k = 1; k < name.size(); ++k)
            EXPECT_FALSE(std::islower(static_cast<unsigned char>(name[k - 1])) &&
                         std::isupper(static_cast<unsigned char>(name[k])))
                << "at " << k;
        // The round trip also proves that full names are unique: one name gives one id, so a
        // shared name would fail for one of its two teams.
        EXPECT_EQ(TeamData::GetIdFromName(TeamData::TeamFullNameList[id]), id);
        for (int side : {0, 1}) {
            EXPECT_GT(TeamData::TeamStrengthList[id][side], 0.f);
            EXPECT_LE(TeamData::TeamStrengthList[id][side], 100.f);
            EXPECT_FLOAT_EQ(TeamData::GetStrengthFill(id, side), TeamData::TeamStrengthList[id][side] / 100.f);
        }
    }
}

TEST_F(TeamDataTest, NameLookupIsExact) {
    EXPECT_EQ(TeamData::GetIdFromName("nepal"), TeamData::NONE);
    EXPECT_EQ(TeamData::GetIdFromName("KKR"), TeamData::NONE);  // a short name is not a full name
    EXPECT_EQ(TeamData::GetIdFromName(""), TeamData::NONE);
    EXPECT_NE(Debug::Captured().find("no team is named"), std::string::npos);
}

TEST_F(TeamDataTest, Logos) {
    EXPECT_EQ(TeamData::GetLogo(TeamData::MI), nullptr);
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    TeamData::SetLogoRef(TeamData::MI, first);
    EXPECT_EQ(TeamData::GetLogo(TeamData::MI), first);
    TeamData::SetLogoRef(TeamData::MI, second);
    EXPECT_EQ(TeamData::GetLogo(TeamData::MI), second);
    // Setting one team's logo must not leak to another.
    EXPECT_EQ(TeamData::GetLogo(TeamData::CSK), nullptr);
    EXPECT_EQ(TeamData::GetLogo(TeamData::NONE), nullptr);
    TeamData::SetLogoRef(TeamData::TOTAL, first);  // ignored, logged
    EXPECT_NE(Debug::Captured().find("unknown team"), std::string::npos);
}

}  // namespace
