// The timing offset: held to its range, rounded to the fixed step for the judgement, said in
// words, and the ten-ball run that measures it.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "modes/PracticeNets.h"
#include "modes/TimingCalibration.h"
#include "support/EngineFixture.h"

namespace {

class TimingCalibrationTest : public EngineTest {
protected:
    void TearDown() override {
        TimingCalibration::End();
        EngineTest::TearDown();
    }
};

TEST_F(TimingCalibrationTest, TheOffsetIsHeldToItsRangeRoundedToTheStepAndSaid) {
    struct Case { int set, kept; double stepped; const char* said; };
    const Case cases[] = {
        {0, 0, 0.0, "0 ms (none)"},
        {50, 50, 0.06, "+50 ms (late)"},  // 2.5 steps of 20 ms: the nearer whole steps, away from 0
        {49, 49, 0.04, "+49 ms (late)"},
        {-30, -30, -0.04, "-30 ms (early)"},
        {900, TimingCalibration::MAX_OFFSET_MS, 0.2, "+200 ms (late)"},
        {-900, -TimingCalibration::MAX_OFFSET_MS, -0.2, "-200 ms (early)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        TimingCalibration::SetOffsetMs(c.set);
        EXPECT_EQ(TimingCalibration::OffsetMs(), c.kept);
        EXPECT_EQ(PlayerPrefs::GetInt(TimingCalibration::PREF_KEY), c.kept);
        EXPECT_NEAR(TimingCalibration::OffsetSeconds(0.02), c.stepped, 1e-9);
        EXPECT_EQ(TimingCalibration::OffsetText(TimingCalibration::OffsetMs()), c.said);
    }
    // A value out of range in the file (edited, or from another version) is held, not trusted.
    PlayerPrefs::SetInt(TimingCalibration::PREF_KEY, 5000);
    EXPECT_EQ(TimingCalibration::OffsetMs(), TimingCalibration::MAX_OFFSET_MS);
    TimingCalibration::Reset();
    EXPECT_EQ(TimingCalibration::OffsetMs(), 0);
}

TEST_F(TimingCalibrationTest, TheRunAveragesItsTenBallsAndSavesTheAverage) {
    EXPECT_EQ(TimingCalibration::Current(), nullptr);
    TimingCalibration::Begin();
    TimingCalibration* run = TimingCalibration::Current();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Average(), 0);
    EXPECT_EQ(run->ProgressText(), "Calibrating: ball 1 of 10");
    const double lates[] = {50, 25, 75, 50, 50, 25, 75, 50, 50, 50};
    for (double ms : lates) run->Add(ms);
    run->Add(1000);  // an eleventh ball is not counted
    EXPECT_TRUE(run->Finished());
    EXPECT_EQ(run->Balls(), 10);
    EXPECT_EQ(run->Average(), 50);
    EXPECT_EQ(run->ProgressText(), "Calibrating: ball 10 of 10");
    EXPECT_EQ(run->Save(), 50);
    EXPECT_EQ(TimingCalibration::OffsetMs(), 50);

    // Wildly late swipes save no more than the range; leaving the nets ends the run unsaved.
    TimingCalibration::Begin();
    for (int i = 0; i < 10; ++i) TimingCalibration::Current()->Add(700);
    EXPECT_EQ(TimingCalibration::Current()->Average(), TimingCalibration::MAX_OFFSET_MS);
    PracticeNets::GetInstance()->End();
    EXPECT_EQ(TimingCalibration::Current(), nullptr);
    EXPECT_EQ(TimingCalibration::OffsetMs(), 50);
}

}  // namespace
