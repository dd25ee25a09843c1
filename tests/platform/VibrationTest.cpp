// The vibrator: which pattern each event plays, the player's switch, and a device without one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/DemoVibrator.h"
#include "platform/PlatformSettings.h"
#include "platform/Vibration.h"
#include "support/EngineFixture.h"

namespace {

// Gives each test its own vibrator back end, then compares what Vibration reports with what that
// back end recorded. The back end is static state behind Vibration, so a test installs one before
// playing anything and the teardown takes it away. The player's switch goes through PlayerPrefs,
// which lets the tests tell a saved choice from a missing one.
class VibrationTest : public EngineTest {
protected:
    void TearDown() override {
        Vibration::Use(nullptr);
        EngineTest::TearDown();
    }
    DemoVibrator* Install(bool hasMotor) {
        auto v = std::make_unique<DemoVibrator>(hasMotor);
        // Taken before the move empties v. The pointer is only for looking, and must not be used
        // once another back end is installed.
        DemoVibrator* raw = v.get();
        Vibration::Use(std::move(v));
        return raw;
    }
};

TEST_F(VibrationTest, EachEventPlaysItsPatternAndTheStandInLogsIt) {
    DemoVibrator* v = Install(true);
    struct Case { Vibration::KIND kind; const char* name; VibrationPattern pattern; const char* described; };
    const Case cases[] = {
        {Vibration::HIT, "hit", {40}, "40 on ms"},
        {Vibration::WICKET, "wicket", {300}, "300 on ms"},
        {Vibration::SIX, "six", {60, 90, 60}, "60 on, 90 off, 60 on ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vibration::Play(c.kind);
        // Stops the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(v->played().empty());
        EXPECT_EQ(v->played().back().name, c.name);
        EXPECT_EQ(v->played().back().pattern, c.pattern);
        EXPECT_EQ(DemoVibrator::Describe(c.pattern), c.described);
    }
    // A hit is the shortest, a wicket the longest buzz, a six the only one with a pause.
    EXPECT_LT(Vibration::PatternOf(Vibration::HIT)[0], Vibration::PatternOf(Vibration::SIX)[0]);
    // Only first entries are compared, 300 against 60, but the wicket also outlasts the whole six:
    // 60 + 90 + 60 = 210.
    EXPECT_GT(Vibration::PatternOf(Vibration::WICKET)[0], Vibration::PatternOf(Vibration::SIX)[0]);
}

TEST_F(VibrationTest, TheSwitchIsSavedAndOffMeansNothingVibrates) {
    DemoVibrator* v = Install(true);
    EXPECT_TRUE(Vibration::Enabled());  // on for a new player
    Vibration::SetEnabled(false);
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(PlayerPrefs::GetInt(Vibration::PREF_KEY, -1), 0);
    Vibration::Play(Vibration::SIX);
    EXPECT_TRUE(v->played().empty());
    Vibration::SetEnabled(true);
    Vibration::Play(Vibration::HIT);
    // One, not two: the six played while off was dropped, not held back for later.
    EXPECT_EQ(v->played().size(), 1u);
}

TEST_F(VibrationTest, ADeviceWithoutAVibratorKeepsTheSwitchOff) {
    for (bool none : {true, false}) {
        SCOPED_TRACE(none ? "no vibrator" : "no back end at all");
        if (none)
            Install(false);
        else
            Vibration::Use(nullptr);
        EXPECT_FALSE(Vibration::Available());
        EXPECT_FALSE(Vibration::Enabled());
        Vibration::SetEnabled(true);
        EXPECT_FALSE(Vibration::Enabled());
        EXPECT_FALSE(PlayerPrefs::HasKey(Vibration::PREF_KEY));  // the player's own choice is not overwritten
        Vibration::Play(Vibration::WICKET);                      // and nothing breaks
    }
}

TEST_F(VibrationTest, TheDesktopStandInIsChosenFromTheSettings) {
    struct Case { const char* value; bool available; };
    for (Case c : {Case{"demo", true}, Case{"none", false}, Case{"rumble", true}}) {
        SCOPED_TRACE(c.value);
        PlatformSettings::Set("demo.vibrator", c.value);
        Vibration::UseDevice(false);
        EXPECT_EQ(Vibration::Available(), c.available);
        // Holds for "none" too, so there the device is unavailable because it has no motor, not
        // because the back end is null.
        EXPECT_NE(dynamic_cast<DemoVibrator*>(Vibration::Backend()), nullptr);
    }
}

}  // namespace
