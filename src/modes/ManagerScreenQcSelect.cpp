/*
 * Runs the quick-challenge picker. The active panel supplies the two teams, and
 * SelectChallengeUser shows them and stores a newly drawn challenge in ChallengeManager's
 * quickChallenge. OnPlay draws nothing itself but hands that stored challenge over, so the text on
 * the page and the match played come from the same draw. The panels have to be set up before a
 * selection is read from them, which is why OnEnable starts with that.
 */
#include "modes/ManagerScreenQcSelect.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ChallengeManager.h"
#include "modes/LogoIconSelection.h"
#include "modes/MenuLinks.h"
#include "modes/QC_SelectionTeams.h"
#include "modes/TeamData.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void ShowPanel(QC_SelectionTeams* panel, bool on) {
    if (panel) panel->gameObject->SetActive(on);
}
std::string FullName(TeamData::TEAM_IDS t) { return TeamData::IsValid(t) ? TeamData::TeamFullNameList[t] : std::string(); }
}  // namespace

void ManagerScreenQcSelect::OnEnable() {
    // The panels may not have been active yet: they set themselves up (and hide) first.
    for (QC_SelectionTeams* panel : {InternationalPanel, IPLPanel})
        if (panel) panel->SetUp();
    // Later openings keep the tab the player left; the draw below still happens every time.
    if (!shownBefore) {
        shownBefore = true;
        ShowTab(true);
    }
    SelectChallengeUser();
    // The back key leaves the page as its back button does.
    BackKey::Join(this, [this] { OnBack(); });
}

void ManagerScreenQcSelect::OnDisable() { BackKey::Leave(this); }

// Also decides where the teams come from: SelectChallengeUser looks at which panel is active, so
// the tab handlers have to call this first and draw afterwards.
void ManagerScreenQcSelect::ShowTab(bool international) {
    Show(InternationalHeadActive, international);
    ShowPanel(InternationalPanel, international);
    Show(InternationalHeadBtn, !international);
    Show(IPLHeadActive, !international);
    ShowPanel(IPLPanel, !international);
    Show(IPLHeadBtn, international);
}

void ManagerScreenQcSelect::OnIPLHead() {
    ShowTab(false);
    SelectChallengeUser();
}

void ManagerScreenQcSelect::OnInternationalHead() {
    ShowTab(true);
    SelectChallengeUser();
}

void ManagerScreenQcSelect::OnBack() {
    MenuLinks::Show(MenuLinks::HOME);
}

void ManagerScreenQcSelect::SelectChallengeUser() {
    // No separate tab flag is kept. A missing or inactive international panel means the league
    // tab, so the pointer tested below is null only when IPLPanel is not set.
    QC_SelectionTeams* panel =
        InternationalPanel && InternationalPanel->gameObject->activeSelf() ? InternationalPanel : IPLPanel;
    if (!panel) return;
    LogoIconSelection* user = panel->GetUserSelection();
    LogoIconSelection* opp = panel->GetOppSelection();
    if (!user || !opp) {
        Debug::LogError("ManagerScreenQcSelect: the team picker has nothing selected");
        return;
    }
    if (SelectedUserLogo && user->LogoBtn) SelectedUserLogo->SetSprite(user->LogoBtn->sprite);
    if (SelectedOppLogo && opp->LogoBtn) SelectedOppLogo->SetSprite(opp->LogoBtn->sprite);
    const TeamData::TEAM_IDS u = user->ThisTeam, o = opp->ThisTeam;
    if (SelectedUserName) SelectedUserName->text = FullName(u);
    if (SelectedOppName) SelectedOppName->text = FullName(o);
    ChallengeManager* cm = ChallengeManager::GetInstance();
    cm->quickChallenge = cm->CreateNewChallenge(QUICK_COMPLETION, u, o, ChallengeManager::QUICK_CHALLENGE, u);
    // Built from the stored challenge, not from the picks, so the page describes what OnPlay will
    // start.
    if (ChallengeText) ChallengeText->text = ChallengeManager::GetChallengeString(cm->quickChallenge);
}

void ManagerScreenQcSelect::OnPlay() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // The id shows whether a draw was ever stored: SelectChallengeUser returns without one when no
    // panel or no selected team is found.
    if (cm->quickChallenge.challengeID != ChallengeManager::QUICK_CHALLENGE) {
        Debug::LogError("ManagerScreenQcSelect: no quick challenge has been drawn to play");
        return;
    }
    cm->SetChallengeData(cm->quickChallenge);
    cm->SetCurActiveChallenge(cm->quickChallenge);
    // The second call is reached only if the first returns false, so one press does not load the
    // match twice.
    if (!MenuLinks::LoadGameFromMenu() && !SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("ManagerScreenQcSelect: there is no match-loading scene");
    gameObject->SetActive(false);
}
