// The result page: the margin texts, what is shown after a win or a loss in each mode, the
// player's figures for this challenge, the result counted in the profile (and saved at once),
// and where continue and the retry lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ChallengeCode.h"
#include "modes/ChallengeShare.h"
#include "modes/DailyRecord.h"
#include "modes/ManagerScreenChallengeEnd.h"
#include "modes/ManagerScreenDaily.h"
#include "modes/ModesTest.h"
#include "scenes/MenuScene.h"
#include "shell/ManagerScreenHome.h"
#include "shell/MenuController.h"

namespace {

using CM = ChallengeManager;
using T = TeamData;

// Fills the fields a margin case shares with the others. The runs still needed and the balls left
// are set by the caller, and those decide the text.
CM::ChallengeDataBundle Record(bool firstInnings, int run, int wicket) {
    CM::ChallengeDataBundle r;
    r.isFirstInnings = firstInnings;
    r.currentRun = run;
    r.currentWicket = wicket;
    r.challengeID = CM::QUICK_CHALLENGE;
    return r;
}

// Each test plays a challenge first and builds the menu after it, because the page opens on
// whatever record the manager holds when the menu starts. Button handlers are then called directly
// on the page, and the menu, the manager and the profile are read for the effect.
class ChallengeEndTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        // The scene registry is shared by the whole process, so it is emptied before the test's
        // scene goes in and again in TearDown. Otherwise a scene registered by one test would be
        // there for the next.
        SceneManager::ClearRegistry();
        // This scene does nothing but create one named object. Finding that object is how the
        // tests tell that a match was loaded.
        SceneManager::Register(SceneDefinition{"MatchLoading", 3, nullptr, [] { GameObject::Create("MatchLoadingMark"); }});
        // Each team gets a sprite of its own, so comparing the winner's logo by pointer can tell
        // India from Australia.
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
        // The match stands at 80 for 3 after 60 balls before the player faces one. These totals
        // aren't made to agree with runsToMake: chasing 150 from 80 would need 71, while the tests
        // ask for 5 or 20. The margin follows runsToMake.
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
        // This fills the backup as well as the active record. The balls below change only the
        // active one, so the backup keeps the match as it began for a retry.
        cm->SetCurActiveChallenge(c);
        // Runs and wickets both fall on the earliest balls, so one ball can have both. With 6
        // balls, 1 run and 2 outs, the first ball scores one and is out, the second is out for
        // nothing and four dots follow. The total goes from 80 for 3 to 81 for 5.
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
        // The two heads differ in width, 460 against 300, so a test can see that the image takes
        // the size of the sprite it shows.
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
        // The page begins hidden, so a test that finds it active knows the menu opened it.
        pageObj->SetActive(false);
        menu->ChallengeResult = page;
    }

    // Both are null until MakeMenu. A test that destroys the menu has to call MakeMenu again
    // before using either, as they would point at the old objects.
    MenuController* menu = nullptr;
    ManagerScreenChallengeEnd* page = nullptr;
};

TEST_F(ChallengeEndTest, TheMarginIsWhatTheMatchCameTo) {
    struct Case {
        const char* what;
        bool firstInnings;
        int runsToMake, ballToFace, wicket;
        const char* text;
    };
    // In a chase, runsToMake counts up to the winning run, one more than level. So 17 needed is a
    // loss by 16, and 1 needed is a tie. In the first innings there is no score to pass, and 16
    // needed is simply short by 16. Nothing needed means a win even with the tenth wicket down,
    // and the wickets in hand are 10 less those fallen: 6 down gives 4.
    const Case cases[] = {
        {"chase lost, 17 still needed", false, 17, 0, 4, "By 16 Runs"},
        {"chase lost by the tenth wicket", false, 2, 9, 10, "By 1 Run"},
        {"chase one run short: scores level", false, 1, 0, 6, "Match Tied"},
        {"chase won with balls to spare", false, 0, 5, 6, "By 4 Wickets with 5 Balls Left"},
        {"chase won, one wicket, one ball", false, 0, 1, 9, "By 1 Wicket with 1 Ball Left"},
        {"chase won on the last ball", false, 0, 0, 3, "By 7 Wickets off the Last Ball"},
        {"chase won as the tenth wicket falls", false, 0, 2, 10, "By 0 Wickets with 2 Balls Left"},
        {"other side yet to bat: short", true, 16, 0, 2, "Short by 16 runs"},
        {"other side yet to bat: short by one", true, 1, 0, 10, "Short by 1 run"},
        {"other side yet to bat: reached", true, 0, 5, 2, "Target reached with 5 balls left"},
        {"other side yet to bat: reached, one ball", true, 0, 1, 2, "Target reached with 1 ball left"},
        {"other side yet to bat: reached on the last ball", true, 0, 0, 2, "Target reached off the last ball"},
    };
    for (const Case& c : cases) {
        CM::ChallengeDataBundle r = Record(c.firstInnings, 120, c.wicket);
        r.runsToMake = c.runsToMake;
        r.ballToFace = c.ballToFace;
        // MarginText is static and works from the record alone, so these cases need neither a page
        // nor an active challenge.
        EXPECT_EQ(ManagerScreenChallengeEnd::MarginText(r), c.text) << c.what;
    }
}

TEST_F(ChallengeEndTest, QuittingBeforeABallShowsTheRealShortfall) {
    // 17 needed from 12, the match left before the first ball: the page opens on the record as
    // it stands (nothing was counted).
    Play(false, 12, 17, 0, 0, 0);
    MakeMenu();
    StepFrames(2);
    EXPECT_EQ(page->MatchResult->text, "By 16 Runs");
    // The same figures read as a first innings give the full 17, not 16. The change is made to a
    // local copy, so the manager's record stays a chase.
    CM::ChallengeDataBundle r = CM::GetInstance()->CurrentChallenge();
    r.isFirstInnings = true;
    EXPECT_EQ(ManagerScreenChallengeEnd::MarginText(r), "Short by 17 runs");
}

TEST_F(ChallengeEndTest, WhatEachEndingShows) {
    struct Case {
        bool tournament;
        bool win;
        bool retryShown;
        bool continueShown;
        bool playAgainShown;
    };
    // Play Again depends on the mode alone: quick challenges have it, won or lost. The result
    // matters only in a tournament, where a loss puts the retry set in place of Continue.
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
        // The menu opens the page as it starts, so frames have to run before anything on the page
        // can be checked.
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
        // The figures are for this challenge only. The record itself stands at 85 for 3 after the
        // win and 81 for 5 after the loss, but the page shows 5 and 0, or 1 and 2, leaving out the
        // 80 for 3 it began with.
        EXPECT_EQ(page->RunsMade->text, c.win ? "5" : "1");
        EXPECT_EQ(page->BallsFaced->text, c.win ? "5" : "6");
        EXPECT_EQ(page->Wickets->text, c.win ? "0" : "2");
        EXPECT_EQ(page->Wickets->color, c.win ? ManagerScreenChallengeEnd::GOOD_COLOR : ManagerScreenChallengeEnd::BAD_COLOR);
        EXPECT_EQ(page->WinnerName->text, c.win ? "India" : "Australia");
        EXPECT_EQ(page->LoserName->text, c.win ? "Australia" : "India");
        EXPECT_EQ(page->WinnerLogo->sprite, T::GetLogo(c.win ? T::INDIA : T::AUSTRALIA));
        // Chasing: won with 3 down and 7 balls to spare, or lost with 19 still needed.
        EXPECT_EQ(page->MatchResult->text, c.win ? "By 7 Wickets with 7 Balls Left" : "By 18 Runs");
        // The frame after Destroy lets the old menu go before the next case builds its own, so two
        // result pages are never up together.
        GameObject::Destroy(menu->gameObject);
        StepFrames(1);
    }
}

TEST_F(ChallengeEndTest, EveryEndingIsCountedOnceAndSavedAtOnce) {
    Play(false, 12, 5, 5, 5, 0);
    MakeMenu();
    // The page stays open for several frames on purpose: a count made on each frame instead of
    // once at the opening would push the share above 10.
    StepFrames(3);
    // One win reads as 10, so the share is out of ten games and not out of those played so far,
    // which would give 100.
    EXPECT_EQ(ProfileManager::GetInstance()->GetWinPercentHistory(), 10.f);
    // A new run of the game, straight after, finds it on disk.
    ReopenStore();
    // The profile manager is dropped as well as the store, so the value read next can't come from
    // memory. It is there only if the page saved it when it opened.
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
    // The finished record is cleared on the way out, so no later screen finds a quick challenge
    // that is already over.
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().challengeID, CM::INVALID_CHALLENGE);
}

TEST_F(ChallengeEndTest, ContinueAfterATournamentMatchHandsTheResultOn) {
    Play(true, 12, 5, 5, 5, 0);
    std::vector<std::pair<T::TEAM_IDS, bool>> results;
    // The hook is static and holds a reference to the local list. It is cleared right after the
    // call, before the ASSERT that could leave the test early, so it can't outlive the list.
    ManagerScreenChallengeEnd::TournamentResultHook = [&](T::TEAM_IDS t, bool won) { results.emplace_back(t, won); };
    MakeMenu();
    StepFrames(2);
    page->OnContinue();
    ManagerScreenChallengeEnd::TournamentResultHook = nullptr;
    // Exactly one call is expected, with the player's team and whether it won. ASSERT is needed
    // because the next lines read the first entry.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, T::INDIA);
    EXPECT_TRUE(results[0].second);
    // The tournament keeps its match; the challenge is not reset.
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge().challengeID, CM::IPL);
}

TEST_F(ChallengeEndTest, RetryOffersAVideoAndReplaysTheMatchFromItsStart) {
    Play(true, 6, 20, 6, 1, 2);
    // Read after the balls were played, yet still the match as it began: 6 balls, 20 runs needed,
    // 80 for 3. UpdateScore never touches the backup.
    const CM::ChallengeDataBundle start = CM::GetInstance()->CurrentChallengeBackUp();
    MakeMenu();
    StepFrames(2);
    // The retry goes in three calls. OnRetry only opens the popup, OnRetryAdConfirm changes
    // nothing on the page, and only OnRetryRewardReceived restores the record and starts the
    // match. A player who gets no reward therefore stays on the result page with the loss in
    // place.
    page->OnRetry();
    EXPECT_TRUE(page->RetryConfirmAdPopup->activeSelf());
    page->OnRetryAdConfirm();  // the video is the ads layer's: nothing happens here
    EXPECT_TRUE(page->gameObject->activeSelf());
    page->OnRetryRewardReceived();
    EXPECT_EQ(CM::GetInstance()->CurrentChallenge(), start);
    EXPECT_FALSE(page->gameObject->activeSelf());
    // The scene is loaded in the frame after the request, so the mark can't be looked for before
    // this step.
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
    // The new record has to reach three places: the active challenge, the backup that a retry
    // uses, and quickChallenge. All three are compared below. The lost record had no balls left,
    // so more than 0 to face shows it was replaced.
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
    // One frame is enough for the scene to load in the tests above, so a match wrongly started
    // here would have left its mark by now.
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("MatchLoadingMark"), nullptr);
}

TEST_F(ChallengeEndTest, OpenedWithNoChallengeRecordsNothing) {
    MakeMenu();
    StepFrames(1);
    // With no challenge played, the test opens the page itself. Opening the page is what counts a
    // result, so it has to notice that there is none and write nothing to the profile.
    page->gameObject->SetActive(true);
    StepFrames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey(ProfileManager::KeyFor(9)));
}

}  // namespace

namespace {

// A daily played to its end: the first finished game of the day is its result, shared as the
// day, one symbol a ball and the code; a second game that day is practice. Continue goes back
// to the daily's page.
class DailyEndTest : public ChallengeEndTest {
protected:
    // Here `runs` is the number of balls hit for four, not a total: 3 balls and 2 give 4, 4 and a
    // dot, so 8 runs.
    void PlayDaily(int balls, int runs) {
        const CM::ChallengeDataBundle c = DailyChallenge::ForDay(today);
        CM* cm = CM::GetInstance();
        cm->SetCurActiveChallenge(c);
        for (int i = 0; i < balls; ++i) cm->UpdateScore(i < runs ? 4 : 0, false);
        MakeMenu();
        // The daily page, the share button and the notes are linked before any frame runs, because
        // the result page fills them when it opens.
        menu->DailyScreen = MakeObject("DailyPage", menu->gameObject)->AddComponent<ManagerScreenDaily>();
        menu->DailyScreen->gameObject->SetActive(false);
        page->ShareButton = MakeObject("Share", page->gameObject);
        page->ChallengeNote = MakeObject("Note", page->gameObject)->AddComponent<Text>();
        page->ShareNote = MakeObject("ShareNote", page->gameObject)->AddComponent<Text>();
        StepFrames(2);
    }
    // Every test in this fixture plays the same fixed day, so the challenge and the shared text
    // don't depend on the clock.
    const int today = *DailyChallenge::ParseDate("2027-01-03");
};

TEST_F(DailyEndTest, TheFirstFinishedGameIsTheDaysResult) {
    // Set before the daily is played, since the page judges the result against the current day
    // when it opens.
    DailyChallenge::SetToday(today);
    PlayDaily(3, 2);
    // Loaded afresh, so the entry is there only if the page has already saved it.
    const DailyRecord record = DailyRecord::Load();
    const DailyRecord::Entry* e = record.ResultOf(today);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->runs, 8);
    EXPECT_EQ(e->balls, 3);
    EXPECT_EQ(page->ChallengeNote->text, "Today's daily is done. Streak: 1 day.");
    EXPECT_TRUE(page->ShareButton->activeSelf());
    EXPECT_TRUE(Milestones::GetInstance()->Earned(Milestones::FIRST_DAILY));

    std::string shared;
    // The hook catches the text in place of a real share, and what it returns is what the page
    // shows in its share note. It refers to a local string, so it is cleared straight after the
    // call.
    ChallengeShare::ShareHook = [&](const std::string& text) {
        shared = text;
        return std::string("Copied");
    };
    page->OnShare();
    ChallengeShare::ShareHook = nullptr;
    EXPECT_EQ(page->ShareNote->text, "Copied");
    EXPECT_NE(shared.find(" Daily 2027-01-03\n"), std::string::npos) << shared;
    // Two fours and a dot, one symbol a ball with spaces between, on a line of its own.
    EXPECT_NE(shared.find("\n4 4 .\n"), std::string::npos) << shared;
    const std::string code = ChallengeCode::Encode(DailyChallenge::ForDay(today));
    EXPECT_NE(shared.find(code), std::string::npos) << shared;
    // The code must also be readable back out of the whole message, so the title and the symbols
    // around it must not be taken for one.
    EXPECT_EQ(ChallengeShare::CodeIn(shared), code);

    page->OnContinue();
    EXPECT_EQ(menu->CurrentMenu, MenuController::DAILY);
}

TEST_F(DailyEndTest, ALaterGameThatDayIsPractice) {
    DailyChallenge::SetToday(today);
    DailyRecord r;
    r.RecordFinished(today, false, 5, 18);
    // Saved before the game is played, because the page works from the stored record and not from
    // this object.
    r.Save();
    PlayDaily(4, 4);
    const DailyRecord after = DailyRecord::Load();
    // The practice game made 16 from four fours. A better score still doesn't replace the 5
    // already stored for the day.
    EXPECT_EQ(after.ResultOf(today)->runs, 5) << "the day's result stays";
    EXPECT_EQ(page->ChallengeNote->text, "Practice: this day's daily result was already in.");
}

}  // namespace

namespace {

TEST_F(ChallengeEndTest, TheWagonWheelAndTheRowShowTheMatchBallByBall) {
    Play(false, 12, 30, 0, 0, 0);
    CM* cm = CM::GetInstance();
    // Only where the ball went is filled in. The runs and the wicket are given to UpdateScore,
    // which completes the mark it keeps.
    auto hit = [](float angle, float reach) {
        BallMark m;
        m.hit = true;
        m.angle = angle;
        m.reach = reach;
        return m;
    };
    const BallMark six = hit(90, 1), four = hit(20, 1), two = hit(160, 0.5f), caught = hit(120, 0.7f);
    cm->UpdateScore(6, false, &six);
    cm->UpdateScore(0, false);
    cm->UpdateScore(4, false, &four);
    cm->UpdateScore(2, false, &two);
    cm->UpdateScore(0, true, &caught);
    // The single uses the same mark as the two, so both lines cover the same pixels. The check
    // further down expects the colour for 2 there.
    cm->UpdateScore(1, false, &two);
    cm->UpdateScore(6, false, &six);
    cm->ReverseLastBall();  // taken back: on neither
    MakeMenu();
    // Both are linked after MakeMenu but before the first frame, in time for the page to draw them
    // as it opens.
    page->WagonWheelPicture = MakeObject("Wheel", page->gameObject)->AddComponent<Image>();
    page->BallByBallRow = MakeObject("Row", page->gameObject)->AddComponent<Text>();
    StepFrames(2);
    // Six balls remain of the seven played: the six, a dot, the four, the two, the wicket and the
    // single. The page sets them without spaces, unlike the shared text.
    EXPECT_EQ(page->BallByBallRow->text, "This match: 6.42W1");
    ASSERT_TRUE(page->WagonWheelPicture->sprite);
    const Texture& pic = *page->WagonWheelPicture->sprite->texture;
    const int w = ManagerScreenChallengeEnd::WHEEL_PIXELS_W, h = ManagerScreenChallengeEnd::WHEEL_PIXELS_H;
    ASSERT_EQ(pic.width, w);
    // Pixels are stored row by row, so a point is found at y * width + x, with the fractions cut
    // off first.
    auto at = [&](Vector2 p) { return pic.pixels()[size_t(int(p.y)) * size_t(w) + size_t(int(p.x))]; };
    const WagonWheel& wheel = page->Wheel;
    const Vector2 from = wheel.StrikerPoint(w, h);
    // Each scoring shot's line, in its runs' colour, a little short of its end (past the dot).
    auto along = [&](const BallMark& m, float t) {
        // A share t of the way from the striker to the line's end: 0 is the striker, 0.8 is four
        // fifths along.
        const Vector2 end = wheel.LineEnd(m, w, h);
        return Vector2{from.x + (end.x - from.x) * t, from.y + (end.y - from.y) * t};
    };
    EXPECT_EQ(at(along(six, 0.8f)), WagonWheel::LineColour(6));
    EXPECT_EQ(at(along(four, 0.8f)), WagonWheel::LineColour(4));
    EXPECT_EQ(at(along(two, 0.8f)), WagonWheel::LineColour(2));
    // A six reaches the rope; the wicket draws no line.
    EXPECT_NEAR(wheel.LineEnd(six, w, h).y, 2, 3);
    EXPECT_NE(at(along(caught, 0.8f)), WagonWheel::LineColour(1));
    // This mark has hit, an angle and a reach set, yet isn't drawn. Having been hit is not enough
    // for a line.
    EXPECT_FALSE(WagonWheel::Drawn(caught));

    // An empty list gets a sentence of its own, not a blank row.
    EXPECT_EQ(ManagerScreenChallengeEnd::BallByBallText({}), "This match: no ball faced");
}

}  // namespace
