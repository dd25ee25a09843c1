/*
 * Collects the tab's team icons, keeps exactly one of them selected and tells the selection page
 * when the pick changes. SetUp gathers the icons, SelectFirstIcon makes the starting choice, and
 * OnUserTeamSelect moves it. Each step first runs the one it depends on and the first two are
 * guarded by flags, so a pick may arrive before the tab has been shown.
 */
#include "modes/TournamentTeamSelect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "modes/LogoIconSelection.h"
#include "modes/ManagerScreenTSelect.h"
#include "modes/MenuLinks.h"

void TournamentTeamSelect::Awake() { SetUp(); }

void TournamentTeamSelect::OnEnable() { SelectFirstIcon(); }

void TournamentTeamSelect::SetUp() {
    if (isSetUp) return;
    isSetUp = true;
    UserTeamList.clear();
    // Children without a LogoIconSelection are skipped, so an id counts icons, not children.
    if (userList)
        for (GameObject* child : userList->children())
            if (auto* icon = child->GetComponent<LogoIconSelection>()) UserTeamList.push_back(icon);
    for (LogoIconSelection* icon : UserTeamList)
        if (TeamData::IsValid(icon->ThisTeam) && icon->LogoBtn) TeamData::SetLogoRef(icon->ThisTeam, icon->LogoBtn->sprite);
    if (UserTeamList.empty()) Debug::LogError("TournamentTeamSelect: " + name() + " has no team icons");
}

void TournamentTeamSelect::SelectFirstIcon() {
    SetUp();
    if (firstSelected) return;
    firstSelected = true;
    for (size_t i = 0; i < UserTeamList.size(); ++i) UserTeamList[i]->SetSelected(i == 0);
    UserTeamIndex = 0;
    SelectedUser = UserTeamList.empty() ? TeamData::NONE : UserTeamList[0]->ThisTeam;
}

LogoIconSelection* TournamentTeamSelect::GetUserSelection() const {
    return UserTeamIndex >= 0 && UserTeamIndex < int(UserTeamList.size()) ? UserTeamList[size_t(UserTeamIndex)] : nullptr;
}

void TournamentTeamSelect::OnUserTeamSelect(int id) {
    // Uses up the one-time default now; otherwise a later OnEnable would put the choice back to
    // icon 0.
    SelectFirstIcon();
    if (id < 0 || id >= int(UserTeamList.size())) {
        Debug::LogWarning(Debug::Str("TournamentTeamSelect: no team icon ", id, " in ", name()));
        return;
    }
    LogoIconSelection* icon = UserTeamList[size_t(id)];
    // Picking the selected icon again changes nothing and does not refresh the page.
    if (icon->isSelected()) return;
    // The old icon is found through UserTeamIndex, so it must be cleared before the index moves to
    // id.
    if (LogoIconSelection* previous = GetUserSelection()) previous->SetSelected(false);
    icon->SetSelected(true);
    UserTeamIndex = id;
    SelectedUser = icon->ThisTeam;

    // The selection page of the menu refreshes its summary; without a menu (a page on its
    // own), the page this tab belongs to.
    ManagerScreenTSelect* page = nullptr;
    // The cast gives null when the linked page is of another type, and the search then climbs from
    // this tab's parent to the nearest ancestor with the component.
    page = dynamic_cast<ManagerScreenTSelect*>(MenuLinks::TournamentSelectPage());
    for (GameObject* go = gameObject->parent(); !page && go; go = go->parent()) page = go->GetComponent<ManagerScreenTSelect>();
    if (page) page->SelectTeamData();
}
