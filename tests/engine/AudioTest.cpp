// Sound: clips found by resource path, their lengths, and the playing state of sources on the
// silent backend (game time) and on the mixer (SDL's dummy device, so no sound card is needed).
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// Writes small WAV and Ogg files of known length into a temporary assets folder, loads them as
// clips and checks how long AudioSource objects count as playing. The byte writers here feed
// MakeWav and MakeOgg, which the fixtures use to fill that folder. On the silent backend a test
// sets Time::time itself and then asks isPlaying or runs Audio::Tick, while MixerTest repeats the
// idea on real mixer channels and AudioSceneTest lets the frame loop drive it. Backend, assets
// folder, environment variables and clock are shared by the whole process, so the fixtures put
// them back after each test.
void Put16(std::ofstream& o, uint16_t v) { o.put(char(v & 0xff)).put(char(v >> 8)); }
// The low half goes first, as both file formats want: 0x1234 is written as the bytes 34 12 00 00.
void Put32(std::ofstream& o, uint32_t v) { Put16(o, uint16_t(v & 0xffff)), Put16(o, uint16_t(v >> 16)); }
void Put64(std::ofstream& o, uint64_t v) { Put32(o, uint32_t(v)), Put32(o, uint32_t(v >> 32)); }

// 16-bit PCM; an extra chunk before "data" as some tools write.
void MakeWav(const fs::path& p, uint32_t rate, uint16_t channels, uint32_t frames) {
    fs::create_directories(p.parent_path());
    std::ofstream o(p, std::ios::binary);
    // Two bytes per sample: 11025 mono frames give 22050 bytes, which at 22050 frames a second is
    // 0.5 s.
    uint32_t dataBytes = frames * channels * 2;
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: "WAVE" (4), the format chunk (8 + 16), the
    // LIST chunk with its pad byte (8 + 3 + 1), the data header (8) and the samples. For 22050
    // bytes of samples that is 22098. A change to the chunks below has to be made here too.
    Put32(o, 4 + 8 + 16 + 8 + 3 + 1 + 8 + dataBytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);
    Put16(o, channels);
    Put32(o, rate);
    Put32(o, rate * channels * 2);
    Put16(o, uint16_t(channels * 2));
    Put16(o, 16);
    o.write("LIST", 4);
    // The size says 3 although 4 bytes follow, since the pad byte is not counted. A reader that
    // skips just 3 bytes lands on the pad and misses the "data" chunk.
    Put32(o, 3);
    o.write("abc\0", 4);  // odd size, padded
    o.write("data", 4);
    Put32(o, dataBytes);
    for (uint32_t i = 0; i < frames * channels; ++i) Put16(o, uint16_t((i * 97) & 0x3fff));
}

void OggPage(std::ofstream& o, uint8_t type, uint64_t granule, uint32_t serial, uint32_t seq,
             const std::string& payload) {
    o.write("OggS", 4);
    o.put(0).put(char(type));
    Put64(o, granule);
    Put32(o, serial);
    Put32(o, seq);
    Put32(o, 0);  // checksum: not looked at when measuring
    // One segment, whose size is the whole payload. It has to stay below 255, because in Ogg a
    // segment of 255 means that the packet goes on in the next one.
    o.put(1).put(char(payload.size()));
    o.write(payload.data(), std::streamsize(payload.size()));
}

// The pages a length reader looks at: the identification header and a last page.
void MakeOgg(const fs::path& p, uint32_t rate, uint64_t samples) {
    fs::create_directories(p.parent_path());
    std::ofstream o(p, std::ios::binary);
    // Explicit lengths are used from here on because the header holds NUL bytes, at which a C
    // string would end. The finished header is 30 bytes: 7 of type and name, 4 of version, 1 for
    // two channels, 4 of rate and 14 left at zero.
    std::string id("\x01vorbis", 7);
    id += std::string("\0\0\0\0\x02", 5);
    for (int i = 0; i < 4; ++i) id += char((rate >> (8 * i)) & 0xff);
    id += std::string(14, '\0');
    OggPage(o, 2, 0, 0x1234, 0, id);
    // A page halfway through the stream: a reader that stopped here would report half the length,
    // 1.5 s for the 3 s file.
    OggPage(o, 0, samples / 2, 0x1234, 1, std::string(20, 'x'));
    // The position on the stream's last page is its total sample count, so the length is that over
    // the rate: 132300 / 44100 = 3 s. The page after it has a different serial number and would
    // give 30 s if it were taken for the end.
    OggPage(o, 4, samples, 0x1234, 2, std::string(20, 'y'));
    OggPage(o, 4, samples * 10, 0x9999, 0, std::string(20, 'z'));  // another stream: ignored
}

class AudioTest : public ::testing::Test {
protected:
    fs::path assets;

    void SetUp() override {
        char tmpl[] = "/tmp/crease-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        assets = tmpl;
        Audio::Init(Audio::Backend::SILENT);
        Resources::SetAssetsDir(assets.string());
        // A start other than zero, so that an end time worked out without the start would show up
        // as a wrong answer.
        Time::time = 100.0;
        Debug::ClearCapture();
    }
    void TearDown() override {
        // Audio is shut down before the folder with its clips is removed.
        Audio::Shutdown();
        Resources::SetAssetsDir("");
        unsetenv("CREASE_ASSETS");
        Time::time = 0;
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be removed, so
        // cleaning up cannot fail a test.
        fs::remove_all(assets, ec);
    }
};

TEST_F(AudioTest, ClipsAreFoundByPathWithTheirLengths) {
    MakeWav(assets / "Sounds/sfx/ball_hit.wav", 22050, 1, 11025);  // 0.5 s
    MakeWav(assets / "Sounds/BG_Final.wav", 44100, 2, 44100);      // 1 s, but the .ogg wins
    MakeOgg(assets / "Sounds/BG_Final.ogg", 44100, 3 * 44100);      // 3 s
    MakeWav(assets / "Sounds/sfx/commentry/And that's a SIX.wav", 8000, 1, 2000);

    auto hit = Resources::LoadAudioClip("Sounds/sfx/ball_hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->empty());
    EXPECT_NEAR(hit->length, 0.5f, 1e-6);
    EXPECT_EQ(hit->name, "Sounds/sfx/ball_hit");
    EXPECT_NEAR(Resources::LoadAudioClip("Sounds/BG_Final")->length, 3.f, 1e-6);
    EXPECT_NEAR(Resources::LoadAudioClip("Sounds/sfx/commentry/And that's a SIX")->length, 0.25f, 1e-6);
    // One clip per path.
    EXPECT_EQ(Resources::LoadAudioClip("Sounds/sfx/ball_hit"), hit);
}

TEST_F(AudioTest, MissingBrokenOrOutsideClipsAreEmptyNeverNull) {
    // A real clip at the top of the assets folder: a loader that merely dropped the ".." from
    // "../inside" would find it and return a clip that is not empty.
    MakeWav(assets / "inside.wav", 8000, 1, 800);
    fs::create_directories(assets / "Sounds");
    std::ofstream(assets / "Sounds/broken.wav") << "RIFF....WAVEjunk";
    std::ofstream(assets / "Sounds/broken2.ogg") << "OggS but not really";
    // The expected log text tells the reasons apart, since the clip is empty in each case.
    // "Sounds/.." is refused even though it leads no higher than the assets folder itself.
    const struct {
        const char* path;
        const char* logged;
    } cases[] = {
        {"Sounds/none", "no clip"},
        {"Sounds/broken", "not a sound file"},
        {"Sounds/broken2", "not a sound file"},
        {"../inside", "refused"},
        {"Sounds/../../inside", "refused"},
        {"Sounds/..", "refused"},
        {"/etc/passwd", "refused"},
        {"", "refused"},
    };
    Debug::SetQuiet(true);
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        Debug::ClearCapture();
        auto clip = Resources::LoadAudioClip(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        EXPECT_NE(Debug::Captured().find(c.logged), std::string::npos) << Debug::Captured();
    }
    Debug::SetQuiet(false);
    // ".." inside a name is not a parent folder.
    MakeWav(assets / "Sounds/a..b.wav", 8000, 1, 800);
    EXPECT_FALSE(Resources::LoadAudioClip("Sounds/a..b")->empty());
}

TEST_F(AudioTest, AssetsFolderComesFromTheOverrideThenTheEnvironment) {
    MakeWav(assets / "env/Sounds/x.wav", 8000, 1, 8000);
    Resources::SetAssetsDir("");
    setenv("CREASE_ASSETS", (assets / "env").c_str(), 1);
    EXPECT_EQ(Resources::AssetsDir(), (assets / "env").string());
    EXPECT_NEAR(Resources::LoadAudioClip("Sounds/x")->length, 1.f, 1e-6);
    Resources::SetAssetsDir(assets.string());
    EXPECT_EQ(Resources::AssetsDir(), assets.string());
    // This path gave a 1 s clip from the other folder a moment ago, so an empty one also shows
    // that clips are not carried over when the folder changes.
    EXPECT_TRUE(Resources::LoadAudioClip("Sounds/x")->empty());  // not in this folder
    unsetenv("CREASE_ASSETS");
    Resources::SetAssetsDir("");
    EXPECT_EQ(Resources::AssetsDir(), CREASE_ASSETS_DIR);
    EXPECT_TRUE(fs::exists(Resources::FontPath(false)));
    EXPECT_TRUE(fs::exists(Resources::FontPath(true)));
}

TEST_F(AudioTest, SilentSourcesPlayForTheClipLengthInGameTime) {
    MakeWav(assets / "Sounds/hit.wav", 8000, 1, 4000);  // 0.5 s
    AudioSource src;
    src.clip = Resources::LoadAudioClip("Sounds/hit");
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    Time::time = 100.49;
    Audio::Tick();
    EXPECT_TRUE(src.isPlaying());
    // The end is exclusive: started at 100.0 with 0.5 s to play, the source is over at exactly
    // 100.5. isPlaying answers from the clock at once, while the playing field changes with the
    // next Tick.
    Time::time = 100.5;
    EXPECT_FALSE(src.isPlaying());
    Audio::Tick();
    EXPECT_FALSE(src.playing);  // the frame loop ended it

    // Play restarts from the beginning, even while playing.
    Time::time = 200.0;
    src.Play();
    Time::time = 200.4;
    // This restart moves the end from 200.5 to 200.9, so still playing at 200.8 proves that the
    // second Play counted.
    src.Play();
    Time::time = 200.8;
    EXPECT_TRUE(src.isPlaying());
    Time::time = 200.9;
    EXPECT_FALSE(src.isPlaying());

    // Looped: plays until stopped.
    src.loop = true;
    src.Play();
    Time::time = 5000.0;
    Audio::Tick();
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, EmptyClipsNeverPlay) {
    Debug::SetQuiet(true);
    AudioSource src;
    // Looping is tried as well because a looped source has no end time: an empty clip let through
    // there would count as playing until stopped.
    for (bool loop : {false, true}) {
        src.loop = loop;
        src.clip = nullptr;
        src.Play();
        EXPECT_FALSE(src.isPlaying());
        src.clip = Resources::LoadAudioClip("Sounds/missing");
        src.Play();
        EXPECT_FALSE(src.isPlaying());
    }
    Debug::SetQuiet(false);
}

// The mixer on SDL's dummy device: each playing source holds its own channel.
class MixerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // SDL reads this variable when audio is opened, so it has to be set before Init. The base
        // class has already started the silent backend, and the second Init replaces it.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::Init(Audio::Backend::MIXER);
        // Init falls back to the silent backend when no device opens, so the backend in use has to
        // be asked for. Without the mixer the channel checks mean nothing, and the test is
        // skipped.
        if (Audio::Current() != Audio::Backend::MIXER) GTEST_SKIP() << "no dummy audio device here";
        MakeWav(assets / "Sounds/long.wav", 22050, 2, 22050 * 30);  // 30 s: still playing at the end
    }
    void TearDown() override {
        // The base class shuts audio down first, while the driver variable is still set.
        AudioTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(MixerTest, SourcesHoldTheirOwnChannels) {
    auto clip = Resources::LoadAudioClip("Sounds/long");
    ASSERT_NE(clip->chunk, nullptr);
    EXPECT_NEAR(clip->length, 30.f, 1e-3);
    AudioSource a, b;
    a.clip = b.clip = clip;
    a.Play();
    b.Play();
    ASSERT_GE(a.channel, 0);
    ASSERT_GE(b.channel, 0);
    EXPECT_NE(a.channel, b.channel);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());

    // The channel b held ends on its own (as at the end of a clip) and c is given it: b is not
    // playing, and stopping b must leave c alone.
    int shared = b.channel;
    Mix_HaltChannel(shared);
    EXPECT_FALSE(b.isPlaying());
    AudioSource c;
    c.clip = clip;
    a.Play();  // takes the lowest free channel first
    c.Play();
    // Either source may have received the channel, depending on which ones were free, so the check
    // accepts both.
    EXPECT_TRUE(a.channel == shared || c.channel == shared);
    b.Stop();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    // Tick looks for sources that have ended, and must not end a or c because of the channel that
    // b used to hold.
    Audio::Tick();
    EXPECT_TRUE(a.playing && c.playing);

    // Volume and mute reach the channel every frame; a muted source still plays.
    c.volume = 0.5f;
    c.Update();
    // Passing -1 reads the volume without changing it. The mixer's full volume is 128, so 0.5
    // gives 64.
    EXPECT_EQ(Mix_Volume(c.channel, -1), 64);
    c.mute = true;
    c.Update();
    EXPECT_EQ(Mix_Volume(c.channel, -1), 0);
    EXPECT_TRUE(c.isPlaying());

    // The sources still hold channel numbers from the mixer that is closed here, and must answer
    // that they are not playing.
    Audio::Shutdown();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(c.isPlaying());
}

TEST_F(MixerTest, ShippedClipsMeasureTheSameWithAndWithoutTheMixer) {
    Resources::SetAssetsDir("");
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code, a folder that is not there gives an empty loop in place of an
    // exception, and the test is then skipped.
    for (auto& e : fs::recursive_directory_iterator(fs::path(Resources::AssetsDir()) / "Sounds", ec)) {
        auto ext = e.path().extension();
        if (ext == ".ogg" || ext == ".wav")
            paths.push_back(fs::relative(e.path(), Resources::AssetsDir()).replace_extension().string());
    }
    if (paths.empty()) GTEST_SKIP() << "no sound clips in the assets folder";
    std::vector<float> decoded;
    // All lengths are collected before the backend is switched, so that each clip is loaded once
    // with the mixer and once without it.
    for (auto& p : paths) decoded.push_back(Resources::LoadAudioClip(p)->length);
    Audio::Init(Audio::Backend::SILENT);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        float measured = Resources::LoadAudioClip(paths[i])->length;
        // Guards the comparison below, which two lengths of zero would also pass.
        EXPECT_GT(measured, 0.f);
        EXPECT_NEAR(measured, decoded[i], 0.005f);
    }
}

// Sources on scene objects, driven by the frame loop.
class AudioSceneTest : public EngineTest {
protected:
    fs::path assets;
    void SetUp() override {
        // The base class goes first because its data folder is used on the next line.
        EngineTest::SetUp();
        assets = fs::path(dataDir) / "assets";
        MakeWav(assets / "Sounds/crowd.wav", 8000, 1, 4000);  // 0.5 s
        Resources::SetAssetsDir(assets.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetAssetsDir("");
    }
};

TEST_F(AudioSceneTest, PlaysInGameTimeAndStopsWithItsObject) {
    GameObject* go = MakeObject("Source_SFX_0");
    AudioSource* src = nullptr;
    {
        // Clip and playOnAwake are set inside the scope, so both are in place by the time the
        // source becomes active. The first check after it relies on that.
        GameObject::BuildScope scope;
        src = go->AddComponent<AudioSource>();
        src->clip = Resources::LoadAudioClip("Sounds/crowd");
        src->playOnAwake = true;
    }
    EXPECT_TRUE(src->isPlaying());  // started when it became active
    StepFrames(29);                 // 0.483 s
    EXPECT_TRUE(src->isPlaying());
    StepFrames(1);                  // 0.5 s
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(src->playing);

    src->loop = true;
    src->Play();
    // 120 frames are 2 s, four times the length of the clip, so only looping keeps it playing.
    StepFrames(120);
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);  // plays again on becoming active
    EXPECT_TRUE(src->isPlaying());

    // Destroyed while playing: the frame loop must not touch it afterwards.
    GameObject::Destroy(go);
    StepFrames(3);
    // This source belongs to no object. Playing it after the destroyed one shows that the frame
    // loop still handles its list of sources correctly, and one frame is far shorter than the 0.5
    // s clip.
    AudioSource other;
    other.clip = Resources::LoadAudioClip("Sounds/crowd");
    other.Play();
    StepFrames(1);
    EXPECT_TRUE(other.isPlaying());
}

// Uses no fixture, so it starts and shuts down audio itself. A driver name that SDL does not know
// makes opening the device fail, and Init must then choose the silent backend and log it.
TEST(AudioFallbackTest, NoDeviceMeansSilentPlayback) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Debug::SetQuiet(true);
    Debug::ClearCapture();
    Audio::Init(Audio::Backend::MIXER);
    Debug::SetQuiet(false);
    EXPECT_EQ(Audio::Current(), Audio::Backend::SILENT);
    EXPECT_NE(Debug::Captured().find("playing silently"), std::string::npos);
    Audio::Shutdown();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
