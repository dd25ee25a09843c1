#pragma once
// The menu's offer of a rewarded video for a free power-up. While the offer is open its
// watch button stays disabled until the ads layer has a video ready (it enables the button
// from outside); the button that reopens the offer is hidden while it is open.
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
