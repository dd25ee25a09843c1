// The quick-challenge page and its team pickers: the first teams start picked, a pick moves
// the selection and draws a new challenge, a team cannot be picked against itself, the tabs,
// and play making the drawn challenge the one to play.
#include <gtest/gtest.h>

#include "audio/SoundHelper.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/LogoIconSelection.h"
#include "modes/ManagerScreenQcSelect.h"
#include "modes/ModesTest.h"
#include "modes/QC_SelectionTeams.h"
#include "scenes/MenuScene.h"
#include "shell/ManagerScreenHome.h"
#include "shell/MenuController.h"

namespace {

using T = TeamData;

// Builds the quick-challenge page by hand under a real menu controller. A test calls MakePage
// first, which sets menu and page, and then shows the page, either with Open or through the menu.
class QcSelectionTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        SceneManager::ClearRegistry();
        // The scene's builder only creates a marker object, so a test can tell that the match was
        // loaded by finding the marker, with no real loading scene involved.
        SceneManager::Register(SceneDefinition{"MatchLoading", 3, nullptr, [] { GameObject::Create("MatchLoadingMark"); }});
    }
    void TearDown() override {
        ModesTest::TearDown();
        // The registry is static and outlives the test, so the entry made in SetUp has to be taken
        // out again.
        SceneManager::ClearRegistry();
    }

    // Builds one picker with an icon per team on each side. The order of the two vectors fixes the
    // indices that OnUserTeamSelect and OnOppTeamSelect take. UserTeamList and OppTeamList are not
    // filled here; they have to be gathered from the icons under the two list objects once the
    // page is shown.
    QC_SelectionTeams* Picker(const std::string& name, GameObject* parent, const std::vector<T::TEAM_IDS>& user,
                              const std::vector<T::TEAM_IDS>& opp) {
        GameObject* obj = MakeObject(name, parent);
        auto* panel = obj->AddComponent<QC_SelectionTeams>();
        panel->userList = MakeObject("UserList", obj);
        panel->oppList = MakeObject("OppList", obj);
        auto side = [&](GameObject* list, const std::vector<T::TEAM_IDS>& teams) {
            for (T::TEAM_IDS t : teams) {
                GameObject* iconObj = MakeObject(T::TeamShortNameList[t], list);
                auto* icon = iconObj->AddComponent<LogoIconSelection>();
                icon->ThisTeam = t;
                icon->SelectionGlow = MakeObject("Glow", iconObj);
                icon->LogoBtn = MakeObject("Logo", iconObj)->AddComponent<Image>();
                // Every icon gets a sprite of its own, so comparing sprite pointers tells which
                // icon a logo was taken from.
                icon->LogoBtn->sprite = std::make_shared<Sprite>();
            }
        };
        side(panel->userList, user);
        side(panel->oppList, opp);
        return panel;
    }

    // A menu with a home page and the quick-challenge page, as the menu scene has them; the
    // page starts hidden and its pickers have never been active.
    void MakePage() {
        // The scope lasts to the end of the function and so covers the hiding of the page, which
        // lets page and pickers reach the test without ever having been active.
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("Menu");
        menu = root->AddComponent<MenuController>();
        MenuScene::WireMenuLinks();
        menu->HomeScreen = MakeObject("Home", root)->AddComponent<ManagerScreenHome>();
        GameObject* pageObj = MakeObject("QC", root);
        page = pageObj->AddComponent<ManagerScreenQcSelect>();
        page->InternationalHeadActive = MakeObject("IntActive", pageObj);
        page->InternationalHeadBtn = MakeObject("IntBtn", pageObj);
        page->IPLHeadActive = MakeObject("IplActive", pageObj);
        page->IPLHeadBtn = MakeObject("IplBtn", pageObj);
        // Both sides offer the same teams in different orders. Index 0 is India for the player but
        // Australia for the opponent, so the first picks do not clash, while index 2 is England on
        // one side and India on the other.
        page->InternationalPanel = Picker("National", pageObj, {T::INDIA, T::AUSTRALIA, T::ENGLAND},
                                          {T::AUSTRALIA, T::ENGLAND, T::INDIA});
        page->IPLPanel = Picker("League", pageObj, {T::KKR, T::MI}, {T::MI, T::KKR});
        page->SelectedUserLogo = MakeObject("UserLogo", pageObj)->AddComponent<Image>();
        page->SelectedOppLogo = MakeObject("OppLogo", pageObj)->AddComponent<Image>();
        page->SelectedUserName = MakeObject("UserName", pageObj)->AddComponent<Text>();
        page->SelectedOppName = MakeObject("OppName", pageObj)->AddComponent<Text>();
        page->ChallengeText = MakeObject("Challenge", pageObj)->AddComponent<Text>();
        menu->QuickChallenge = page;
        pageObj->SetActive(false);
    }
    // A frame is run after the page is shown, so that the start-up work of the page and its
    // pickers is done before a test looks at them.
    void Open() {
        page->gameObject->SetActive(true);
        StepFrames(1);
    }
    QC_SelectionTeams* National() const { return page->InternationalPanel; }
    QC_SelectionTeams* League() const { return page->IPLPanel; }
    // Counts the effect sources sounding at this moment, which lets a test tell an accepted pick,
    // which clicks, from an ignored one, which is silent.
    static int SfxPlaying() {
        int n = 0;
        for (AudioSource* s : SoundHelper::GetInstance()->listSFXSource) n += s->isPlaying() ? 1 : 0;
        return n;
    }

    MenuController* menu = nullptr;
    ManagerScreenQcSelect* page = nullptr;
};

TEST_F(QcSelectionTest, FirstShownOnTheNationalTabWithTheFirstTeamsPicked) {
    MakePage();
    Open();
    EXPECT_TRUE(National()->gameObject->activeSelf());
    EXPECT_FALSE(League()->gameObject->activeSelf());
    EXPECT_TRUE(page->InternationalHeadActive->activeSelf());
    EXPECT_FALSE(page->InternationalHeadBtn->activeSelf());
    EXPECT_FALSE(page->IPLHeadActive->activeSelf());
    EXPECT_TRUE(page->IPLHeadBtn->activeSelf());

    // The league picker is checked as well although its tab is hidden: opening the page must have
    // set up both.
    for (QC_SelectionTeams* p : {National(), League()}) {
        ASSERT_FALSE(p->UserTeamList.empty());
        EXPECT_EQ(p->UserTeamIndex, 0);
        EXPECT_EQ(p->OppTeamIndex, 0);
        EXPECT_EQ(p->SelectedUser, p->UserTeamList[0]->ThisTeam);
        EXPECT_EQ(p->SelectedOpp, p->OppTeamList[0]->ThisTeam);
        for (size_t i = 0; i < p->UserTeamList.size(); ++i) {
            LogoIconSelection* icon = p->UserTeamList[i];
            // Exactly one icon may be lit, and the flag, the glow and the tint have to agree on
            // which.
            EXPECT_EQ(icon->isSelected(), i == 0);
            EXPECT_EQ(icon->SelectionGlow->activeSelf(), i == 0);
            EXPECT_EQ(icon->LogoBtn->color, i == 0 ? Color::white() : LogoIconSelection::UNSELECTED_TINT);
            // The player's side registers its logos with the team registry.
            EXPECT_EQ(T::GetLogo(icon->ThisTeam), icon->LogoBtn->sprite);
        }
    }
    EXPECT_EQ(page->SelectedUserName->text, "India");
    EXPECT_EQ(page->SelectedOppName->text, "Australia");
    EXPECT_EQ(page->SelectedUserLogo->sprite, National()->UserTeamList[0]->LogoBtn->sprite);
    EXPECT_EQ(page->SelectedOppLogo->sprite, National()->OppTeamList[0]->LogoBtn->sprite);
    // Opening the page has already drawn a challenge for the picked pair, with the player's team
    // batting. The draw is random, so the expected text is built from the drawn record and not
    // written out.
    const ChallengeManager::ChallengeDataBundle q = ChallengeManager::GetInstance()->quickChallenge;
    EXPECT_EQ(q.challengeID, ChallengeManager::QUICK_CHALLENGE);
    EXPECT_EQ(q.battingTeamId, T::INDIA);
    EXPECT_EQ(q.bowlingTeamId, T::AUSTRALIA);
    EXPECT_EQ(page->ChallengeText->text, ChallengeManager::GetChallengeString(q));
}

TEST_F(QcSelectionTest, PicksMoveTheSelectionAndDrawANewChallenge) {
    MakePage();
    Open();
    ChallengeManager* cm = ChallengeManager::GetInstance();
    National()->OnUserTeamSelect(2);  // England
    EXPECT_EQ(National()->UserTeamIndex, 2);
    EXPECT_EQ(National()->SelectedUser, T::ENGLAND);
    EXPECT_FALSE(National()->UserTeamList[0]->isSelected());
    EXPECT_TRUE(National()->UserTeamList[2]->isSelected());
    EXPECT_EQ(cm->quickChallenge.battingTeamId, T::ENGLAND);
    EXPECT_EQ(page->SelectedUserName->text, "England");
    EXPECT_EQ(SfxPlaying(), 1);  // the click

    // Accepted only because the player's side has just moved from India to England. While India is
    // still the player's team the same pick is refused, as the next test shows.
    National()->OnOppTeamSelect(2);  // India against England
    EXPECT_EQ(cm->quickChallenge.bowlingTeamId, T::INDIA);
    EXPECT_EQ(page->SelectedOppName->text, "India");
}

TEST_F(QcSelectionTest, PicksThatChangeNothingAreIgnored) {
    MakePage();
    Open();
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // The draw has a random part, so an equal record later shows that nothing was drawn again, not
    // merely that the teams stayed the same.
    const ChallengeManager::ChallengeDataBundle before = cm->quickChallenge;
    const std::string text = page->ChallengeText->text;
    struct Case {
        bool userSide;
        int id;
        const char* why;
    };
    // Australia is index 1 on the player's side and India index 2 on the opponent's, so those two
    // cases ask for a team against itself. Each side has three icons, which puts 7 and -1 out of
    // range.
    const Case cases[] = {
        {true, 0, "already selected"},
        {false, 0, "already selected"},
        {false, 2, "India is the player's side"},
        {true, 1, "Australia is the opponent"},
        {true, 7, "no such icon"},
        {false, -1, "no such icon"},
    };
    // Nothing is put back between cases: each must leave the first picks standing, so the next
    // starts from them too.
    for (const Case& c : cases) {
        if (c.userSide)
            National()->OnUserTeamSelect(c.id);
        else
            National()->OnOppTeamSelect(c.id);
        EXPECT_EQ(National()->UserTeamIndex, 0) << c.why;
        EXPECT_EQ(National()->OppTeamIndex, 0) << c.why;
        EXPECT_EQ(cm->quickChallenge, before) << c.why;
        EXPECT_EQ(page->ChallengeText->text, text) << c.why;
        EXPECT_EQ(SfxPlaying(), 0) << c.why;
    }
}

TEST_F(QcSelectionTest, TabsSwapThePickersAndEachOpeningDrawsAFreshChallenge) {
    MakePage();
    Open();
    ChallengeManager* cm = ChallengeManager::GetInstance();
    page->OnIPLHead();
    EXPECT_TRUE(League()->gameObject->activeSelf());
    EXPECT_FALSE(National()->gameObject->activeSelf());
    EXPECT_TRUE(page->IPLHeadActive->activeSelf());
    EXPECT_FALSE(page->IPLHeadBtn->activeSelf());
    EXPECT_TRUE(page->InternationalHeadBtn->activeSelf());
    // The league tab has its own first picks, and switching to it draws a challenge for them at
    // once.
    EXPECT_EQ(cm->quickChallenge.battingTeamId, T::KKR);
    EXPECT_EQ(cm->quickChallenge.bowlingTeamId, T::MI);

    // Leaving and coming back keeps the tab but draws again, even for the same teams.
    std::vector<ChallengeManager::ChallengeDataBundle> drawn{cm->quickChallenge};
    // A random draw may repeat by chance, so four reopenings are compared with the first record
    // and one difference is enough.
    for (int i = 0; i < 4; ++i) {
        page->gameObject->SetActive(false);
        Open();
        EXPECT_TRUE(League()->gameObject->activeSelf());
        drawn.push_back(cm->quickChallenge);
    }
    bool anyDifferent = false;
    for (size_t i = 1; i < drawn.size(); ++i) anyDifferent |= !(drawn[i] == drawn[0]);
    EXPECT_TRUE(anyDifferent);

    page->OnInternationalHead();
    EXPECT_TRUE(National()->gameObject->activeSelf());
    // The national picker kept its own selection while it was hidden, so India is batting again.
    EXPECT_EQ(cm->quickChallenge.battingTeamId, T::INDIA);
}

TEST_F(QcSelectionTest, PlayMakesTheDrawnChallengeCurrentAndLoadsTheMatch) {
    MakePage();
    Open();
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // Copied before play is pressed, so the comparison shows that play takes the challenge already
    // on the page and does not draw another.
    const ChallengeManager::ChallengeDataBundle q = cm->quickChallenge;
    page->OnPlay();
    EXPECT_EQ(cm->CurrentChallenge(), q);
    EXPECT_EQ(cm->CurrentChallengeBackUp(), q);
    EXPECT_FALSE(page->gameObject->activeSelf());
    // The page is hidden at once, but the marker is looked for only after a frame, to give the
    // scene change time to happen.
    StepFrames(1);
    EXPECT_NE(GameObject::Find("MatchLoadingMark"), nullptr);
}

TEST_F(QcSelectionTest, BackGoesHome) {
    MakePage();
    StepFrames(1);
    // Opened through the menu and not with Open, so that the menu itself knows this page is
    // current before back is pressed.
    menu->ChangeScreen(MenuController::QC_SELECT);
    ASSERT_TRUE(page->gameObject->activeSelf());
    page->OnBack();
    EXPECT_EQ(menu->CurrentMenu, MenuController::HOME);
    EXPECT_FALSE(page->gameObject->activeSelf());
    EXPECT_TRUE(menu->HomeScreen->gameObject->activeSelf());
}

}  // namespace
