/*
 * Plays sounds by identifier on a fixed set of audio channels created in SetUp. A play call turns
 * the identifier into a loaded clip and hands that to a channel; stop and volume calls find the
 * channel again by comparing clips. Loudness has three separate parts: the channel's volume, moved
 * by fades and SetVolume; its gain, taken from the saved level of the sound's kind; and its mute
 * flag, set by the switches. Until the clips are loaded, requests by identifier do nothing.
 */
#include "audio/SoundHelper.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

SoundHelper* SoundHelper::GetInstance() {
    if (_instance == nullptr) {
        GameObject* obj = GameObject::Create("SoundManager");
        _instance = obj->AddComponent<SoundHelper>();
        // Asked for while a scene is being built, the engine holds Awake back until the build
        // ends; the player has to work at once, so it sets itself up now.
        _instance->SetUp();
    }
    return _instance;
}

void SoundHelper::Awake() { SetUp(); }

void SoundHelper::SetUp() {
    // Awake and GetInstance can both arrive here for the same object; the flag makes the second
    // call do nothing, so the channels are not created twice.
    if (isSetUp) return;
    isSetUp = true;
    if (_instance != nullptr && _instance != this) {
        // Only one sound player per process: a copy placed in a scene removes itself.
        GameObject::Destroy(gameObject);
        return;
    }
    // A copy placed in a scene before anyone asked for the player becomes the player, so
    // GetInstance never makes a second set of channels next to it.
    _instance = this;
    GameObject::DontDestroyOnLoad(gameObject);

    for (int i = 0; i < MAX_MUSIC; ++i) {
        GameObject* child = GameObject::Create("Source_Music_" + std::to_string(i), gameObject);
        auto* source = child->AddComponent<AudioSource>();
        source->loop = true;
        source->playOnAwake = false;
        listMusicSource.push_back(source);
    }
    for (int i = 0; i < MAX_SFX; ++i) {
        GameObject* child = GameObject::Create("Source_SFX_" + std::to_string(i), gameObject);
        auto* source = child->AddComponent<AudioSource>();
        source->loop = false;
        source->playOnAwake = false;
        listSFXSource.push_back(source);
    }

    sfxLevel_.assign(listSFXSource.size(), Level::EFFECTS);
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        const Level level = static_cast<Level>(i);
        const int saved = PlayerPrefs::GetInt(LevelKey(level), 100);
        if (saved < 0 || saved > 100)
            Debug::LogWarning(Debug::Str("SoundHelper: saved ", LevelKey(level), " ", saved, " is outside 0..100; held to it"));
        levels_[size_t(i)] = std::clamp(saved, 0, 100);
    }
    // Music gain is set here because PlayLoopSound leaves gain alone; effect channels get theirs
    // from PlaySFX at each start.
    for (AudioSource* source : listMusicSource) source->gain = Gain(Level::MUSIC);

    isSFXOn = PlayerPrefs::GetInt(PREF_KEY_SFX, 1) != 0;
    isMusicOn = PlayerPrefs::GetInt(PREF_KEY_MUSIC, 1) != 0;
    // These calls must come after the channels exist, since they mute by walking the lists. They
    // also write the values just read back to the preferences.
    SetEnableBgMusic(isMusicOn);
    SetEnableSFX(isSFXOn);

    StartRoutine(LoadClips());
}

const char* SoundHelper::LevelKey(Level level) {
    switch (level) {
        case Level::MUSIC: return PREF_KEY_MUSIC_VOLUME;
        case Level::EFFECTS: return PREF_KEY_SFX_VOLUME;
        case Level::COMMENTARY: return PREF_KEY_COMMENTARY_VOLUME;
    }
    return PREF_KEY_SFX_VOLUME;
}

// Relies on the commentary identifiers being consecutive, 5 to 16: 16 counts, 17 (a button click)
// does not. A commentary line numbered outside that run would follow the effects level.
bool SoundHelper::IsCommentary(SOUND_FILE_ID soundFile) {
    return soundFile >= SFX_CMNTRY_BOUNDARY_1 && soundFile <= SFX_CMNTRY_SIX_6;
}

void SoundHelper::SetVolumePercent(Level level, int percent, bool save) {
    const size_t k = size_t(level);
    // A negative value turns into a huge size_t, so this one test covers both ends.
    if (k >= levels_.size()) return;
    levels_[k] = std::clamp(percent, 0, 100);
    const float gain = Gain(level);
    if (level == Level::MUSIC) {
        for (AudioSource* source : listMusicSource) source->gain = gain;
    } else {
        // Commentary and effects share these channels, so sfxLevel_ tells which to change: with
        // commentary set to 40, channels last used for commentary get gain 0.4 and the others keep
        // theirs.
        for (size_t i = 0; i < listSFXSource.size() && i < sfxLevel_.size(); ++i)
            if (sfxLevel_[i] == level) listSFXSource[i]->gain = gain;
    }
    PlayerPrefs::SetInt(LevelKey(level), levels_[k]);
    if (save) PlayerPrefs::Save();
}

void SoundHelper::OnDestroy() {
    // A surplus copy being destroyed must not clear the pointer to the real player.
    if (_instance == this) _instance = nullptr;
}

Routine SoundHelper::LoadClips() {
    allClips.assign(TOTAL_COUNT, nullptr);
    // Identifiers 12 and 15 share a path: at i = 15 the search stops at j = 12 and copies that
    // pointer. The routine's only wait comes after this loop, so loading is not spread over
    // frames.
    for (int i = 0; i < TOTAL_COUNT; ++i) {
        // Two identifiers naming the same file get the same clip, so either one finds the
        // channel playing it.
        for (int j = 0; j < i; ++j) {
            if (SoundFileList[j] == SoundFileList[i]) {
                allClips[i] = allClips[j];
                break;
            }
        }
        if (!allClips[i]) allClips[i] = Resources::LoadAudioClip(std::string(BASE_PATH) + SoundFileList[i]);
    }
    co_await NextFrame();
}

AudioClipPtr SoundHelper::LoadedClip(SOUND_FILE_ID soundFile) const {
    if (soundFile < 0 || soundFile >= TOTAL_COUNT || static_cast<size_t>(soundFile) >= allClips.size())
        return nullptr;
    const AudioClipPtr& clip = allClips[soundFile];
    // A missing file still leaves a clip object in allClips, so a null test alone would not be
    // enough.
    if (!clip || clip->empty()) return nullptr;
    return clip;
}

void SoundHelper::PlayLoopSound(SOUND_FILE_ID soundFile, bool isFadeIn) {
    AudioClipPtr clip = LoadedClip(soundFile);
    if (!clip || listMusicSource.empty()) return;

    AudioSource* chosen = nullptr;
    for (AudioSource* source : listMusicSource) {
        if (!source->isPlaying()) {
            chosen = source;
            break;
        }
        if (source->clip == clip) {
            // The same clip starts again from its beginning on its own channel.
            source->Stop();
            chosen = source;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen = listMusicSource[0];
        chosen->Stop();
    }

    chosen->clip = clip;
    // A finished fade-out leaves its channel at volume 0, so the volume has to be raised again
    // before reuse.
    chosen->volume = 1.f;
    chosen->Play();
    if (isFadeIn) {
        chosen->volume = 0.f;
        StartRoutine(FadeIn(chosen));
    }
}

void SoundHelper::PlaySFX(SOUND_FILE_ID soundFile) {
    AudioClipPtr clip = LoadedClip(soundFile);
    if (!clip || listSFXSource.empty()) return;

    size_t chosen = listSFXSource.size();
    for (size_t i = 0; i < listSFXSource.size(); ++i) {
        if (!listSFXSource[i]->isPlaying()) {
            chosen = i;
            break;
        }
    }
    if (chosen == listSFXSource.size()) {
        // Every channel is busy: the oldest slot gives way.
        chosen = 0;
        listSFXSource[0]->Stop();
    }
    const Level level = IsCommentary(soundFile) ? Level::COMMENTARY : Level::EFFECTS;
    if (chosen < sfxLevel_.size()) sfxLevel_[chosen] = level;
    AudioSource* source = listSFXSource[chosen];
    source->gain = Gain(level);
    source->clip = clip;
    source->Play();
}

// Every music channel playing the clip is stopped or faded. Of an effect sounding on several
// channels, only the lowest one ends per call, and at once, whatever isFadeOut says.
void SoundHelper::StopSound(SOUND_FILE_ID soundFile, bool isFadeOut) {
    AudioClipPtr clip = LoadedClip(soundFile);
    if (!clip) return;

    for (AudioSource* source : listMusicSource) {
        if (source->isPlaying() && source->clip == clip) {
            if (isFadeOut)
                StartRoutine(FadeOut(source));
            else
                source->Stop();
        }
    }
    for (AudioSource* source : listSFXSource) {
        if (source->isPlaying() && source->clip == clip) {
            source->Stop();
            break;
        }
    }
}

void SoundHelper::StopAllSound() {
    for (AudioSource* source : listMusicSource) source->Stop();
    for (AudioSource* source : listSFXSource) source->Stop();
}

void SoundHelper::SetEnableBgMusic(bool enable) {
    PlayerPrefs::SetInt(PREF_KEY_MUSIC, enable ? 1 : 0);
    PlayerPrefs::Save();
    isMusicOn = enable;
    // A muted channel goes on playing at zero loudness, so music switched on again is heard from
    // the point it has reached meanwhile.
    for (AudioSource* source : listMusicSource) source->mute = !enable;
}

void SoundHelper::SetEnableSFX(bool enable) {
    PlayerPrefs::SetInt(PREF_KEY_SFX, enable ? 1 : 0);
    PlayerPrefs::Save();
    isSFXOn = enable;
    for (AudioSource* source : listSFXSource) source->mute = !enable;
}

// vol is stored as given; AudioSource holds it to 0..1 and multiplies it by the gain, so 0.5 at a
// level of 40 % sounds at 0.2.
void SoundHelper::SetVolume(SOUND_FILE_ID soundFile, float vol) {
    AudioClipPtr clip = LoadedClip(soundFile);
    if (!clip) return;

    for (AudioSource* source : listMusicSource) {
        if (source->clip == clip) {
            source->volume = vol;
            return;
        }
    }
    for (AudioSource* source : listSFXSource) {
        if (source->clip == clip) {
            source->volume = vol;
            return;
        }
    }
}

Routine SoundHelper::FadeIn(AudioSource* source) {
    // From 0 this takes 67 steps, the last reaching about 1.005, which the line after the loop
    // brings back to 1.
    while (source->volume < 1.f) {
        source->volume += 0.015f;
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
    source->volume = 1.f;
    co_await NextFrame();
}

Routine SoundHelper::FadeOut(AudioSource* source) {
    // From full volume this takes about 50 steps. The channel still counts as playing until Stop,
    // so PlayLoopSound does not see it as free during the fade.
    while (source->volume > 0.f) {
        source->volume -= 0.02f;
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
    source->volume = 0.f;
    source->Stop();
    co_await NextFrame();
}
