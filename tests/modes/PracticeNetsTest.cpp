// The practice nets' record: the bowling choice (remembered, refused when out of range), who
// bowls each ball, and the challenge records put aside and brought back unchanged.
#include <gtest/gtest.h>

#include "ModesTest.h"
#include "modes/PracticeNets.h"

namespace {

using CM = ChallengeManager;
using TD = TeamData;

class PracticeNetsTest : public ModesTest {
protected:
    void TearDown() override {
        PracticeNets::ResetForTests();
        ModesTest::TearDown();
    }
    static PracticeNets* Nets() { return PracticeNets::GetInstance(); }
};

TEST_F(PracticeNetsTest, BowlingChoiceIsRememberedAndAStrangeStoredValueMeansTheFastBowler) {
    EXPECT_EQ(Nets()->Choice(), PracticeNets::FAST_ONLY);
    Nets()->SetChoice(PracticeNets::SPIN_ONLY);
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(dataDir);
    EXPECT_EQ(Nets()->Choice(), PracticeNets::SPIN_ONLY);
    Nets()->SetChoice(static_cast<PracticeNets::BOWLING>(5));
    EXPECT_EQ(Nets()->Choice(), PracticeNets::SPIN_ONLY);
    PlayerPrefs::SetInt(PracticeNets::PREF_KEY, -3);
    EXPECT_EQ(Nets()->Choice(), PracticeNets::FAST_ONLY);
    EXPECT_NE(Debug::Captured().find("PracticeNets"), std::string::npos);
}

TEST_F(PracticeNetsTest, WhoBowlsEachBall) {
    struct Case {
        PracticeNets::BOWLING choice;
        int ball;
        bool spinner;
    };
    const Case cases[] = {
        {PracticeNets::FAST_ONLY, 0, false}, {PracticeNets::FAST_ONLY, 6, false},
        {PracticeNets::SPIN_ONLY, 0, true},  {PracticeNets::SPIN_ONLY, 13, true},
        {PracticeNets::BOTH, 0, false},      {PracticeNets::BOTH, 5, false},
        {PracticeNets::BOTH, 6, true},       {PracticeNets::BOTH, 11, true},
        {PracticeNets::BOTH, 12, false},
    };
    for (const Case& c : cases) {
        Nets()->SetChoice(c.choice);
        EXPECT_EQ(Nets()->SpinnerFor(c.ball), c.spinner) << c.choice << " ball " << c.ball;
    }
}

TEST_F(PracticeNetsTest, ASessionLeavesEveryChallengeRecordAsItWas) {
    CM* cm = CM::GetInstance();
    cm->quickChallenge = cm->CreateNewChallenge(0.5f, TD::ENGLAND, TD::NEPAL, CM::QUICK_CHALLENGE, TD::ENGLAND);
    cm->tournamentChallenge = cm->CreateNewChallenge(0.3f, TD::KKR, TD::MI, CM::IPL, TD::KKR);
    cm->SetCurActiveChallenge(cm->tournamentChallenge);
    cm->UpdateScore(2, false);
    const CM saved = *cm;

    Nets()->Begin();
    ASSERT_TRUE(Nets()->Active());
    // The nets play with the sides last picked for a quick challenge, on a record of their own.
    CM::ChallengeDataBundle r = cm->CurrentChallenge();
    EXPECT_EQ(r.battingTeamId, TD::ENGLAND);
    EXPECT_EQ(r.bowlingTeamId, TD::NEPAL);
    EXPECT_EQ(r.currentBall, 0);
    for (int i = 0; i < 200; ++i) cm->UpdateScore(i % 7, i % 5 == 0);
    Nets()->Begin();  // a second opening keeps the records from before the first
    Nets()->End();
    EXPECT_FALSE(Nets()->Active());
    EXPECT_EQ(cm->CurrentChallenge(), saved.CurrentChallenge());
    EXPECT_EQ(cm->CurrentChallengeBackUp(), saved.CurrentChallengeBackUp());
    EXPECT_EQ(cm->quickChallenge, saved.quickChallenge);
    EXPECT_EQ(cm->tournamentChallenge, saved.tournamentChallenge);
    EXPECT_EQ(cm->CanReverseLastBall(), saved.CanReverseLastBall());
    Nets()->End();  // nothing open: nothing happens
    EXPECT_EQ(cm->CurrentChallenge(), saved.CurrentChallenge());

    // With no quick challenge drawn yet, India face Australia.
    CM::ResetForTests();
    Nets()->Begin();
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().battingTeamId, TD::INDIA);
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().bowlingTeamId, TD::AUSTRALIA);
    Nets()->End();
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().challengeID, CM::INVALID_CHALLENGE);
}

}  // namespace
