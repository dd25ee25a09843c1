#include "modes/FinalsRow.h"

#include "art/LogoArt.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

void FinalsRow::Awake() {
    if (filled) return;
    SetSide(Team1Logo, Team1Name, TeamData::NONE);
    SetSide(Team2Logo, Team2Name, TeamData::NONE);
}

void FinalsRow::SetSide(Image* logo, Text* name, TeamData::TEAM_IDS team) {
    if (!TeamData::IsValid(team)) {
        // Not known yet. (Also after a reset or for another team's tournament on the same
        // page: the row must not go on showing the teams of a tournament no longer open.)
        if (logo) logo->gameObject->SetActive(false);
        if (name) name->text = UNDECIDED_TEXT;
        return;
    }
    if (logo) {
        SpritePtr s = TeamData::GetLogo(team);
        logo->SetSprite(s ? s : LogoArt::For(team));  // the drawn logo if no picker registered one
        logo->gameObject->SetActive(true);
    }
    if (name) name->text = TeamData::TeamFullNameList[team];
}

void FinalsRow::SetTeams(TeamData::TEAM_IDS t1, TeamData::TEAM_IDS t2) {
    filled = true;
    SetSide(Team1Logo, Team1Name, t1);
    SetSide(Team2Logo, Team2Name, t2);
}
