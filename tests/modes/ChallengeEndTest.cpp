// The result page: the margin texts, what is shown after a win or a loss in each mode, the
// player's figures for this challenge, the result counted in the profile (and saved at once),
// and where continue and the retry lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ManagerScreenChallengeEnd.h"
#include "modes/ModesTest.h"
#include "scenes/MenuScene.h"
#include "shell/ManagerScreenHome.h"
#include "shell/MenuController.h"

namespace {

using CM = ChallengeManager;
using T = TeamData;

CM::ChallengeDataBundle Record(bool firstInnings, int run, int wicket) {
    CM::ChallengeDataBundle r;
    r.isFirstInnings = firstInnings;
    r.currentRun = run;
    r.currentWicket = wicket;
    r.challengeID = CM::QUICK_CHALLENGE;
    return r;
}

class ChallengeEndTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::Register(SceneDefinition{"MatchLoading", 3, nullptr, [] { GameObject::Create("MatchLoadingMark"); }});
        T::SetLogoRef(T::INDIA, std::make_shared<Sprite>());
        T::SetLogoRef(T::AUSTRALIA, std::make_shared<Sprite>());
    }
    void TearDown() override {
        ModesTest::TearDown();
        SceneManager::ClearRegistry();
    }

    // A challenge between India (the player) and Australia, started and then played: `runs`
    // made in `balls` deliveries (one run each, the rest dots) and `outs` wickets.
    static void Play(bool tournament, int ballsToFace, int runsToMake, int balls, int runs, int outs) {
        CM* cm = CM::GetInstance();
        CM::ChallengeDataBundle c;
        c.ballToFace = ballsToFace;
        c.runsToMake = runsToMake;
        c.currentBall = 60;
        c.currentRun = 80;
        c.currentWicket = 3;
        c.battingTeamId = T::INDIA;
        c.bowlingTeamId = T::AUSTRALIA;
        c.isTournament = tournament;
        c.isFirstInnings = false;
        c.oppRun = 150;
        c.oppBall = 120;
        c.oppWicket = 6;
        c.challengeID = tournament ? CM::IPL : CM::QUICK_CHALLENGE;
        cm->SetCurActiveChallenge(c);
        for (int i = 0; i < balls; ++i) cm->UpdateScore(i < runs ? 1 : 0, i < outs);
    }

    // The menu with a home page and the result page; the result page shows as the menu starts.
    void MakeMenu() {
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("Menu");
        menu = root->AddComponent<MenuController>();
        MenuScene::WireMenuLinks();
        menu->HomeScreen = MakeObject("Home", root)->AddComponent<ManagerScreenHome>();
        GameObject* pageObj = MakeObject("Result", root);
        page = pageObj->AddComponent<ManagerScreenChallengeEnd>();
        page->WinSprite = std::make_shared<Sprite>();
        page->WinSprite->rect = {0, 0, 460, 130};
        page->LoseSprite = std::make_shared<Sprite>();
        page->LoseSprite->rect = {0, 0, 300, 130};
        page->ResultHead = MakeObject("Head", pageObj)->AddComponent<Image>();
        page->RunsMade = MakeObject("Runs", pageObj)->AddComponent<Text>();
        page->BallsFaced = MakeObject("Balls", pageObj)->AddComponent<Text>();
        page->Wickets = MakeObject("Wickets", pageObj)->AddComponent<Text>();
        page->WinnerLogo = MakeObject("WinnerLogo", pageObj)->AddComponent<Image>();
        page->WinnerName = MakeObject("WinnerName", pageObj)->AddComponent<Text>();
        page->LoserLogo = MakeObject("LoserLogo", pageObj)->AddComponent<Image>();
        page->LoserName = MakeObject("LoserName", pageObj)->AddComponent<Text>();
        page->MatchResult = MakeObject("Margin", pageObj)->AddComponent<Text>();
        page->ContinueButton = MakeObject("Continue", pageObj);
        page->PlayAgainButton = MakeObject("PlayAgain", pageObj);
        page->RetrySet = MakeObject("RetrySet", pageObj);
        page->RetryConfirmAdPopup = MakeObject("RetryPopup", pageObj);
        pageObj->SetActive(false);
        menu->ChallengeResult = page;
    }

    MenuController* menu = nullptr;
    ManagerScreenChallengeEnd* page = nullptr;
};

TEST_F(ChallengeEndTest, MarginTexts) {
    struct Case {
        CM::ChallengeDataBundle r;
        std::vector<std::string> allowed;
    };
    const Case cases[] = {
        // Chasing: the wickets still standing.
        {Record(false, 150, 9), {"By 1 Wicket"}},
        {Record(false, 150, 10), {"By 0 Wicket"}},
        {Record(false, 150, 8), {"By 2 Wickets"}},
        {Record(false, 150, 3), {"By 7 Wickets"}},
        {Record(false, 150, 0), {"By 10 Wickets"}},
        // Batting first: 0.1 .. 0.3 of the total, and 2 when that comes to nothing.
        {Record(true, 4, 2), {"By 2 Runs", "By 1 Run"}},
        {Record(true, 0, 10), {"By 2 Runs"}},
        {Record(true, 9, 1), {"By 2 Runs", "By 1 Run"}},
        {Record(true, 100, 1), {"By 10 Runs", "By 11 Runs", "By 12 Runs", "By 13 Runs", "By 14 Runs", "By 15 Runs",
                                "By 16 Runs", "By 17 Runs", "By 18 Runs", "By 19 Runs", "By 20 Runs", "By 21 Runs",
                                "By 22 Runs", "By 23 Runs", "By 24 Runs", "By 25 Runs", "By 26 Runs", "By 27 Runs",
                                "By 28 Runs", "By 29 Runs", "By 30 Runs"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            const std::string text = ManagerScreenChallengeEnd::MarginText(c.r);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), text), c.allowed.end())
                << text << " for " << c.r.currentRun << "/" << c.r.currentWicket;
            seen.insert(text);
        }
        // Over many draws every margin that can come up does.
        if (c.allowed.size() <= 2) {
            EXPECT_EQ(seen.size(), c.allowed.size()) << c.r.currentRun;
        }
    }
}

TEST_F(ChallengeEndTest, WhatEachEndingShows) {
    struct Case {
        bool tournament;
        bool win;
        bool retryShown;
        bool continueShown;
        bool playAgainShown;
    };
    const Case cases[] = {
        {false, true, false, true, true},
        {true, true, false, true, false},
        {false, false, false, true, true},  // a lost quick challenge goes on or starts again
        {true, false, true, false, false},  // a lost tournament match may be retried
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tournament ? "tournament " : "quick ") + (c.win ? "win" : "loss"));
        // Win: 5 runs needed, made in 5 balls. Loss: 6 balls with 1 run.
        if (c.win)
            Play(c.tournament, 12, 5, 5, 5, 0);
        else
            Play(c.tournament, 6, 20, 6, 1, 2);
        MakeMenu();
        StepFrames(2);
        ASSERT_TRUE(page->gameObject->activeSelf());
        EXPECT_EQ(page->RetrySet->activeSelf(), c.retryShown);
        EXPECT_EQ(page->ContinueButton->activeSelf(), c.continueShown);
        EXPECT_EQ(page->PlayAgainButton->activeSelf(), c.playAgainShown);
        // Continue moves aside for Play Again and stands centred without it.
        EXPECT_FLOAT_EQ(page->ContinueButton->transform.localPosition.x,
                        c.playAgainShown ? ManagerScreenChallengeEnd::PAIRED_X : 0.f);
        EXPECT_FALSE(page->RetryConfirmAdPopup->activeSelf());
        EXPECT_EQ(page->ResultHead->sprite, c.win ? page->WinSprite : page->LoseSprite);
        EXPECT_FLOAT_EQ(page->ResultHead->size.x, c.win ? 460 : 300);
        EXPECT_EQ(page->RunsMade->color, c.win ? ManagerScreenChallengeEnd::GOOD_COLOR : ManagerScreenChallengeEnd::BAD_COLOR);
        EXPECT_EQ(page->RunsMade->text, c.win ? "5" : "1");
        EXPECT_EQ(page->BallsFaced->text, c.win ? "5" : "6");
        EXPECT_EQ(page->Wickets->text, c.win ? "0" : "2");
        EXPECT_EQ(page->Wickets->color, c.win ? ManagerScreenChallengeEnd::GOOD_COLOR : ManagerScreenChallengeEnd::BAD_COLOR);
        EXPECT_EQ(page->WinnerName->text, c.win ? "India" : "Australia");
        EXPECT_EQ(page->LoserName->text, c.win ? "Australia" : "India");
        EXPECT_EQ(page->WinnerLogo->sprite, T::GetLogo(c.win ? T::INDIA : T::AUSTRALIA));
        // Chasing with 3 (win) or 5 (loss) wickets down.
        EXPECT_EQ(page->MatchResult->text, c.win ? "By 7 Wickets" : "By 5 Wickets");
        GameObject::Destroy(menu->gameObject);
        StepFrames(1);
    }
}

TEST_F(ChallengeEndTest, EveryEndingIsCountedOnceAndSavedAtOnce) {
    Play(false, 12, 5, 5, 5, 0);
    MakeMenu();
    StepFrames(3);
    EXPECT_EQ(ProfileManager::GetInstance()->GetWinPercentHistory(), 10.f);
    // A new run of the game, straight after, finds it on disk.
    ReopenStore();
    ProfileManager::ResetForTests();
    EXPECT_EQ(ProfileManager::GetInstance()->GetWinPercentHistory(), 10.f);
}

TEST_F(ChallengeEndTest, ContinueAfterAQuickChallengeGoesHomeWithNoChallenge) {
    Play(false, 6, 20, 6, 1, 2);
    MakeMenu();
    StepFrames(2);
    page->OnContinue();
    EXPECT_EQ(menu->CurrentMenu, MenuController::HOME);
    EXPECT_TRUE(menu->HomeScreen->gameObject->activeSelf());
    EXPECT_FALSE(page->gameObject->activeSelf());
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().challengeID, CM::INVALID_CHALLENGE);
}

TEST_F(ChallengeEndTest, ContinueAfterATournamentMatchHandsTheResultOn) {
    Play(true, 12, 5, 5, 5, 0);
    std::vector<std::pair<T::TEAM_IDS, bool>> results;
    ManagerScreenChallengeEnd::TournamentResultHook = [&](T::TEAM_IDS t, bool won) { results.emplace_back(t, won); };
    MakeMenu();
    StepFrames(2);
    page->OnContinue();
    ManagerScreenChallengeEnd::TournamentResultHook = nullptr;
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, T::INDIA);
    EXPECT_TRUE(results[0].second);
    // The tournament keeps its match; the challenge is not reset.
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().challengeID, CM::IPL);
}

TEST_F(ChallengeEndTest, RetryOffersAVideoAndReplaysTheMatchFromItsStart) {
    Play(true, 6, 20, 6, 1, 2);
    const CM::ChallengeDataBundle start = CM::GetInstance()->CurrentChallengeBackUp();
    MakeMenu();
    StepFrames(2);
    page->OnRetry();
    EXPECT_TRUE(page->RetryConfirmAdPopup->activeSelf());
    page->OnRetryAdConfirm();  // the video is the ads layer's: nothing happens here
    EXPECT_TRUE(page->gameObject->activeSelf());
    page->OnRetryRewardReceived();
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge(), start);
    EXPECT_FALSE(page->gameObject->activeSelf());
    StepFrames(1);
    EXPECT_NE(GameObject::Find("MatchLoadingMark"), nullptr);
    // The replayed match counts again when it ends; this ending was counted once.
    EXPECT_EQ(ProfileManager::GetInstance()->GetWinPercentHistory(), 0.f);
}

TEST_F(ChallengeEndTest, PlayAgainStartsANewQuickChallengeBetweenTheSameTeams) {
    Play(false, 6, 20, 6, 1, 2);  // a loss
    MakeMenu();
    StepFrames(2);
    page->OnPlayAgain();
    const CM::ChallengeDataBundle next = CM::GetInstance()->CurrentChallenge();
    EXPECT_EQ(next.challengeID, CM::QUICK_CHALLENGE);
    EXPECT_EQ(next.battingTeamId, T::INDIA);
    EXPECT_EQ(next.bowlingTeamId, T::AUSTRALIA);
    // A fresh challenge, not the one just lost: nothing of it played yet, backup the same.
    EXPECT_GT(next.ballToFace, 0);
    EXPECT_GT(next.runsToMake, 0);
    EXPECT_FALSE(next.isComplete);
    EXPECT_EQ(CM::GetInstance()->CurrentChallengeBackUp(), next);
    EXPECT_EQ(CM::GetInstance()->quickChallenge, next);
    EXPECT_FALSE(page->gameObject->activeSelf());
    StepFrames(1);
    EXPECT_NE(GameObject::Find("MatchLoadingMark"), nullptr);
    // The loss was counted once, as the page opened.
    EXPECT_EQ(ProfileManager::GetInstance()->GetWinPercentHistory(), 0.f);
}

TEST_F(ChallengeEndTest, PlayAgainAfterATournamentMatchDoesNothing) {
    Play(true, 6, 20, 6, 1, 2);
    const CM::ChallengeDataBundle played = CM::GetInstance()->CurrentChallenge();
    MakeMenu();
    StepFrames(2);
    page->OnPlayAgain();
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge(), played);
    EXPECT_TRUE(page->gameObject->activeSelf());
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("MatchLoadingMark"), nullptr);
}

TEST_F(ChallengeEndTest, OpenedWithNoChallengeRecordsNothing) {
    MakeMenu();
    StepFrames(1);
    page->gameObject->SetActive(true);
    StepFrames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey(ProfileManager::KeyFor(9)));
}

}  // namespace
