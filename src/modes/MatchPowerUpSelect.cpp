/*
 * Keeps SelectedList, the set of picked or active power-ups that CheckActive() answers from, in
 * step with the pre-match items and the HUD slots. Taps before the match only edit the list; the
 * start tap then spends one of each pick and gives it a slot. The super shot enters later through
 * EnableHudShow() and leaves through HudShowDisableLast(). Under shared rules both the taps and
 * EnableHudShow() return early, so neither adds to the list.
 */
#include "modes/MatchPowerUpSelect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "modes/ChallengeManager.h"
#include "modes/PowerUpSelectElement.h"

using PW = PowerUpData::PW_ID;

void MatchPowerUpSelect::Awake() {
    PwElementList.clear();
    if (PwScrollContent) PwElementList = PwScrollContent->GetComponentsInChildren<PowerUpSelectElement>(true);
    slotKinds.assign(PwHudSlots.size(), PowerUpData::NONE);
    for (Image* slot : PwHudSlots)
        if (slot) slot->gameObject->SetActive(false);
    // Read once, so the current challenge has to be set before this component wakes; a later
    // change is not noticed.
    sharedRules_ = ChallengeManager::GetInstance()->CurrentChallenge().sharedRules;
    if (sharedRules_) {
        if (PwScrollContent) PwScrollContent->SetActive(false);
        if (Heading) Heading->text = SHARED_HEADING;
        if (Info) Info->text = SHARED_INFO;
    }
}

// Gives the two rival grades of a pick, or a pair of NONE, which the caller skips, for kinds
// without grades.
std::array<PW, 2> MatchPowerUpSelect::SameEffectKinds(PW pwid) {
    switch (pwid) {
        case PowerUpData::GOLD_STRENGTH: return {PowerUpData::SILVER_STRENGTH, PowerUpData::IRON_STRENGTH};
        case PowerUpData::GOLD_ACCURACY: return {PowerUpData::SILVER_ACCURACY, PowerUpData::IRON_ACCURACY};
        case PowerUpData::GOLD_TIMING: return {PowerUpData::SILVER_TIMING, PowerUpData::IRON_TIMING};
        case PowerUpData::SILVER_STRENGTH: return {PowerUpData::GOLD_STRENGTH, PowerUpData::IRON_STRENGTH};
        case PowerUpData::SILVER_ACCURACY: return {PowerUpData::GOLD_ACCURACY, PowerUpData::IRON_ACCURACY};
        case PowerUpData::SILVER_TIMING: return {PowerUpData::GOLD_TIMING, PowerUpData::IRON_TIMING};
        case PowerUpData::IRON_STRENGTH: return {PowerUpData::GOLD_STRENGTH, PowerUpData::SILVER_STRENGTH};
        case PowerUpData::IRON_ACCURACY: return {PowerUpData::GOLD_ACCURACY, PowerUpData::SILVER_ACCURACY};
        case PowerUpData::IRON_TIMING: return {PowerUpData::GOLD_TIMING, PowerUpData::SILVER_TIMING};
        default: return {PowerUpData::NONE, PowerUpData::NONE};  // the specials combine with anything
    }
}

PowerUpSelectElement* MatchPowerUpSelect::FindElement(PW pwid) const {
    for (PowerUpSelectElement* e : PwElementList)
        if (e && e->PowerUpID == pwid) return e;
    return nullptr;
}

void MatchPowerUpSelect::RemoveSelected(PW pwid) {
    // Removes every match and does nothing when there is none, so callers need not check first.
    SelectedList.erase(std::remove(SelectedList.begin(), SelectedList.end(), pwid), SelectedList.end());
}

bool MatchPowerUpSelect::CheckActive(PW pwid) const {
    return std::find(SelectedList.begin(), SelectedList.end(), pwid) != SelectedList.end();
}

void MatchPowerUpSelect::OnPowerUpClick(int id) {
    if (!PowerUpData::IsValid(id)) {
        Debug::LogError(Debug::Str("MatchPowerUpSelect: unknown power-up ", id));
        return;
    }
    const PW pwid = static_cast<PW>(id);
    if (sharedRules_) return;
    // Tested before the toggle, so an item the player has none of never becomes selected.
    if (PowerUpData::GetInstance()->GetPowerUpCount(pwid) <= 0) return;  // none owned
    PowerUpSelectElement* item = FindElement(pwid);
    if (!item) return;

    // The toggle comes first, so Selected() below is the new state: on adds the kind, off removes
    // it. For example, with SILVER_TIMING picked, a tap on GOLD_TIMING selects gold, takes silver
    // off the list, toggles silver's item off and then appends gold.
    item->ToggleSelecton();
    if (item->Selected()) {
        // One grade per effect: at most one other grade can be picked, so drop the first found.
        for (PW other : SameEffectKinds(pwid)) {
            if (other == PowerUpData::NONE || !CheckActive(other)) continue;
            RemoveSelected(other);
            if (PowerUpSelectElement* otherItem = FindElement(other); otherItem && otherItem->Selected())
                otherItem->ToggleSelecton();
            break;
        }
        if (!CheckActive(pwid)) SelectedList.push_back(pwid);
    } else {
        RemoveSelected(pwid);
    }
}

void MatchPowerUpSelect::UpdatePowerUpUsed() {
    const std::vector<PW> picks = SelectedList;  // EnableHudShow never adds a kind already here
    for (PW kind : picks) {
        PowerUpData::GetInstance()->UsedPowerUp(kind);
        EnableHudShow(kind);
    }
}

void MatchPowerUpSelect::EnableHudShow(PW pwid) {
    if (!PowerUpData::IsValid(pwid)) {
        Debug::LogError(Debug::Str("MatchPowerUpSelect: cannot show unknown power-up ", static_cast<int>(pwid)));
        return;
    }
    if (sharedRules_) {
        Debug::LogWarning("MatchPowerUpSelect: no power-ups in a daily or shared challenge");
        return;
    }
    // Sized again here because PwHudSlots is public and may have grown since Awake(); slotKinds[i]
    // must exist for each slot.
    slotKinds.resize(PwHudSlots.size(), PowerUpData::NONE);
    for (size_t i = 0; i < PwHudSlots.size(); ++i) {
        Image* slot = PwHudSlots[i];
        // An active slot object counts as taken, so the slots fill from the front.
        if (!slot || slot->gameObject->activeSelf()) continue;
        slot->gameObject->SetActive(true);
        slot->sprite = PW_Icons[pwid];
        if (slot->sprite) slot->SetNativeSize();
        slotKinds[i] = pwid;
        break;
    }
    // Outside the loop on purpose: with every slot taken the power-up still becomes active, just
    // without an icon. Kinds coming from UpdatePowerUpUsed() are already listed, and the check
    // keeps them from being added twice.
    if (!CheckActive(pwid)) SelectedList.push_back(pwid);
}

void MatchPowerUpSelect::HudShowDisableLast() {
    slotKinds.resize(PwHudSlots.size(), PowerUpData::NONE);
    // Counts down with an unsigned index: three slots are visited as 2, 1, 0, and an empty list is
    // not entered.
    for (size_t i = PwHudSlots.size(); i-- > 0;) {
        Image* slot = PwHudSlots[i];
        if (!slot || !slot->gameObject->activeSelf()) continue;
        // The last shown slot is the super shot's, unless every slot was taken when it came on:
        // then it had no slot, and the last one belongs to a power-up that is still active.
        if (slotKinds[i] == PowerUpData::SUPER_SHOT) {
            slot->gameObject->SetActive(false);
            slotKinds[i] = PowerUpData::NONE;
        }
        break;
    }
    // Runs whether or not an icon was found, so a super shot that had no slot ends too.
    RemoveSelected(PowerUpData::SUPER_SHOT);
}
