// The tournament's two menu pages: team selection (tabs, restored pick, strength bars, play)
// and the tournament page (points table, playoffs, next match or result, reset). The pages are
// made here by hand, with only the parts each case looks at, under a real menu controller.
#include <gtest/gtest.h>

#include <random>

#include "ModesTest.h"
#include "engine/BackKey.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/FinalsRow.h"
#include "modes/IPLTournament.h"
#include "modes/LogoIconSelection.h"
#include "modes/ManagerScreenTDetails.h"
#include "modes/ManagerScreenTSelect.h"
#include "modes/TeamStandingRow.h"
#include "modes/TournamentFinalsPanel.h"
#include "modes/TournamentStandingPanel.h"
#include "modes/TournamentTeamSelect.h"
#include "scenes/MenuScene.h"
#include "shell/MenuController.h"

namespace {

using TD = TeamData;
using T = IPLTournament;

// Builds the pages, keeps one picture per team, and gives short ways to read the widgets. Each
// test calls MakeMenu or OpenSelect itself, because some must store preferences or set up the
// tournament before a page is shown.
class TournamentScreensTest : public ModesTest {
protected:
    void SetUp() override {
        IPLTournament::ResetForTests();
        ModesTest::SetUp();
        SceneManager::ClearRegistry();
        // The scene's builder only creates a named mark, so a test can tell that the match load
        // took place by finding that object.
        SceneManager::Register(SceneDefinition{"MatchLoading", 3, nullptr, [] { GameObject::Create("MatchLoadingMark"); }});
    }
    // The tournament is reset here as well as in SetUp, so a test neither inherits a running
    // league nor leaves one to the next test.
    void TearDown() override {
        ModesTest::TearDown();
        SceneManager::ClearRegistry();
        IPLTournament::ResetForTests();
    }

    // One picture per team, so a test can tell which logo a widget shows.
    SpritePtr Logo(int team) {
        // The picture is made on the first call and kept, so later calls for the same team give
        // the same pointer. The tests compare sprites by pointer and rely on this.
        if (!logos[team]) {
            logos[team] = std::make_shared<Sprite>();
            logos[team]->name = "logo" + std::to_string(team);
        }
        return logos[team];
    }

    // Makes a tab of eight icons for eight consecutive team ids. Only userList is set here; the
    // UserTeamList that Icon() reads is left for the tab to fill.
    TournamentTeamSelect* MakeTab(const std::string& name, GameObject* parent, int firstTeam) {
        GameObject* obj = MakeObject(name, parent);
        auto* tab = obj->AddComponent<TournamentTeamSelect>();
        tab->userList = MakeObject("List", obj);
        for (int k = 0; k < 8; ++k) {
            GameObject* iconObj = MakeObject("Icon" + std::to_string(k), tab->userList);
            auto* icon = iconObj->AddComponent<LogoIconSelection>();
            // An icon's place in the tab plus firstTeam gives its id: with firstTeam 8, icon 3 is
            // team 11, South Africa.
            icon->ThisTeam = static_cast<TD::TEAM_IDS>(firstTeam + k);
            icon->SelectionGlow = MakeObject("Glow", iconObj);
            icon->LogoBtn = MakeObject("Logo", iconObj)->AddComponent<Image>();
            icon->LogoBtn->sprite = Logo(firstTeam + k);
        }
        return tab;
    }

    Text* MakeText(const std::string& name, GameObject* parent) { return MakeObject(name, parent)->AddComponent<Text>(); }
    Image* MakeImage(const std::string& name, GameObject* parent) {
        return MakeObject(name, parent)->AddComponent<Image>();
    }

    // The menu with both tournament pages (hidden, as the menu scene makes them) and the
    // fill the menu runs before it shows the tournament page.
    void MakeMenu() {
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("Menu");
        menu = root->AddComponent<MenuController>();
        MenuScene::WireMenuLinks();
        menu->HomeScreen = nullptr;

        GameObject* selObj = MakeObject("TournamentSelect", root);
        select = selObj->AddComponent<ManagerScreenTSelect>();
        // The national teams hold ids 8 to 15 and the league teams 0 to 7, so these two numbers
        // decide which id each icon stands for.
        select->InternationalPanel = MakeTab("International", selObj, 8);
        select->IPLPanel = MakeTab("League", selObj, 0);
        select->InternationalHeadActive = MakeObject("IntActive", selObj);
        select->InternationalHeadBtn = MakeObject("IntBtn", selObj);
        select->IPLHeadActive = MakeObject("IPLActive", selObj);
        select->IPLHeadBtn = MakeObject("IPLBtn", selObj);
        select->SelectedUserLogo = MakeImage("SelectedLogo", selObj);
        select->SelectedUserName = MakeText("SelectedName", selObj);
        select->BarBat = MakeImage("BarBat", selObj);
        select->BarBowl = MakeImage("BarBowl", selObj);
        // Hidden before any frame has run, so the page is first shown by the menu's ChangeScreen,
        // as in the tests that open it.
        selObj->SetActive(false);
        menu->TournamentSelect = select;

        GameObject* detObj = MakeObject("TournamentDetail", root);
        details = detObj->AddComponent<ManagerScreenTDetails>();
        GameObject* ptObj = MakeObject("PointTable", detObj);
        details->PointTable = ptObj->AddComponent<TournamentStandingPanel>();
        // Rows are pushed from the top down, so pointRow[0] is the leader and pointRow[7] the last
        // team.
        for (int i = 0; i < 8; ++i) {
            GameObject* r = MakeObject("Row" + std::to_string(i), ptObj);
            auto* row = r->AddComponent<TeamStandingRow>();
            row->TeamName = MakeText("TeamName", r);
            row->MatchPlayed = MakeText("P", r);
            row->MatchWon = MakeText("W", r);
            row->MatchLost = MakeText("L", r);
            row->TotalPoint = MakeText("Pts", r);
            row->RunRate = MakeText("RR", r);
            row->UserHighlight = MakeObject("Highlight", r);
            details->PointTable->pointRow.push_back(row);
        }
        GameObject* koObj = MakeObject("KnockOut", detObj);
        details->KnockOutTable = koObj->AddComponent<TournamentFinalsPanel>();
        // The order of the rows carries their meaning: 0 is qualifier 1, 1 the eliminator, 2
        // qualifier 2 and 3 the final.
        for (int i = 0; i < 4; ++i) {
            GameObject* r = MakeObject("Finals" + std::to_string(i), koObj);
            auto* row = r->AddComponent<FinalsRow>();
            row->Team1Logo = MakeImage("L1", r);
            row->Team1Name = MakeText("N1", r);
            row->Team2Logo = MakeImage("L2", r);
            row->Team2Name = MakeText("N2", r);
            details->KnockOutTable->DisplayRows.push_back(row);
        }
        details->PointsActive = MakeObject("PointsActive", detObj);
        details->PointsBtn = MakeObject("PointsBtn", detObj);
        details->KOStageActive = MakeObject("KOActive", detObj);
        details->KOStageBtn = MakeObject("KOBtn", detObj);
        details->TournamentComplete = MakeObject("Complete", detObj);
        details->WinnerTeamLogo = MakeImage("WinnerLogo", details->TournamentComplete);
        details->WinnerTeamName = MakeText("WinnerName", details->TournamentComplete);
        details->UserFinishState = MakeText("FinishState", details->TournamentComplete);
        details->NextMatchInfo = MakeObject("NextMatch", detObj);
        details->UserTeamLogo = MakeImage("UserLogo", details->NextMatchInfo);
        details->UserTeamName = MakeText("UserName", details->NextMatchInfo);
        details->OppTeamLogo = MakeImage("OppLogo", details->NextMatchInfo);
        details->OppTeamName = MakeText("OppName", details->NextMatchInfo);
        details->ChallengeString = MakeText("Challenge", details->NextMatchInfo);
        details->MatchStage = MakeText("Stage", details->NextMatchInfo);
        details->BtnEnter = MakeObject("BtnEnter", detObj);
        details->BtnReset = MakeObject("BtnReset", detObj);
        details->ResetConfirmation = MakeObject("ResetConfirmation", detObj);
        // As the menu scene wires it: back is the question's "no".
        details->ResetConfirmation->AddComponent<BackKey>()->onBack = [d = details] { d->OnResetCancel(); };
        detObj->SetActive(false);
        menu->TournamentDetail = details;
        ManagerScreenTDetails* d = details;
        // The fill asks for the user's team each time it runs, so the highlighted row follows the
        // tournament of that moment. Results recorded later reach the widgets only when a fill
        // runs again. The lambda holds its own copy of the page pointer and does not depend on the
        // fixture.
        menu->FillTournamentStatus = [d] {
            d->PointTable->SetPointTable(IPLTournament::GetInstance()->UserTeam());
            d->SetNextChallenge();
            d->KnockOutTable->SetFinalsData();
        };
    }

    // Opens the selection page as the home page's tournament button does.
    void OpenSelect() {
        // One frame runs after the menu is built and one after the page change, so callers look at
        // a page that has already had a frame of its own.
        MakeMenu();
        StepFrames(1);
        menu->ChangeScreen(MenuController::TOURNAMENT_SELECT);
        StepFrames(1);
    }

    // What the selection page's tabs do when first made (the page is not opened here).
    void RegisterLogos() {
        // Covers ids 0 to 15, both leagues. Tests that go straight to the tournament page need
        // this, or its widgets would have no pictures to show.
        for (int t = 0; t < 16; ++t) TD::SetLogoRef(static_cast<TD::TEAM_IDS>(t), Logo(t));
    }

    // True only if the object and all its parents are active; a null pointer counts as not shown.
    // Where a parent is hidden this says nothing about the object's own flag, so such checks use
    // activeSelf() instead.
    static bool On(GameObject* go) { return go && go->activeInHierarchy(); }
    // k is the place within the tab, 0 to 7, not a team id, and is not checked.
    static LogoIconSelection* Icon(TournamentTeamSelect* tab, int k) { return tab->UserTeamList[size_t(k)]; }
    static T* Tour() { return T::GetInstance(); }

    // Indexed by team id and filled by Logo() on demand.
    std::array<SpritePtr, 17> logos;
    // These three are null until MakeMenu runs and point to the latest menu built. The components
    // belong to their game objects, so the pointers go stale once the menu is destroyed.
    MenuController* menu = nullptr;
    ManagerScreenTSelect* select = nullptr;
    ManagerScreenTDetails* details = nullptr;
};

TEST_F(TournamentScreensTest, FirstRunOpensOnTheNationalTabWithIndia) {
    OpenSelect();
    EXPECT_TRUE(On(select->InternationalPanel->gameObject));
    EXPECT_TRUE(On(select->InternationalHeadActive));
    EXPECT_FALSE(On(select->InternationalHeadBtn));
    EXPECT_FALSE(On(select->IPLPanel->gameObject));
    EXPECT_FALSE(On(select->IPLHeadActive));
    EXPECT_TRUE(On(select->IPLHeadBtn));
    // The hidden league tab has its first icon chosen too, so switching tabs finds a pick waiting
    // there.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Icon(select->InternationalPanel, k)->isSelected(), k == 0) << k;
        EXPECT_EQ(Icon(select->IPLPanel, k)->isSelected(), k == 0) << k;
    }
    EXPECT_EQ(select->SelectedUserName->text, "India");
    EXPECT_EQ(select->SelectedUserLogo->sprite, Logo(TD::INDIA));
    EXPECT_FLOAT_EQ(select->BarBat->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(select->BarBowl->fillAmount, 0.2f);
    // The tabs registered their logos with the team registry.
    EXPECT_EQ(TD::GetLogo(TD::SRH), Logo(TD::SRH));
    // New Zealand is the last national icon and Hyderabad the last league one, so these two checks
    // show that both tabs registered their logos, the hidden one included.
    EXPECT_EQ(TD::GetLogo(TD::NEWZEALAND), Logo(TD::NEWZEALAND));
}

// The stored id picks both the tab and the icon: 11 is national, at 11 - 8 = 3, while 3 is a
// league team at icon 3. 99 names no team and falls back to the first-run choice, India.
TEST_F(TournamentScreensTest, LastTeamIsBroughtBackOnItsTab) {
    struct Case {
        int stored;
        bool national;
        int icon;
        const char* name;
    };
    for (Case c : {Case{11, true, 3, "South Africa"}, Case{3, false, 3, "Lion Bangalore"}, Case{7, false, 7, "Slam Riksy Hyderabad"},
                   Case{15, true, 7, "New Zealand"}, Case{99, true, 0, "India"}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the page is built, since the page takes its starting pick from the
        // preference when it opens.
        PlayerPrefs::SetInt("lastSelectedTeam", c.stored);
        OpenSelect();
        TournamentTeamSelect* shown = c.national ? select->InternationalPanel : select->IPLPanel;
        TournamentTeamSelect* other = c.national ? select->IPLPanel : select->InternationalPanel;
        EXPECT_TRUE(On(shown->gameObject));
        EXPECT_FALSE(On(other->gameObject));
        EXPECT_TRUE(Icon(shown, c.icon)->isSelected());
        EXPECT_EQ(shown->UserTeamIndex, c.icon);
        // Restoring a pick on one tab leaves the other on its first icon.
        EXPECT_TRUE(Icon(other, 0)->isSelected());
        EXPECT_EQ(select->SelectedUserName->text, c.name);
        // The other tab shows its own first team when switched to.
        if (c.national)
            select->OnIPLHead();
        else
            select->OnInternationalHead();
        EXPECT_EQ(select->SelectedUserName->text, c.national ? "Kolkata King Royals" : "India");
        // Each round builds a whole new menu, so the old one is destroyed and a frame run before
        // the next round starts.
        GameObject::Destroy(menu->gameObject);
        StepFrames(1);
    }
}

TEST_F(TournamentScreensTest, PickingATeamRefreshesTheSummaryAndEachTabKeepsItsPick) {
    OpenSelect();
    // The argument is the icon's place in the tab: 4 on the national tab is id 8 + 4 = 12.
    select->InternationalPanel->OnUserTeamSelect(4);  // SRILANKA
    EXPECT_EQ(select->SelectedUserName->text, "Sri Lanka");
    EXPECT_FLOAT_EQ(select->BarBat->fillAmount, 0.86f);
    EXPECT_FLOAT_EQ(select->BarBowl->fillAmount, 0.90f);
    EXPECT_FALSE(Icon(select->InternationalPanel, 0)->isSelected());
    select->OnIPLHead();
    select->IPLPanel->OnUserTeamSelect(2);
    EXPECT_EQ(select->SelectedUserName->text, "Chennai Rockers");
    EXPECT_EQ(select->SelectedUserLogo->sprite, Logo(TD::CSK));
    select->OnInternationalHead();
    EXPECT_EQ(select->SelectedUserName->text, "Sri Lanka");
    // ShownTeam() follows the visible tab. The league tab still holds its own pick, Chennai, but
    // does not count while it is hidden.
    EXPECT_EQ(select->ShownTeam(), TD::SRILANKA);
    // A second press on the chosen icon, or a press on no icon, changes nothing.
    select->InternationalPanel->OnUserTeamSelect(4);
    // 12 is Sri Lanka's team id but no icon's place, as places end at 7. The pick must stay at 4.
    select->InternationalPanel->OnUserTeamSelect(12);
    EXPECT_EQ(select->InternationalPanel->UserTeamIndex, 4);
    EXPECT_TRUE(Icon(select->InternationalPanel, 4)->isSelected());
}

TEST_F(TournamentScreensTest, PlayOpensTheTournamentAndShowsItsPage) {
    OpenSelect();
    select->OnIPLHead();
    select->IPLPanel->OnUserTeamSelect(0);  // already KKR: no change
    // Play takes the team of the visible tab, here the league one, although the page opened on the
    // national tab.
    select->OnPlay();
    EXPECT_EQ(Tour()->UserTeam(), TD::KKR);
    EXPECT_EQ(PlayerPrefs::GetInt("lastSelectedTeam"), TD::KKR);
    EXPECT_EQ(select->lastSelectedTeam, TD::KKR);
    EXPECT_EQ(menu->CurrentMenu, MenuController::TOURNAMENT_STATUS);
    StepFrames(1);
    EXPECT_TRUE(On(details->gameObject));
    EXPECT_FALSE(On(select->gameObject));
    // A fresh table: the four teams of matches 0 and 1 have played; the next match is RCB.
    EXPECT_TRUE(On(details->NextMatchInfo));
    EXPECT_FALSE(On(details->TournamentComplete));
    // Enter and reset exclude each other: a running tournament offers only enter, a finished one
    // only reset.
    EXPECT_TRUE(On(details->BtnEnter));
    EXPECT_FALSE(On(details->BtnReset));
    EXPECT_FALSE(On(details->ResetConfirmation));
    EXPECT_EQ(details->UserTeamName->text, "Kolkata King Royals");
    EXPECT_EQ(details->OppTeamName->text, "Lion Bangalore");
    EXPECT_EQ(details->OppTeamLogo->sprite, Logo(TD::RCB));
    // Challenges are drawn at random, so the expected text is built from the stored challenge
    // instead of being written out.
    EXPECT_EQ(details->ChallengeString->text,
              ChallengeManager::GetChallengeString(ChallengeManager::GetInstance()->tournamentChallenge));
    EXPECT_EQ(details->MatchStage->text, "Match 1 of 14");
    // KKR's own row stands out, and only it.
    for (TeamStandingRow* row : details->PointTable->pointRow)
        EXPECT_EQ(row->UserHighlight->activeSelf(), row->TEAM_IDS() == TD::KKR) << row->TeamName->text;
    // With the playoffs not yet seeded the page opens on the points table. The open tab shows its
    // active head, the closed one its button.
    EXPECT_TRUE(On(details->PointTable->gameObject));
    EXPECT_FALSE(On(details->KnockOutTable->gameObject));
    EXPECT_TRUE(On(details->PointsActive));
    EXPECT_TRUE(On(details->KOStageBtn));
    for (FinalsRow* row : details->KnockOutTable->DisplayRows) {
        EXPECT_EQ(row->Team1Name->text, "Not yet decided");
        EXPECT_EQ(row->Team2Name->text, "Not yet decided");
        EXPECT_FALSE(On(row->Team1Logo->gameObject));
    }
    // Play loads the match and hides the page; back goes to the selection.
    details->OnPlay();
    // The page is hidden within the call itself, but the new scene's mark is looked for only after
    // a frame has run.
    EXPECT_FALSE(details->gameObject->activeSelf());
    StepFrames(1);
    EXPECT_NE(GameObject::Find("MatchLoadingMark"), nullptr);
}

TEST_F(TournamentScreensTest, PointTableFollowsTheLeagueOrder) {
    MakeMenu();
    StepFrames(1);
    // Gives the eight national teams their slots, India in slot 0. A new tournament already holds
    // played matches, so the figures are overwritten below to give a table known in full.
    Tour()->InitTournament(TD::INDIA);
    Tour()->MatchPlayed = {0, 0, 0, 0, 0, 0, 0, 0};
    Tour()->MatchWon = {};
    Tour()->AvgRR = {};
    details->PointTable->SetPointTable(TD::INDIA);
    // All level: slot order, national names.
    EXPECT_EQ(details->PointTable->pointRow[0]->TeamName->text, "India");
    EXPECT_EQ(details->PointTable->pointRow[7]->TeamName->text, "New Zealand");
    EXPECT_EQ(details->PointTable->pointRow[7]->TEAM_IDS(), TD::NEWZEALAND);

    // Slots 0 to 7 are India, Australia, Pakistan, South Africa, Sri Lanka, England, Bangladesh
    // and New Zealand. The columns agree with each other: wins and losses add up to 3, and points
    // are twice the wins. The order then rests on wins, next on run rate, and last on the slot.
    Tour()->MatchPlayed = {3, 3, 3, 3, 3, 3, 3, 3};
    Tour()->MatchWon = {1, 3, 2, 0, 2, 1, 1, 2};
    Tour()->MatchLost = {2, 0, 1, 3, 1, 2, 2, 1};
    Tour()->TotalPoint = {2, 6, 4, 0, 4, 2, 2, 4};
    Tour()->AvgRR = {0.1f, 0.459f, -0.1f, -0.75f, 0.3f, 0.f, -0.004f, 0.3f};
    details->PointTable->SetPointTable(TD::INDIA);
    auto& rows = details->PointTable->pointRow;
    EXPECT_EQ(rows[0]->TeamName->text, "Australia");
    // Cut, not rounded: 0.459 gives 0.45, where rounding would give 0.46.
    EXPECT_EQ(rows[0]->RunRate->text, "0.45");
    EXPECT_EQ(rows[0]->TotalPoint->text, "6");
    EXPECT_EQ(rows[0]->MatchLost->text, "0");
    EXPECT_EQ(rows[1]->TeamName->text, "Sri Lanka");       // 2 wins, 0.3 (slot 4 before slot 7)
    EXPECT_EQ(rows[2]->TeamName->text, "New Zealand");     // 2 wins, 0.3
    EXPECT_EQ(rows[3]->TeamName->text, "Pakistan");       // 2 wins, -0.1
    EXPECT_EQ(rows[3]->RunRate->text, "-0.1");
    EXPECT_EQ(rows[4]->TeamName->text, "India");          // 1 win, 0.1
    EXPECT_EQ(rows[5]->TeamName->text, "England");        // 1 win, 0
    EXPECT_EQ(rows[5]->RunRate->text, "0");
    EXPECT_EQ(rows[6]->TeamName->text, "Bangladesh");     // 1 win, -0.004
    // -0.004 is cut to zero and written without a minus sign, yet the full value still places
    // Bangladesh below England's 0.
    EXPECT_EQ(rows[6]->RunRate->text, "0");
    EXPECT_EQ(rows[7]->TeamName->text, "South Africa");
    EXPECT_EQ(rows[7]->RunRate->text, "-0.75");
    EXPECT_EQ(rows[7]->MatchPlayed->text, "3");
    // The player's team is marked wherever the table puts it.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->UserHighlight->activeSelf(), i == 4) << i;

    // A table with a row missing is left as it is, with a log line.
    details->PointTable->pointRow.pop_back();
    // A text no fill would write, so even a partly filled table would show up in the check below.
    rows[0]->TeamName->text = "unchanged";
    details->PointTable->SetPointTable(TD::INDIA);
    EXPECT_EQ(rows[0]->TeamName->text, "unchanged");
    EXPECT_NE(Debug::Captured().find("TournamentStandingPanel"), std::string::npos);
}

// The cut goes toward zero on both sides: 0.4599 gives 0.45, and -0.109 gives -0.1, not -0.11.
// Trailing zeros and a bare point are dropped, so 0.705 becomes 0.7 and 12 stays 12.
TEST_F(TournamentScreensTest, RunRateIsCutToTwoDecimalsInItsShortestForm) {
    struct Case {
        float rr;
        const char* text;
    };
    // 0.45f is stored slightly below 0.45, so a plain cut in double precision would give 0.44. The
    // case holds the text to the figure a player expects.
    for (Case c : {Case{0.f, "0"}, Case{0.45f, "0.45"}, Case{0.4599f, "0.45"}, Case{-0.1f, "-0.1"}, Case{-0.109f, "-0.1"},
                   Case{-0.004f, "0"}, Case{0.05f, "0.05"}, Case{1.5f, "1.5"}, Case{-0.75f, "-0.75"}, Case{0.705f, "0.7"},
                   Case{12.f, "12"}}) {
        EXPECT_EQ(TeamStandingRow::RunRateText(c.rr), c.text) << c.rr;
    }
}

// The second argument closes each text except the champion's, which leaves it out. The finished
// page passes the short name, as in "With DD".
TEST_F(TournamentScreensTest, FinishTexts) {
    EXPECT_EQ(ManagerScreenTDetails::FinishText(T::LEAGUE_STAGE, "KKR"), "You Finished LEAGUE STAGE With KKR");
    EXPECT_EQ(ManagerScreenTDetails::FinishText(T::E1_LOST, "SA"), "You Reached ELIMINATION STAGE With SA");
    EXPECT_EQ(ManagerScreenTDetails::FinishText(T::Q2_LOST, "IND"), "You Reached SEMIFINAL With IND");
    EXPECT_EQ(ManagerScreenTDetails::FinishText(T::RUNNER_UP, "MI"), "You Finished RUNNER UP With MI");
    EXPECT_EQ(ManagerScreenTDetails::FinishText(T::CHAMPION, "MI"), "You Hold the Title !!");
}

// Seeded playoffs: rows 0 and 1 fill, rows 2 and 3 as results come in; the page opens on
// the playoffs tab once they are seeded.
TEST_F(TournamentScreensTest, KnockOutRowsFillAsThePlayoffsGoOn) {
    MakeMenu();
    // The selection page is never opened before the rows are checked, so its tabs cannot be relied
    // on to register the logos.
    RegisterLogos();
    StepFrames(1);
    // The loop below wins every match for Bombay until qualifier 1 has its teams; until then
    // Q1Teams[0] is NONE.
    Tour()->InitTournament(TD::MI);
    while (Tour()->Q1Teams[0] == TD::NONE) Tour()->UpdateResult(TD::MI, true);
    ASSERT_EQ(Tour()->Q1Teams[0], TD::MI);  // unbeaten: first
    menu->ChangeScreen(MenuController::TOURNAMENT_STATUS);
    StepFrames(1);
    auto& rows = details->KnockOutTable->DisplayRows;
    EXPECT_EQ(rows[0]->Team1Name->text, "Bombay Riders");
    EXPECT_EQ(rows[0]->Team1Logo->sprite, Logo(TD::MI));
    EXPECT_TRUE(On(rows[0]->Team1Logo->gameObject));
    EXPECT_EQ(rows[1]->Team2Name->text, TD::TeamFullNameList[Tour()->E1Teams[1]]);
    EXPECT_EQ(rows[2]->Team1Name->text, "Not yet decided");
    EXPECT_EQ(rows[3]->Team2Name->text, "Not yet decided");
    EXPECT_FALSE(On(rows[3]->Team2Logo->gameObject));
    EXPECT_TRUE(On(details->KnockOutTable->gameObject));
    EXPECT_FALSE(On(details->PointTable->gameObject));
    EXPECT_TRUE(On(details->NextMatchInfo));
    // The user is first in qualifier 1, so the next opponent is the other side of that match.
    EXPECT_EQ(details->OppTeamName->text, TD::TeamFullNameList[Tour()->Q1Teams[1]]);

    // Qualifier 1 won: the final is known on both sides, qualifier 2 too.
    Tour()->UpdateResult(TD::MI, true);
    // UpdateResult changes only the tournament. Leaving the page and coming back makes the menu
    // run its fill again, which brings the new results into the rows.
    menu->ChangeScreen(MenuController::TOURNAMENT_SELECT);
    menu->ChangeScreen(MenuController::TOURNAMENT_STATUS);
    EXPECT_EQ(rows[3]->Team1Name->text, "Bombay Riders");
    EXPECT_EQ(rows[3]->Team2Name->text, TD::TeamFullNameList[Tour()->FinalTeams[1]]);
    EXPECT_EQ(rows[2]->Team1Name->text, TD::TeamFullNameList[Tour()->Q2Teams[0]]);
    // The winner of qualifier 1 skips qualifier 2, so the next opponent is already the other
    // finalist.
    EXPECT_EQ(details->OppTeamName->text, TD::TeamFullNameList[Tour()->FinalTeams[1]]);
}

// A finished tournament shows the champion, the finish text and the reset button on the
// playoffs tab, also the very first time the page is shown.
TEST_F(TournamentScreensTest, FinishedTournamentShowsTheResultAndCanBeReset) {
    MakeMenu();
    RegisterLogos();
    StepFrames(1);
    Tour()->InitTournament(TD::DD);
    // The user loses every match and misses the playoffs, yet the tournament still runs on to a
    // champion. The limit of 40 keeps the test from hanging if it never completes; the assertion
    // after it then stops the test.
    for (int guard = 0; guard < 40 && !Tour()->TournamentComplete(); ++guard) Tour()->UpdateResult(TD::DD, false);
    ASSERT_EQ(Tour()->GetUserFinishState(), T::LEAGUE_STAGE);
    menu->ChangeScreen(MenuController::TOURNAMENT_STATUS);
    StepFrames(1);
    EXPECT_TRUE(On(details->TournamentComplete));
    EXPECT_FALSE(On(details->NextMatchInfo));
    EXPECT_TRUE(On(details->BtnReset));
    EXPECT_FALSE(On(details->BtnEnter));
    EXPECT_TRUE(On(details->KnockOutTable->gameObject));
    EXPECT_FALSE(On(details->PointTable->gameObject));
    EXPECT_EQ(details->UserFinishState->text, "You Finished LEAGUE STAGE With DD");
    EXPECT_EQ(details->WinnerTeamName->text, TD::TeamFullNameList[Tour()->GetWinnerTeam()]);
    EXPECT_EQ(details->WinnerTeamLogo->sprite, Logo(Tour()->GetWinnerTeam()));
    EXPECT_EQ(details->PointTable->pointRow[7]->TeamName->text, "Deadly Delhi");  // no wins: last
    // The same 14 as in "Match 1 of 14": the user's league matches have all been counted.
    EXPECT_EQ(details->PointTable->pointRow[7]->MatchPlayed->text, "14");
    for (FinalsRow* row : details->KnockOutTable->DisplayRows) EXPECT_NE(row->Team2Name->text, "Not yet decided");

    // Play does nothing for a finished tournament.
    details->OnPlay();
    // For a running tournament the same call hides the page at once, so a page still active shows
    // that the press was ignored.
    EXPECT_TRUE(details->gameObject->activeSelf());

    // Reset asks first; "no" keeps everything, the back key closes it too.
    details->OnReset();
    EXPECT_TRUE(On(details->ResetConfirmation));
    details->OnResetCancel();
    EXPECT_FALSE(On(details->ResetConfirmation));
    details->OnReset();
    // The question's own BackKey must take this press before the page does. Otherwise the menu
    // would leave for the selection, as it does in the last test, where no question is open.
    Input::PressBack();
    StepFrames(1);
    EXPECT_FALSE(On(details->ResetConfirmation));
    EXPECT_EQ(menu->CurrentMenu, MenuController::TOURNAMENT_STATUS);
    EXPECT_TRUE(Tour()->TournamentComplete());

    details->OnReset();
    // Only the confirmation clears the tournament; OnReset by itself just opens the question.
    details->OnResetConfirm();
    EXPECT_FALSE(Tour()->TournamentComplete());
    EXPECT_EQ(PlayerPrefs::GetInt("updatedIndex4"), -1);
    EXPECT_EQ(menu->CurrentMenu, MenuController::TOURNAMENT_SELECT);
    // The page itself is hidden by now, so On() would be false in any case. activeSelf() shows
    // that the question was really closed and will not be waiting at the next visit.
    EXPECT_FALSE(details->ResetConfirmation->activeSelf());

    // Opening it again starts a new league; the playoff rows no longer show the old teams.
    Tour()->InitTournament(TD::DD);
    menu->ChangeScreen(MenuController::TOURNAMENT_STATUS);
    EXPECT_TRUE(On(details->NextMatchInfo));
    EXPECT_TRUE(On(details->PointTable->gameObject));
    for (FinalsRow* row : details->KnockOutTable->DisplayRows) {
        EXPECT_EQ(row->Team1Name->text, "Not yet decided");
        // The playoffs tab is hidden behind the points table here, so the logo's own flag is
        // checked.
        EXPECT_FALSE(row->Team2Logo->gameObject->activeSelf());
    }
}

// A row filled before it is first shown keeps what it was given.
TEST_F(TournamentScreensTest, FinalsRowFilledBeforeItIsShownKeepsItsTeams) {
    // Declared outside the block because the checks need the row after the build scope has ended.
    FinalsRow* row = nullptr;
    {
        GameObject::BuildScope scope;
        GameObject* obj = MakeObject("Row");
        row = obj->AddComponent<FinalsRow>();
        row->Team1Logo = MakeImage("L1", obj);
        row->Team1Name = MakeText("N1", obj);
        row->Team2Logo = MakeImage("L2", obj);
        row->Team2Name = MakeText("N2", obj);
        // Hidden while still being built, so the SetActive(true) further down is the row's first
        // showing.
        obj->SetActive(false);
    }
    TD::SetLogoRef(TD::CSK, Logo(TD::CSK));
    // One real team and one undecided, so both kinds of side are tested. The logo is registered
    // beforehand, as the row takes its picture from the registry.
    row->SetTeams(TD::CSK, TD::NONE);
    // The first activation must not put the row back to its empty state, or the teams just given
    // would be lost.
    row->gameObject->SetActive(true);
    EXPECT_EQ(row->Team1Name->text, "Chennai Rockers");
    EXPECT_EQ(row->Team1Logo->sprite, Logo(TD::CSK));
    EXPECT_TRUE(row->Team1Logo->gameObject->activeSelf());
    EXPECT_EQ(row->Team2Name->text, "Not yet decided");
    EXPECT_FALSE(row->Team2Logo->gameObject->activeSelf());
}

TEST_F(TournamentScreensTest, BackKeyOnTheTournamentPageGoesToTheSelection) {
    MakeMenu();
    StepFrames(1);
    menu->ChangeScreen(MenuController::TOURNAMENT_SELECT);
    StepFrames(1);
    // No icon was pressed, so play takes the tab's starting pick.
    select->OnPlay();  // INDIA
    EXPECT_EQ(menu->CurrentMenu, MenuController::TOURNAMENT_STATUS);
    StepFrames(1);
    // The press is handled in the next frame, so the menu is checked only after a step.
    Input::PressBack();
    StepFrames(1);
    EXPECT_EQ(menu->CurrentMenu, MenuController::TOURNAMENT_SELECT);
    EXPECT_TRUE(On(select->gameObject));
}

}  // namespace
