// The menu's page machine, the home page's back key and buttons, and the rewards the menu
// hands out. The menu is made here by hand, as small as each case needs.
#include <gtest/gtest.h>

#include "audio/SoundHelper.h"
#include "effects/PopupTransform.h"
#include "engine/Application.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/UI.h"
#include "match/LoadingScreen.h"
#include "match/MatchCoach.h"
#include "modes/ChallengeManager.h"
#include "modes/ManagerScreenChallengeEnd.h"
#include "modes/ManagerScreenPractice.h"
#include "modes/ManagerScreenQcSelect.h"
#include "modes/PowerUpData.h"
#include "modes/PracticeNets.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"
#include "scenes/MenuScene.h"
#include "shell/CoachHintsSwitch.h"
#include "shell/ManagerScreenHome.h"
#include "shell/MenuController.h"
#include "shell/RewardAdPopUp.h"
#include "support/EngineFixture.h"

namespace {

class MenuControllerTest : public EngineTest {
protected:
    void SetUp() override {
        ChallengeManager::ResetForTests();
        ProfileManager::ResetForTests();
        PowerUpData::ResetForTests();
        MenuController::RewardedVideoHook = nullptr;
        MenuController::RemoveAdsPurchaseHook = nullptr;
        EngineTest::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::Register(SceneDefinition{"MatchLoading", 3, nullptr, [] { GameObject::Create("MatchLoadingMark"); }});
    }
    void TearDown() override {
        EngineTest::TearDown();
        SceneManager::ClearRegistry();
        ChallengeManager::ResetForTests();
        ProfileManager::ResetForTests();
        PowerUpData::ResetForTests();
        PracticeNets::ResetForTests();
    }

    // The controller with a home page (info and exit boxes), a quick-challenge page, a result
    // page, the inventory and reward pop-ups and the loading overlay; Start runs on the first frame.
    void MakeMenu() {
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("Menu");
        menu = root->AddComponent<MenuController>();
        MenuScene::WireMenuLinks();
        GameObject* homeObj = MakeObject("Home", root);
        home = homeObj->AddComponent<ManagerScreenHome>();
        home->InfoBox = MakeObject("InfoBox", homeObj);
        home->InfoBox->SetActive(false);
        GameObject* practiceObj = MakeObject("PracticeBox", homeObj);
        practice = practiceObj->AddComponent<ManagerScreenPractice>();
        practice->ChosenSprite = std::make_shared<Sprite>();
        practice->OtherSprite = std::make_shared<Sprite>();
        for (auto& b : practice->ChoiceButtons) b = MakeObject("Choice", practiceObj)->AddComponent<Image>();
        home->PracticeBox = practiceObj;
        // On the back stack as the scene's pop-up is.
        practiceObj->AddComponent<BackKey>()->onBack = [p = practice] { p->OnClose(); };
        practiceObj->SetActive(false);
        home->ExitBox = MakeObject("ExitBox", homeObj);
        musicImage = MakeObject("Music", homeObj)->AddComponent<Image>();
        sceneSprite = std::make_shared<Sprite>();
        home->SoundOn = std::make_shared<Sprite>();
        home->SoundOff = std::make_shared<Sprite>();
        musicImage->sprite = sceneSprite;
        home->ButtonSound = musicImage;
        menu->HomeScreen = home;
        menu->QuickChallenge = MakeObject("QC", root)->AddComponent<ManagerScreenQcSelect>();
        GameObject* resultObj = MakeObject("Result", root);
        result = resultObj->AddComponent<ManagerScreenChallengeEnd>();
        resultObj->SetActive(false);
        menu->ChallengeResult = result;

        GameObject* inv = MakeObject("Inventory", root);
        GameObject* invPanel = MakeObject("InventoryContent", inv);
        menu->PW_Inventory = inv->AddComponent<PopupTransform>();
        menu->PW_Inventory->ContentPanel = invPanel;
        inv->SetActive(false);

        GameObject* offer = MakeObject("RewardOffer", root);
        menu->RewardAdPop = offer->AddComponent<RewardAdPopUp>();
        showOffer = MakeObject("ShowOfferButton", root);
        menu->RewardAdPop->BtnShowPop = showOffer;
        offer->SetActive(false);

        rewardPanel = MakeObject("RewardResult", root);
        GameObject* rewardContent = MakeObject("RewardContent", rewardPanel);
        menu->RewardResultIcon = MakeObject("RewardIcon", rewardContent)->AddComponent<Image>();
        menu->RewardResultText = MakeObject("RewardText", rewardContent)->AddComponent<Text>();
        rewardPanel->SetActive(false);

        GameObject* overlay = MakeObject("Overlay", root);
        menu->LoadingTimeInfo = overlay->AddComponent<LoadingScreen>();
    }
    GameObject* Page(Component* c) { return c->gameObject; }
    void PressBack() {
        Input::PressBack();
        StepFrames(1);
    }
    // A challenge as the match leaves it.
    static void PlayedChallenge(bool tournament = false) {
        ChallengeManager* cm = ChallengeManager::GetInstance();
        ChallengeManager::ChallengeDataBundle c =
            cm->CreateNewChallenge(0.5f, TeamData::INDIA, TeamData::AUSTRALIA,
                                   tournament ? ChallengeManager::IPL : ChallengeManager::QUICK_CHALLENGE, TeamData::INDIA);
        cm->SetCurActiveChallenge(c);
    }

    MenuController* menu = nullptr;
    ManagerScreenHome* home = nullptr;
    ManagerScreenChallengeEnd* result = nullptr;
    ManagerScreenPractice* practice = nullptr;
    Image* musicImage = nullptr;
    SpritePtr sceneSprite;
    GameObject* showOffer = nullptr;
    GameObject* rewardPanel = nullptr;
};

TEST_F(MenuControllerTest, FreshStartOpensOnHomeWithMenuMusic) {
    MakeMenu();
    StepFrames(1);
    EXPECT_EQ(MenuController::Instance(), menu);
    EXPECT_EQ(menu->CurrentMenu, MenuController::HOME);
    EXPECT_TRUE(Page(home)->activeSelf());
    EXPECT_FALSE(Page(menu->QuickChallenge)->activeSelf());
    EXPECT_FALSE(Page(result)->activeSelf());
    EXPECT_EQ(menu->currentScreen, Page(home));
    EXPECT_FALSE(home->ExitBox->activeSelf());  // hidden when the home page starts
    EXPECT_FALSE(menu->LoadingTimeInfo->gameObject->activeSelf());  // the overlay hides itself
    SoundHelper* sh = SoundHelper::GetInstance();
    ASSERT_FALSE(sh->listMusicSource.empty());
    EXPECT_EQ(sh->listMusicSource[0]->clip, sh->allClips[SoundHelper::BG_MUSIC_MENU]);
}

TEST_F(MenuControllerTest, AfterAMatchOpensOnTheResultPageAndRecordsIt) {
    PlayedChallenge();
    MakeMenu();
    StepFrames(2);
    EXPECT_EQ(menu->CurrentMenu, MenuController::CHALLENGE_END);
    EXPECT_FALSE(Page(home)->activeSelf());
    EXPECT_TRUE(Page(result)->activeSelf());
    EXPECT_EQ(menu->currentScreen, Page(result));
    // The unfinished challenge counts as a loss, on disk at once.
    EXPECT_TRUE(PlayerPrefs::HasKey(ProfileManager::KeyFor(9)));
    // Continue after a quick challenge: no challenge any more, home page.
    result->OnContinue();
    EXPECT_EQ(menu->CurrentMenu, MenuController::HOME);
    EXPECT_TRUE(Page(home)->activeSelf());
    EXPECT_FALSE(Page(result)->activeSelf());
    EXPECT_EQ(ChallengeManager::GetInstance()->CurrentChallenge().challengeID, ChallengeManager::INVALID_CHALLENGE);
}

TEST_F(MenuControllerTest, PageTransitions) {
    MakeMenu();
    StepFrames(1);
    struct Case {
        MenuController::MENU_STATE next;
        MenuController::MENU_STATE expectedMenu;
        Component* expectedPage;
    };
    GameObject* qc = Page(menu->QuickChallenge);
    const Case cases[] = {
        {MenuController::QC_SELECT, MenuController::QC_SELECT, menu->QuickChallenge},
        {MenuController::HOME, MenuController::HOME, home},
        // The result page is not a page to change to: the page shown stays, only the state moves.
        {MenuController::CHALLENGE_END, MenuController::CHALLENGE_END, home},
        {MenuController::QC_SELECT, MenuController::QC_SELECT, menu->QuickChallenge},
        // The tournament's pages are not in this menu: nothing changes.
        {MenuController::TOURNAMENT_SELECT, MenuController::QC_SELECT, menu->QuickChallenge},
        {MenuController::TOURNAMENT_STATUS, MenuController::QC_SELECT, menu->QuickChallenge},
    };
    for (const Case& c : cases) {
        menu->ChangeScreen(c.next);
        EXPECT_EQ(menu->CurrentMenu, c.expectedMenu) << int(c.next);
        EXPECT_EQ(menu->currentScreen, Page(c.expectedPage)) << int(c.next);
        EXPECT_TRUE(Page(c.expectedPage)->activeSelf()) << int(c.next);
        EXPECT_EQ(Page(home)->activeSelf(), c.expectedPage == home) << int(c.next);
        EXPECT_EQ(qc->activeSelf(), c.expectedPage == menu->QuickChallenge) << int(c.next);
    }
}

struct PageMarker : Component {};

TEST_F(MenuControllerTest, TournamentPagesWhenTheTournamentProvidesThem) {
    MakeMenu();
    int fills = 0;
    {
        GameObject::BuildScope scope;
        menu->TournamentSelect = MakeObject("TSelect", menu->gameObject)->AddComponent<PageMarker>();
        menu->TournamentDetail = MakeObject("TStatus", menu->gameObject)->AddComponent<PageMarker>();
        // The standings are filled before the status page shows.
        menu->FillTournamentStatus = [&] {
            ++fills;
            EXPECT_FALSE(menu->TournamentDetail->gameObject->activeSelf());
        };
    }
    StepFrames(1);
    EXPECT_FALSE(menu->TournamentSelect->gameObject->activeSelf());  // hidden as the menu starts
    EXPECT_FALSE(menu->TournamentDetail->gameObject->activeSelf());
    home->OnTournament();
    EXPECT_EQ(menu->CurrentMenu, MenuController::TOURNAMENT_SELECT);
    EXPECT_TRUE(menu->TournamentSelect->gameObject->activeSelf());
    menu->ChangeScreen(MenuController::TOURNAMENT_STATUS);
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(menu->TournamentDetail->gameObject->activeSelf());
    EXPECT_FALSE(menu->TournamentSelect->gameObject->activeSelf());
}

TEST_F(MenuControllerTest, BackKeyOnTheHomePage) {
    MakeMenu();
    StepFrames(1);
    // Nothing open: the exit box opens; a second press closes it.
    PressBack();
    EXPECT_TRUE(home->ExitBox->activeSelf());
    PressBack();
    EXPECT_FALSE(home->ExitBox->activeSelf());
    // With the information box open, the first press closes only that.
    home->OnInfo();
    PressBack();
    EXPECT_FALSE(home->InfoBox->activeSelf());
    EXPECT_FALSE(home->ExitBox->activeSelf());
    PressBack();
    EXPECT_TRUE(home->ExitBox->activeSelf());
    // Both open: the information box goes first, then the exit box.
    home->OnInfo();
    PressBack();
    EXPECT_FALSE(home->InfoBox->activeSelf());
    EXPECT_TRUE(home->ExitBox->activeSelf());
    PressBack();
    EXPECT_FALSE(home->ExitBox->activeSelf());
    // One press is one step, however many frames follow.
    Input::PressBack();
    StepFrames(5);
    EXPECT_TRUE(home->ExitBox->activeSelf());
    home->OnExitBack();
    EXPECT_FALSE(home->ExitBox->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    home->OnExitConfirm();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuit();
}

TEST_F(MenuControllerTest, BackKeyOnOtherPagesLeavesTheHomePageAlone) {
    MakeMenu();
    StepFrames(1);
    home->OnQuickChallenge();
    EXPECT_EQ(menu->CurrentMenu, MenuController::QC_SELECT);
    // Back on the quick-challenge page goes home, and that press does not also open the exit box.
    PressBack();
    EXPECT_EQ(menu->CurrentMenu, MenuController::HOME);
    EXPECT_FALSE(home->ExitBox->activeSelf());
}

TEST_F(MenuControllerTest, MusicToggleSwitchesOnlyTheMusicAndItsPicture) {
    MakeMenu();
    StepFrames(1);
    SoundHelper* sh = SoundHelper::GetInstance();
    ASSERT_TRUE(sh->MusicEnabled());
    EXPECT_EQ(musicImage->sprite, sceneSprite);  // the scene's picture until pressed
    home->OnSound();
    EXPECT_FALSE(sh->MusicEnabled());
    EXPECT_TRUE(sh->SFXEnabled());
    EXPECT_EQ(musicImage->sprite, home->SoundOff);
    EXPECT_EQ(PlayerPrefs::GetInt(SoundHelper::PREF_KEY_MUSIC, 1), 0);
    home->OnSound();
    EXPECT_TRUE(sh->MusicEnabled());
    EXPECT_EQ(musicImage->sprite, home->SoundOn);
}

TEST_F(MenuControllerTest, RateLinkOpensTheStorePageOfThisGame) {
    MakeMenu();
    StepFrames(1);
    home->OnRateUs();
    EXPECT_EQ(Application::LastOpenedURL(), "market://details?id=" + Application::identifier());
}

TEST_F(MenuControllerTest, RemoveAdsAndVideosGoThroughTheirHooks) {
    MakeMenu();
    StepFrames(1);
    home->OnRemoveAd();  // no store: only a log line
    EXPECT_NE(Debug::Captured().find("the store is not available"), std::string::npos);
    int purchases = 0;
    std::vector<bool> videos;
    MenuController::RemoveAdsPurchaseHook = [&] { ++purchases; };
    MenuController::RewardedVideoHook = [&](bool forPowerUp) { videos.push_back(forPowerUp); };
    home->OnRemoveAd();
    menu->RequestRewardedVideo(true);
    menu->RequestRewardedVideo(false);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(videos, (std::vector<bool>{true, false}));
    MenuController::RemoveAdsPurchaseHook = nullptr;
    MenuController::RewardedVideoHook = nullptr;
}

TEST_F(MenuControllerTest, InventoryOpensAndTheStoreButtonClosesIt) {
    MakeMenu();
    StepFrames(1);
    menu->OpenStoreScreen();  // closed: nothing to do
    EXPECT_FALSE(menu->PW_Inventory->gameObject->activeSelf());
    menu->OpenInventory();
    EXPECT_TRUE(menu->PW_Inventory->gameObject->activeSelf());
    StepSeconds(0.5, 0.02f);
    ASSERT_TRUE(menu->PW_Inventory->IsShown());
    menu->OpenStoreScreen();
    StepSeconds(0.5, 0.02f);
    EXPECT_FALSE(menu->PW_Inventory->gameObject->activeSelf());
}

TEST_F(MenuControllerTest, PowerUpRewardGrantsOneAndShowsItsPrize) {
    MakeMenu();
    StepFrames(1);
    menu->OpenRewardAdPopUp();
    EXPECT_TRUE(menu->RewardAdPop->gameObject->activeSelf());
    EXPECT_FALSE(showOffer->activeSelf());  // the offer's button hides while it is open
    PowerUpData* data = PowerUpData::GetInstance();
    int before = 0;
    for (int i = 0; i < PowerUpData::TOTAL_PW; ++i) before += data->GetPowerUpCount(PowerUpData::PW_ID(i));
    auto icon = std::make_shared<Sprite>();
    for (int i = 0; i < PowerUpData::TOTAL_PW; ++i) data->ConnectPowerUpSprite(PowerUpData::PW_ID(i), icon);

    menu->RewardPowerUpReceived(true);
    int after = 0;
    for (int i = 0; i < PowerUpData::TOTAL_PW; ++i) after += data->GetPowerUpCount(PowerUpData::PW_ID(i));
    EXPECT_EQ(after, before + 1);
    EXPECT_FALSE(menu->RewardAdPop->gameObject->activeSelf());
    EXPECT_TRUE(showOffer->activeSelf());
    EXPECT_TRUE(rewardPanel->activeSelf());
    EXPECT_EQ(menu->RewardResultIcon->sprite, icon);
    // The prize says what it is and what it does.
    int won = -1;
    for (int i = 0; i < PowerUpData::TOTAL_PW; ++i)
        if (menu->RewardResultText->text == PowerUpData::DisplayName(i) + "\n" + PowerUpData::EffectText(i)) won = i;
    ASSERT_GE(won, 0) << menu->RewardResultText->text;
    EXPECT_EQ(data->GetPowerUpCount(PowerUpData::PW_ID(won)), PowerUpData::defaultPwCount[size_t(won)] + 1);
}

// The home page's practice pop-up: the bowling chosen shows and is remembered, the back key
// closes the pop-up (not the page), and start opens the nets through the match load.
TEST_F(MenuControllerTest, PracticePopUpPicksTheBowlingAndStartsTheNets) {
    MakeMenu();
    StepFrames(1);
    home->OnPractice();
    StepFrames(1);
    EXPECT_EQ(practice->ChoiceButtons[PracticeNets::FAST_ONLY]->sprite, practice->ChosenSprite);
    practice->OnChoice(PracticeNets::BOTH);
    EXPECT_EQ(practice->ChoiceButtons[PracticeNets::BOTH]->sprite, practice->ChosenSprite);
    EXPECT_EQ(practice->ChoiceButtons[PracticeNets::FAST_ONLY]->sprite, practice->OtherSprite);
    practice->OnChoice(7);  // no such choice: nothing changes
    EXPECT_EQ(PracticeNets::GetInstance()->Choice(), PracticeNets::BOTH);
    PressBack();
    EXPECT_FALSE(home->PracticeBox->activeSelf());
    EXPECT_FALSE(home->ExitBox->activeSelf()) << "the back key closed the pop-up only";

    home->OnPractice();
    StepFrames(1);
    practice->OnStart();
    EXPECT_TRUE(PracticeNets::GetInstance()->Active());
    StepFrames(1);
    EXPECT_NE(GameObject::Find("MatchLoadingMark"), nullptr);
}

// Back from the nets the menu opens on the home page, with the tournament's next match (a
// challenge in play before the nets) just as it was, not on a result page.
TEST_F(MenuControllerTest, BackFromTheNetsOpensHomeWithTheChallengeAsItWas) {
    PlayedChallenge(true);
    const ChallengeManager::ChallengeDataBundle before = ChallengeManager::GetInstance()->CurrentChallenge();
    PracticeNets::GetInstance()->Begin();
    for (int i = 0; i < 8; ++i) ChallengeManager::GetInstance()->UpdateScore(4, i % 3 == 0);
    MakeMenu();
    StepFrames(2);
    EXPECT_EQ(menu->CurrentMenu, MenuController::HOME);
    EXPECT_TRUE(Page(home)->activeSelf());
    EXPECT_FALSE(Page(result)->activeSelf());
    EXPECT_FALSE(PracticeNets::GetInstance()->Active());
    EXPECT_EQ(ChallengeManager::GetInstance()->CurrentChallenge(), before);
    EXPECT_FALSE(PlayerPrefs::HasKey(ProfileManager::KeyFor(9))) << "the nets are no result";
}

TEST_F(MenuControllerTest, CoachingHintsSwitchShowsAndTurnsTheHints) {
    GameObject* obj = MakeObject("HintsSwitch");
    obj->SetActive(false);
    auto* sw = obj->AddComponent<CoachHintsSwitch>();
    sw->Plate = MakeObject("Plate", obj)->AddComponent<Image>();
    sw->Word = MakeObject("Word", obj)->AddComponent<Text>();
    sw->OnSprite = std::make_shared<Sprite>();
    sw->OffSprite = std::make_shared<Sprite>();
    MatchCoach::SetEnabled(false);  // after a first match
    obj->SetActive(true);
    EXPECT_EQ(sw->Word->text, "OFF");
    EXPECT_EQ(sw->Plate->sprite, sw->OffSprite);
    sw->OnToggle();
    EXPECT_EQ(sw->Word->text, "ON");
    EXPECT_EQ(sw->Plate->sprite, sw->OnSprite);
    // On disk at once: the next match coaches again.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(dataDir);
    EXPECT_TRUE(MatchCoach::Enabled());
}

TEST_F(MenuControllerTest, RetryRewardReplaysTheMatchFromItsStart) {
    PlayedChallenge(true);
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ChallengeDataBundle start = cm->CurrentChallenge();
    for (int i = 0; i < 3; ++i) cm->UpdateScore(1, i == 0);
    MakeMenu();
    StepFrames(2);
    menu->RewardPowerUpReceived(false);
    EXPECT_EQ(cm->CurrentChallenge(), start);
    StepFrames(1);
    EXPECT_NE(GameObject::Find("MatchLoadingMark"), nullptr);
}

TEST_F(MenuControllerTest, StartingAMatchShowsTheOverlayAndLoadsTheMatchLoadingScene) {
    MakeMenu();
    StepFrames(1);
    menu->InitiateLoadingGame();
    EXPECT_TRUE(menu->LoadingTimeInfo->gameObject->activeSelf());
    StepFrames(1);
    EXPECT_NE(GameObject::Find("MatchLoadingMark"), nullptr);
    // The menu is gone, and so is the way to it.
    EXPECT_EQ(MenuController::Instance(), nullptr);
}

}  // namespace
