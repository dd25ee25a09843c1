/*
 * Lets the player choose whose tournament to open. The first enabling brings back the team stored
 * in the preferences; from then on the selected icon of the active panel is the one source for
 * both the preview and OnPlay. OnPlay asks IPLTournament to open that team's tournament, and
 * stores the pick and moves on only when the tournament open afterwards is that team's.
 */
#include "modes/ManagerScreenTSelect.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "modes/IPLTournament.h"
#include "modes/LogoIconSelection.h"
#include "modes/MenuLinks.h"
#include "modes/TournamentTeamSelect.h"

namespace {
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void ShowPanel(TournamentTeamSelect* panel, bool on) {
    if (panel) panel->gameObject->SetActive(on);
}
}  // namespace

void ManagerScreenTSelect::OnEnable() {
    BackKey::Join(this, [this] { OnBack(); });
    // The back key is joined on every opening, so that comes before this return. Everything below
    // runs once, and later openings keep the tab and the pick as they were left.
    if (shownBefore) return;
    shownBefore = true;
    // Both tabs make their first selection now, before the last pick is brought back.
    for (TournamentTeamSelect* panel : {InternationalPanel, IPLPanel})
        if (panel) panel->SelectFirstIcon();
    ShowTab(true);

    const int last = PlayerPrefs::GetInt(LAST_SELECTED_TEAM_KEY, TeamData::NONE);
    if (last != TeamData::NONE) {
        // Only ids 0..15 have a tournament. The check comes before the cast and before the split
        // below, so a stray stored number cannot pick an icon that does not exist.
        if (last < 0 || last >= 2 * IPLTournament::TEAM_COUNT) {
            Debug::LogWarning(Debug::Str("ManagerScreenTSelect: stored last team ", last,
                                         " plays no tournament; opening on the first team"));
        } else {
            lastSelectedTeam = static_cast<TeamData::TEAM_IDS>(last);
            // Each panel counts its icons from 0: a stored 3 is icon 3 of the league panel, while
            // 11 is icon 11 % 8 = 3 of the international one. The icon is picked before the tab is
            // shown, so the preview reads the restored team.
            if (last < IPLTournament::TEAM_COUNT) {
                if (IPLPanel) IPLPanel->OnUserTeamSelect(last);
                OnIPLHead();
            } else {
                if (InternationalPanel) InternationalPanel->OnUserTeamSelect(last % IPLTournament::TEAM_COUNT);
                OnInternationalHead();
            }
        }
    }
    // Needed when no team was restored; after a restore the tab handler has already filled the
    // preview and this repeats it.
    SelectTeamData();
}

void ManagerScreenTSelect::OnDisable() { BackKey::Leave(this); }

void ManagerScreenTSelect::ShowTab(bool international) {
    Show(InternationalHeadActive, international);
    ShowPanel(InternationalPanel, international);
    Show(InternationalHeadBtn, !international);
    Show(IPLHeadActive, !international);
    ShowPanel(IPLPanel, !international);
    Show(IPLHeadBtn, international);
}

// Falls back to IPLPanel without checking it, so the result can be null and both callers test for
// that.
TournamentTeamSelect* ManagerScreenTSelect::ShownPanel() const {
    return InternationalPanel && InternationalPanel->gameObject->activeSelf() ? InternationalPanel : IPLPanel;
}

TeamData::TEAM_IDS ManagerScreenTSelect::ShownTeam() const {
    TournamentTeamSelect* panel = ShownPanel();
    LogoIconSelection* icon = panel ? panel->GetUserSelection() : nullptr;
    return icon ? icon->ThisTeam : TeamData::NONE;
}

void ManagerScreenTSelect::SelectTeamData() {
    TournamentTeamSelect* panel = ShownPanel();
    LogoIconSelection* icon = panel ? panel->GetUserSelection() : nullptr;
    // The team id indexes TeamFullNameList below, so an icon left at NONE must not get past this
    // point.
    if (!icon || !TeamData::IsValid(icon->ThisTeam)) {
        Debug::LogError("ManagerScreenTSelect: the shown tab has no team selected");
        return;
    }
    const TeamData::TEAM_IDS t = icon->ThisTeam;
    if (SelectedUserLogo && icon->LogoBtn) SelectedUserLogo->SetSprite(icon->LogoBtn->sprite);
    if (SelectedUserName) SelectedUserName->text = TeamData::TeamFullNameList[t];
    if (BarBat) BarBat->fillAmount = TeamData::GetStrengthFill(t, 0);
    if (BarBowl) BarBowl->fillAmount = TeamData::GetStrengthFill(t, 1);
}

void ManagerScreenTSelect::OnIPLHead() {
    // The tab has to change first, because SelectTeamData reads the team from whichever panel is
    // active.
    ShowTab(false);
    SelectTeamData();
}

void ManagerScreenTSelect::OnInternationalHead() {
    ShowTab(true);
    SelectTeamData();
}

void ManagerScreenTSelect::OnBack() {
    MenuLinks::Show(MenuLinks::HOME);
}

void ManagerScreenTSelect::OnPlay() {
    const TeamData::TEAM_IDS t = ShownTeam();
    IPLTournament* tour = IPLTournament::GetInstance();
    tour->InitTournament(t);
    // InitTournament returns nothing, so a refusal is recognised by the open tournament still
    // belonging to another team.
    if (tour->UserTeam() != t) return;  // refused (logged): stay on this page
    lastSelectedTeam = t;
    // Stored only after the tournament was opened, so a refused pick does not replace the team
    // that the next first opening brings back.
    PlayerPrefs::SetInt(LAST_SELECTED_TEAM_KEY, t);
    PlayerPrefs::Save();
    MenuLinks::Show(MenuLinks::TOURNAMENT_STATUS);
}
