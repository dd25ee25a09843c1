/*
 * Drains newly earned milestones into its own queue and shows them one at a time, with showing_
 * equal to COUNT meaning idle. Taking them empties the list in Milestones, so a second banner
 * would miss them.
 */
#include "modes/MilestoneBanner.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"

void MilestoneBanner::Awake() {
    if (Panel) Panel->SetActive(false);
}

void MilestoneBanner::Update() {
    for (Milestones::ID id : Milestones::GetInstance()->TakeNewlyEarned()) queue_.push_back(id);
    if (showing_ == Milestones::COUNT) {
        if (queue_.empty()) return;
        showing_ = queue_.front();
        queue_.pop_front();
        shownFor_ = 0;
        if (Title) Title->text = std::string("Milestone: ") + Milestones::InfoOf(showing_).name;
        if (Line) Line->text = Milestones::InfoOf(showing_).description;
        if (Panel) Panel->SetActive(true);
    }
    // Frame time: the banner goes on while the match is paused, as a notice does.
    shownFor_ += Time::deltaTime;
    const float in = std::min(1.f, shownFor_ / SLIDE_SECONDS);
    // The smaller of the two ramps places the panel: at 0.125 s it is halfway in, from 0.25 to
    // 2.75 s fully shown, at 2.875 s halfway out.
    const float out = std::min(1.f, std::max(0.f, (SHOW_SECONDS - shownFor_) / SLIDE_SECONDS));
    const float k = std::min(in, out);
    if (Panel) Panel->transform.localPosition.y = HiddenY + (ShownY - HiddenY) * k;
    if (shownFor_ >= SHOW_SECONDS) {
        showing_ = Milestones::COUNT;
        if (Panel) Panel->SetActive(false);
    }
}
