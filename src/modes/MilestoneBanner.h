#pragma once
// A short banner that says a milestone was just earned ("Milestone: Into the Stands"). It
// slides in at the top edge of the screen, over the scoreboard rather than the field, so the
// ball stays in sight, stays SHOW_SECONDS and goes; milestones earned together follow in turn.
#include <deque>

#include "engine/Component.h"
#include "modes/Milestones.h"

class GameObject;
class Text;

class MilestoneBanner : public Component {
public:
    // Set in the scene.
    GameObject* Panel = nullptr;  // hidden while there is nothing to say
    Text* Title = nullptr;
    Text* Line = nullptr;         // the milestone's description
    float ShownY = 0;             // the panel's local y while shown
    float HiddenY = 0;            // above the screen's top edge

    static constexpr float SHOW_SECONDS = 3.f;
    static constexpr float SLIDE_SECONDS = 0.25f;

    // The milestone on show (COUNT when none) and the queue.
    Milestones::ID Showing() const { return showing_; }

    void Awake() override;
    void Update() override;

private:
    std::deque<Milestones::ID> queue_;
    Milestones::ID showing_ = Milestones::COUNT;
    float shownFor_ = 0;
};
