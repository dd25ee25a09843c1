// The root controller: one for the run; back to the menu stops every sound first and loads
// "Menu" in the background, replacing the loaded scene.
#include <gtest/gtest.h>

#include <memory>

#include "audio/SoundHelper.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "shell/RootGameController.h"
#include "support/EngineFixture.h"

namespace {

// Runs the controller against two tiny registered scenes and judges the result by which root
// objects exist and whether a source is playing. SetUp gives the sound player clips to play, and
// the menu's build function starts a loop and raises a flag, so the tests can tell silence before
// the load from music after it. Scene changes are followed by stepping frames, as the menu load
// finishes over frames and not inside the call.
class RootGameControllerTest : public EngineTest {
protected:
    SoundHelper* sound = nullptr;
    bool menuMusicStarted = false;

    void SetUp() override {
        EngineTest::SetUp();
        RootGameController::ResetForTests();
        sound = SoundHelper::GetInstance();
        // Thirty seconds far outlasts the few frames a test runs (four frames at 1/60 s are about
        // 0.07 s), so a source that falls silent was stopped and did not reach its end.
        for (int i = 0; i < SoundHelper::TOTAL_COUNT; ++i) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = "clip" + std::to_string(i);
            clip->length = 30.f;
            sound->allClips[size_t(i)] = clip;
        }
        // A menu that takes two frames of drawing and starts its own music when built.
        SceneManager::Register(SceneDefinition{"Menu", 2,
                                               [] { return std::vector<std::function<void()>>(2, [] {}); },
                                               [this] {
                                                   GameObject::Create("MenuRoot");
                                                   sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
                                                   menuMusicStarted = true;
                                               }});
        SceneManager::Register(SceneDefinition{"Match", 4, nullptr, [] { GameObject::Create("MatchRoot"); }});
    }
    void TearDown() override {
        RootGameController::ResetForTests();
        // The menu's build function captures this fixture, so it must leave the registry before
        // the fixture is destroyed.
        SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }

    bool AnyPlaying() const {
        for (AudioSource* s : sound->listMusicSource)
            if (s->isPlaying()) return true;
        for (AudioSource* s : sound->listSFXSource)
            if (s->isPlaying()) return true;
        return false;
    }
};

TEST_F(RootGameControllerTest, OneControllerForTheWholeRun) {
    RootGameController* c = RootGameController::GetController();
    EXPECT_EQ(RootGameController::GetController(), c);
    EXPECT_EQ(c->SceneIds[RootGameController::MENU], "Menu");
    SceneManager::LoadScene("Match");
    StepFrames(2);
    EXPECT_EQ(RootGameController::GetController(), c) << "survives scene changes";
}

TEST_F(RootGameControllerTest, MenuStopsTheMatchSoundThenLoadsTheMenuInTheBackground) {
    SceneManager::LoadScene("Match");
    StepFrames(1);
    sound->PlayLoopSound(SoundHelper::BG_CROWD, false);
    sound->PlaySFX(SoundHelper::SFX_CROWD_CHEER);
    StepFrames(1);
    // Without sound here, the silence check after the change would pass for nothing.
    ASSERT_TRUE(AnyPlaying());

    RootGameController::GetController()->ChangeState(RootGameController::MENU);
    // No frame has run since ChangeState, so the stop has to happen inside the call itself.
    EXPECT_FALSE(AnyPlaying()) << "silent before the menu starts loading";
    EXPECT_FALSE(menuMusicStarted);
    StepFrames(1);  // the first of the menu's two pictures: still the match
    EXPECT_NE(GameObject::Find("MatchRoot"), nullptr);
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().name, "Menu");
    EXPECT_EQ(GameObject::Find("MatchRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("SoundManager"), nullptr) << "the sound player survives";
    // The menu's own music is not cut by the change that brought it.
    EXPECT_TRUE(menuMusicStarted);
    // Everything was silent at the earlier check, so what plays now was started by the menu's
    // build.
    EXPECT_TRUE(AnyPlaying());
}

TEST_F(RootGameControllerTest, AStateOutsideTheListDoesNothing) {
    SceneManager::LoadScene("Match");
    StepFrames(1);
    sound->PlayLoopSound(SoundHelper::BG_CROWD, false);
    RootGameController::GetController()->ChangeState(static_cast<RootGameController::GAME_STATE>(7));
    // Twice the two frames a menu load takes, so a load begun by mistake would have replaced the
    // match by now.
    StepFrames(4);
    EXPECT_NE(GameObject::Find("MatchRoot"), nullptr);
    EXPECT_TRUE(AnyPlaying());
    // The fixture clears the captured log at set-up, so this message comes from this test.
    EXPECT_NE(Debug::Captured().find("no game state 7"), std::string::npos);
}

}  // namespace
