#pragma once
// Sound: clips loaded by resource path and audio sources that play them.
// Two backends: SDL2_mixer (real sound, one mixer channel per playing source) and a silent
// one that plays nothing but tracks the playing state in game time from the clip lengths,
// so tests and fast simulations see exactly what a player would hear.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Resources.h"

class AudioClip {
public:
    ~AudioClip();
    std::string name;
    float length = 0;             // seconds
    void* chunk = nullptr;        // Mix_Chunk* with the mixer backend
    bool empty() const { return length <= 0 && chunk == nullptr; }
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.f;           // 0..1
    // The player's level for the kind of sound this source plays (music, effects), 0..1,
    // multiplied into volume; fades move volume and leave this alone.
    float gain = 1.f;
    bool playOnAwake = false;     // starts each time the source becomes active

    ~AudioSource() override;
    // Starts the clip from its beginning. An empty clip plays for no time at all: isPlaying()
    // is false right after, looped or not.
    void Play();
    void Stop();
    bool isPlaying() const;
    // What the player hears from this source, 0..1: volume times gain, or 0 when muted.
    float EffectiveVolume() const;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;       // keeps volume/mute in step with the mixer

    // Backend bookkeeping.
    int channel = -1;
    double startedAt = 0;
    bool playing = false;
    unsigned long long channelToken = 0;  // which use of the mixer channel is ours
};

namespace Audio {
enum class Backend { MIXER, SILENT };
// Opens the backend; the mixer falls back to silent if no audio device can be opened.
void Init(Backend b);
void Shutdown();
Backend Current();
// Called once per frame by the frame loop (silent backend: ends finished clips).
void Tick();
}  // namespace Audio

namespace Resources {
// "Sounds/sfx/ball_hit" finds <assets>/Sounds/sfx/ball_hit.ogg or .wav. A missing or
// unreadable file gives an empty clip (logged), never null.
AudioClipPtr LoadAudioClip(const std::string& path);
}  // namespace Resources
