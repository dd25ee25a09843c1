// The commentator: which lines it may pick, how often, and when it keeps quiet.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "audio/Commentry.h"
#include "audio/SoundHelper.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"

namespace {

using ID = SoundHelper::SOUND_FILE_ID;

// Checks the commentator through the real sound helper: the fixture gives each sound identifier
// its own clip, so the clip found on the first effect channel tells which line was picked. The
// tests go through Speak, which silences everything, asks for one comment and turns the playing
// clip back into its identifier. They cover the choice of lines, the kinds that stay silent, the
// switches that mute or stop a comment, and the stored setting. The commentator and the
// preferences are shared state, so the commentator is reset around each test and wherever a test
// needs the stored setting read afresh.
class CommentryTest : public EngineTest {
protected:
    SoundHelper* sound = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Commentry::ResetForTests();
        sound = SoundHelper::GetInstance();
        // A distinct clip per identifier, so every pick can be told apart.
        for (int i = 0; i < SoundHelper::TOTAL_COUNT; ++i) {
            auto c = std::make_shared<AudioClip>();
            c->name = "line" + std::to_string(i);
            c->length = 2.f;
            sound->allClips[i] = c;
        }
    }
    void TearDown() override {
        Commentry::ResetForTests();
        EngineTest::TearDown();
    }

    // The identifier of the clip a comment started, or -1 when nothing started.
    int Speak(Commentry::_COMMENTRY_ID type) {
        // Without this a clip left from the previous call could still be on the channel and be
        // taken for the new pick.
        sound->StopAllSound();
        Commentry::GetInstance()->PlayCommentry(type);
        AudioSource* channel = sound->listSFXSource[0];
        if (!channel->isPlaying()) return -1;
        for (int i = 0; i < SoundHelper::TOTAL_COUNT; ++i)
            if (sound->allClips[i] == channel->clip) return i;
        // A clip is playing that is not in the table. Being negative, -2 fails the callers' range
        // checks just as silence does.
        return -2;
    }
};

TEST_F(CommentryTest, EachKindPicksOnlyItsOwnLinesWithEqualChances) {
    struct Case {
        Commentry::_COMMENTRY_ID type;
        int first, count;
    };
    const Case cases[] = {
        {Commentry::SOUND_SIX, SoundHelper::SFX_CMNTRY_SIX_1, 5},
        {Commentry::SOUND_FOUR, SoundHelper::SFX_CMNTRY_BOUNDARY_1, 2},
        {Commentry::SOUND_OUT, SoundHelper::SFX_CMNTRY_OUT_1, 2},
    };
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        std::map<int, int> seen;
        // A silent draw would be counted under -1, so it shows up as an extra key or fails the
        // lower bound below.
        for (int i = 0; i < kDraws; ++i) ++seen[Speak(c.type)];
        ASSERT_EQ(seen.size(), static_cast<size_t>(c.count));
        for (auto [id, n] : seen) {
            EXPECT_GE(id, c.first);
            EXPECT_LT(id, c.first + c.count);
            // Within about four standard deviations of an equal share.
            const double share = static_cast<double>(n) / kDraws;
            // With five lines the share must lie between 0.185 and 0.215, that is 3700 to 4300 of
            // the 20000 draws.
            EXPECT_NEAR(share, 1.0 / c.count, 0.015) << "clip " << id;
        }
    }
}

TEST_F(CommentryTest, NeverPicksTheSpareLinesOrPlaysForOtherKinds) {
    for (int i = 0; i < 3000; ++i) {
        // The remainder runs through 0, 1 and 2, giving each kind 1000 draws; the values just
        // outside, 3 and -1, must start nothing.
        const int id = Speak(static_cast<Commentry::_COMMENTRY_ID>(i % 3));
        EXPECT_NE(id, SoundHelper::SFX_CMNTRY_SIX_6);
        EXPECT_NE(id, SoundHelper::SFX_CMNTRY_BOUNDARY_3);
        EXPECT_NE(id, SoundHelper::SFX_CMNTRY_OUT_3);
        ASSERT_GE(id, 0);
    }
    EXPECT_EQ(Speak(static_cast<Commentry::_COMMENTRY_ID>(3)), -1);
    EXPECT_EQ(Speak(static_cast<Commentry::_COMMENTRY_ID>(-1)), -1);
}

TEST_F(CommentryTest, KeepsQuietWhenMusicOrCommentaryIsOff) {
    struct Case { bool music, sfx, commentary; bool heard; };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false},   // the music switch silences the commentator
        {true, true, false, false},
        {true, false, true, true},    // starts, on a muted effect channel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sfx " << c.sfx << " commentary " << c.commentary);
        // All three switches are set for every row, so no row inherits a setting from the one
        // before.
        sound->SetEnableBgMusic(c.music);
        sound->SetEnableSFX(c.sfx);
        Commentry::GetInstance()->SetEnableCommentry(c.commentary);
        const int id = Speak(Commentry::SOUND_OUT);
        EXPECT_EQ(id >= 0, c.heard);
        if (id >= 0) {
            EXPECT_EQ(sound->listSFXSource[0]->mute, !c.sfx);
        }
    }
}

TEST_F(CommentryTest, TheSwitchIsStoredAndReadBackOnlyAsOneMeaningOn) {
    // Fresh install: on.
    EXPECT_TRUE(Commentry::GetInstance()->CommentryEnable());
    // Asking for the state must not write the default into the store.
    EXPECT_FALSE(PlayerPrefs::HasKey("commentry_state"));

    Commentry::GetInstance()->SetEnableCommentry(false);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("commentry_state", -1), 0);
    // Saved to disk at once: a fresh store opened on the same folder sees it.
    const std::string dir = PlayerPrefs::DataDir();
    // The folder is read before the store is dropped, and the commentator is reset only after the
    // store is open again, so its answer has to come from disk.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(dir);
    Commentry::ResetForTests();
    EXPECT_FALSE(Commentry::GetInstance()->CommentryEnable());

    Commentry::GetInstance()->SetEnableCommentry(true);
    EXPECT_EQ(PlayerPrefs::GetInt("commentry_state", -1), 1);

    struct Case { int stored; bool on; };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        PlayerPrefs::SetInt("commentry_state", c.stored);
        // A new instance is needed to pick up the value written straight into the store; 2 and -1
        // count as off, since only exactly 1 means on.
        Commentry::ResetForTests();
        EXPECT_EQ(Commentry::GetInstance()->CommentryEnable(), c.on) << "stored " << c.stored;
    }
}

}  // namespace
