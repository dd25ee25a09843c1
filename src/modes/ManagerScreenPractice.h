#pragma once
// The practice pop-up on the home page: who bowls in the nets (fast bowler, off-spinner or
// both in turn; the choice is remembered) and the button that goes to the nets.
#include <array>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "modes/PracticeNets.h"

class Image;

class ManagerScreenPractice : public Component {
public:
    // Set in the scene: one button per choice, in PracticeNets::BOWLING order.
    std::array<Image*, 3> ChoiceButtons{};
    SpritePtr ChosenSprite, OtherSprite;

    void OnChoice(int choice);
    // Opens the nets and loads the match through the match-loading scene.
    void OnStart();
    void OnClose();

    void OnEnable() override;

private:
    void ShowChoice();
};
