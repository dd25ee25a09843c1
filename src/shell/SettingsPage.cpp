/*
 * Shows and changes the sound levels, the sound switches, the vibration switch and the timing
 * offset. No setting is kept here: the handlers write to SoundHelper, Commentry, Vibration or
 * TimingCalibration and then call Refresh, which reads everything back and redraws the whole page.
 * The page is on the back-key stack while enabled, and the back key closes it through Close, so
 * onClosed runs then too.
 */
#include "shell/SettingsPage.h"

#include "audio/SoundHelper.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "audio/Commentry.h"
#include "modes/TimingCalibration.h"
#include "platform/Vibration.h"
#include "shell/VolumeSlider.h"

namespace {
// The row number is the Level's own value, so rows in the scene must follow the enumeration's
// order. The cast checks nothing; the handlers test the range first.
SoundHelper::Level LevelOf(int row) { return static_cast<SoundHelper::Level>(row); }
}  // namespace

std::string SettingsPage::PercentText(int percent) { return std::to_string(percent) + " %"; }

void SettingsPage::OnEnable() {
    Refresh();
    BackKey::Join(this, [this] { Close(); });
}

void SettingsPage::OnDisable() { BackKey::Leave(this); }

void SettingsPage::Open() { gameObject->SetActive(true); }

void SettingsPage::Close() {
    gameObject->SetActive(false);
    // Called after the page is hidden, so the listener already sees it closed.
    if (onClosed) onClosed();
}

bool SettingsPage::SwitchIsOn(int row) {
    SoundHelper* sound = SoundHelper::GetInstance();
    switch (LevelOf(row)) {
        case SoundHelper::Level::MUSIC: return sound->MusicEnabled();
        case SoundHelper::Level::EFFECTS: return sound->SFXEnabled();
        // Commentary's switch is held by Commentry, although its volume is in SoundHelper with the
        // others.
        case SoundHelper::Level::COMMENTARY: return Commentry::GetInstance()->CommentryEnable();
    }
    return false;
}

void SettingsPage::SetSwitch(int row, bool on) {
    SoundHelper* sound = SoundHelper::GetInstance();
    switch (LevelOf(row)) {
        case SoundHelper::Level::MUSIC: sound->SetEnableBgMusic(on); break;
        case SoundHelper::Level::EFFECTS: sound->SetEnableSFX(on); break;
        case SoundHelper::Level::COMMENTARY: Commentry::GetInstance()->SetEnableCommentry(on); break;
    }
}

void SettingsPage::OnSlider(int row, int percent, bool final) {
    if (row < 0 || row >= SOUND_ROWS) return;
    SoundHelper::GetInstance()->SetVolumePercent(LevelOf(row), percent, final);
    // Turning a sound up means wanting to hear it.
    if (percent > 0 && !SwitchIsOn(row)) SetSwitch(row, true);
    Refresh();
}

void SettingsPage::OnSwitch(int row) {
    if (row < 0 || row >= SOUND_ROWS) return;
    SetSwitch(row, !SwitchIsOn(row));
    Refresh();
}

void SettingsPage::OnVibration() {
    if (!Vibration::Available()) return;
    Vibration::SetEnabled(!Vibration::Enabled());
    // A buzz to feel what was switched on.
    if (Vibration::Enabled()) Vibration::Play(Vibration::HIT);
    Refresh();
}

void SettingsPage::OnResetTiming() {
    TimingCalibration::Reset();
    Refresh();
}

void SettingsPage::ShowSwitch(Image* plate, Text* word, bool on) {
    if (plate) plate->SetSprite(on ? SwitchOn : SwitchOff);
    if (word) word->text = on ? ON_TEXT : OFF_TEXT;
}

// Every widget is tested before use, so a scene may leave any of them out.
void SettingsPage::Refresh() {
    SoundHelper* sound = SoundHelper::GetInstance();
    for (int row = 0; row < SOUND_ROWS; ++row) {
        const int level = sound->VolumePercent(LevelOf(row));
        const bool on = SwitchIsOn(row);
        if (VolumeSlider* s = Sliders[size_t(row)]) {
            s->SetValue(level);
            // A switched-off sound keeps its level, greyed.
            if (s->Fill) s->Fill->tint = on ? Color::white() : Color::rgb(120, 120, 120);
        }
        if (Text* t = Percents[size_t(row)]) t->text = PercentText(level);
        ShowSwitch(Switches[size_t(row)], SwitchWords[size_t(row)], on);
    }
    if (TimingOffset) TimingOffset->text = TimingCalibration::OffsetText(TimingCalibration::OffsetMs());
    const bool canVibrate = Vibration::Available();
    ShowSwitch(VibrationSwitch, VibrationWord, Vibration::Enabled());
    if (VibrationSwitch) {
        // Without vibration the button cannot be pressed, and the note below says why; OnVibration
        // refuses as well.
        if (auto* b = VibrationSwitch->gameObject->GetComponent<Button>()) b->interactable = canVibrate;
    }
    if (VibrationNote) {
        VibrationNote->text = canVibrate ? "" : Vibration::UNAVAILABLE_TEXT;
        VibrationNote->gameObject->SetActive(!canVibrate);
    }
}
