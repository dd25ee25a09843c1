#pragma once
// The settings page, opened from the home page and from the pause menu: a level for music,
// effects and commentary (each with its on/off switch beside it), the vibration switch and the
// timing offset the nets' calibration found (with its reset). The switches are the same saved values as the home
// page's music switch and the pause menu's sound and commentary switches; a switch that is off
// keeps its level, shown on the slider, and moving a slider switches its sound back on.
//
// Back closes the page (it is on the back stack while shown), as its close button does.
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Texture.h"

class Button;
class GameObject;
class Image;
class Text;
class VolumeSlider;

class SettingsPage : public Component {
public:
    // The rows of the page, in order: music, effects, commentary.
    static constexpr int SOUND_ROWS = 3;
    static constexpr const char* ON_TEXT = "ON";
    static constexpr const char* OFF_TEXT = "OFF";

    // Set in the scene.
    std::array<VolumeSlider*, SOUND_ROWS> Sliders{};
    std::array<Text*, SOUND_ROWS> Percents{};     // "70 %"
    std::array<Image*, SOUND_ROWS> Switches{};    // the switch pictures
    std::array<Text*, SOUND_ROWS> SwitchWords{};  // "ON" / "OFF" beside each switch
    Image* VibrationSwitch = nullptr;
    Text* VibrationWord = nullptr;
    Text* VibrationNote = nullptr;                // says why the switch cannot be used
    Text* TimingOffset = nullptr;                 // "+50 ms (late)"
    SpritePtr SwitchOn, SwitchOff;
    // Run when the page closes (the pause menu comes back).
    std::function<void()> onClosed;

    void Open();
    void Close();
    // A slider moved to percent; final when let go (the level is then saved).
    void OnSlider(int row, int percent, bool final);
    // A sound's switch pressed: it turns the other way.
    void OnSwitch(int row);
    void OnVibration();
    // The timing offset back to 0.
    void OnResetTiming();
    // Shows every control as the saved values are now.
    void Refresh();

    // "70 %"
    static std::string PercentText(int percent);

    void OnEnable() override;
    void OnDisable() override;

private:
    static bool SwitchIsOn(int row);
    static void SetSwitch(int row, bool on);
    void ShowSwitch(Image* plate, Text* word, bool on);
};
