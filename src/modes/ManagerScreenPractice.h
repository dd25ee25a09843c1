#pragma once
// The practice pop-up on the home page: who bowls in the nets (fast bowler, off-spinner or
// both in turn; the choice is remembered), the button that goes to the nets, and the timing
// calibration: the saved offset, CALIBRATE (ten balls in the nets that measure it) and RESET.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "modes/PracticeNets.h"

class Image;
class Text;

class ManagerScreenPractice : public Component {
public:
    // Set in the scene: one button per choice, in PracticeNets::BOWLING order.
    std::array<Image*, 3> ChoiceButtons{};
    SpritePtr ChosenSprite, OtherSprite;
    Text* OffsetText = nullptr;  // "Timing offset: +50 ms (late)"

    void OnChoice(int choice);
    // Opens the nets and loads the match through the match-loading scene.
    void OnStart();
    // The same nets, as the ten-ball calibration run.
    void OnCalibrate();
    // The timing offset back to 0.
    void OnResetOffset();
    // "Timing offset: +50 ms (late)"
    static std::string OffsetLine();
    void OnClose();

    void OnEnable() override;

private:
    void ShowChoice();
    void GoToNets();
};
