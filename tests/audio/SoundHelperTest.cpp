// The sound player on the silent backend: channel choice, switches, fades and its one-copy rule.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/ButtonSound.h"
#include "audio/SoundHelper.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using ID = SoundHelper::SOUND_FILE_ID;

// Every test starts with the player from GetInstance and its clip table replaced by made-up clips
// of 5 seconds. The tests then read the channels' own fields (clip, volume, mute, startedAt), so
// nothing has to be heard. A test that destroys the player and asks for a new one gets the clips
// that player loads itself, not the made-up ones.
class SoundHelperTest : public EngineTest {
protected:
    // Not owned here. A test that destroys the player must assign the new one before it uses
    // Music, Sfx or ClipOf again, because all three go through this pointer.
    SoundHelper* sound = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        sound = SoundHelper::GetInstance();
        // Clips of known length, one per identifier, so the tests do not hang on the asset files.
        for (int i = 0; i < SoundHelper::TOTAL_COUNT; ++i) sound->allClips[i] = Clip("clip" + std::to_string(i), 5.f);
    }

    // Only a name and a length are filled in. The length decides when a clip that does not loop
    // runs out. Each call makes a separate object, and comparing two AudioClipPtr compares
    // identity, so clips of equal length are still told apart.
    static AudioClipPtr Clip(const std::string& name, float length) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->length = length;
        return c;
    }

    // The index is not checked: music channels run from 0 to 3 and effect channels from 0 to 14.
    AudioSource* Music(int i) const { return sound->listMusicSource[i]; }
    AudioSource* Sfx(int i) const { return sound->listSFXSource[i]; }
    AudioClipPtr ClipOf(ID id) const { return sound->allClips[id]; }

    // Reads the file afresh on each call, so it shows what was really written to disk, where
    // PlayerPrefs::GetInt may answer for a value not yet saved. If the file is missing or empty,
    // parse throws and the test fails.
    static nlohmann::json SavedPrefs() {
        std::ifstream in(PlayerPrefs::DataDir() + "/prefs.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(SoundHelperTest, BuildsNamedChannelsUnderASurvivingSoundManager) {
    GameObject* manager = GameObject::Find("SoundManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetComponent<SoundHelper>(), sound);
    EXPECT_TRUE(manager->isPersistent());
    // The sizes are asserted, not just expected, because the loops below index straight into both
    // lists.
    ASSERT_EQ(sound->listMusicSource.size(), 4u);
    ASSERT_EQ(sound->listSFXSource.size(), 15u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Music(i)->gameObject->name, "Source_Music_" + std::to_string(i));
        EXPECT_EQ(Music(i)->gameObject->parent(), manager);
        EXPECT_TRUE(Music(i)->loop);
        EXPECT_FALSE(Music(i)->isPlaying());
    }
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Sfx(i)->gameObject->name, "Source_SFX_" + std::to_string(i));
        EXPECT_EQ(Sfx(i)->gameObject->parent(), manager);
        EXPECT_FALSE(Sfx(i)->loop);
        EXPECT_FALSE(Sfx(i)->isPlaying());
    }
    EXPECT_EQ(SoundHelper::GetInstance(), sound);
}

TEST_F(SoundHelperTest, FreshInstallWritesBothSwitchesOnAndSavesThem) {
    EXPECT_TRUE(sound->MusicEnabled());
    EXPECT_TRUE(sound->SFXEnabled());
    // The fallback of -1 tells a key that was never written from a switch stored as 0.
    EXPECT_EQ(PlayerPrefs::GetInt("sound_state", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("sfx_state", -1), 1);
    nlohmann::json saved = SavedPrefs();
    EXPECT_EQ(saved["ints"]["sound_state"], 1);
    EXPECT_EQ(saved["ints"]["sfx_state"], 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Music(i)->mute);
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(Sfx(i)->mute);
}

TEST_F(SoundHelperTest, StoredSwitchesAreReadWhenThePlayerIsMade) {
    struct Case { int music, sfx; bool musicOn, sfxOn; };
    // The last case stores 7: a value other than 0 counts as on, and it is written back as 1.
    for (Case c : {Case{0, 1, false, true}, Case{1, 0, true, false}, Case{0, 0, false, false}, Case{7, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << "sound_state " << c.music << ", sfx_state " << c.sfx);
        GameObject::Destroy(sound->gameObject);
        StepFrames(1);
        // The old player must be gone before the stored values change. Otherwise GetInstance would
        // hand it back with the switches it read earlier, and the case would test nothing.
        ASSERT_EQ(SoundHelper::_instance, nullptr);
        PlayerPrefs::SetInt("sound_state", c.music);
        PlayerPrefs::SetInt("sfx_state", c.sfx);
        sound = SoundHelper::GetInstance();
        EXPECT_EQ(sound->MusicEnabled(), c.musicOn);
        EXPECT_EQ(sound->SFXEnabled(), c.sfxOn);
        // One channel from the middle of each list is sampled, to show that the stored switch
        // reaches more than channel 0.
        EXPECT_EQ(Music(2)->mute, !c.musicOn);
        EXPECT_EQ(Sfx(9)->mute, !c.sfxOn);
        // Written back as 1 or 0.
        EXPECT_EQ(PlayerPrefs::GetInt("sound_state"), c.musicOn ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("sfx_state"), c.sfxOn ? 1 : 0);
    }
}

TEST_F(SoundHelperTest, LoadsEveryClipOnceAndSharesTheRepeatedSixLine) {
    // The fixture has overwritten the clip table, so a new player is made to see the clips it
    // loads for itself.
    GameObject::Destroy(sound->gameObject);
    StepFrames(1);
    sound = SoundHelper::GetInstance();
    ASSERT_EQ(sound->allClips.size(), 19u);
    for (int i = 0; i < SoundHelper::TOTAL_COUNT; ++i) {
        // An entry must exist for each identifier. Whether it holds any sound data is not checked
        // here.
        ASSERT_NE(sound->allClips[i], nullptr) << i;
        // The name is the list entry behind a fixed folder, so SFX_TAB_CLICK gives
        // "Sounds/tab_click".
        EXPECT_EQ(sound->allClips[i]->name, "Sounds/" + sound->SoundFileList[i]);
    }
    // Both identifiers point at the same clip object, so a channel's clip pointer cannot tell
    // which of the two was asked for.
    EXPECT_EQ(sound->allClips[SoundHelper::SFX_CMNTRY_SIX_2], sound->allClips[SoundHelper::SFX_CMNTRY_SIX_5]);
    EXPECT_EQ(sound->SoundFileList[SoundHelper::SFX_CMNTRY_BOUNDARY_1], "sfx/commentry/That's a magnificent");
    EXPECT_EQ(sound->SoundFileList[SoundHelper::SFX_TAB_CLICK], "tab_click");
}

TEST_F(SoundHelperTest, MissingOrUnknownClipsPlayNothing) {
    sound->allClips[SoundHelper::SFX_BOWLED] = std::make_shared<AudioClip>();  // file missing
    sound->PlaySFX(SoundHelper::SFX_BOWLED);
    sound->PlayLoopSound(SoundHelper::SFX_BOWLED, false);
    // TOTAL_COUNT is one past the last identifier. With -1 and 42 below, it checks that play,
    // volume and stop calls turn away numbers outside the table before indexing it.
    sound->PlaySFX(SoundHelper::TOTAL_COUNT);
    sound->PlayLoopSound(static_cast<ID>(-1), true);
    sound->SetVolume(SoundHelper::TOTAL_COUNT, 0.5f);
    sound->StopSound(static_cast<ID>(42), true);
    EXPECT_FALSE(Sfx(0)->isPlaying());
    EXPECT_FALSE(Music(0)->isPlaying());
    // The clip is still null, so the request was refused before a channel was given anything. A
    // channel that took the clip and then failed to start would not pass.
    EXPECT_EQ(Sfx(0)->clip, nullptr);
    EXPECT_EQ(Music(0)->clip, nullptr);
}

TEST_F(SoundHelperTest, PlayingTheSameMusicAgainRestartsItOnItsOwnChannel) {
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    ASSERT_TRUE(Music(0)->isPlaying());
    StepSeconds(2.0);
    const double firstStart = Music(0)->startedAt;
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    EXPECT_TRUE(Music(0)->isPlaying());
    EXPECT_EQ(Music(0)->clip, ClipOf(SoundHelper::BG_MUSIC_MENU));
    // Two seconds passed between the starts, so startedAt should move on by about 2.0. Asking for
    // more than 1.9 leaves room for frame rounding.
    EXPECT_GT(Music(0)->startedAt, firstStart + 1.9);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Music(i)->isPlaying()) << i;
}

TEST_F(SoundHelperTest, AFreeChannelBeforeTheOneWithTheClipGetsASecondCopy) {
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);  // channel 0
    sound->PlayLoopSound(SoundHelper::BG_CROWD, false);       // channel 1
    ASSERT_EQ(Music(1)->clip, ClipOf(SoundHelper::BG_CROWD));
    // Stopped without a fade, so the channel is free at once. A fading channel would still count
    // as playing.
    sound->StopSound(SoundHelper::BG_MUSIC_MENU, false);      // frees channel 0
    ASSERT_FALSE(Music(0)->isPlaying());

    // The search runs upwards from channel 0 and stops at the first channel that is idle or
    // already has the clip. Idle channel 0 is met before channel 1, which is playing the crowd.
    sound->PlayLoopSound(SoundHelper::BG_CROWD, false);
    EXPECT_TRUE(Music(0)->isPlaying());
    EXPECT_EQ(Music(0)->clip, ClipOf(SoundHelper::BG_CROWD));
    // The earlier copy is not stopped, so two copies now play together. This is how one clip comes
    // to be on several music channels.
    EXPECT_TRUE(Music(1)->isPlaying());
    EXPECT_EQ(Music(1)->clip, ClipOf(SoundHelper::BG_CROWD));
}

TEST_F(SoundHelperTest, AFifthMusicClipTakesChannelZero) {
    const ID ids[] = {SoundHelper::BG_MUSIC_MENU, SoundHelper::BG_CROWD, SoundHelper::SFX_BALL_HIT,
                      SoundHelper::SFX_BOWLED};
    // Four different clips fill all four music channels. Effect identifiers serve as well, since
    // PlayLoopSound takes any identifier with a usable clip.
    for (ID id : ids) sound->PlayLoopSound(id, false);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Music(i)->clip, ClipOf(ids[i]));
    // Moved away from 1 so that the check below can see PlayLoopSound put the volume back when it
    // takes over the channel.
    Music(0)->volume = 0.3f;

    sound->PlayLoopSound(SoundHelper::SFX_CROWD_CHEER, false);
    EXPECT_EQ(Music(0)->clip, ClipOf(SoundHelper::SFX_CROWD_CHEER));
    EXPECT_TRUE(Music(0)->isPlaying());
    EXPECT_FLOAT_EQ(Music(0)->volume, 1.f);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Music(i)->clip, ClipOf(ids[i]));
}

TEST_F(SoundHelperTest, EffectsFillChannelsInOrderAndTheSixteenthCutsChannelZero) {
    Sfx(0)->volume = 0.4f;
    // The same clip fifteen times takes fifteen channels: unlike music, an effect already playing
    // is not restarted but overlaps with itself.
    for (int i = 0; i < 15; ++i) sound->PlaySFX(SoundHelper::SFX_BALL_HIT);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(Sfx(i)->isPlaying()) << i;

    sound->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
    EXPECT_EQ(Sfx(0)->clip, ClipOf(SoundHelper::SFX_BUTTON_CLICK));
    EXPECT_TRUE(Sfx(0)->isPlaying());
    // PlaySFX does not reset the volume, where PlayLoopSound does. A volume set on an effect
    // channel therefore carries over to the next effect played there.
    EXPECT_FLOAT_EQ(Sfx(0)->volume, 0.4f);  // left as it was
    for (int i = 1; i < 15; ++i) EXPECT_EQ(Sfx(i)->clip, ClipOf(SoundHelper::SFX_BALL_HIT)) << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Music(i)->isPlaying());

    // Once the clips have run out the channels are free again, from channel 0.
    StepSeconds(6.0);
    // Effects do not loop, so the 5 second clips have ended after 6 seconds.
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(Sfx(i)->isPlaying()) << i;
    sound->PlaySFX(SoundHelper::SFX_BOWLED);
    EXPECT_EQ(Sfx(0)->clip, ClipOf(SoundHelper::SFX_BOWLED));
}

TEST_F(SoundHelperTest, StopSoundStopsEveryMusicChannelButOnlyTheLowestEffectChannel) {
    sound->PlayLoopSound(SoundHelper::BG_CROWD, false);       // music 0
    // Placed by hand, because a second PlayLoopSound would find the clip on channel 0 and restart
    // it there.
    Music(1)->clip = ClipOf(SoundHelper::BG_CROWD);           // a second copy on music 1
    Music(1)->Play();
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);  // music 2
    sound->PlaySFX(SoundHelper::SFX_CROWD_CHEER);              // sfx 0
    sound->PlaySFX(SoundHelper::SFX_BALL_HIT);                 // sfx 1
    sound->PlaySFX(SoundHelper::SFX_CROWD_CHEER);              // sfx 2

    sound->StopSound(SoundHelper::SFX_CROWD_CHEER, false);
    EXPECT_FALSE(Sfx(0)->isPlaying());
    EXPECT_TRUE(Sfx(1)->isPlaying());
    EXPECT_TRUE(Sfx(2)->isPlaying());
    // Channel 0 has been stopped, so it is passed over and this call reaches channel 2. One call
    // stops one copy of an effect, and two copies need two calls.
    sound->StopSound(SoundHelper::SFX_CROWD_CHEER, true);  // a fade makes no difference to effects
    EXPECT_FALSE(Sfx(2)->isPlaying());

    sound->StopSound(SoundHelper::BG_CROWD, false);
    EXPECT_FALSE(Music(0)->isPlaying());
    EXPECT_FALSE(Music(1)->isPlaying());
    EXPECT_TRUE(Music(2)->isPlaying());
}

TEST_F(SoundHelperTest, StopAllSoundSilencesEveryChannel) {
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    // Started with a fade, so stopping must also work on a channel whose fade-in has not finished.
    sound->PlayLoopSound(SoundHelper::BG_CROWD, true);
    for (int i = 0; i < 5; ++i) sound->PlaySFX(SoundHelper::SFX_BALL_HIT);
    sound->StopAllSound();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Music(i)->isPlaying());
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(Sfx(i)->isPlaying());
}

TEST_F(SoundHelperTest, SwitchedOffMusicStillPlaysMutedAndIsHeardMidClipWhenSwitchedOn) {
    sound->SetEnableBgMusic(false);
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_EQ(SavedPrefs()["ints"]["sound_state"], 0);

    // Being switched off mutes the channel but does not refuse the request. The clip runs on
    // unheard, which lets it be picked up in the middle later.
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    EXPECT_TRUE(Music(0)->isPlaying());
    EXPECT_TRUE(Music(0)->mute);
    StepSeconds(1.5);
    const double started = Music(0)->startedAt;

    sound->SetEnableBgMusic(true);
    EXPECT_EQ(SavedPrefs()["ints"]["sound_state"], 1);
    EXPECT_TRUE(Music(0)->isPlaying());
    EXPECT_FALSE(Music(0)->mute);
    EXPECT_EQ(Music(0)->startedAt, started);  // not restarted
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Music(i)->mute);
    // The effects switch does not touch the music channels, and the other way round.
    sound->SetEnableSFX(false);
    EXPECT_EQ(SavedPrefs()["ints"]["sfx_state"], 0);
    EXPECT_FALSE(Music(0)->mute);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(Sfx(i)->mute);
    // Effects follow the same rule as music: with the switch off the channel still starts, only
    // muted.
    sound->PlaySFX(SoundHelper::SFX_BALL_HIT);
    EXPECT_TRUE(Sfx(0)->isPlaying());
}

TEST_F(SoundHelperTest, SetVolumeTouchesTheFirstChannelHoldingTheClip) {
    sound->PlayLoopSound(SoundHelper::BG_CROWD, false);
    sound->StopSound(SoundHelper::BG_CROWD, false);  // music 0 still holds the clip, stopped
    sound->PlaySFX(SoundHelper::BG_CROWD);
    // Music channels are searched before effect channels, and a stopped channel still matches by
    // the clip it holds. So music 0 is changed, and the copy playing on sfx 0 keeps volume 1.
    sound->SetVolume(SoundHelper::BG_CROWD, 0.25f);
    EXPECT_FLOAT_EQ(Music(0)->volume, 0.25f);
    EXPECT_FLOAT_EQ(Sfx(0)->volume, 1.f);

    sound->PlaySFX(SoundHelper::SFX_BALL_HIT);  // sfx 1
    sound->PlaySFX(SoundHelper::SFX_BALL_HIT);  // sfx 2
    sound->SetVolume(SoundHelper::SFX_BALL_HIT, 0.6f);
    EXPECT_FLOAT_EQ(Sfx(1)->volume, 0.6f);
    EXPECT_FLOAT_EQ(Sfx(2)->volume, 1.f);
    for (int i = 0; i < 4; ++i) EXPECT_NE(Music(i)->volume, 0.6f);
}

TEST_F(SoundHelperTest, FadeInRisesOnTheFixedStepAndEndsAtFullVolume) {
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, true);
    ASSERT_TRUE(Music(0)->isPlaying());
    float last = Music(0)->volume;
    // At most one step of 0.015 may have been applied by the time PlayLoopSound returns, so the
    // clip does not start with a burst at full volume.
    EXPECT_LE(last, 0.015f + 1e-6f);
    int frames = 0;
    // The loop waits for exactly 1, which works only if the last step is held to 1: 66 steps give
    // 0.99 and a 67th would give 1.005. The limit of 200 frames ends the loop if the fade never
    // finishes.
    while (Music(0)->volume != 1.f && frames < 200) {
        // Frames as long as the fixed step give about one fade step each, so the frame count can
        // be compared with the number of steps.
        StepFrames(1, Time::fixedDeltaTime);
        ++frames;
        if (Music(0)->volume != 1.f) {
            EXPECT_GT(Music(0)->volume, last);
        }
        last = Music(0)->volume;
    }
    EXPECT_FLOAT_EQ(Music(0)->volume, 1.f);
    // 1 / 0.015 = 67 steps of 0.02 s.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 72);
    // Further frames check that a finished fade neither goes past 1 nor starts again.
    StepFrames(10, Time::fixedDeltaTime);
    EXPECT_FLOAT_EQ(Music(0)->volume, 1.f);
}

TEST_F(SoundHelperTest, FadeOutLowersTheVolumeThenStopsTheChannel) {
    sound->PlayLoopSound(SoundHelper::BG_CROWD, false);
    sound->StopSound(SoundHelper::BG_CROWD, true);
    EXPECT_TRUE(Music(0)->isPlaying());
    // StopSound takes the first step itself, before any frame has run: 1 - 0.02 = 0.98.
    EXPECT_NEAR(Music(0)->volume, 0.98f, 1e-5f);
    int frames = 0;
    while (Music(0)->isPlaying() && frames < 200) {
        StepFrames(1, Time::fixedDeltaTime);
        ++frames;
    }
    EXPECT_FALSE(Music(0)->isPlaying());
    // The channel is left at volume 0 after the fade, so the next start on it has to set the
    // volume again or it would stay silent.
    EXPECT_FLOAT_EQ(Music(0)->volume, 0.f);
    // 1 / 0.02 = 50 steps of 0.02 s.
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 55);
}

TEST_F(SoundHelperTest, ASecondSoundHelperDestroysItself) {
    GameObject* copy = GameObject::Create("SoundManagerCopy");
    copy->AddComponent<SoundHelper>();
    // The copy is removed by the time a frame has run, so the lookup must come after this step.
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("SoundManagerCopy"), nullptr);
    EXPECT_EQ(SoundHelper::GetInstance(), sound);
    EXPECT_EQ(sound->listMusicSource.size(), 4u);
    // Losing the copy must not have cleared the shared instance or the channels of the first
    // player.
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    EXPECT_TRUE(Music(0)->isPlaying());
}

TEST_F(SoundHelperTest, AskedForDuringASceneBuildItWorksAtOnceAndOnlyOnce) {
    GameObject::Destroy(sound->gameObject);
    StepFrames(1);
    {
        // While this scope is open, Awake is held back for new objects. GetInstance must therefore
        // set the player up itself, since callers use its lists straight away.
        GameObject::BuildScope building;
        sound = SoundHelper::GetInstance();
        ASSERT_EQ(sound->listMusicSource.size(), 4u);
        ASSERT_EQ(sound->allClips.size(), 19u);
    }
    // The held-back Awake that runs when the build ends adds nothing.
    StepFrames(1);
    // 4 music and 15 effect channels make 19 children. A second round of setup would have doubled
    // them to 38.
    EXPECT_EQ(sound->gameObject->childCount(), 19);
    EXPECT_EQ(sound->listSFXSource.size(), 15u);
}

TEST_F(SoundHelperTest, ACopyPlacedInASceneBeforeAnyoneAskedBecomesThePlayer) {
    // The fixture's player has to be gone first, or this one would count as a second copy and
    // destroy itself.
    GameObject::Destroy(sound->gameObject);
    StepFrames(1);
    GameObject* placed = GameObject::Create("SoundManager");
    auto* placedSound = placed->AddComponent<SoundHelper>();
    EXPECT_EQ(SoundHelper::GetInstance(), placedSound);
    EXPECT_TRUE(placed->isPersistent());
    EXPECT_EQ(placed->childCount(), 19);
}

TEST_F(SoundHelperTest, TheSoundPlayerAndItsMusicSurviveASceneChange) {
    // Each scene builds one object of its own, so finding ThingA or ThingB tells which scene is
    // loaded.
    SceneManager::Register({"SoundSceneA", 90, {}, [] { GameObject::Create("ThingA"); }});
    SceneManager::Register({"SoundSceneB", 91, {}, [] { GameObject::Create("ThingB"); }});
    ASSERT_TRUE(SceneManager::LoadScene("SoundSceneA"));
    StepFrames(1);
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    ASSERT_TRUE(SceneManager::LoadScene("SoundSceneB"));
    StepFrames(2);
    // Shows that the change really cleared the old scene, so the player survived because it is
    // persistent and not because nothing was removed.
    EXPECT_EQ(GameObject::Find("ThingA"), nullptr);
    EXPECT_NE(GameObject::Find("ThingB"), nullptr);
    EXPECT_EQ(SoundHelper::GetInstance(), sound);
    EXPECT_EQ(GameObject::Find("SoundManager"), sound->gameObject);
    EXPECT_TRUE(Music(0)->isPlaying());
}

TEST_F(SoundHelperTest, ButtonAndTabClicksPlayTheirClips) {
    GameObject* button = GameObject::Create("Button");
    auto* clicks = button->AddComponent<ButtonSound>();
    clicks->OnButtonClick();
    clicks->OnTabClick();
    EXPECT_EQ(Sfx(0)->clip, ClipOf(SoundHelper::SFX_BUTTON_CLICK));
    // The first click is still playing on channel 0, so the second goes to channel 1.
    EXPECT_EQ(Sfx(1)->clip, ClipOf(SoundHelper::SFX_TAB_CLICK));
    EXPECT_TRUE(Sfx(0)->isPlaying());
    EXPECT_TRUE(Sfx(1)->isPlaying());
}

}  // namespace

// The player's levels: each kind of sound is heard at its own level, on the channels playing it,
// and a switched-off sound keeps its level for when it comes back on.
TEST_F(SoundHelperTest, EachLevelReachesOnlyTheChannelsPlayingItsKindOfSound) {
    using L = SoundHelper::Level;
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);   // music channel 0
    sound->PlaySFX(SoundHelper::SFX_BALL_HIT);                 // effect channel 0
    sound->PlaySFX(SoundHelper::SFX_CMNTRY_SIX_1);             // effect channel 1: commentary
    struct Case { L level; int percent; float music, effect, commentary; };
    const Case cases[] = {
        {L::MUSIC, 40, 0.4f, 1.f, 1.f},
        {L::EFFECTS, 25, 0.4f, 0.25f, 1.f},
        {L::COMMENTARY, 70, 0.4f, 0.25f, 0.7f},
        {L::COMMENTARY, 250, 0.4f, 0.25f, 1.f},  // held to 100 %
        {L::MUSIC, -5, 0.f, 0.25f, 1.f},          // and to 0 %
    };
    // The rows build on one another: each sets one level and the others keep what earlier rows
    // gave them. Effects at 25, for example, still expect music at 0.4 from the first row.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " at " << c.percent);
        sound->SetVolumePercent(c.level, c.percent);
        EXPECT_FLOAT_EQ(Music(0)->EffectiveVolume(), c.music);
        EXPECT_FLOAT_EQ(Sfx(0)->EffectiveVolume(), c.effect);
        EXPECT_FLOAT_EQ(Sfx(1)->EffectiveVolume(), c.commentary);
    }
    // A channel that plays an effect after a commentary line takes the effects' level.
    Sfx(1)->Stop();
    // Channel 0 is still busy, so the click lands on channel 1, which last played commentary at
    // 1.0. Hearing it at 0.25 shows that the level is chosen anew for each clip, not fixed to the
    // channel.
    sound->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
    EXPECT_EQ(Sfx(1)->clip, ClipOf(SoundHelper::SFX_BUTTON_CLICK));
    EXPECT_FLOAT_EQ(Sfx(1)->EffectiveVolume(), 0.25f);
    // Fades move the source's own volume; the level stays on top of it.
    sound->SetVolumePercent(L::MUSIC, 50);
    // The menu music still holds channel 0, so the crowd fades in on channel 1.
    sound->PlayLoopSound(SoundHelper::BG_CROWD, true);
    StepFrames(1);
    EXPECT_GT(Music(1)->volume, 0.f);
    // What is heard is the volume times the level, so at 50 % a fade that has reached 0.03 is
    // heard at 0.015.
    EXPECT_FLOAT_EQ(Music(1)->EffectiveVolume(), Music(1)->volume * 0.5f);
}

TEST_F(SoundHelperTest, ASwitchedOffSoundKeepsItsLevelAndLevelsAreSavedWhenFinal) {
    using L = SoundHelper::Level;
    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    sound->SetVolumePercent(L::MUSIC, 30);
    sound->SetEnableBgMusic(false);
    EXPECT_FLOAT_EQ(Music(0)->EffectiveVolume(), 0.f);
    // Switching off silences the channel through mute and leaves the level at 30, so switching on
    // again needs no stored copy of it.
    EXPECT_EQ(sound->VolumePercent(L::MUSIC), 30);
    sound->SetEnableBgMusic(true);
    EXPECT_FLOAT_EQ(Music(0)->EffectiveVolume(), 0.3f);

    // A slider being dragged changes the level at once but writes the file only when let go.
    EXPECT_EQ(SavedPrefs()["ints"]["music_volume"], 30);
    sound->SetVolumePercent(L::EFFECTS, 60, false);
    // The key is missing from the file altogether, since the only call for this level so far asked
    // not to save.
    EXPECT_FALSE(SavedPrefs()["ints"].contains("sfx_volume"));
    sound->SetVolumePercent(L::EFFECTS, 65, true);
    EXPECT_EQ(SavedPrefs()["ints"]["sfx_volume"], 65);

    // Read back when the game starts again; a level out of range in the file is held to 0..100.
    PlayerPrefs::SetInt("commentary_volume", 180);
    GameObject::Destroy(sound->gameObject);
    StepFrames(1);
    sound = SoundHelper::GetInstance();
    // The new player has only the stored values to go by, so getting 30 and 65 back shows that
    // both were kept outside the old one.
    EXPECT_EQ(sound->VolumePercent(L::MUSIC), 30);
    EXPECT_EQ(sound->VolumePercent(L::EFFECTS), 65);
    EXPECT_EQ(sound->VolumePercent(L::COMMENTARY), 100);
    // Channel 3 has not played anything, yet it has the music level: a new player gives the stored
    // level to its channels before any clip starts.
    EXPECT_FLOAT_EQ(Music(3)->gain, 0.3f);
}
