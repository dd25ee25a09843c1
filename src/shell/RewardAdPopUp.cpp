/*
 * OnEnable hides BtnShowPop and makes BtnShowAd not interactable, and OnClose brings BtnShowPop
 * back; members the scene leaves unset are passed over.
 */
#include "shell/RewardAdPopUp.h"

#include "engine/GameObject.h"
#include "engine/UI.h"

void RewardAdPopUp::SetContentString(const std::string& msg) {
    if (TextContent) TextContent->text = msg;
}

void RewardAdPopUp::OnShowAd() {}

void RewardAdPopUp::OnClose() {
    if (BtnShowPop) BtnShowPop->SetActive(true);
}

void RewardAdPopUp::OnEnable() {
    if (BtnShowPop) BtnShowPop->SetActive(false);
    if (BtnShowAd) BtnShowAd->interactable = false;
}

void RewardAdPopUp::Update() {
    if (BtnShowAd && !BtnShowAd->interactable) BtnShowAd->interactable = false;
}
