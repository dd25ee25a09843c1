// The controls a player's hands expect, on the real menu and match scenes: the back key on
// every page and pop-up (one table: what is open, what back does, what is open after), the
// match pausing itself when the player switches away, and BUY on every store row through to
// the power-ups still there after a restart.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "art/PowerUpArt.h"
#include "engine/Application.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "match/BallDynamics.h"
#include "match/GamePlayController.h"
#include "match/HUDManager.h"
#include "match/MatchCoach.h"
#include "match/NextBallInfo.h"
#include "match/PauseScreen.h"
#include "audio/Commentry.h"
#include "modes/ChallengeManager.h"
#include "modes/IPLTournament.h"
#include "modes/ManagerScreenTDetails.h"
#include "modes/MenuLinks.h"
#include "modes/PowerUpData.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"
#include "monetization/BannerController.h"
#include "monetization/IAPHelper.h"
#include "monetization/IAPResult.h"
#include "monetization/IapItemRow.h"
#include "platform/DemoAdOverlay.h"
#include "platform/DemoBilling.h"
#include "shell/ManagerScreenHome.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScene.h"
#include "shell/MenuController.h"
#include "shell/RootGameController.h"
#include "support/EngineFixture.h"

namespace {

constexpr float DT = 0.02f;  // one physics step per frame

class ControlsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetGame();
        SceneManager::ClearRegistry();
        SceneManager::Register(MenuScene::Definition());
        SceneManager::Register(MatchScene::Definition());
        // These matches are about the controls: no first-match coaching notes holding the balls.
        PlayerPrefs::SetInt(MatchCoach::PREF_KEY, 0);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGame();
    }
    static void ResetGame() {
        RootGameController::ResetForTests();
        ChallengeManager::ResetForTests();
        IPLTournament::ResetForTests();
        PowerUpData::ResetForTests();
        ProfileManager::ResetForTests();
        TeamData::ResetForTests();
        Commentry::ResetForTests();
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        StepFrames(3, DT);
    }

    // Any object of the loaded scenes by name or path, shown or hidden.
    static GameObject* Any(const std::string& name) {
        for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
            for (auto& root : s->roots) {
                if (root->name == name) return root.get();
                if (GameObject* o = root->FindChild(name)) return o;
            }
        return nullptr;
    }
    static bool Open(const std::string& name) {
        GameObject* o = Any(name);
        return o && o->activeInHierarchy();
    }
    // Presses a shown, interactable button as a player would.
    void Press(const std::string& name) {
        GameObject* o = Any(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
        Button* b = o->GetComponent<Button>();
        ASSERT_TRUE(b && b->interactable) << name << " is not a button to press";
        b->Press();
        StepFrames(1, DT);
    }
    void Back() {
        Input::PressBack();
        StepFrames(1, DT);
    }
    // Long enough for a pop-up to rise, or to fall and go.
    void Settle() { StepFrames(60, DT); }
    bool StepUntil(const std::function<bool()>& cond, double seconds) {
        for (int i = 0; i < int(seconds / DT); ++i) {
            if (cond()) return true;
            StepFrames(1, DT);
        }
        return cond();
    }

    // The pop-ups, pages and boxes of the menu a case looks at.
    static const std::vector<std::string>& MenuThings() {
        static const std::vector<std::string> names{
            "HomeScreen",     "QuickChallengeScreen", "ExitBox",          "InfoBox",       "StoreScreen",
            "PowerUpInventory", "RewardAdPopUp",      "RewardResult",     "Purchasing",    "PurchaseSucess",
            "PurchaseFail",   "DemoBillingDialog",    "LoadingOverlay",   "TournamentSelectScreen",
            "TournamentDetailScreen", "ResetConfirmation", "ChallengeEndScreen", "RetryConfirmAdPopup",
            "PracticeBox",    "SettingsPage"};
        return names;
    }
    static std::vector<std::string> OpenOf(const std::vector<std::string>& names) {
        std::vector<std::string> open;
        for (const std::string& n : names)
            if (Open(n)) open.push_back(n);
        return open;
    }
};

struct BackCase {
    const char* what;
    std::function<void()> open;
    std::vector<std::string> openAfter;  // of MenuThings(), in that order
};

}  // namespace

TEST_F(ControlsTest, TheBackKeyActsOnWhatIsOnTopOfTheMenuAndOnlyOnThat) {
    const std::vector<BackCase> cases = {
        {"home page, nothing open: the exit box opens", [] {}, {"HomeScreen", "ExitBox"}},
        {"exit box: it closes", [this] { Back(); }, {"HomeScreen"}},
        {"how-to-play: it closes, the exit box stays shut", [this] { Press("InfoButton"); }, {"HomeScreen"}},
        {"store: it closes", [this] { Press("StoreButton"); }, {"HomeScreen"}},
        {"practice pop-up: it closes", [this] { Press("PracticeButton"); }, {"HomeScreen"}},
        {"settings page: it closes", [this] { Press("SettingsButton"); }, {"HomeScreen"}},
        {"power-ups list: it closes", [this] { Press("InventoryButton"); }, {"HomeScreen"}},
        {"reward offer: it closes", [this] { Press("RewardOfferButton"); }, {"HomeScreen"}},
        {"prize pop-up: it closes", [] { MenuController::Instance()->RewardPowerUpReceived(true); }, {"HomeScreen"}},
        {"billing dialog over the purchase: cancel, so the failure pop-up",
         [this] { Press("RemoveAdsButton"); }, {"HomeScreen", "PurchaseFail"}},
        {"purchase failed: it closes",
         [this] {
             Press("RemoveAdsButton");
             Press("BillingCancel");
         },
         {"HomeScreen"}},
        {"purchase success over the store: it closes, the store stays",
         [this] {
             Press("StoreButton");
             Settle();
             Press("Row_qx_tf_dw_bronze_pack/BuyButton");
             Press("BillingBuy");
         },
         {"HomeScreen", "StoreScreen"}},
        {"quick match page: home", [this] { Press("QuickChallengeButton"); }, {"HomeScreen"}},
        {"tournament page: home", [this] { Press("TournamentButton"); }, {"HomeScreen"}},
        {"the match loading over the menu: nothing moves",
         [] { Any("LoadingOverlay")->SetActive(true); }, {"HomeScreen", "LoadingOverlay"}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        Load("Menu");
        Settle();
        c.open();
        Settle();
        Back();
        Settle();
        EXPECT_EQ(OpenOf(MenuThings()), c.openAfter);
        EXPECT_FALSE(Application::quitRequested());
    }
}

TEST_F(ControlsTest, TheBackKeyOnTheTournamentAndResultPages) {
    Load("Menu");
    Press("TournamentButton");
    Press("TournamentPlayButton");
    ASSERT_TRUE(Open("TournamentDetailScreen"));
    Any("TournamentDetailScreen")->GetComponent<ManagerScreenTDetails>()->OnReset();
    ASSERT_TRUE(Open("ResetConfirmation"));
    Back();  // the reset question closes, the page stays
    EXPECT_EQ(OpenOf(MenuThings()), (std::vector<std::string>{"TournamentDetailScreen"}));
    Back();  // up one page
    EXPECT_EQ(OpenOf(MenuThings()), (std::vector<std::string>{"TournamentSelectScreen"}));
    Back();
    EXPECT_EQ(OpenOf(MenuThings()), (std::vector<std::string>{"HomeScreen"}));

    // The result page after a quick challenge: back goes on home, as continue does.
    ChallengeManager* cm = ChallengeManager::GetInstance();
    auto c = cm->CreateNewChallenge(0.5f, TeamData::INDIA, TeamData::AUSTRALIA, ChallengeManager::QUICK_CHALLENGE,
                                    TeamData::INDIA);
    cm->SetCurActiveChallenge(c);
    Load("Menu");
    ASSERT_TRUE(Open("ChallengeEndScreen"));
    Back();
    Settle();
    EXPECT_EQ(OpenOf(MenuThings()), (std::vector<std::string>{"HomeScreen"}));

    // A lost tournament match: the retry question closes on back, and the result page stays.
    ChallengeManager::ChallengeDataBundle lost = c;
    lost.isTournament = true;
    lost.challengeID = ChallengeManager::IPL;
    lost.ballToFace = 6;
    lost.runsToMake = 50;
    cm->SetCurActiveChallenge(lost);
    for (int i = 0; i < 6; ++i) cm->UpdateScore(0, false);
    Load("Menu");
    ASSERT_TRUE(Open("ChallengeEndScreen"));
    Press("RetryButton");
    Settle();
    ASSERT_TRUE(Open("RetryConfirmAdPopup"));
    Back();
    Settle();
    EXPECT_EQ(OpenOf(MenuThings()), (std::vector<std::string>{"ChallengeEndScreen"}));
}

TEST_F(ControlsTest, TheBackKeyInAMatchPausesResumesAndCancelsTheQuestions) {
    Load("Match");
    GamePlayController* gc = GamePlayController::GetInstance();
    ASSERT_NE(gc, nullptr);
    PauseScreen* pause = gc->PauseMenu;
    auto pauseUp = [&] { return pause->gameObject->activeSelf(); };
    auto panelUp = [&] { return gc->NextBallPause->gameObject->activeSelf(); };
    // Every pause asks for an interstitial; when one comes, back closes it first and the pause
    // menu stays.
    auto pauseWithBack = [&] {
        Back();
        ASSERT_TRUE(pauseUp());
        StepFrames(2, DT);
        if (GameObject::Find("DemoAd")) {
            Back();
            StepFrames(1, DT);
            EXPECT_EQ(GameObject::Find("DemoAd"), nullptr);
            EXPECT_TRUE(pauseUp());
        }
    };

    // The intro, before anything: back pauses, and the pause menu is drawn over the intro.
    ASSERT_TRUE(Open("IntroScreen"));
    pauseWithBack();
    const std::vector<Graphic*> order = UI::GraphicsInDrawOrder();
    auto at = [&](const std::string& name) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->gameObject->name == name) return int(i);
        return -1;
    };
    EXPECT_GT(at("PauseDim"), at("IntroPanel"));
    Back();  // back in the pause menu resumes: the intro and the panel wait again
    EXPECT_FALSE(pauseUp());
    EXPECT_TRUE(panelUp());
    Press("IntroTap");
    StepFrames(5, DT);

    // The first next-ball panel: the pause button is there, and back pauses.
    ASSERT_TRUE(panelUp());
    EXPECT_TRUE(gc->PauseButton->activeSelf());
    pauseWithBack();
    EXPECT_FALSE(panelUp());
    // Quit, then back on the quit question cancels it: the pause menu again.
    Press("QuitButton");
    ASSERT_TRUE(Open("QuitPopup"));
    Back();
    EXPECT_FALSE(Open("QuitPopup"));
    EXPECT_TRUE(pauseUp());
    Back();
    EXPECT_FALSE(pauseUp());
    EXPECT_TRUE(panelUp());
    EXPECT_TRUE(gc->GamePaused());  // the panel's play button starts the ball

    // During a ball: back pauses and the match holds still; back again goes on.
    Press("PlayButton");
    ASSERT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 6));
    pauseWithBack();
    EXPECT_TRUE(gc->GamePaused());
    Back();
    EXPECT_FALSE(pauseUp());
    EXPECT_FALSE(gc->GamePaused());

    // The reverse-ball question: back is its cancel, and pauses nothing.
    gc->HudElements->ReverseBallPopup->SetActive(true);
    Back();
    EXPECT_FALSE(gc->HudElements->ReverseBallPopup->activeSelf());
    EXPECT_FALSE(pauseUp());
    EXPECT_EQ(Debug::Captured().find("[error]"), std::string::npos) << Debug::Captured();
}

TEST_F(ControlsTest, LeavingTheAppMidBallPausesTheMatchUntilThePlayerResumes) {
    Load("Match");
    GamePlayController* gc = GamePlayController::GetInstance();
    Press("IntroTap");
    StepFrames(5, DT);
    Press("PlayButton");
    BallDynamics* ball = gc->Ball;
    ASSERT_TRUE(StepUntil([&] { return ball->Phase() == Delivery::Phase::BOWLED; }, 6));
    StepFrames(3, DT);

    Application::OnPause();  // the window loses focus
    StepFrames(1, DT);
    EXPECT_TRUE(gc->PauseMenu->gameObject->activeSelf());
    EXPECT_TRUE(gc->GamePaused());
    EXPECT_EQ(GameObject::Find("DemoAd"), nullptr) << "no ad for a player who is not there";
    const Vector3 held = ball->transform().localPosition;
    const int balls = ChallengeManager::GetInstance()->CurrentChallenge().currentBall;
    // Where every object of the field stands (the bowler, fielders, batsmen, umpire, the
    // ground under the camera), and which frame each figure shows.
    auto field = [&] {
        std::vector<std::string> seen;
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            if (!o->activeInHierarchy()) return;
            const Vector3 p = o->transform.position();
            std::string line = o->name + " " + std::to_string(p.x) + "," + std::to_string(p.y);
            if (Image* img = o->GetComponent<Image>()) line += img->sprite ? " sprite" + std::to_string(uintptr_t(img->sprite.get())) : "";
            seen.push_back(line);
            for (GameObject* c : o->children()) walk(c);
        };
        walk(gc->FieldGround);
        return seen;
    };
    const std::vector<std::string> fieldHeld = field();
    ASSERT_GT(fieldHeld.size(), 20u);
    StepFrames(300, DT);  // six seconds away, and back: nothing moved, nothing resumed
    Application::OnPause();  // a second notice changes nothing
    StepFrames(5, DT);
    EXPECT_EQ(ball->transform().localPosition, held);
    EXPECT_EQ(field(), fieldHeld);
    EXPECT_EQ(ChallengeManager::GetInstance()->CurrentChallenge().currentBall, balls);
    EXPECT_TRUE(gc->PauseMenu->gameObject->activeSelf());

    Press("ResumeButton");
    StepFrames(5, DT);
    EXPECT_FALSE(gc->GamePaused());
    EXPECT_NE(ball->transform().localPosition, held);

    // Between balls, the panel up: the pause menu comes up over it, and resuming brings the
    // panel back, still waiting for its play button.
    ASSERT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 30));
    Application::OnPause();
    StepFrames(1, DT);
    EXPECT_TRUE(gc->PauseMenu->gameObject->activeSelf());
    EXPECT_FALSE(gc->NextBallPause->gameObject->activeSelf());
    Press("ResumeButton");
    EXPECT_TRUE(gc->NextBallPause->gameObject->activeSelf());
    EXPECT_TRUE(gc->GamePaused());
}

TEST_F(ControlsTest, BuyOnEveryStoreRowGrantsItsPackAndTheGrantOutlivesARestart) {
    Load("Menu");
    PowerUpData* pd = PowerUpData::GetInstance();
    std::map<int, int> expected;
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id) expected[id] = pd->GetPowerUpCount(PowerUpData::PW_ID(id));

    IAPHelper* catalog = IAPHelper::GetInstance();
    Press("StoreButton");
    Settle();
    for (int item = IAPHelper::GOLDEN_PACKAGE; item <= IAPHelper::ALL_SINGLE_UNIT; ++item) {
        const auto id = IAPHelper::IAP_ITEMS_ID(item);
        SCOPED_TRACE(IAPHelper::GetItemTitle(id));
        const std::string row = "Row_" + catalog->StoreSKUList[size_t(item)];
        // The row says what it holds and what it costs, with the currency.
        ASSERT_NE(Any(row + "/Contents"), nullptr);
        EXPECT_EQ(Any(row + "/Contents")->GetComponent<Text>()->text, IAPHelper::GetContentsText(id));
        EXPECT_EQ(Any(row + "/Price")->GetComponent<Text>()->text, "\u20B9" + catalog->GetPriceString(id));
        ASSERT_FALSE(IAPHelper::GetItemContents(id).empty());

        Press(row + "/BuyButton");
        ASSERT_NE(DemoBilling::Open(), nullptr);
        EXPECT_NE(DemoBilling::Open()->question.find(IAPHelper::GetItemTitle(id)), std::string::npos);
        Press("BillingBuy");
        StepFrames(2, DT);
        ASSERT_TRUE(Open("PurchaseSucess"));
        EXPECT_EQ(Any("ItemTag")->GetComponent<Text>()->text, IAPHelper::GetContentsText(id));
        for (const IAPHelper::Content& c : IAPHelper::GetItemContents(id)) expected[c.power] += c.count;
        // The store's own counts follow at once.
        for (int pw = 0; pw < PowerUpData::TOTAL_PW; ++pw)
            EXPECT_EQ(Any(std::string("Owned_") + PowerUpArt::Name(pw) + "/Count")->GetComponent<Text>()->text,
                      std::to_string(expected[pw]));
        Press("SuccessOkButton");
        Settle();
    }
    // A failed purchase grants nothing.
    Press("Row_qx_tf_dw_gold_pack/BuyButton");
    Press("BillingCancel");
    StepFrames(2, DT);
    EXPECT_TRUE(Open("PurchaseFail"));

    // The game restarts: the counts come back from the saved file.
    PlayerPrefs::ResetForTests();
    PowerUpData::ResetForTests();
    PlayerPrefs::Open(dataDir);
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id)
        EXPECT_EQ(PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::PW_ID(id)), expected[id]) << "power-up " << id;
}

TEST_F(ControlsTest, RemovingTheAdsTakesTheBannerAwayAndSaysSo) {
    Load("Menu");
    BannerController::CreateSceneObject();
    GameObject::Find("BannerController")->SendMessage("showBanner");
    StepFrames(5, DT);
    Press("RemoveAdsButton");
    Press("BillingBuy");
    StepFrames(2, DT);
    ASSERT_TRUE(Open("PurchaseSucess"));
    EXPECT_EQ(Any("ItemInfo")->GetComponent<Text>()->text, IAPResult::REMOVE_ADS_INFO);
    EXPECT_EQ(PlayerPrefs::GetInt("iap_state_qx_tf_dw_no_add"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("productPurchased"), 1);
    StepFrames(2, DT);
    EXPECT_EQ(GameObject::Find("ZindleBanner"), nullptr);
    // Asked for again (a pause, a loading screen), no banner comes.
    GameObject::Find("BannerController")->SendMessage("showBanner");
    StepFrames(60, DT);
    EXPECT_EQ(GameObject::Find("ZindleBanner"), nullptr);
    EXPECT_EQ(GameObject::Find("DemoBanner"), nullptr);

    // Owned once: the home page's button says so and sells it no more; so does the store's row.
    Press("SuccessOkButton");
    Settle();
    EXPECT_EQ(Any("RemoveAdsButtonCaption")->GetComponent<Text>()->text, ManagerScreenHome::REMOVE_ADS_OWNED);
    EXPECT_TRUE(Any("RemoveAdsOwnedTick")->activeSelf());
    Press("RemoveAdsButton");
    StepFrames(2, DT);
    EXPECT_EQ(DemoBilling::Open(), nullptr);
    EXPECT_FALSE(Open("Purchasing"));
    Press("StoreButton");
    Settle();
    EXPECT_EQ(Any("Row_qx_tf_dw_no_add/Price")->GetComponent<Text>()->text, IapItemRow::OWNED_TEXT);
    EXPECT_FALSE(Any("Row_qx_tf_dw_no_add/BuyButton")->activeSelf());
}

TEST_F(ControlsTest, NothingOnTheHomePageShowsThroughThePopUpsVeil) {
    Load("Menu");
    Back();  // the exit box
    const std::vector<Graphic*> order = UI::GraphicsInDrawOrder();
    auto at = [&](const std::string& name) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->gameObject->name == name) return int(i);
        return -1;
    };
    ASSERT_GE(at("ExitDim"), 0);
    EXPECT_GT(at("ExitDim"), at("StoreButton"));
    EXPECT_GT(at("ExitDim"), at("PromoPicture"));

    // A finger on the STORE button through the veil opens nothing; with the box closed it does.
    auto tapStore = [&] {
        const Vector3 p = Any("StoreButton")->transform.position();
        const Vector2 screen = Canvas::CanvasToScreen({p.x, p.y});
        Input::PointerDown(screen);
        StepFrames(1, DT);
        Input::PointerUp(screen);
        Settle();
    };
    tapStore();
    EXPECT_FALSE(Open("StoreScreen"));
    EXPECT_TRUE(Open("ExitBox"));
    Back();
    Settle();
    tapStore();
    EXPECT_TRUE(Open("StoreScreen"));
}

TEST_F(ControlsTest, BackOnARewardedVideoClosesItEarlyAndEarnsNothing) {
    Load("Menu");
    Press("RewardOfferButton");
    Button* watch = Any("BtnShowAd")->GetComponent<Button>();
    ASSERT_TRUE(StepUntil([&] { return watch->interactable; }, 30)) << "no video became ready";
    std::map<int, int> before;
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id)
        before[id] = PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::PW_ID(id));
    Press("BtnShowAd");
    StepFrames(2, DT);
    ASSERT_NE(GameObject::Find("DemoAd"), nullptr);
    Back();
    Settle();
    EXPECT_EQ(GameObject::Find("DemoAd"), nullptr);
    EXPECT_FALSE(Open("RewardResult"));
    EXPECT_FALSE(Open("ExitBox")) << "the key reached the page under the video";
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id)
        EXPECT_EQ(PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::PW_ID(id)), before[id]);
}

TEST_F(ControlsTest, OnTheResultPageTheHeadingShareAndTheTeamNamesStandApart) {
    // A quick challenge lost to the team with the longest name: SHARE shows beside the heading.
    ChallengeManager* cm = ChallengeManager::GetInstance();
    cm->SetCurActiveChallenge(cm->CreateNewChallenge(0.5f, TeamData::KKR, TeamData::SRH,
                                                     ChallengeManager::QUICK_CHALLENGE, TeamData::KKR));
    cm->UpdateScore(0, true);
    Load("Menu");
    ASSERT_TRUE(Open("ChallengeEndScreen"));
    ASSERT_TRUE(Any("ShareButton")->activeInHierarchy());
    auto rect = [](GameObject* o) { return o->GetComponent<Graphic>()->WorldRect(); };
    auto apart = [](const Rect& a, const Rect& b) {
        return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
    };
    EXPECT_TRUE(apart(rect(Any("ShareButton")), rect(Any("ResultHead"))));
    const Rect panel = rect(Any("ResultPanel"));
    GameObject* page = Any("ChallengeEndScreen");
    for (const char* name : {"WinnerName", "LoserName"}) {
        const Rect r = rect(Any(name));
        EXPECT_GE(r.xMin(), panel.xMin() + 16) << name << " runs out of the panel";
        EXPECT_LE(r.xMax(), panel.xMax() - 16) << name << " runs out of the panel";
        for (Text* key : page->GetComponentsInChildren<Text>())
            if (key->gameObject->name == "WheelKey")
                EXPECT_TRUE(apart(r, key->WorldRect())) << name << " and the wheel's key " << key->text;
    }
}

TEST_F(ControlsTest, TheReverseBallButtonIsOnlyUpBetweenBalls) {
    Load("Match");
    GamePlayController* gc = GamePlayController::GetInstance();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Any("IntroTap") && Any("IntroTap")->activeInHierarchy(); }, 10));
    Press("IntroTap");
    ASSERT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 10));
    // As after the first ball, with one owned: the button stands beside the panel.
    GameObject* reverse = Any("ReverseBallButton");
    ASSERT_NE(reverse, nullptr);
    reverse->SetActive(true);
    Press("PlayButton");
    EXPECT_FALSE(reverse->activeSelf()) << "RUN comes up over it while the ball is played";
}

TEST_F(ControlsTest, ThePauseMenusCaptionsStandApartInsideItsPanel) {
    Load("Match");
    auto rect = [](const char* name) { return Any(name)->GetComponent<Graphic>()->WorldRect(); };
    const Rect panel = rect("PausePanel"), sound = rect("SoundLabel"), settings = rect("SettingsLabel"),
               commentary = rect("CommentaryLabel");
    EXPECT_LE(sound.xMax(), settings.xMin());
    EXPECT_LE(settings.xMax(), commentary.xMin());
    EXPECT_GE(sound.xMin(), panel.xMin() + 16);
    EXPECT_LE(commentary.xMax(), panel.xMax() - 16);
}

TEST_F(ControlsTest, TheMatchControlsStandClearOfTheBannerAndTheNextBallPanel) {
    Load("Match");
    struct Box {
        float left, right, bottom, top;
        bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    };
    auto box = [](const std::string& name) {
        const size_t slash = name.find('/');
        GameObject* o = Any(name.substr(0, slash));
        if (o && slash != std::string::npos) o = o->FindChild(name.substr(slash + 1));
        Image* img = o ? o->GetComponent<Image>() : nullptr;
        EXPECT_NE(img, nullptr) << name;
        if (!img) return Box{};
        const Vector3 p = o->transform.position(), s = o->transform.lossyScale();
        const float w = img->size.x * s.x / 2, h = img->size.y * s.y / 2;
        return Box{p.x - w, p.x + w, p.y - h, p.y + h};
    };
    // The banner's strip along the top of the screen.
    const Box banner{-Canvas::WIDTH / 2, Canvas::WIDTH / 2, Canvas::HEIGHT / 2 - DemoAdOverlay::BANNER_HEIGHT,
                     Canvas::HEIGHT / 2};
    EXPECT_FALSE(box("PauseButton").Overlaps(banner));
    EXPECT_FALSE(box("MiniMap").Overlaps(banner));
    // The reverse ball is only of use while the next-ball panel waits: nothing of the panel
    // (its play button included) covers it.
    EXPECT_FALSE(box("ReverseBallButton").Overlaps(box("NextBallPanel")));
    EXPECT_FALSE(box("ReverseBallButton").Overlaps(box("NextBallPanel/PlayButton")));
    EXPECT_FALSE(box("ReverseBallButton").Overlaps(box("SuperShotButton")));
    // What shows with the panel after a ball covers none of its buttons: the replay button and
    // the strip that tells how the shot went.
    for (const char* other : {"ReplayButton", "ShotFeedbackPanel"}) {
        EXPECT_FALSE(box(other).Overlaps(box("NextBallPanel"))) << other;
        EXPECT_FALSE(box(other).Overlaps(box("NextBallPanel/PlayButton"))) << other;
        EXPECT_FALSE(box(other).Overlaps(box("ShotTypeButton"))) << other;
        EXPECT_FALSE(box(other).Overlaps(box("ReverseBallButton"))) << other;
        EXPECT_FALSE(box(other).Overlaps(box("SuperShotButton"))) << other;
    }
    EXPECT_FALSE(box("ShotFeedbackPanel").Overlaps(box("MiniMap")));
}

namespace {

// Every button and every text shown on a layer of the menu, with where it is drawn.
void CollectShown(GameObject* layer, std::vector<std::pair<std::string, Rect>>& out) {
    for (Graphic* g : layer->GetComponentsInChildren<Graphic>()) {
        const Text* t = dynamic_cast<Text*>(g);
        const bool button = g->gameObject->GetComponent<Button>() != nullptr;
        if (g->enabled() && ((t && !t->text.empty()) || button)) out.emplace_back(g->gameObject->name, g->WorldRect());
    }
}

TEST_F(ControlsTest, WhileABannerShowsNoButtonOrTitleOfAnyMenuPageIsUnderIt) {
    Load("Menu");
    BannerController::CreateSceneObject();
    GameObject::Find("BannerController")->SendMessage("showBanner");
    ASSERT_TRUE(StepUntil([] { return BannerController::showingbanner; }, 5)) << "no banner came";
    // A match just played, for the result page; a tournament under way, for its pages.
    ChallengeManager* cm = ChallengeManager::GetInstance();
    ChallengeManager::ChallengeDataBundle c = cm->CreateNewChallenge(0.5f, TeamData::KKR, TeamData::MI,
                                                                      ChallengeManager::QUICK_CHALLENGE, TeamData::KKR);
    cm->SetCurActiveChallenge(c);
    cm->UpdateScore(4, false);

    const float stripBottom = Canvas::HEIGHT / 2 - DemoAdOverlay::BANNER_HEIGHT;
    struct Shown {
        const char* what;
        std::function<void()> open;
    };
    const Shown shown[] = {
        {"home", [] { MenuLinks::Show(MenuLinks::HOME); }},
        {"quick match", [] { MenuLinks::Show(MenuLinks::QC_SELECT); }},
        {"tournament select", [] { MenuLinks::Show(MenuLinks::TOURNAMENT_SELECT); }},
        {"tournament status", [] { MenuLinks::Show(MenuLinks::TOURNAMENT_STATUS); }},
        {"result", [] { MenuLinks::Show(MenuLinks::CHALLENGE_END); }},
        {"daily", [] { MenuLinks::Show(MenuLinks::DAILY); }},
        {"milestones", [] { MenuLinks::Show(MenuLinks::MILESTONES); }},
        {"settings", [this] { MenuLinks::Show(MenuLinks::HOME); Settle(); Press("SettingsButton"); }},
        {"home again", [this] { Back(); Settle(); MenuLinks::Show(MenuLinks::HOME); }},
        {"store", [this] { MenuLinks::Show(MenuLinks::HOME); Settle(); Press("StoreButton"); }},
        {"power-ups", [this] { Back(); Settle(); Press("InventoryButton"); }},
    };
    for (const Shown& s : shown) {
        s.open();
        Settle();
        std::vector<std::pair<std::string, Rect>> things;
        for (const char* layer : {"Pages", "Popups"}) CollectShown(Any(layer), things);
        EXPECT_GT(things.size(), 3u) << s.what;
        for (const auto& [name, r] : things) {
            EXPECT_LE(r.yMax(), stripBottom + 0.5f) << name << " on the " << s.what << " page is under the banner";
            EXPECT_GE(r.yMin(), -Canvas::HEIGHT / 2 - 0.5f) << name << " on the " << s.what << " page is off the screen";
        }
    }

    // With the banner gone the pages fill the screen again.
    BannerController::RemoveForGood();
    StepFrames(2, DT);
    EXPECT_FLOAT_EQ(Any("Pages")->transform.localScale.x, 1.f);
    EXPECT_FLOAT_EQ(Any("Pages")->transform.localPosition.y, 0.f);
}

}  // namespace
