#pragma once
// The match HUD's power-up holder. Before the first ball the player picks power-ups in the
// pre-match list (at most one grade of each effect); the start tap spends one of each pick
// and makes them active for the whole match, shown in the HUD slots. The super shot joins
// the active set for one delivery at a time through the HUD's button.
//
// The match asks CheckActive(pwid) on every contact.
//
// PwScrollContent, PwHudSlots and PW_Icons are set by the scene builder; the items are
// collected and the slots hidden when the component is created (Awake, after the build).
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"

class GameObject;
class PowerUpSelectElement;

class MatchPowerUpSelect : public Component {
public:
    GameObject* PwScrollContent = nullptr;          // holds the pre-match items
    std::vector<PowerUpSelectElement*> PwElementList;  // collected from PwScrollContent
    std::vector<Image*> PwHudSlots;                  // in order; all hidden at creation
    std::array<SpritePtr, PowerUpData::TOTAL_PW> PW_Icons{};
    std::vector<PowerUpData::PW_ID> SelectedList;    // picked / active, no duplicates
    Text* Heading = nullptr;                         // over the pre-match items
    Text* Info = nullptr;                            // under them

    // Daily and shared challenges are played without power-ups, super shots or reversed
    // balls: the items are hidden, the heading says so, and nothing can be made active.
    bool SharedRules() const { return sharedRules_; }
    static constexpr const char* SHARED_HEADING = "No power-ups in this challenge";
    static constexpr const char* SHARED_INFO =
        "Daily and shared challenges are played without power-ups, super shots or reversed balls, so every score "
        "compares.";

    // Handler of the pre-match items; id is a PW_ID.
    void OnPowerUpClick(int id);
    // The start tap: spends one of each pick and shows it on the HUD.
    void UpdatePowerUpUsed();
    bool CheckActive(PowerUpData::PW_ID pwid) const;
    // Shows pwid in the first hidden HUD slot (if any) and makes it active.
    void EnableHudShow(PowerUpData::PW_ID pwid);
    // After a super-shot delivery (or when its button is unselected): takes the super shot's
    // icon off the HUD and the super shot out of the active set.
    void HudShowDisableLast();

    // The one grade of the same effect (picked kind -> the other two, in the order checked).
    static std::array<PowerUpData::PW_ID, 2> SameEffectKinds(PowerUpData::PW_ID pwid);

    void Awake() override;

private:
    PowerUpSelectElement* FindElement(PowerUpData::PW_ID pwid) const;
    void RemoveSelected(PowerUpData::PW_ID pwid);
    // What each HUD slot shows (NONE while hidden), parallel to PwHudSlots.
    std::vector<PowerUpData::PW_ID> slotKinds;
    bool sharedRules_ = false;
};
