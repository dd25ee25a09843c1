#pragma once
// The menu scene's controller. One full-screen page is shown at a time (home, quick-challenge
// selection, tournament selection, tournament status, the result of the match just played);
// the pages call ChangeScreen to move between them. It starts the menu music, opens on the
// home page after a fresh start and on the result page after a match, and opens the power-up
// inventory and the rewarded-video offer.
//
// Pages:   HOME -> QC_SELECT (play: the match loads) -> back HOME
//          HOME -> TOURNAMENT_SELECT -> TOURNAMENT_STATUS (play: the match loads)
//          HOME -> DAILY (play: the day's match loads) -> back HOME;  HOME -> MILESTONES -> back HOME
//          CHALLENGE_END -> HOME after a quick challenge, DAILY after a daily,
//                           TOURNAMENT_STATUS after a tournament match
//
// What the store and the rewarded videos do is not part of the menu: it reaches them through
// the hooks below, which those layers set. Unset, the buttons that need them do nothing but log.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "modes/MenuLinks.h"

class GameObject;
class Image;
class LoadingScreen;
class ManagerScreenChallengeEnd;
class ManagerScreenHome;
class ManagerScreenQcSelect;
class PopupTransform;
class RewardAdPopUp;
class Text;

class MenuController : public Component {
public:
    // The menu's pages are the ones its pages link to.
    using MENU_STATE = MenuLinks::Page;
    using enum MenuLinks::Page;

    // The menu controller of the loaded menu scene; null when no menu scene is loaded.
    static MenuController* Instance() { return _instance; }

    MENU_STATE CurrentMenu = HOME;

    // Set in the scene.
    ManagerScreenHome* HomeScreen = nullptr;
    ManagerScreenQcSelect* QuickChallenge = nullptr;
    // The tournament's pages (team selection and standings / next match); until the tournament
    // sets them, its button leads nowhere.
    Component* TournamentSelect = nullptr;
    Component* TournamentDetail = nullptr;
    ManagerScreenChallengeEnd* ChallengeResult = nullptr;
    Component* DailyScreen = nullptr;       // the daily challenge's page
    Component* MilestonesScreen = nullptr;  // the milestones page
    LoadingScreen* LoadingTimeInfo = nullptr;   // the loading overlay shown as a match is started
    PopupTransform* PW_Inventory = nullptr;
    RewardAdPopUp* RewardAdPop = nullptr;
    Image* RewardResultIcon = nullptr;          // two levels below the reward result panel
    Text* RewardResultText = nullptr;           // the prize's name and what it does

    GameObject* currentScreen = nullptr;        // the page shown

    // Hooks for the layers around the menu.
    // Fills the tournament status page (points table, next match, playoffs) before it shows.
    std::function<void()> FillTournamentStatus;
    // Starts the purchase of the ad removal (the store's "purchasing" state for that item).
    static inline std::function<void()> RemoveAdsPurchaseHook;
    // Plays a rewarded video; forPowerUp true for the reward offer, false for a retry. When the
    // video has been watched to its end the ads layer calls RewardPowerUpReceived(forPowerUp).
    static inline std::function<void(bool forPowerUp)> RewardedVideoHook;

    void ChangeScreen(MENU_STATE next);
    // Loads the match-loading scene (build index 3) at the end of this frame, replacing the menu.
    void InitiateLoadingGame();
    // Closes the power-up inventory if it is open.
    void OpenStoreScreen();
    void OpenInventory();
    void OpenRewardAdPopUp();
    // The reward of a rewarded video watched from the menu: a random power-up (true) or a
    // retry of the lost tournament match (false).
    void RewardPowerUpReceived(bool pwUp);
    // Asks the ads layer for a rewarded video (see RewardedVideoHook).
    void RequestRewardedVideo(bool forPowerUp);
    void RequestRemoveAdsPurchase();

    static constexpr int MATCH_LOADING_SCENE = MenuLinks::MATCH_LOADING_SCENE;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GameObject* PageObject(MENU_STATE state) const;
    static inline MenuController* _instance = nullptr;
};
