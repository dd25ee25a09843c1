// The sound player on the real mixer (SDL's dummy device, so no sound card is needed): the
// menu loop and an effect really hold mixer channels, and switching music off turns the
// mixer channel down instead of stopping it.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/SoundHelper.h"
#include "engine/Audio.h"
#include "support/EngineFixture.h"

namespace {

class MixerSoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::Init(Audio::Backend::MIXER);
        if (Audio::Current() != Audio::Backend::MIXER) GTEST_SKIP() << "no dummy audio device here";
    }
    void TearDown() override {
        EngineTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(MixerSoundTest, TheMenuLoopAndAnEffectPlayOnTheMixer) {
    SoundHelper* sound = SoundHelper::GetInstance();
    const AudioClipPtr& music = sound->allClips[SoundHelper::BG_MUSIC_MENU];
    const AudioClipPtr& hit = sound->allClips[SoundHelper::SFX_BALL_HIT];
    if (!music || !music->chunk || !hit || !hit->chunk) GTEST_SKIP() << "the shipped clips are not there";

    sound->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    sound->PlaySFX(SoundHelper::SFX_BALL_HIT);
    AudioSource* loop = sound->listMusicSource[0];
    AudioSource* effect = sound->listSFXSource[0];
    ASSERT_TRUE(loop->isPlaying());
    ASSERT_TRUE(effect->isPlaying());
    ASSERT_GE(loop->channel, 0);
    ASSERT_GE(effect->channel, 0);
    EXPECT_NE(loop->channel, effect->channel);
    EXPECT_TRUE(Mix_Playing(loop->channel));
    EXPECT_TRUE(Mix_Playing(effect->channel));
    StepFrames(2);
    EXPECT_EQ(Mix_Volume(loop->channel, -1), MIX_MAX_VOLUME);

    sound->SetEnableBgMusic(false);
    StepFrames(1);
    EXPECT_TRUE(Mix_Playing(loop->channel));
    EXPECT_EQ(Mix_Volume(loop->channel, -1), 0);
    sound->SetEnableBgMusic(true);
    StepFrames(1);
    EXPECT_EQ(Mix_Volume(loop->channel, -1), MIX_MAX_VOLUME);

    sound->StopAllSound();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
}

}  // namespace
