/*
 * Checks the stock of power-ups: how counts load from the preferences, change, stay in range and
 * reach the disk, how a reward is drawn, and what icons and texts each kind has. The counts live
 * in one process-wide object that reads the preferences when it is created, and the fixture drops
 * that object around each case. A case that needs particular stored counts therefore writes them
 * before its first GetInstance. Reopening the store then separates what was saved from what was
 * only held in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

#include "ModesTest.h"

namespace {

using PW = PowerUpData;

class PowerUpDataTest : public ModesTest {};

TEST_F(PowerUpDataTest, FreshInstallWritesAndSavesTheDefaults) {
    PowerUpData* p = PowerUpData::GetInstance();
    const int want[11] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 6, 6};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(p->GetPowerUpCount(static_cast<PW::PW_ID>(i)), want[i]) << i;

    // The keys are on disk, not only in memory.
    std::ifstream f(dataDir + "/prefs.json");
    ASSERT_TRUE(f.good());
    nlohmann::json j = nlohmann::json::parse(f);
    // A missing key reads as null through this operator and fails the comparison. It is also
    // inserted, so the size check below serves to catch extra keys, not missing ones.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(j["ints"]["PW_Count_" + std::to_string(i)], want[i]) << i;
    EXPECT_EQ(j["ints"].size(), 11u);
}

TEST_F(PowerUpDataTest, SavedCountsSurviveARestart) {
    // Set before GetInstance, since the object takes its counts when created. Keys left unset,
    // such as the one for REVERSE_BALL, fall back to their defaults.
    PlayerPrefs::SetInt("PW_Count_9", 0);
    PlayerPrefs::SetInt("PW_Count_2", 14);
    PowerUpData* p = PowerUpData::GetInstance();
    EXPECT_EQ(p->GetPowerUpCount(PW::SUPER_SHOT), 0);
    EXPECT_EQ(p->GetPowerUpCount(PW::GOLD_TIMING), 14);
    EXPECT_EQ(p->GetPowerUpCount(PW::REVERSE_BALL), 6);

    p->IncreasedPowerUp(PW::IRON_ACCURACY, 5);
    p->UsedPowerUp(PW::GOLD_TIMING);
    // Both layers have to go: the object holding the counts and the preferences in memory. Nothing
    // here asks for a save, so 3 + 5 = 8 and 14 - 1 = 13 survive only if each change wrote itself
    // to disk.
    PowerUpData::ResetForTests();
    ReopenStore();
    p = PowerUpData::GetInstance();
    EXPECT_EQ(p->GetPowerUpCount(PW::IRON_ACCURACY), 8);
    EXPECT_EQ(p->GetPowerUpCount(PW::GOLD_TIMING), 13);
    EXPECT_EQ(p->GetPowerUpCount(PW::SUPER_SHOT), 0);
}

// A count outside 0..9999 in the file (hand-edited, damaged) is brought within it and said so;
// additions stop at the cap, so no count can wrap.
TEST_F(PowerUpDataTest, CountsStayWithinZeroAndTheCap) {
    // Each row is the raw stored value, the count after loading, an amount to add and the count
    // after that. For example 9997 + 5 would be 10002 and stops at 9999. In the row storing 10000,
    // the sum 9999 + 2147483647 does not fit an int, so the limit has to hold without wrapping. A
    // negative amount stops at 0.
    const struct {
        int stored;
        int read;
        int add;
        int after;
    } cases[] = {
        {5, 5, 5, 10},
        {-5, 0, 5, 5},
        {2147483647, PW::MAX_COUNT, 5, PW::MAX_COUNT},
        {-2147483647 - 1, 0, 1, 1},
        {PW::MAX_COUNT - 2, PW::MAX_COUNT - 2, 5, PW::MAX_COUNT},
        {10000, PW::MAX_COUNT, 2147483647, PW::MAX_COUNT},
        {3, 3, -2147483647 - 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PowerUpData::ResetForTests();
        PlayerPrefs::SetInt("PW_Count_9", c.stored);
        // Drops the lines of earlier rows, which name the same key and would hide a missing
        // warning.
        Debug::ClearCapture();
        PowerUpData* p = PowerUpData::GetInstance();
        EXPECT_EQ(p->GetPowerUpCount(PW::SUPER_SHOT), c.read);
        // The key is logged exactly when loading changed the value, so the rows storing 5, 9997
        // and 3 must stay silent.
        EXPECT_EQ(Debug::Captured().find("PW_Count_9") != std::string::npos, c.read != c.stored);
        p->IncreasedPowerUp(PW::SUPER_SHOT, c.add);
        EXPECT_EQ(p->GetPowerUpCount(PW::SUPER_SHOT), c.after);
        ReopenStore();
        EXPECT_EQ(PlayerPrefs::GetInt("PW_Count_9"), c.after);
    }
}

TEST_F(PowerUpDataTest, SpendingStopsAtZero) {
    PowerUpData* p = PowerUpData::GetInstance();
    p->UsedPowerUp(PW::GOLD_STRENGTH);
    EXPECT_EQ(p->GetPowerUpCount(PW::GOLD_STRENGTH), 0);
    // The default is 1, so the first use empties the stock and this one must change nothing.
    p->UsedPowerUp(PW::GOLD_STRENGTH);
    EXPECT_EQ(p->GetPowerUpCount(PW::GOLD_STRENGTH), 0);
    ReopenStore();
    // The fallback of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("PW_Count_0", -1), 0);
}

TEST_F(PowerUpDataTest, UnknownKindsAreRefusedWithALogLine) {
    PowerUpData* p = PowerUpData::GetInstance();
    for (auto bad : {PW::NONE, PW::TOTAL_PW, static_cast<PW::PW_ID>(42)}) {
        Debug::ClearCapture();
        EXPECT_EQ(p->GetPowerUpCount(bad), 0);
        p->UsedPowerUp(bad);
        p->IncreasedPowerUp(bad, 3);
        EXPECT_NE(Debug::Captured().find("unknown power-up"), std::string::npos);
        EXPECT_EQ(p->GetIconSprite(bad), nullptr);
    }
    // The refused calls must not have touched the count of a real kind.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(p->GetPowerUpCount(static_cast<PW::PW_ID>(i)), PW::defaultPwCount[i]);
}

TEST_F(PowerUpDataTest, RewardDrawShares) {
    PowerUpData* p = PowerUpData::GetInstance();
    const int N = 200000;
    int byKind[11] = {};
    for (int i = 0; i < N; ++i) {
        PW::PW_ID r = p->GetRewardPowerUp();
        // Must stop the case, because the result indexes byKind on the next line.
        ASSERT_TRUE(PW::IsValid(r));
        byKind[r]++;
    }
    auto share = [&](int a, int b, int c) { return double(byKind[a] + byKind[b] + byKind[c]) / N; };
    // With 200000 draws the random spread of a share is about 0.001, well inside 0.005. The split
    // within a grade rests on fewer draws, about 16000 for the rarest, so its tolerance is wider.
    EXPECT_NEAR(share(0, 1, 2), 0.08, 0.005);
    EXPECT_NEAR(share(3, 4, 5), 0.13, 0.005);
    EXPECT_NEAR(share(6, 7, 8), 0.51, 0.005);
    EXPECT_NEAR(double(byKind[9] + byKind[10]) / N, 0.28, 0.005);
    // Each grade evenly over its three effects, the special half and half.
    for (int g = 0; g < 9; g += 3)
        for (int e = 0; e < 3; ++e)
            EXPECT_NEAR(double(byKind[g + e]) / (byKind[g] + byKind[g + 1] + byKind[g + 2]), 1.0 / 3, 0.02);
    EXPECT_NEAR(double(byKind[9]) / (byKind[9] + byKind[10]), 0.5, 0.01);
}

TEST_F(PowerUpDataTest, RewardDrawOrder) {
    PowerUpData* p = PowerUpData::GetInstance();
    // r then the grade's own draw: s over 0..89 for a grade, t over 0..99 for the specials.
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        Random::InitState(seed);
        const int r = Random::Range(0, 100);
        PW::PW_ID want;
        // The values 72 to 99 give the specials their 28 in 100. Below that, 0 to 7, 8 to 20 and
        // 21 to 71 give the grades 8, 13 and 51. With r = 15 and s = 40 the kind is 3 + 1 = 4.
        if (r >= 72) {
            want = Random::Range(0, 100) <= 49 ? PW::SUPER_SHOT : PW::REVERSE_BALL;
        } else {
            const int s = Random::Range(0, 90);
            const int base = r < 8 ? 0 : (r < 21 ? 3 : 6);
            want = static_cast<PW::PW_ID>(base + (s < 30 ? 0 : s < 60 ? 1 : 2));
        }
        // Seeding again replays the same stream, so the draw must make the same calls with the
        // same ranges in the same order to match.
        Random::InitState(seed);
        ASSERT_EQ(p->GetRewardPowerUp(), want) << seed;
    }
}

TEST_F(PowerUpDataTest, IconRegistry) {
    PowerUpData* p = PowerUpData::GetInstance();
    EXPECT_EQ(p->GetIconSprite(PW::SUPER_SHOT), nullptr);
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    p->ConnectPowerUpSprite(PW::SUPER_SHOT, a);
    EXPECT_EQ(p->GetIconSprite(PW::SUPER_SHOT), a);
    // A second connection replaces the first, and only for that kind.
    p->ConnectPowerUpSprite(PW::SUPER_SHOT, b);
    EXPECT_EQ(p->GetIconSprite(PW::SUPER_SHOT), b);
    EXPECT_EQ(p->GetIconSprite(PW::REVERSE_BALL), nullptr);
}

// What the player reads about each kind: a name of its own, its grade and effect in the name,
// the multiplier of its grade in the effect, and how long it lasts.
TEST_F(PowerUpDataTest, EveryKindIsNamedAndExplained) {
    std::set<std::string> names;
    const char* const grades[3] = {"Gold", "Silver", "Iron"};
    const char* const effects[3] = {"Strength", "Accuracy", "Timing"};
    const char* const percents[3] = {"50%", "20%", "10%"};
    for (int id = 0; id < PW::TOTAL_PW; ++id) {
        const std::string name = PW::DisplayName(id), effect = PW::EffectText(id), line = PW::Explanation(id);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_FALSE(effect.empty()) << id;
        if (id <= PW::IRON_TIMING) {
            // Graded ids run grade by grade, three effects in each: id 5 is 5 / 3 = 1 and 5 % 3 =
            // 2, "Silver Timing".
            EXPECT_EQ(name, std::string(grades[id / 3]) + " " + effects[id % 3]);
            EXPECT_NE(effect.find(percents[id / 3]), std::string::npos) << effect;
            EXPECT_NE(line.find("all match"), std::string::npos) << line;
        } else {
            EXPECT_EQ(line.find("all match"), std::string::npos) << line;
        }
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // line begins with the name.
        EXPECT_EQ(line.rfind(name + ": ", 0), 0u) << line;
    }
    for (int bad : {-1, int(PW::TOTAL_PW), 99}) {
        EXPECT_EQ(PW::DisplayName(bad), "");
        EXPECT_EQ(PW::EffectText(bad), "");
        EXPECT_EQ(PW::Explanation(bad), "");
    }
}

// The grid's labels are the kinds' names and effects taken apart: each graded kind's name is
// its row's grade and its column's effect, and its effect is the column's text with the row's
// amount put back where it was.
TEST_F(PowerUpDataTest, GradesAndEffectsSplitTheKindsNamesAndEffects) {
    EXPECT_EQ(PW::GradeName(1), "Silver");
    EXPECT_EQ(PW::GradeAmount(0), "50%");
    EXPECT_EQ(PW::KindName(2), "Timing");
    EXPECT_EQ(PW::KindEffect(0), "Shots fly faster");
    for (int id = 0; id <= PW::IRON_TIMING; ++id) {
        const int grade = id / 3, effect = id % 3;
        EXPECT_EQ(PW::DisplayName(id), PW::GradeName(grade) + " " + PW::KindName(effect));
        const std::string general = PW::KindEffect(effect), own = PW::EffectText(id);
        EXPECT_EQ(general.find('%'), std::string::npos) << general;
        const size_t at = own.find(PW::GradeAmount(grade));
        // Must stop the case here, as erase throws when given npos as its position.
        ASSERT_NE(at, std::string::npos) << own;
        // The extra 1 removes the space after the amount, so a text like "Shots fly 50% faster"
        // becomes "Shots fly faster".
        EXPECT_EQ(std::string(own).erase(at, PW::GradeAmount(grade).size() + 1), general) << own;
    }
    for (int bad : {-1, 3}) {
        EXPECT_EQ(PW::GradeName(bad), "");
        EXPECT_EQ(PW::GradeAmount(bad), "");
        EXPECT_EQ(PW::KindName(bad), "");
        EXPECT_EQ(PW::KindEffect(bad), "");
    }
}

}  // namespace
