/*
 * Turns a six, a four or a dismissal into a randomly chosen sound effect played through
 * SoundHelper, and keeps the on/off choice in the preferences.
 */
#include "audio/Commentry.h"

#include "audio/SoundHelper.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"

// With nothing stored the default of 1 switches it on; a stored value other than 1 reads as off.
Commentry::Commentry() : isCommentryEnable(PlayerPrefs::GetInt(SAVE_DATA_COMMENTRY, 1) == 1) {}

Commentry* Commentry::GetInstance() {
    if (!_instance) _instance.reset(new Commentry());
    return _instance.get();
}

void Commentry::ResetForTests() { _instance.reset(); }

void Commentry::PlayCommentry(_COMMENTRY_ID type) {
    SoundHelper* sound = SoundHelper::GetInstance();
    // Commentary follows the music switch; with effects off the line plays on a muted channel.
    if (!sound->MusicEnabled() || !isCommentryEnable) return;

    int first = 0;
    int count = 0;
    switch (type) {
        case SOUND_SIX:
            first = SoundHelper::SFX_CMNTRY_SIX_1;
            count = 5;
            break;
        case SOUND_FOUR:
            first = SoundHelper::SFX_CMNTRY_BOUNDARY_1;
            count = 2;
            break;
        case SOUND_OUT:
            first = SoundHelper::SFX_CMNTRY_OUT_1;
            count = 2;
            break;
        default:
            return;
    }
    // The ids of one kind must be consecutive: for a six, r = 3 plays SFX_CMNTRY_SIX_1 + 3.
    int r = Random::Range(0, count);
    sound->PlaySFX(static_cast<SoundHelper::SOUND_FILE_ID>(first + r));
}

void Commentry::SetEnableCommentry(bool state) {
    isCommentryEnable = state;
    PlayerPrefs::SetInt(SAVE_DATA_COMMENTRY, state ? 1 : 0);
    PlayerPrefs::Save();
}
