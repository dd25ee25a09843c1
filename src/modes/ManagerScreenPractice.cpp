/*
 * Shows the bowling choice and the timing offset, and opens the nets for plain practice or for
 * calibration. Both ways in go through GoToNets(); they differ only in whether TimingCalibration
 * was ended or begun just before. PracticeNets and TimingCalibration hold the values, so
 * ShowChoice() reads them again after a change.
 */
#include "modes/ManagerScreenPractice.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/MenuLinks.h"
#include "modes/TimingCalibration.h"

void ManagerScreenPractice::OnEnable() { ShowChoice(); }

std::string ManagerScreenPractice::OffsetLine() {
    return "Timing offset: " + TimingCalibration::OffsetText(TimingCalibration::OffsetMs());
}

void ManagerScreenPractice::ShowChoice() {
    if (OffsetText) OffsetText->text = OffsetLine();
    const PracticeNets::BOWLING chosen = PracticeNets::GetInstance()->Choice();
    for (size_t i = 0; i < ChoiceButtons.size(); ++i)
        if (ChoiceButtons[i]) ChoiceButtons[i]->SetSprite(int(i) == chosen ? ChosenSprite : OtherSprite);
}

void ManagerScreenPractice::OnChoice(int choice) {
    // The check comes before the cast and relies on FAST_ONLY and BOTH being the lowest and
    // highest choices.
    if (choice < PracticeNets::FAST_ONLY || choice > PracticeNets::BOTH) return;
    PracticeNets::GetInstance()->SetChoice(static_cast<PracticeNets::BOWLING>(choice));
    ShowChoice();
}

void ManagerScreenPractice::OnStart() {
    TimingCalibration::End();
    GoToNets();
}

void ManagerScreenPractice::OnCalibrate() {
    TimingCalibration::Begin();
    GoToNets();
}

void ManagerScreenPractice::OnResetOffset() {
    TimingCalibration::Reset();
    ShowChoice();
}

void ManagerScreenPractice::GoToNets() {
    // The nets are begun before the scene load, and a load that fails takes that back with End().
    PracticeNets::GetInstance()->Begin();
    gameObject->SetActive(false);
    if (!SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE)) {
        Debug::LogError("ManagerScreenPractice: there is no match-loading scene; no practice");
        PracticeNets::GetInstance()->End();
    }
}

void ManagerScreenPractice::OnClose() { gameObject->SetActive(false); }
