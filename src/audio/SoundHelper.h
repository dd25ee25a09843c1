#pragma once
// The game's sound player: one per process, on the object "SoundManager" that survives scene
// changes. It owns 4 looping music channels and 15 one-shot effect channels, loads the 19 clips
// once, and applies the music and effects switches by muting channels, so callers just play and
// never check the switches themselves.
//
// Each kind of sound (music, effects, commentary) also has the player's level, 0..100 %, saved.
// A level and its switch are two separate things: a switch that is off mutes its sound and
// leaves the level as it was, so switching on again brings back the same loudness.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class SoundHelper : public Component {
public:
    enum SOUND_FILE_ID : int32_t {
        BG_MUSIC_MENU = 0,
        SFX_BALL_HIT = 1,
        SFX_BOWLED = 2,
        SFX_CROWD_CHEER = 3,
        BG_CROWD = 4,
        SFX_CMNTRY_BOUNDARY_1 = 5,
        SFX_CMNTRY_BOUNDARY_2 = 6,
        SFX_CMNTRY_BOUNDARY_3 = 7,
        SFX_CMNTRY_OUT_1 = 8,
        SFX_CMNTRY_OUT_2 = 9,
        SFX_CMNTRY_OUT_3 = 10,
        SFX_CMNTRY_SIX_1 = 11,
        SFX_CMNTRY_SIX_2 = 12,
        SFX_CMNTRY_SIX_3 = 13,
        SFX_CMNTRY_SIX_4 = 14,
        SFX_CMNTRY_SIX_5 = 15,
        SFX_CMNTRY_SIX_6 = 16,
        SFX_BUTTON_CLICK = 17,
        SFX_TAB_CLICK = 18,
        TOTAL_COUNT = 19,
    };

    static constexpr const char* PREF_KEY_SFX = "sfx_state";
    static constexpr const char* PREF_KEY_MUSIC = "sound_state";
    static constexpr const char* PREF_KEY_MUSIC_VOLUME = "music_volume";
    static constexpr const char* PREF_KEY_SFX_VOLUME = "sfx_volume";
    static constexpr const char* PREF_KEY_COMMENTARY_VOLUME = "commentary_volume";
    static constexpr int MAX_MUSIC = 4;
    static constexpr int MAX_SFX = 15;
    static constexpr const char* BASE_PATH = "Sounds/";

    // The player made by GetInstance (or the first one the game created).
    static inline SoundHelper* _instance = nullptr;

    bool isSFXOn = true;
    bool isMusicOn = true;
    // Resource path of every clip below BASE_PATH, by identifier.
    std::array<std::string, TOTAL_COUNT> SoundFileList{
        "BG_Final",
        "sfx/ball_hit",
        "sfx/bowled",
        "sfx/crowd_cheer",
        "sfx/crowd_cheer_bg",
        "sfx/commentry/That's a magnificent",
        "sfx/commentry/O what a shot",
        "sfx/commentry/And it is gone",
        "sfx/commentry/A brilliant catch",
        "sfx/commentry/A difficult catch",
        "sfx/commentry/Caught",
        "sfx/commentry/That was a huge",
        "sfx/commentry/And that's a SIX",
        "sfx/commentry/That one's over",
        "sfx/commentry/That is hit in the air",
        "sfx/commentry/And that's a SIX",
        "sfx/commentry/A massive one",
        "button_click",
        "tab_click",
    };
    // The loaded clips by identifier (filled when the player is created; an entry is empty
    // when its file is missing). Identifiers sharing a path share one clip.
    std::vector<AudioClipPtr> allClips;
    std::vector<AudioSource*> listMusicSource;
    std::vector<AudioSource*> listSFXSource;

    // The sound player; made on first use on a new object "SoundManager".
    static SoundHelper* GetInstance();

    // The kinds of sound the player sets a level for; commentary lines play on effect channels.
    enum class Level : int32_t { MUSIC = 0, EFFECTS = 1, COMMENTARY = 2 };
    static constexpr int LEVEL_COUNT = 3;
    // The level of a kind in percent (0..100).
    int VolumePercent(Level level) const { return levels_[size_t(level)]; }
    // Sets a level (held to 0..100) and applies it at once to what is playing; saved unless
    // save is false (a slider being dragged saves when it is let go).
    void SetVolumePercent(Level level, int percent, bool save = true);
    static bool IsCommentary(SOUND_FILE_ID soundFile);

    bool MusicEnabled() const { return isMusicOn; }
    bool SFXEnabled() const { return isSFXOn; }

    void PlayLoopSound(SOUND_FILE_ID soundFile, bool isFadeIn);
    void PlaySFX(SOUND_FILE_ID soundFile);
    void StopSound(SOUND_FILE_ID soundFile, bool isFadeOut);
    void StopAllSound();
    void SetEnableBgMusic(bool enable);
    void SetEnableSFX(bool enable);
    void SetVolume(SOUND_FILE_ID soundFile, float vol);

    void Awake() override;
    void OnDestroy() override;

private:
    bool isSetUp = false;
    std::array<int, LEVEL_COUNT> levels_{100, 100, 100};
    std::vector<Level> sfxLevel_;  // what each effect channel plays now, by channel
    static const char* LevelKey(Level level);
    float Gain(Level level) const { return float(levels_[size_t(level)]) / 100.f; }
    // The loaded clip of an identifier, or null when it is out of range, not loaded or empty.
    AudioClipPtr LoadedClip(SOUND_FILE_ID soundFile) const;
    // What happens when the player is created; runs once, from Awake or from GetInstance.
    void SetUp();
    Routine LoadClips();
    Routine FadeIn(AudioSource* source);
    Routine FadeOut(AudioSource* source);
};
