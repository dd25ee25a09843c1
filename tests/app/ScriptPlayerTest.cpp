/*
 * Runs parsed scripts through the player inside the test process and checks what the engine's
 * objects saw. Each test parses its text, sets up any objects it needs and lets the player run to
 * its end, then reads the recorder, the click counters, the log or the player's own state. Script
 * times turn into frames at 60 per second, so 0.1 s is frame 6. A command that fails marks the
 * player as failed, and the commands after it still run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"

namespace {

// Writes down what touch 0 does in every frame.
class TouchRecorder : public Component {
public:
    // One entry per frame with a touch. Frames without one add nothing, so gaps show up only in
    // the frame numbers.
    struct Seen {
        long frame;
        TouchPhase phase;
        Vector2 pos;
    };
    std::vector<Seen> seen;
    int backs = 0;
    void Update() override {
        // Counts frames, not key presses: a back key reported in two frames would give 2.
        if (Input::BackPressed()) ++backs;
        if (Input::touchCount() > 0) seen.push_back({Time::frameCount, Input::GetTouch(0).phase, Input::GetTouch(0).position});
    }
};

class ScriptPlayerTest : public EngineTest {
protected:
    Script Parse(const std::string& text) {
        Script s;
        std::string err;
        // EXPECT is used because ASSERT cannot return from a function that yields a value. The
        // name "t.txt" is what later log messages start with.
        EXPECT_TRUE(Script::Parse(text, "t.txt", s, err)) << err;
        return s;
    }
};

TEST_F(ScriptPlayerTest, TapsAndSwipesArriveOnTheirFramesInScreenPixels) {
    auto* rec = MakeObject("Recorder")->AddComponent<TouchRecorder>();
    ScriptPlayer player(Parse("at 0.1 tap 0 0\n"
                              "at 0.2 swipe -100 0 100 60 0.1\n"
                              "at 0.3 key back\n"
                              "at 0.5 quit\n"));
    // Taken just before the run, so the checks below hold however many frames the engine has
    // already counted.
    long first = Time::frameCount + 1;  // the frame number the player's first frame gets
    player.Run(false);
    EXPECT_FALSE(player.failed());
    // 0.5 s is frame 30, and frames 0 to 30 make 31.
    EXPECT_EQ(player.frame(), 31) << "quit after the frame at 0.5 s";
    EXPECT_EQ(rec->backs, 1);

    ASSERT_GE(rec->seen.size(), 2u);
    // The tap: down on the frame of 0.1 s (frame 6), up on the next.
    EXPECT_EQ(rec->seen[0].frame - first, 6);
    EXPECT_EQ(rec->seen[0].phase, TouchPhase::Began);
    // Script coordinates start at the middle of the 540 by 960 screen, so 0 0 arrives as (270,
    // 480).
    EXPECT_EQ(rec->seen[0].pos, (Vector2{270, 480}));
    EXPECT_EQ(rec->seen[1].frame - first, 7);
    EXPECT_EQ(rec->seen[1].phase, TouchPhase::Ended);

    // The swipe: down at 0.2 s at its start, moving every frame, up at its end after 0.1 s.
    std::vector<TouchRecorder::Seen> swipe(rec->seen.begin() + 2, rec->seen.end());
    // Frames 12 to 18 inclusive, for 0.2 s to 0.3 s.
    ASSERT_EQ(swipe.size(), 7u);
    EXPECT_EQ(swipe.front().frame - first, 12);
    EXPECT_EQ(swipe.front().phase, TouchPhase::Began);
    EXPECT_EQ(swipe.front().pos, (Vector2{170, 480}));
    for (size_t i = 1; i < swipe.size(); ++i) EXPECT_GT(swipe[i].pos.x, swipe[i - 1].pos.x);
    EXPECT_EQ(swipe.back().frame - first, 18);
    EXPECT_EQ(swipe.back().phase, TouchPhase::Ended);
    // The end point 100 60 is added to the centre: 270 + 100 and 480 + 60.
    EXPECT_NEAR(swipe.back().pos.x, 370, 0.01);
    EXPECT_NEAR(swipe.back().pos.y, 540, 0.01);
}

TEST_F(ScriptPlayerTest, WithoutQuitTheRunEndsOneSecondAfterTheLastCommand) {
    ScriptPlayer player(Parse("at 0.5 swipe 0 0 10 10 0.5\n"));
    player.Run(false);
    // The extra second counts from the end of the swipe, not its start: 0.5 + 0.5 + 1.
    EXPECT_EQ(player.frame(), 121);  // frames 0 .. 120 (2 s)
}

TEST_F(ScriptPlayerTest, PressReachesOnlyActiveInteractableButtons) {
    int clicks = 0, otherClicks = 0;
    GameObject* play = MakeObject("PlayButton");
    play->AddComponent<Image>();
    play->AddComponent<Button>()->onClick = [&] { ++clicks; };
    GameObject* locked = MakeObject("Locked");
    locked->AddComponent<Image>();
    auto* lockedButton = locked->AddComponent<Button>();
    lockedButton->onClick = [&] { ++otherClicks; };
    lockedButton->interactable = false;
    GameObject* hidden = MakeObject("Hidden");
    hidden->AddComponent<Button>()->onClick = [&] { ++otherClicks; };
    hidden->SetActive(false);

    Debug::SetQuiet(true);
    // Drops earlier log text, so the searches below see this run only.
    Debug::ClearCapture();
    ScriptPlayer player(Parse("at 0 press PlayButton\nat 0.1 press Locked\nat 0.2 press Hidden\n"
                              "at 0.3 press Nobody\nat 0.4 press PlayButton\nat 0.5 quit\n"));
    player.Run(false);
    Debug::SetQuiet(false);
    // PlayButton is pressed before and after the three failing presses, so 2 shows that the run
    // continued past them.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(player.failed());
    const std::string& log = Debug::Captured();
    EXPECT_NE(log.find("t.txt:2: no active, interactable button named \"Locked\""), std::string::npos) << log;
    EXPECT_NE(log.find("t.txt:3:"), std::string::npos) << log;
    EXPECT_NE(log.find("t.txt:4:"), std::string::npos) << log;
}

TEST_F(ScriptPlayerTest, ScreenshotWithoutACanvasIsAFailedCommand) {
    Debug::SetQuiet(true);
    // There is no quit here, so the run ends through the one-second rule.
    ScriptPlayer player(Parse("at 0 screenshot " + dataDir + "/x.png\n"));
    player.Run(false);
    Debug::SetQuiet(false);
    EXPECT_TRUE(player.failed()) << "the null renderer draws nothing to save";
}

}  // namespace
