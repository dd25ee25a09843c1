#include <gtest/gtest.h>

#include "ModesTest.h"

namespace {

class ProfileManagerTest : public ModesTest {};

TEST_F(ProfileManagerTest, NewPlayerHasTenLosses) {
    ProfileManager* p = ProfileManager::GetInstance();
    EXPECT_EQ(p->GetWinPercentHistory(), 0.f);
    EXPECT_EQ(p->last10WinCount, 0);
    for (bool won : p->lastMatchHistoryList) EXPECT_FALSE(won);
}

TEST_F(ProfileManagerTest, ElevenWinsThenALoss) {
    ProfileManager* p = ProfileManager::GetInstance();
    for (int i = 0; i < 11; ++i) p->SetMatchResult(true);
    EXPECT_EQ(p->GetWinPercentHistory(), 100.f);
    p->SetMatchResult(false);
    EXPECT_EQ(p->GetWinPercentHistory(), 90.f);
    EXPECT_FALSE(p->lastMatchHistoryList[9]);
    EXPECT_TRUE(p->lastMatchHistoryList[0]);
}

TEST_F(ProfileManagerTest, HistoryIsKeptOldestFirstUnderItsKeys) {
    ProfileManager* p = ProfileManager::GetInstance();
    // W L W W, newest last.
    for (bool r : {true, false, true, true}) p->SetMatchResult(r);
    const int want[10] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PlayerPrefs::GetInt("data_" + std::to_string(i + 4), -7), want[i]) << i;
    EXPECT_FLOAT_EQ(p->GetWinPercentHistory(), 30.f);

    // A new run reads the same history back once the store was saved.
    ASSERT_TRUE(PlayerPrefs::Save());
    ProfileManager::ResetForTests();
    ReopenStore();
    EXPECT_FLOAT_EQ(ProfileManager::GetInstance()->GetWinPercentHistory(), 30.f);
    EXPECT_TRUE(ProfileManager::GetInstance()->lastMatchHistoryList[9]);
    EXPECT_FALSE(ProfileManager::GetInstance()->lastMatchHistoryList[7]);
}

TEST_F(ProfileManagerTest, RecordingDoesNotSaveByItself) {
    ProfileManager::GetInstance()->SetMatchResult(true);
    ProfileManager::ResetForTests();
    ReopenStore();  // nothing was saved: the result is not on disk
    EXPECT_EQ(ProfileManager::GetInstance()->GetWinPercentHistory(), 0.f);
}

TEST_F(ProfileManagerTest, AnyNonZeroEntryIsAWin) {
    PlayerPrefs::SetInt("data_4", 7);
    PlayerPrefs::SetInt("data_9", -1);
    PlayerPrefs::SetInt("data_13", 1);
    PlayerPrefs::SetInt("data_3", 1);   // not part of the history
    PlayerPrefs::SetInt("data_14", 1);  // nor this
    ProfileManager* p = ProfileManager::GetInstance();
    EXPECT_EQ(p->last10WinCount, 3);
    EXPECT_FLOAT_EQ(p->GetWinPercentHistory(), 30.f);
    // Recording writes the entries back as plain 1 / 0.
    p->SetMatchResult(false);
    EXPECT_EQ(PlayerPrefs::GetInt("data_4"), 0);   // the old data_5
    EXPECT_EQ(PlayerPrefs::GetInt("data_8"), 1);   // the old data_9
    EXPECT_EQ(PlayerPrefs::GetInt("data_12"), 1);  // the old data_13
    EXPECT_EQ(PlayerPrefs::GetInt("data_13"), 0);
    EXPECT_EQ(p->last10WinCount, 2);
}

TEST_F(ProfileManagerTest, SkillFeedsChallengeGeneration) {
    // With ten wins a quick challenge is longer and more advanced than with none.
    auto averageBalls = [] {
        long sum = 0;
        for (int i = 0; i < 2000; ++i)
            sum += ChallengeManager::GetInstance()
                       ->CreateNewChallenge(0.5f, TeamData::INDIA, TeamData::NEPAL, ChallengeManager::QUICK_CHALLENGE,
                                            TeamData::INDIA)
                       .ballToFace;
        return sum / 2000.0;
    };
    const double novice = averageBalls();
    SetWins(10);
    const double expert = averageBalls();
    EXPECT_LT(novice, 31);
    EXPECT_GT(expert, 50);
    EXPECT_EQ(ChallengeManager::GetInstance()
                  ->CreateNewChallenge(0.5f, TeamData::INDIA, TeamData::NEPAL, ChallengeManager::QUICK_CHALLENGE,
                                       TeamData::INDIA)
                  .currentWicket,
              5);  // 2 x 1 + 4 x 0.75
}

}  // namespace
