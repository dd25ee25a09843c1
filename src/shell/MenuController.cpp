/*
 * Switches the menu scene between its full-screen pages and starts matches from it. Start hides
 * the pages, then chooses between the result page and home by whether a challenge is current, and
 * a challenge left pending goes straight on to loading. After that ChangeScreen does the moving,
 * with currentScreen holding the object to hide next. Purchases and rewarded videos go out through
 * static hooks, and a watched video comes back through RewardPowerUpReceived.
 */
#include "shell/MenuController.h"

#include "audio/SoundHelper.h"
#include "effects/PopupTransform.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "match/LoadingScreen.h"
#include "modes/ChallengeManager.h"
#include "modes/ManagerScreenChallengeEnd.h"
#include "modes/ManagerScreenQcSelect.h"
#include "modes/Milestones.h"
#include "modes/PowerUpData.h"
#include "modes/PracticeNets.h"
#include "monetization/IAPHelper.h"
#include "shell/ManagerScreenHome.h"
#include "shell/RewardAdPopUp.h"
#include "shell/RootGameController.h"

namespace {
// Lets a page that the scene has not set pass through as null, so callers test one pointer only.
GameObject* ObjectOf(const Component* c) { return c ? c->gameObject : nullptr; }
}  // namespace

void MenuController::Awake() {
    // The other pages find the menu through this pointer, so it is set before anything else is
    // done.
    _instance = this;
    RootGameController::GetController();
    IAPHelper::GetInstance();
    PowerUpData::GetInstance();
}

void MenuController::OnDestroy() {
    // The menu scene is gone (a match is loading): nothing may reach its pages any more.
    if (_instance == this) _instance = nullptr;
}

void MenuController::Start() {
    SoundHelper::GetInstance()->PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);

    // The cast gives the braced list its one element type; QuickChallenge is the only entry not
    // declared as a plain Component pointer.
    for (Component* page : {static_cast<Component*>(QuickChallenge), TournamentSelect, TournamentDetail, DailyScreen,
                            MilestonesScreen})
        if (GameObject* go = ObjectOf(page)) go->SetActive(false);

    GameObject* home = ObjectOf(HomeScreen);
    GameObject* result = ObjectOf(ChallengeResult);
    // Back from the nets: the challenge records as they were before, and the home page.
    PracticeNets* nets = PracticeNets::GetInstance();
    // Read before End is called, because the choice of page below needs to know whether the nets
    // were active on arrival.
    const bool fromNets = nets->Active();
    nets->End();
    // A visit to the nets never counts as a played match, even if a valid challenge is still
    // current.
    const bool matchPlayed = !fromNets &&
        ChallengeManager::GetInstance()->CurrentChallenge().challengeID != ChallengeManager::INVALID_CHALLENGE;
    // Without a result page the menu falls through to home, so the player still gets a page.
    if (matchPlayed && !result) Debug::LogError("Menu: a match was played but the scene has no result page");
    if (matchPlayed && result) {
        CurrentMenu = CHALLENGE_END;
        if (home) home->SetActive(false);
        result->SetActive(true);
        currentScreen = result;
    } else {
        CurrentMenu = HOME;
        if (home) home->SetActive(true);
        if (result) result->SetActive(false);
        currentScreen = home;
        // A challenge asked for from outside (a code on the command line, a link): straight on.
        ChallengeManager* cm = ChallengeManager::GetInstance();
        if (cm->pendingChallenge) {
            // Copied before the reset, which destroys the stored bundle; a reference would dangle
            // in the calls below. The reset also keeps the next Start from launching the same
            // challenge again.
            const ChallengeManager::ChallengeDataBundle c = *cm->pendingChallenge;
            cm->pendingChallenge.reset();
            Milestones::GetInstance()->OnCodePlayed();
            cm->SetCurActiveChallenge(c);
            cm->SetChallengeData(c);
            InitiateLoadingGame();
        }
    }
}

// Null means either a state without a page of its own, such as CHALLENGE_END, or a page the scene
// has not set; ChangeScreen treats both as nowhere to go.
GameObject* MenuController::PageObject(MENU_STATE state) const {
    switch (state) {
        case HOME: return ObjectOf(HomeScreen);
        case QC_SELECT: return ObjectOf(QuickChallenge);
        case TOURNAMENT_SELECT: return ObjectOf(TournamentSelect);
        case TOURNAMENT_STATUS: return ObjectOf(TournamentDetail);
        case DAILY: return ObjectOf(DailyScreen);
        case MILESTONES: return ObjectOf(MilestonesScreen);
        default: return nullptr;
    }
}

void MenuController::ChangeScreen(MENU_STATE next) {
    const bool isPage = next == HOME || next == QC_SELECT || next == TOURNAMENT_SELECT || next == TOURNAMENT_STATUS ||
                        next == DAILY || next == MILESTONES;
    if (!isPage) {
        // Any other value (the result page included) keeps the page shown.
        CurrentMenu = next;
        return;
    }
    GameObject* page = PageObject(next);
    if (!page) {
        // A page this scene does not have (yet): stay where we are rather than show nothing.
        Debug::LogWarning(Debug::Str("Menu: there is no page for menu state ", int(next), "; staying on this page"));
        return;
    }
    // The old page is hidden only once the new one is known to exist. Asking for the page already
    // shown switches it off and on again.
    if (currentScreen) currentScreen->SetActive(false);
    // Filled while the page is still hidden, so it never appears with the old table.
    if (next == TOURNAMENT_STATUS && FillTournamentStatus) FillTournamentStatus();
    currentScreen = page;
    currentScreen->SetActive(true);
    CurrentMenu = next;
}

void MenuController::InitiateLoadingGame() {
    // The two sides and the challenge stay on screen while the next scene is made.
    if (LoadingTimeInfo) LoadingTimeInfo->gameObject->SetActive(true);
    if (!SceneManager::LoadScene(MATCH_LOADING_SCENE))
        Debug::LogError(Debug::Str("Menu: there is no scene ", MATCH_LOADING_SCENE, " to load the match with"));
}

void MenuController::OpenStoreScreen() {
    // Closing goes through the pop-up's own OnClosePopUp instead of just switching the object off.
    if (PW_Inventory && PW_Inventory->gameObject->activeInHierarchy()) PW_Inventory->OnClosePopUp();
}

void MenuController::OpenInventory() {
    if (PW_Inventory) PW_Inventory->gameObject->SetActive(true);
}

void MenuController::OpenRewardAdPopUp() {
    if (RewardAdPop) RewardAdPop->gameObject->SetActive(true);
}

void MenuController::RewardPowerUpReceived(bool pwUp) {
    // A retry reward belongs to the result page alone; no power-up is given and the offer is left
    // as it is.
    if (!pwUp) {
        if (ChallengeResult) ChallengeResult->OnRetryRewardReceived();
        return;
    }
    if (RewardAdPop) {
        RewardAdPop->gameObject->SetActive(false);
        // The offer is switched off directly here, so the button that opens it is brought back
        // here as well.
        if (RewardAdPop->BtnShowPop) RewardAdPop->BtnShowPop->SetActive(true);
    }
    PowerUpData* data = PowerUpData::GetInstance();
    // Drawn once and kept, so the power-up added, the icon and the text all speak of the same one.
    const PowerUpData::PW_ID pw = data->GetRewardPowerUp();
    data->IncreasedPowerUp(pw, 1);
    Debug::Log(Debug::Str("Menu: rewarded power-up ", int(pw)));
    if (RewardResultIcon) {
        RewardResultIcon->SetSprite(data->GetIconSprite(pw));
        if (RewardResultText) RewardResultText->text = PowerUpData::DisplayName(pw) + "\n" + PowerUpData::EffectText(pw);
        // The panel is the icon's grandparent: one step up, then a second if the first found
        // something. It is switched on last, with icon and text already in place.
        GameObject* panel = RewardResultIcon->gameObject->parent();
        if (panel) panel = panel->parent();
        if (panel) panel->SetActive(true);
    }
}

void MenuController::RequestRewardedVideo(bool forPowerUp) {
    // The hook is static and so outlives this scene's controller; the layer that sets it need not
    // do so again for each menu.
    if (RewardedVideoHook) {
        RewardedVideoHook(forPowerUp);
        return;
    }
    Debug::Log("Menu: rewarded videos are not available");
}

void MenuController::RequestRemoveAdsPurchase() {
    if (RemoveAdsPurchaseHook) {
        RemoveAdsPurchaseHook();
        return;
    }
    Debug::Log("Menu: the store is not available");
}
