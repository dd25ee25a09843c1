/*
 * Keeps no on/off state itself: a press flips MatchCoach's flag, and Refresh reads it back to pick
 * the sprite and word.
 */
#include "shell/CoachHintsSwitch.h"

#include "engine/UI.h"
#include "match/MatchCoach.h"

void CoachHintsSwitch::OnEnable() { Refresh(); }

void CoachHintsSwitch::OnToggle() {
    MatchCoach::SetEnabled(!MatchCoach::Enabled());
    Refresh();
}

void CoachHintsSwitch::Refresh() {
    const bool on = MatchCoach::Enabled();
    if (Plate) Plate->SetSprite(on ? OnSprite : OffSprite);
    if (Word) Word->text = on ? "ON" : "OFF";
}
