// The settings page on the real menu and match scenes: sliders dragged by a finger, the switches
// agreeing with the home page's and the pause menu's, vibration (and a device without it), the
// size of every control, and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/SoundHelper.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "match/GamePlayController.h"
#include "match/MatchCoach.h"
#include "audio/Commentry.h"
#include "modes/ChallengeManager.h"
#include "modes/IPLTournament.h"
#include "modes/PowerUpData.h"
#include "modes/ProfileManager.h"
#include "modes/PracticeNets.h"
#include "modes/TeamData.h"
#include "modes/TimingCalibration.h"
#include "platform/DemoVibrator.h"
#include "platform/Vibration.h"
#include "scenes/MatchLoadingScene.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SettingsScreen.h"
#include "shell/ManagerScreenHome.h"
#include "shell/RootGameController.h"
#include "shell/SettingsPage.h"
#include "shell/VolumeSlider.h"
#include "support/EngineFixture.h"

namespace {

constexpr float DT = 0.02f;
using L = SoundHelper::Level;

class SettingsPageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetGame();
        SceneManager::ClearRegistry();
        SceneManager::Register(MenuScene::Definition());
        SceneManager::Register(MatchScene::Definition());
        SceneManager::Register(MatchLoadingScene::Definition());
        PlayerPrefs::SetInt(MatchCoach::PREF_KEY, 0);
        auto v = std::make_unique<DemoVibrator>(true);
        vibrator = v.get();
        Vibration::Use(std::move(v));
    }
    void TearDown() override {
        Vibration::Use(nullptr);
        EngineTest::TearDown();
        ResetGame();
    }
    static void ResetGame() {
        RootGameController::ResetForTests();
        ChallengeManager::ResetForTests();
        IPLTournament::ResetForTests();
        PowerUpData::ResetForTests();
        ProfileManager::ResetForTests();
        TeamData::ResetForTests();
        Commentry::ResetForTests();
        PracticeNets::ResetForTests();
        TimingCalibration::End();
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        StepFrames(3, DT);
    }
    static GameObject* Any(const std::string& name) {
        for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
            for (auto& root : s->roots) {
                if (root->name == name) return root.get();
                if (GameObject* o = root->FindChild(name)) return o;
            }
        return nullptr;
    }
    static bool Open(const std::string& name) {
        GameObject* o = Any(name);
        return o && o->activeInHierarchy();
    }
    void Press(const std::string& name) {
        GameObject* o = Any(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
        Button* b = o->GetComponent<Button>();
        ASSERT_TRUE(b && b->interactable) << name << " is not a button to press";
        b->Press();
        StepFrames(1, DT);
    }
    void Back() {
        Input::PressBack();
        StepFrames(1, DT);
    }
    // Back in a match pauses it; an interstitial that comes with the pause is closed first.
    void Pause() {
        Back();
        StepFrames(10, DT);
        if (GameObject::Find("DemoAd")) Back();
        ASSERT_TRUE(Open("PauseMenu"));
    }
    static SettingsPage* Page() {
        GameObject* o = Any("SettingsPage");
        return o ? o->GetComponent<SettingsPage>() : nullptr;
    }
    static Text* TextOf(const std::string& name) {
        GameObject* o = Any(name);
        return o ? o->GetComponent<Text>() : nullptr;
    }
    // A finger put down on the canvas at from, moved to each x in turn (a frame apiece), lifted.
    // Calls during(x) after each move, with the finger still down.
    template <class F>
    void Drag(Vector2 from, std::initializer_list<float> xs, F during) {
        Input::PointerDown(Canvas::CanvasToScreen(from));
        StepFrames(1, DT);
        float x = from.x;
        for (float nx : xs) {
            x = nx;
            Input::PointerMove(Canvas::CanvasToScreen({x, from.y}));
            StepFrames(1, DT);
            during(x);
        }
        Input::PointerUp(Canvas::CanvasToScreen({x, from.y}));
        StepFrames(1, DT);
    }
    static Vector2 At(const std::string& name, float t) {
        const Rect r = Any(name)->GetComponent<VolumeSlider>()->Area->WorldRect();
        return {r.x + t * r.w, r.center().y};
    }
    // A level as written in the preferences file on disk, -1 when it is not there.
    static int Saved(const char* key) {
        std::ifstream in(PlayerPrefs::DataDir() + "/prefs.json");
        if (!in) return -1;
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.contains("ints") && j["ints"].contains(key) ? j["ints"][key].get<int>() : -1;
    }
    static bool Under(const GameObject* o, const GameObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
    DemoVibrator* vibrator = nullptr;
};

}  // namespace

TEST_F(SettingsPageTest, ASliderDraggedByAFingerSetsItsLevelAsItMovesAndSavesItWhenLetGo) {
    Load("Menu");
    Press("SettingsButton");
    ASSERT_TRUE(Open("SettingsPage"));
    SoundHelper* sound = SoundHelper::GetInstance();
    struct Case { const char* slider; L level; const char* percentText; const char* key; };
    for (Case c : {Case{"SettingsMusicSlider", L::MUSIC, "SettingsMusicPercent", SoundHelper::PREF_KEY_MUSIC_VOLUME},
                   Case{"SettingsEffectsSlider", L::EFFECTS, "SettingsEffectsPercent", SoundHelper::PREF_KEY_SFX_VOLUME},
                   Case{"SettingsCommentarySlider", L::COMMENTARY, "SettingsCommentaryPercent",
                        SoundHelper::PREF_KEY_COMMENTARY_VOLUME}}) {
        SCOPED_TRACE(c.slider);
        const Vector2 start = At(c.slider, 0.9f);
        const float quarter = At(c.slider, 0.25f).x, past = At(c.slider, -0.3f).x;
        int seen = 0;
        Drag(start, {quarter, past}, [&](float x) {
            // Heard at once, while the finger is still down, and not yet written to disk.
            const int expected = x == quarter ? 25 : 0;
            EXPECT_EQ(sound->VolumePercent(c.level), expected);
            EXPECT_EQ(TextOf(c.percentText)->text, SettingsPage::PercentText(expected));
            EXPECT_EQ(Saved(c.key), -1);
            ++seen;
        });
        EXPECT_EQ(seen, 2);
        EXPECT_EQ(Saved(c.key), 0);  // written when the finger was lifted
        Drag(At(c.slider, 0.1f), {At(c.slider, 0.6f).x}, [](float) {});
        EXPECT_EQ(sound->VolumePercent(c.level), 60);
        EXPECT_EQ(Saved(c.key), 60);
    }
}

TEST_F(SettingsPageTest, TheSwitchesAreTheHomePagesAndThePauseMenusAndOffKeepsTheLevel) {
    Load("Menu");
    SoundHelper* sound = SoundHelper::GetInstance();
    sound->SetVolumePercent(L::MUSIC, 40);
    Press("MusicButton");  // the home page's music switch: off
    Press("SettingsButton");
    EXPECT_EQ(TextOf("SettingsMusicSwitchWord")->text, SettingsPage::OFF_TEXT);
    EXPECT_EQ(TextOf("SettingsMusicPercent")->text, "40 %");  // the level is kept, muted
    EXPECT_EQ(Any("SettingsMusicSlider")->GetComponent<VolumeSlider>()->value, 40);
    EXPECT_FLOAT_EQ(sound->listMusicSource[0]->EffectiveVolume(), 0.f);
    // Turning a switched-off sound up switches it on.
    Drag(At("SettingsMusicSlider", 0.4f), {At("SettingsMusicSlider", 0.7f).x}, [](float) {});
    EXPECT_TRUE(sound->MusicEnabled());
    EXPECT_EQ(TextOf("SettingsMusicSwitchWord")->text, SettingsPage::ON_TEXT);
    Press("SettingsMusicSwitch");
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_EQ(sound->VolumePercent(L::MUSIC), 70);
    Back();  // closes the page; the home page's switch shows what the page left
    EXPECT_FALSE(Open("SettingsPage"));
    EXPECT_TRUE(Open("HomeScreen"));
    ManagerScreenHome* home = Any("HomeScreen")->GetComponent<ManagerScreenHome>();
    EXPECT_EQ(home->ButtonSound->sprite, home->SoundOff);

    // In a match: the page opens in the pause menu's place and back brings the menu back with
    // its switches as the page left them.
    Load("Match");
    Pause();
    EXPECT_TRUE(Open("SoundOffButton"));
    Press("SettingsButton");
    EXPECT_FALSE(Open("PauseMenu"));
    EXPECT_TRUE(Open("SettingsPage"));
    EXPECT_TRUE(GamePlayController::GetInstance()->GamePaused());
    Press("SettingsMusicSwitch");       // on
    Press("SettingsCommentarySwitch");  // off
    Back();
    EXPECT_FALSE(Open("SettingsPage"));
    EXPECT_TRUE(Open("PauseMenu"));
    EXPECT_TRUE(Open("SoundOnButton"));
    EXPECT_TRUE(Open("CommentaryOffButton"));
    EXPECT_TRUE(GamePlayController::GetInstance()->GamePaused());
    // The pause menu's sound switch is music and effects together.
    Press("SoundOnButton");
    Press("SettingsButton");
    for (const char* word : {"SettingsMusicSwitchWord", "SettingsEffectsSwitchWord", "SettingsCommentarySwitchWord"})
        EXPECT_EQ(TextOf(word)->text, SettingsPage::OFF_TEXT) << word;
    Back();
    Back();  // and back in the pause menu resumes
    EXPECT_FALSE(Open("PauseMenu"));
    EXPECT_FALSE(Open("SettingsPage"));
}

TEST_F(SettingsPageTest, VibrationCanBeSwitchedOffAndIsShownDisabledWithoutAVibrator) {
    Load("Menu");
    Press("SettingsButton");
    EXPECT_EQ(TextOf("SettingsVibrationSwitchWord")->text, SettingsPage::ON_TEXT);
    EXPECT_FALSE(Open("SettingsVibrationNote"));
    Press("SettingsVibrationSwitch");
    EXPECT_FALSE(Vibration::Enabled());
    EXPECT_EQ(TextOf("SettingsVibrationSwitchWord")->text, SettingsPage::OFF_TEXT);
    EXPECT_TRUE(vibrator->played().empty());
    Press("SettingsVibrationSwitch");  // on again, with a buzz to feel it
    ASSERT_EQ(vibrator->played().size(), 1u);
    Back();

    Vibration::Use(std::make_unique<DemoVibrator>(false));
    Press("SettingsButton");
    EXPECT_EQ(TextOf("SettingsVibrationSwitchWord")->text, SettingsPage::OFF_TEXT);
    EXPECT_TRUE(Open("SettingsVibrationNote"));
    EXPECT_EQ(TextOf("SettingsVibrationNote")->text, Vibration::UNAVAILABLE_TEXT);
    EXPECT_FALSE(Any("SettingsVibrationSwitch")->GetComponent<Button>()->interactable);
}

// Every control of the page is at least a finger tall (48 dp on a 412 dp wide phone is about
// 63 of the canvas's 540 units), and its words are no smaller than the game's captions.
TEST_F(SettingsPageTest, EveryControlIsAFingerTallAndEveryWordReadable) {
    for (const char* scene : {"Menu", "Match"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        if (std::string(scene) == "Match") Pause();
        Press("SettingsButton");
        ASSERT_TRUE(Open("SettingsPage"));
        int controls = 0, words = 0;
        for (Graphic* g : UI::GraphicsInDrawOrder()) {
            if (!Under(g->gameObject, Any("SettingsPage"))) continue;
            if (auto* t = dynamic_cast<Text*>(g)) {
                if (t->text.empty()) continue;
                EXPECT_GE(t->fontSize, 18) << g->gameObject->name;
                ++words;
            }
            const bool control = g->gameObject->GetComponent<Button>() || g->gameObject->GetComponent<DragArea>();
            if (!control || g->gameObject->name == "SettingsDim") continue;
            EXPECT_GE(g->WorldRect().h, 63.f) << g->gameObject->name;
            ++controls;
        }
        EXPECT_GE(controls, 8);  // three sliders, four switches, the close button
        EXPECT_GT(words, 0);
    }
}

TEST_F(SettingsPageTest, TheTimingOffsetIsShownAndResetHereAndOnThePracticePopUpWhoseCalibrateStartsTheRun) {
    TimingCalibration::SetOffsetMs(50);
    Load("Menu");
    Press("SettingsButton");
    EXPECT_EQ(TextOf("SettingsTimingValue")->text, "+50 ms (late)");
    Press("SettingsTimingResetButton");
    EXPECT_EQ(TimingCalibration::OffsetMs(), 0);
    EXPECT_EQ(TextOf("SettingsTimingValue")->text, "0 ms (none)");
    Back();

    TimingCalibration::SetOffsetMs(-20);
    Press("PracticeButton");
    StepFrames(30, DT);
    EXPECT_EQ(TextOf("CalibrateOffset")->text, "Timing offset: -20 ms (early)");
    Press("CalibrateResetButton");
    EXPECT_EQ(TextOf("CalibrateOffset")->text, "Timing offset: 0 ms (none)");
    EXPECT_EQ(TimingCalibration::Current(), nullptr);
    Press("CalibrateButton");  // off to the nets, as the calibration run
    ASSERT_NE(TimingCalibration::Current(), nullptr);
    EXPECT_TRUE(PracticeNets::GetInstance()->Active());
    PracticeNets::GetInstance()->End();
    EXPECT_EQ(TimingCalibration::Current(), nullptr);
}
