/*
 * Runs the two team lists of a selection panel, one for the user and one for the opponent. SetUp
 * collects the icons and picks the first on each side; after that both click handlers go through
 * Select, which moves the mark, stores the pick and tells the quick-challenge page.
 */
#include "modes/QC_SelectionTeams.h"

#include "audio/SoundHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "modes/LogoIconSelection.h"
#include "modes/ManagerScreenQcSelect.h"
#include "modes/MenuLinks.h"

namespace {
// Takes direct children only and keeps their order, since an icon's position in the list is the id
// the click handlers expect.
std::vector<LogoIconSelection*> IconsUnder(GameObject* list) {
    std::vector<LogoIconSelection*> out;
    if (!list) return out;
    for (GameObject* child : list->children())
        if (auto* icon = child->GetComponent<LogoIconSelection>()) out.push_back(icon);
    return out;
}
}  // namespace

void QC_SelectionTeams::Awake() { SetUp(); }

void QC_SelectionTeams::SetUp() {
    // A second run would reset both picks and hide the panel again, so only the first call does
    // the work.
    if (isSetUp) return;
    isSetUp = true;
    UserTeamList = IconsUnder(userList);
    OppTeamList = IconsUnder(oppList);
    for (LogoIconSelection* icon : UserTeamList)
        if (TeamData::IsValid(icon->ThisTeam) && icon->LogoBtn) TeamData::SetLogoRef(icon->ThisTeam, icon->LogoBtn->sprite);
    for (auto* list : {&UserTeamList, &OppTeamList})
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->SetSelected(i == 0);
    UserTeamIndex = 0;
    OppTeamIndex = 0;
    SelectedUser = UserTeamList.empty() ? TeamData::NONE : UserTeamList[0]->ThisTeam;
    SelectedOpp = OppTeamList.empty() ? TeamData::NONE : OppTeamList[0]->ThisTeam;
    if (UserTeamList.empty() || OppTeamList.empty())
        Debug::LogError("QC_SelectionTeams: " + name() + " has no team icons on one side");
    gameObject->SetActive(false);
}

LogoIconSelection* QC_SelectionTeams::GetUserSelection() const {
    return UserTeamIndex >= 0 && UserTeamIndex < int(UserTeamList.size()) ? UserTeamList[size_t(UserTeamIndex)] : nullptr;
}

LogoIconSelection* QC_SelectionTeams::GetOppSelection() const {
    return OppTeamIndex >= 0 && OppTeamIndex < int(OppTeamList.size()) ? OppTeamList[size_t(OppTeamIndex)] : nullptr;
}

void QC_SelectionTeams::OnUserTeamSelect(int id) { Select(UserTeamList, UserTeamIndex, SelectedUser, id, SelectedOpp); }

void QC_SelectionTeams::OnOppTeamSelect(int id) { Select(OppTeamList, OppTeamIndex, SelectedOpp, id, SelectedUser); }

// index and team refer to the calling side's own fields, so one routine serves both sides.
void QC_SelectionTeams::Select(std::vector<LogoIconSelection*>& list, int& index, TeamData::TEAM_IDS& team, int id,
                               TeamData::TEAM_IDS otherSide) {
    if (id < 0 || id >= int(list.size())) {
        Debug::LogWarning(Debug::Str("QC_SelectionTeams: no team icon ", id, " in ", name()));
        return;
    }
    LogoIconSelection* icon = list[size_t(id)];
    // A team held by the other side is refused silently, so a click cannot set a team against
    // itself.
    if (icon->isSelected() || icon->ThisTeam == otherSide) return;
    SoundHelper::GetInstance()->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
    if (index >= 0 && index < int(list.size())) list[size_t(index)]->SetSelected(false);
    icon->SetSelected(true);
    index = id;
    team = icon->ThisTeam;
    // Comes last, so the page is called once the new pick is in place.
    if (ManagerScreenQcSelect* page = MenuLinks::QuickChallengePage()) page->SelectChallengeUser();
}
