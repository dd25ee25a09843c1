/*
 * Fills one row per milestone from the shared Milestones object when the page is enabled, and
 * holds the back key until it is disabled. The text is a snapshot: progress made while the page is
 * open shows only after another Refresh().
 */
#include "modes/ManagerScreenMilestones.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "modes/DailyChallenge.h"
#include "modes/MenuLinks.h"

std::string ManagerScreenMilestones::StateText(const Milestones& m, int id) {
    if (m.Earned(id)) {
        const int day = m.EarnedDay(id);
        // The year is the first four characters of DateText(), so that text has to begin with a
        // four-digit year.
        return "Earned " + DailyChallenge::ShortDateText(day) + " " + DailyChallenge::DateText(day).substr(0, 4);
    }
    const std::string progress = m.ProgressText(id);
    // A milestone with a target of 1 has no progress text, so an unearned one reads "Not yet".
    return progress.empty() ? "Not yet" : progress;
}

void ManagerScreenMilestones::OnEnable() {
    Refresh();
    BackKey::Join(this, [this] { OnBack(); });
}

void ManagerScreenMilestones::OnDisable() { BackKey::Leave(this); }

void ManagerScreenMilestones::Refresh() {
    const Milestones* m = Milestones::GetInstance();
    for (int id = 0; id < Milestones::COUNT; ++id) {
        const Row& row = Rows[size_t(id)];
        const bool earned = m->Earned(id);
        if (row.Badge) row.Badge->SetSprite(earned ? EarnedBadge : OpenBadge);
        if (row.Name) row.Name->text = Milestones::InfoOf(id).name;
        if (row.Description) row.Description->text = Milestones::InfoOf(id).description;
        if (row.State) {
            row.State->text = StateText(*m, id);
            row.State->color = earned ? Color::rgb(40, 140, 60) : Color::rgb(70, 84, 110);
        }
    }
    if (Summary)
        Summary->text = std::to_string(m->EarnedCount()) + " of " + std::to_string(int(Milestones::COUNT)) + " earned";
}

void ManagerScreenMilestones::OnBack() { MenuLinks::Show(MenuLinks::HOME); }
