/*
 * Passes button and tab clicks to the shared sound player, created on first use.
 */
#include "audio/ButtonSound.h"

#include "audio/SoundHelper.h"

void ButtonSound::OnButtonClick() {
    SoundHelper::GetInstance()->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
}

void ButtonSound::OnTabClick() {
    SoundHelper::GetInstance()->PlaySFX(SoundHelper::SFX_TAB_CLICK);
}
