#pragma once
// The pause menu: resume, sound and commentary switches, the settings page, and quit (with its
// confirmation).
// It remembers whether it interrupted the next-ball panel and brings that back on resume.
#include <string>

#include "engine/Component.h"
#include "match/core/MatchActor.h"

class GameObject;
class Text;

class PauseScreen : public Component, public MatchActor {
public:
    // Set in the scene.
    GameObject* BtnSound = nullptr;
    GameObject* BtnNoSound = nullptr;
    GameObject* BtnCommentry = nullptr;
    GameObject* BtnNoCommentry = nullptr;
    GameObject* QuitPopup = nullptr;
    GameObject* SettingsPage = nullptr;  // opened in the menu's place; closing it brings the menu back
    Text* ChallengeString = nullptr;

    bool showNextBall = false;  // the pause hid the next-ball panel

    void UpdatePauseDta(bool nextballPause);
    void OnResume();
    void OnHome();
    void OnQuitPopClose();
    void OnQuitContinue();
    void OnSettings();
    void OnSettingsClosed();
    // 0 switches on, any other value switches off.
    void OnSound(int state);
    void OnCommentry(int state);

    // "Only <runs> runs remaining from <balls> balls to complete this challenge"
    static std::string RemainingText(int runsToMake, int ballToFace);
    // The same place in the nets, where there is nothing to chase: "12 balls faced in the nets".
    static std::string NetsText(int ballsFaced);

    void Start() override;
    // Shown, the menu is on the back stack: back resumes, as the resume button does.
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshToggles();
    bool opened_ = false;  // opened before its first Start (the menu must then stay up)
};
