#include <gtest/gtest.h>

#include "ModesTest.h"

namespace {

class TeamDataTest : public ModesTest {};

TEST_F(TeamDataTest, Tables) {
    struct Row {
        TeamData::TEAM_IDS id;
        const char* full;
        const char* shortName;
        float bat, bowl;
    };
    const Row rows[] = {
        {TeamData::KKR, "Kolkata King Royals", "KKR", 81, 91},
        {TeamData::RCB, "Lion Bangalore", "RCB", 96, 86},
        {TeamData::KXIP, "King of Punjab", "KXIP", 78, 82},
        {TeamData::SRH, "Slam Riksy Hyderabad", "SRH", 84, 88},
        {TeamData::INDIA, "India", "IND", 20, 20},
        {TeamData::SOUTHAFRICA, "South Africa", "SA", 80, 82},
        {TeamData::NEWZEALAND, "New Zealand", "NZ", 78, 80},
        {TeamData::NEPAL, "Nepal", "NEPAL", 82, 92},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TeamData::TeamFullNameList[r.id], r.full);
        EXPECT_EQ(TeamData::TeamShortNameList[r.id], r.shortName);
        EXPECT_EQ(TeamData::TeamStrengthList[r.id][0], r.bat);
        EXPECT_EQ(TeamData::TeamStrengthList[r.id][1], r.bowl);
        EXPECT_EQ(TeamData::GetIdFromName(r.full), r.id);
    }
    EXPECT_EQ(TeamData::TOTAL, 17);
    EXPECT_EQ(TeamData::NONE, -1);
    EXPECT_FLOAT_EQ(TeamData::GetStrengthFill(TeamData::RCB, 0), 0.96f);
    EXPECT_FLOAT_EQ(TeamData::GetStrengthFill(TeamData::NEPAL, 1), 0.92f);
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
    EXPECT_EQ(TeamData::GetLogo(TeamData::CSK), nullptr);
    EXPECT_EQ(TeamData::GetLogo(TeamData::NONE), nullptr);
    TeamData::SetLogoRef(TeamData::TOTAL, first);  // ignored, logged
    EXPECT_NE(Debug::Captured().find("unknown team"), std::string::npos);
}

}  // namespace
