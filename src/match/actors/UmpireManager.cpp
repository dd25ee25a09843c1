/*
 * Swaps the umpire between two animations, resetting one before playing the other; showingOut
 * records which is up, so Reset() replays the stand only after ShowOut().
 */
#include "match/actors/UmpireManager.h"

#include "animation/AnimationManager.h"

void UmpireManager::Start() {
    if (UmPireStand) UmPireStand->PlayAnim(false);
    showingOut = false;
}

void UmpireManager::ShowOut() {
    showingOut = true;
    if (UmPireStand) UmPireStand->Reset();
    if (UmPireSignalOut) UmPireSignalOut->PlayAnim(false);
}

void UmpireManager::Reset() {
    if (showingOut) {
        if (UmPireSignalOut) UmPireSignalOut->Reset();
        if (UmPireStand) UmPireStand->PlayAnim(false);
    }
    showingOut = false;
}
