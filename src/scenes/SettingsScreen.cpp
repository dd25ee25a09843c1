/*
 * Builds the settings page as a tree of nodes and hands its live pieces to one SettingsPage
 * component. The page receives pointers to the sliders, switch pictures, words and labels, while
 * the controls call back into it through lambdas that hold the page pointer, so only layout and
 * wiring live here. Small helpers make the repeated pieces, a slider and a switch among them. The
 * root is switched off just before it is returned, so the caller has to activate it to show the
 * page.
 */
#include "scenes/SettingsScreen.h"

#include "art/UiArt.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "scenes/LoadingScreenParts.h"
#include "scenes/MenuWidgets.h"
#include "shell/SettingsPage.h"
#include "shell/VolumeSlider.h"

namespace {

using P = LoadingScreenParts;
using W = MenuWidgets;

constexpr float kTravel = 250;        // a slider's length
constexpr float kSliderX = -95;      // its centre
constexpr float kSwitchX = 160;       // the switches' column
constexpr float kSwitchScale = 1.3f;  // 100 x 52 drawn 130 x 68
constexpr float kLabelX = -225;       // the captions' left edge

Image* Bare(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    auto* img = W::Node(name, parent, pos)->AddComponent<Image>();
    img->size = size;
    return img;
}

VolumeSlider* Slider(const std::string& name, GameObject* parent, Vector2 pos) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* root = W::Node(name, parent, pos);
    // The touch area first: it is the object's picture, so the drag goes to the slider.
    Image* area = root->AddComponent<Image>();
    // 64 + 6 gives a touch strip 70 tall around a bar only 26 tall, so a finger need not hit the
    // bar itself.
    area->size = {kTravel, SettingsScreen::MIN_CONTROL_HEIGHT + 6};
    area->color = Color{1, 1, 1, 0};
    root->AddComponent<DragArea>();
    auto* slider = root->AddComponent<VolumeSlider>();
    slider->Area = area;
    slider->Travel = kTravel;
    // The frame is 262 x 26 and the fill 252 x 16, which leaves an even rim of 5 on every side;
    // change both sizes together.
    Image* frame = Bare(name + "Bar", root, {}, {kTravel + 12, 26});
    frame->SetSprite(ui.Get("bar_frame_small"));
    Image* fill = Bare(name + "Fill", root, {}, {kTravel + 2, 16});
    fill->SetSprite(ui.Get("bar_fill_small"));
    fill->fillMethod = Image::FillMethod::HORIZONTAL;
    slider->Fill = fill;
    // The knob starts at the right end, half the travel from the centre, to agree with the "100 %"
    // label the rows start with.
    Image* knob = Bare(name + "Knob", root, {kTravel / 2, 0}, {56, 56});
    knob->SetSprite(ui.Get("slider_knob"));
    slider->Knob = knob->gameObject;
    return slider;
}

// A switch: the toggle picture as a button, with its word over it.
Image* Switch(const std::string& name, GameObject* parent, Vector2 pos, std::function<void()> onPress, Text** word) {
    // The word hangs on the parent, not on the button, so the button's 1.3 scale does not enlarge
    // it. It is handed back through the pointer argument.
    Button* b = W::UiButton(name, parent, "toggle_on", pos, std::move(onPress), kSwitchScale);
    *word = W::Ink(name + "Word", parent, SettingsPage::ON_TEXT, {pos.x, pos.y + 52}, {120, 36}, 24, true);
    return b->gameObject->GetComponent<Image>();
}

}  // namespace

SettingsPage* SettingsScreen::Build(GameObject* parent) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* root = W::Node("SettingsPage", parent);
    auto* dim = W::Node("SettingsDim", root)->AddComponent<Image>();
    dim->size = {Canvas::WIDTH, Canvas::HEIGHT};
    dim->color = Color{0, 0, 0, 0.6f};
    dim->raycastTarget = true;  // what is behind the page takes no presses
    auto* page = root->AddComponent<SettingsPage>();
    page->SwitchOn = ui.Get("toggle_on");
    page->SwitchOff = ui.Get("toggle_off");

    Image* panel = P::Picture("SettingsPanel", root, "panel_large", {0, -20});
    GameObject* c = panel->gameObject;
    P::Picture("SettingsRibbon", c, "header_ribbon", {0, 326});
    P::Label("SettingsTitle", c, "SETTINGS", {0, 330}, {400, 56}, 30, true, Color::white());
    W::UiButton("SettingsCloseButton", c, "icon_close", {214, 316}, [page] { page->Close(); }, 0.8f);

    // Both lists need an entry for every sound row: a missing one would be a null pointer, which
    // std::string cannot take.
    const char* const captions[SettingsPage::SOUND_ROWS] = {"Music", "Effects", "Commentary"};
    const char* const names[SettingsPage::SOUND_ROWS] = {"Music", "Effects", "Commentary"};
    for (int row = 0; row < SettingsPage::SOUND_ROWS; ++row) {
        // Rows sit at 214, 92 and -30; the 70-unit touch strips therefore stay 52 apart.
        const float y = 214 - row * 122.f;
        const std::string n = std::string("Settings") + names[row];
        W::Ink(n + "Caption", c, captions[row], {kLabelX + 110, y + 34}, {220, 36}, 24, true, Text::Align::LEFT);
        // Centre -95 + 125 - 60 = -30 with a width of 120 puts the label's right edge at 30,
        // exactly where the slider ends.
        page->Percents[size_t(row)] =
            W::Ink(n + "Percent", c, "100 %", {kSliderX + kTravel / 2 - 60, y + 34}, {120, 36}, 24, false,
                   Text::Align::RIGHT);
        VolumeSlider* s = Slider(n + "Slider", c, {kSliderX, y - 18});
        // The row is captured by value, since the loop variable is gone by the time a drag
        // arrives.
        s->onChange = [page, row](int percent, bool final) { page->OnSlider(row, percent, final); };
        page->Sliders[size_t(row)] = s;
        page->Switches[size_t(row)] =
            Switch(n + "Switch", c, {kSwitchX, y - 18}, [page, row] { page->OnSwitch(row); }, &page->SwitchWords[size_t(row)]);
    }

    const float vy = -170;
    W::Ink("SettingsVibrationCaption", c, "Vibration", {kLabelX + 110, vy + 52}, {220, 36}, 24, true, Text::Align::LEFT);
    page->VibrationSwitch = Switch("SettingsVibrationSwitch", c, {kSwitchX, vy}, [page] { page->OnVibration(); },
                                   &page->VibrationWord);
    page->VibrationNote = W::Ink("SettingsVibrationNote", c, "", {kLabelX + 150, vy}, {300, 30}, 20, false,
                                 Text::Align::LEFT);

    // The offset the nets' calibration found (CALIBRATE is on the practice pop-up).
    const float ty = -282;
    W::Ink("SettingsTimingCaption", c, "Timing offset", {kLabelX + 110, ty + 20}, {220, 36}, 24, true, Text::Align::LEFT);
    page->TimingOffset = W::Ink("SettingsTimingValue", c, "", {kLabelX + 130, ty - 18}, {260, 30}, 20, false,
                                Text::Align::LEFT);
    Button* reset = W::UiButton("SettingsTimingResetButton", c, "btn_small_grey", {kSwitchX - 20, ty},
                                [page] { page->OnResetTiming(); });
    P::Label("SettingsTimingResetText", reset->gameObject, "RESET", {0, 3}, {170, 50}, 26, true, Color::white());
    root->SetActive(false);
    return page;
}
