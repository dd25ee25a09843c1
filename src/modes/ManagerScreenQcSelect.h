#pragma once
// The quick-challenge page: two tabs (national sides, league teams), each a team picker for the
// player's side and the opponent's; under them the two picked teams and the challenge drawn
// for them, and the play button. Every pick, every tab change and every opening of the page
// draws a new challenge.
#include "engine/Component.h"

class GameObject;
class Image;
class QC_SelectionTeams;
class Text;

class ManagerScreenQcSelect : public Component {
public:
    // Set in the scene.
    GameObject* InternationalHeadActive = nullptr;
    GameObject* InternationalHeadBtn = nullptr;
    GameObject* IPLHeadActive = nullptr;
    GameObject* IPLHeadBtn = nullptr;
    QC_SelectionTeams* InternationalPanel = nullptr;
    QC_SelectionTeams* IPLPanel = nullptr;
    Image* SelectedUserLogo = nullptr;
    Image* SelectedOppLogo = nullptr;
    Text* SelectedUserName = nullptr;
    Text* SelectedOppName = nullptr;
    Text* ChallengeText = nullptr;

    static constexpr float QUICK_COMPLETION = 0.5f;

    // Shows the picked teams and draws a new quick challenge for them.
    void SelectChallengeUser();
    void OnIPLHead();
    void OnInternationalHead();
    void OnBack();
    // Makes the drawn challenge the one to play and loads the match.
    void OnPlay();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTab(bool international);
    bool shownBefore = false;
};
