// Nothing in a match is told by colour alone: the timing pop-up, the result icons and the
// power-up tiers each carry a word or a shape, found here among what the built match scene shows
// (its texts, and what each picture on screen says or shows besides its colours).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/HudArt.h"
#include "art/PowerUpArt.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "match/BallResult.h"
#include "match/GamePlayController.h"
#include "match/HUDManager.h"
#include "match/MatchCoach.h"
#include "audio/Commentry.h"
#include "modes/ChallengeManager.h"
#include "modes/PowerUpData.h"
#include "modes/TeamData.h"
#include "scenes/MatchScene.h"
#include "support/EngineFixture.h"

namespace {

constexpr float DT = 0.02f;

class ColourSafeCuesTest : public EngineTest {
protected:
    static void ResetGame() {
        ChallengeManager::ResetForTests();
        PowerUpData::ResetForTests();
        Commentry::ResetForTests();
        TeamData::ResetForTests();
    }
    void SetUp() override {
        EngineTest::SetUp();
        ResetGame();
        SceneManager::ClearRegistry();
        SceneManager::Register(MatchScene::Definition());
        PlayerPrefs::SetInt(MatchCoach::PREF_KEY, 0);
        ASSERT_TRUE(SceneManager::LoadScene("Match"));
        StepFrames(3, DT);
        gc = GamePlayController::GetInstance();
        ASSERT_NE(gc, nullptr);
        feedback = gc->HudElements->BallCycleFeedBack;
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGame();
    }
    // Everything on screen that is not a colour: each shown text, and what each shown picture
    // says or shows.
    static std::vector<std::string> ShownCues() {
        std::vector<std::string> cues;
        for (Graphic* g : UI::GraphicsInDrawOrder()) {
            if (auto* t = dynamic_cast<Text*>(g)) {
                if (!t->text.empty()) cues.push_back(t->text);
            } else if (auto* img = dynamic_cast<Image*>(g)) {
                for (std::string c : {HudArt::CueOf(img->sprite.get()), PowerUpArt::CueOf(img->sprite.get())})
                    if (!c.empty()) cues.push_back(c);
            }
        }
        return cues;
    }
    static bool Shows(const std::string& words) {
        for (const std::string& c : ShownCues())
            if (c.find(words) != std::string::npos) return true;
        return false;
    }
    GamePlayController* gc = nullptr;
    BallResult* feedback = nullptr;
};

}  // namespace

TEST_F(ColourSafeCuesTest, EveryTimingGradeIsReadInWords) {
    struct Case { BallResult::HIT_TIMING timing; const char* words; };
    const Case cases[] = {
        {BallResult::TOO_EARLY, "Too Early"}, {BallResult::EARLY, "Early"},         {BallResult::JUST_EARLY, "Just Early"},
        {BallResult::PERFECT, "Perfect"},     {BallResult::JUST_LATE, "Just Late"}, {BallResult::LATE, "Late"},
        {BallResult::TOO_LATE, "Too Late"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        feedback->Reset();
        feedback->ShowTiming(c.timing);
        StepFrames(2, DT);
        const std::string cue = HudArt::CueOf(feedback->TimingResult->sprite.get());
        EXPECT_NE(cue.find(c.words), std::string::npos) << cue;
        EXPECT_TRUE(Shows(c.words));
        seen.insert(cue);
    }
    // Grades that share a colour (just early and just late, early and late) differ in words.
    EXPECT_EQ(seen.size(), std::size(cases));
    // And the two pop-ups for a ball the bat did not meet.
    feedback->Reset();
    feedback->ShowNoSwipe();
    StepFrames(2, DT);
    EXPECT_TRUE(Shows("No Swipe"));
    feedback->Reset();
    feedback->ShowMissed(3);
    StepFrames(2, DT);
    EXPECT_TRUE(Shows("Missed"));
}

TEST_F(ColourSafeCuesTest, EveryResultIsReadInWordsOrAShape) {
    using O = MatchContext::Outcome;
    struct Case { O outcome; const char* words; };
    const Case cases[] = {
        {O::Runs(0), "DOT BALL"}, {O::Runs(1), "1 RUN"},
        {O::Runs(2), "2 RUNS"},   {O::Runs(3), "3 RUNS"},
        {O::Four(), "FOUR!"},     {O::Six(81.5f), "SIX!"},
        {O::Out(MatchContext::BOWLED), "BOWLED! + broken stumps"},
        {O::Out(MatchContext::CAUGHT), "CAUGHT! + ball in hands"},
        {O::Out(MatchContext::RUNOUT), "RUN OUT! + running shoe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        feedback->Reset();
        feedback->ShowResult(c.outcome);
        StepFrames(2, DT);
        EXPECT_EQ(HudArt::CueOf(feedback->ResIcon->sprite.get()), c.words);
        EXPECT_TRUE(Shows(c.words));
    }
}

TEST_F(ColourSafeCuesTest, PowerUpTiersDifferInStarsAndAreNamedOnTheIntro) {
    struct Case { const char* item; const char* shape; const char* gradeWord; };
    const Case cases[] = {
        {"PowerUp_GOLD_TIMING", "stopwatch, 3 stars", "Gold"},
        {"PowerUp_SILVER_STRENGTH", "bat, 2 stars", "Silver"},
        {"PowerUp_IRON_ACCURACY", "target, 1 star", "Iron"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GameObject* item = GameObject::Find(c.item);
        ASSERT_TRUE(item && item->activeInHierarchy());
        EXPECT_EQ(PowerUpArt::CueOf(item->GetComponent<Image>()->sprite.get()), c.shape);
        EXPECT_TRUE(Shows(c.shape));
        EXPECT_TRUE(Shows(c.gradeWord));
    }
    // Each of the nine tiered icons shows its tier in stars: three for gold, two for silver, one
    // for iron, whatever its kind.
    for (int id = 0; id < 9; ++id) {
        const std::string cue = PowerUpArt::CueOf(PowerUpArt::For(id).get());
        const char* stars[3] = {"3 stars", "2 stars", "1 star"};
        EXPECT_NE(cue.find(stars[id / 3]), std::string::npos) << id << ": " << cue;
    }
}
