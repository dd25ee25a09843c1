#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace {

constexpr int kMixerChannels = 32;

struct AudioState {
    Audio::Backend backend = Audio::Backend::SILENT;
    bool mixerOpen = false;
    int mixFrequency = 0;
    int mixBytesPerFrame = 0;
    int channels = 0;
    // Sources that were started and not yet seen to end.
    std::vector<AudioSource*> active;
    // Clips holding a mixer chunk, so closing the mixer can free them first.
    std::set<AudioClip*> chunkClips;
    std::map<std::string, AudioClipPtr> cache;
};

// Never destroyed: clips and sources may outlive any static destruction order.
AudioState& A() {
    static AudioState* s = new AudioState;
    return *s;
}

// Which use of each mixer channel is current. Written by the mixer's thread when a channel
// ends (it clears the slot), read by the game thread.
std::array<std::atomic<unsigned long long>, kMixerChannels> gChannelToken{};
std::atomic<unsigned long long> gNextToken{1};

void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMixerChannels) gChannelToken[channel].store(0);
}

void Unregister(AudioSource* s) {
    auto& v = A().active;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }

// Length of a RIFF/WAVE file from its header: data bytes / bytes per second.
float WavLength(const std::vector<uint8_t>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        const uint8_t* c = d.data() + pos;
        uint32_t size = Le32(c + 4);
        size_t body = pos + 8;
        if (std::memcmp(c, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > d.size()) return -1;
            uint32_t rate = Le32(d.data() + body + 4);
            byteRate = Le32(d.data() + body + 8);
            uint16_t align = Le16(d.data() + body + 12);
            if (byteRate == 0) byteRate = rate * align;
        } else if (std::memcmp(c, "data", 4) == 0) {
            if (byteRate == 0) return -1;
            // A header written by a streaming recorder may claim more than the file holds.
            uint64_t avail = d.size() - body;
            uint64_t bytes = std::min<uint64_t>(size, avail);
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        }
        pos = body + size + (size & 1);
    }
    return -1;
}

// Length of an Ogg Vorbis (or Opus) file: the last page's granule position (samples) over the
// sample rate of the identification header.
float OggLength(const std::vector<uint8_t>& d) {
    if (d.size() < 28 || std::memcmp(d.data(), "OggS", 4) != 0) return -1;
    size_t segs = d[26];
    size_t payload = 27 + segs;
    if (payload > d.size()) return -1;
    uint32_t serial = Le32(d.data() + 14);
    double rate = 0;
    uint64_t preSkip = 0;
    const uint8_t* p = d.data() + payload;
    size_t left = d.size() - payload;
    if (left >= 16 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
        rate = Le32(p + 12);
    } else if (left >= 12 && std::memcmp(p, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus positions always count 48 kHz samples
        preSkip = Le16(p + 10);
    }
    if (rate <= 0) return -1;
    // The last page of the same stream with a known position.
    for (size_t i = d.size() - 26; i-- > 0;) {
        const uint8_t* h = d.data() + i;
        if (h[0] != 'O' || std::memcmp(h, "OggS", 4) != 0 || h[4] != 0) continue;
        if (Le32(h + 14) != serial) continue;
        uint64_t granule = Le64(h + 6);
        if (granule == ~uint64_t(0)) continue;
        if (granule <= preSkip) return 0;
        return static_cast<float>((granule - preSkip) / rate);
    }
    return -1;
}

void StopAllSources() {
    auto active = A().active;
    for (AudioSource* s : active) s->Stop();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// AudioClip

AudioClip::~AudioClip() {
    if (!chunk) return;
    A().chunkClips.erase(this);
    if (A().mixerOpen) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    chunk = nullptr;
}

// ---------------------------------------------------------------------------------------------
// AudioSource

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
    Stop();
    startedAt = Time::time;
    if (!clip || clip->empty()) return;  // nothing to hear: not playing
    AudioState& a = A();
    if (a.backend == Audio::Backend::MIXER && a.mixerOpen) {
        if (!clip->chunk) return;
        int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->chunk), loop ? -1 : 0);
        if (ch < 0 || ch >= kMixerChannels) {
            if (ch >= 0) Mix_HaltChannel(ch);
            Debug::LogWarning("Audio: no free channel for \"" + clip->name + "\": " + Mix_GetError());
            return;
        }
        channel = ch;
        channelToken = gNextToken.fetch_add(1);
        gChannelToken[ch].store(channelToken);
        Mix_Volume(ch, static_cast<int>(EffectiveVolume() * MIX_MAX_VOLUME + 0.5f));
        // The clip may already have ended between the start and the bookkeeping above.
        if (!Mix_Playing(ch)) gChannelToken[ch].store(0);
    } else if (clip->length <= 0) {
        return;
    }
    playing = true;
    a.active.push_back(this);
}

void AudioSource::Stop() {
    if (channel >= 0) {
        if (A().mixerOpen && gChannelToken[channel].load() == channelToken) Mix_HaltChannel(channel);
        channel = -1;
        channelToken = 0;
    }
    if (playing) Unregister(this);
    playing = false;
}

bool AudioSource::isPlaying() const {
    if (!playing || !clip) return false;
    if (channel >= 0) {
        return A().mixerOpen && gChannelToken[channel].load() == channelToken && Mix_Playing(channel);
    }
    if (clip->length <= 0) return false;
    return loop || Time::time - startedAt < clip->length;
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.f : std::clamp(volume, 0.f, 1.f) * std::clamp(gain, 0.f, 1.f);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
    if (channel >= 0 && A().mixerOpen && gChannelToken[channel].load() == channelToken)
        Mix_Volume(channel, static_cast<int>(EffectiveVolume() * MIX_MAX_VOLUME + 0.5f));
}

// ---------------------------------------------------------------------------------------------
// Audio

namespace Audio {

void Init(Backend b) {
    AudioState& a = A();
    if (a.mixerOpen || a.backend != Backend::SILENT) Shutdown();
    a.backend = Backend::SILENT;
    if (b == Backend::SILENT) return;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // Every clip of the game is mono and none is panned: mixed in mono, each clip is held at
    // half the size a stereo mix converts it to (SDL spreads the mix over the speakers).
    if (Mix_OpenAudioDevice(44100, MIX_DEFAULT_FORMAT, 1, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        Debug::LogWarning(std::string("Audio: could not open the mixer (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    a.mixFrequency = freq;
    a.mixBytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    for (auto& t : gChannelToken) t.store(0);
    a.channels = Mix_AllocateChannels(kMixerChannels);
    Mix_ChannelFinished(OnChannelFinished);
    a.mixerOpen = true;
    a.backend = Backend::MIXER;
    // Clips loaded silently before have no sound data: load them again when asked.
    a.cache.clear();
    Debug::Log(Debug::Str("Audio: mixer open, ", freq, " Hz, ", channels, " channels out, ", a.channels,
                          " mixing channels"));
}

void Shutdown() {
    AudioState& a = A();
    StopAllSources();
    if (a.mixerOpen) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        for (AudioClip* c : a.chunkClips) {
            Mix_FreeChunk(static_cast<Mix_Chunk*>(c->chunk));
            c->chunk = nullptr;
        }
        a.chunkClips.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        a.mixerOpen = false;
        a.cache.clear();
    }
    a.backend = Backend::SILENT;
}

Backend Current() { return A().backend; }

void Tick() {
    auto active = A().active;
    for (AudioSource* s : active)
        if (!s->isPlaying()) s->Stop();
}

}  // namespace Audio

// ---------------------------------------------------------------------------------------------
// Resources

namespace Resources {

AudioClipPtr LoadAudioClip(const std::string& path) {
    AudioState& a = A();
    std::string dir = AssetsDir();
    std::string key = dir + "\n" + path;
    if (auto it = a.cache.find(key); it != a.cache.end()) return it->second;

    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    a.cache[key] = clip;
    if (!SafeResourcePath(path)) {
        Debug::LogError("Audio: refused clip path \"" + path + "\" (must stay inside the assets folder)");
        return clip;
    }
    // The first of the clip's files that opens: read through SDL's file streams, so a phone
    // reads it straight out of the app's package.
    std::string file;
    SDL_RWops* rw = nullptr;
    for (const char* ext : {".ogg", ".wav"}) {
        std::string why;
        if ((rw = OpenAsset(path + ext, &why))) {
            file = path + ext;
            break;
        }
        // Something that is no sound file where one belongs (said by the reader): the clip is silent.
        if (!why.empty()) return clip;
    }
    if (!rw) {
        Debug::LogWarning("Audio: no clip \"" + path + "\" (.ogg or .wav) in " + dir);
        return clip;
    }

    if (a.mixerOpen) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) {
            Debug::LogError("Audio: could not decode " + AssetPath(file) + ": " + Mix_GetError());
            return clip;
        }
        clip->chunk = chunk;
        a.chunkClips.insert(clip.get());
        if (a.mixFrequency > 0 && a.mixBytesPerFrame > 0)
            clip->length = static_cast<float>(static_cast<double>(chunk->alen) / a.mixBytesPerFrame / a.mixFrequency);
        return clip;
    }
    SDL_RWclose(rw);

    std::vector<uint8_t> bytes;
    if (!ReadAsset(file, bytes)) {
        Debug::LogError("Audio: could not read " + AssetPath(file));
        return clip;
    }
    float len = file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0 ? OggLength(bytes) : WavLength(bytes);
    if (len < 0) {
        Debug::LogError("Audio: " + AssetPath(file) + " is not a sound file this game can read");
        return clip;
    }
    clip->length = len;
    return clip;
}

}  // namespace Resources
