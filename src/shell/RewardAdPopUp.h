#pragma once
// The menu's offer of a rewarded video for a free power-up. Each time the offer opens, its
// watch button is made not interactable and kept so while the offer is open (whoever has a
// video ready makes it interactable again); the button that opens the offer hides meanwhile
// and shows again when the offer is closed.
#include <string>

#include "engine/Component.h"

class Button;
class GameObject;
class Text;

class RewardAdPopUp : public Component {
public:
    // Set in the scene.
    Text* TextContent = nullptr;
    Button* BtnShowAd = nullptr;
    GameObject* BtnShowPop = nullptr;

    void SetContentString(const std::string& msg);
    void OnShowAd();
    // The offer is closed: the button that opens it shows again.
    void OnClose();

    void OnEnable() override;
    void Update() override;
};
