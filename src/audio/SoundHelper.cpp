/*
 * Plays looping music and one-shot effects on two pools of audio channels and keeps the on/off
 * switches in the player preferences. SetUp builds the pools, applies the saved switches and
 * starts LoadClips. After that, a play, stop or volume call turns its identifier into a clip
 * through LoadedClip and looks for a channel to act on. Channels are matched by clip and not by
 * identifier, so identifiers that share a file act as one. Without a usable clip these calls do
 * nothing.
 */
#include "audio/SoundHelper.h"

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
    // When AddComponent runs Awake straight away, GetInstance calls in here a second time; the
    // flag keeps that call from adding another set of channels.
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

    // A preference that was never stored counts as on. The channels must exist by now, because the
    // two setters mute by walking the lists; they also write the values back.
    isSFXOn = PlayerPrefs::GetInt(PREF_KEY_SFX, 1) != 0;
    isMusicOn = PlayerPrefs::GetInt(PREF_KEY_MUSIC, 1) != 0;
    SetEnableBgMusic(isMusicOn);
    SetEnableSFX(isSFXOn);

    StartRoutine(LoadClips());
}

void SoundHelper::OnDestroy() {
    // A duplicate that removes itself must leave the registered player in place. When the player
    // itself goes, the next GetInstance makes a new one.
    if (_instance == this) _instance = nullptr;
}

// All the loading comes before the single wait, so no frame passes with the list half filled.
Routine SoundHelper::LoadClips() {
    allClips.assign(TOTAL_COUNT, nullptr);
    for (int i = 0; i < TOTAL_COUNT; ++i) {
        // Two identifiers naming the same file get the same clip, so either one finds the
        // channel playing it.
        for (int j = 0; j < i; ++j) {
            // For example, identifiers 12 and 15 have the same path, so 15 takes the clip already
            // loaded for 12.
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
    // The size test covers calls made before LoadClips has filled the list.
    if (soundFile < 0 || soundFile >= TOTAL_COUNT || static_cast<size_t>(soundFile) >= allClips.size())
        return nullptr;
    const AudioClipPtr& clip = allClips[soundFile];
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
    // Every channel is busy with another clip, so the first one is cut off and reused.
    if (chosen == nullptr) {
        chosen = listMusicSource[0];
        chosen->Stop();
    }

    chosen->clip = clip;
    // A finished FadeOut leaves its channel at volume 0, so without this line the next loop on it
    // would be silent.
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

    AudioSource* chosen = nullptr;
    for (AudioSource* source : listSFXSource) {
        if (!source->isPlaying()) {
            chosen = source;
            break;
        }
    }
    if (chosen == nullptr) {
        // Every channel is busy: the oldest slot gives way.
        chosen = listSFXSource[0];
        chosen->Stop();
    }
    chosen->clip = clip;
    chosen->Play();
}

void SoundHelper::StopSound(SOUND_FILE_ID soundFile, bool isFadeOut) {
    AudioClipPtr clip = LoadedClip(soundFile);
    if (!clip) return;

    // A fading channel goes on playing until FadeOut stops it, so PlayLoopSound still sees it as
    // busy during the fade.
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
    // Muting leaves the loops running, so switching the music back on makes them audible again
    // without another play call.
    for (AudioSource* source : listMusicSource) source->mute = !enable;
}

void SoundHelper::SetEnableSFX(bool enable) {
    PlayerPrefs::SetInt(PREF_KEY_SFX, enable ? 1 : 0);
    PlayerPrefs::Save();
    isSFXOn = enable;
    for (AudioSource* source : listSFXSource) source->mute = !enable;
}

// Sets the volume of the first channel holding the clip, music before effects, whether or not it
// is playing. A later PlayLoopSound puts a music channel back to 1.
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

// From 0 this takes about 67 steps of 0.015, which ends near 1.005, so the volume is then set to
// exactly 1.
Routine SoundHelper::FadeIn(AudioSource* source) {
    while (source->volume < 1.f) {
        source->volume += 0.015f;
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
    source->volume = 1.f;
    co_await NextFrame();
}

// From full volume this takes about 50 steps of 0.02; the channel stops only once it is silent.
Routine SoundHelper::FadeOut(AudioSource* source) {
    while (source->volume > 0.f) {
        source->volume -= 0.02f;
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
    source->volume = 0.f;
    source->Stop();
    co_await NextFrame();
}
