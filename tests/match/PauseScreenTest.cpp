// The pause menu: pausing over the next-ball panel brings the panel back on resume and keeps
// the game waiting for its play button; pausing during a ball resumes it; the challenge
// sentence, the sound and commentary switches, the quit pop-up and the ad requests.
#include <vector>

#include "GamePlaySceneFixture.h"
#include "audio/SoundHelper.h"

using namespace gpscene;

namespace {

// Stands in for the ads object: counts the "ShowAd" messages it receives.
class AdsProbe : public Component {
public:
    int shown = 0;
    void Awake() override {
        // The count starts once the component is awake, so a test adds the probe before the pause
        // it wants counted.
        RegisterMessage("ShowAd", [this] { ++shown; });
    }
};

class PauseScreenTest : public GamePlaySceneTest {
protected:
    // Calls in the order they arrive. Tests compare the whole list, so an extra, repeated or
    // reordered call fails as well as an absent one.
    std::vector<GamePlayController::AdCall> ads;
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        // Set after the base SetUp, so calls made while the scene is built are not in the list.
        // The hook is static and holds this fixture, so each test points it at its own list before
        // acting.
        GamePlayController::MonotizationHook = [this](GamePlayController::AdCall c) { ads.push_back(c); };
    }
    bool Shown(GameObject* o) const { return o->activeSelf(); }
};

TEST_F(PauseScreenTest, AtStartTheMenuAndItsQuitPopUpAreHidden) {
    EXPECT_FALSE(Shown(pause->gameObject));
    EXPECT_FALSE(Shown(quitPopup));
    EXPECT_FALSE(pause->showNextBall);
    EXPECT_TRUE(Shown(pause->BtnSound));
    EXPECT_FALSE(Shown(pause->BtnNoSound));
    EXPECT_TRUE(Shown(pause->BtnCommentry));
    EXPECT_FALSE(Shown(pause->BtnNoCommentry));
}

TEST_F(PauseScreenTest, PausingOverTheNextBallPanelBringsItBackAndStaysPaused) {
    AdsProbe* probe = MakeObject("AdsController")->AddComponent<AdsProbe>();
    TapIntro();
    ASSERT_TRUE(Shown(panel->gameObject));
    gc->OnGamePause();
    EXPECT_TRUE(gc->GamePaused());
    EXPECT_FALSE(Shown(panel->gameObject));
    EXPECT_TRUE(Shown(pause->gameObject));
    // The pause has already hidden the panel, so this flag is what keeps the fact that it was up.
    EXPECT_TRUE(pause->showNextBall);
    EXPECT_EQ(pause->ChallengeString->text, "Only 30 runs remaining from 24 balls to complete this challenge");
    EXPECT_EQ(ads, std::vector<GamePlayController::AdCall>{GamePlayController::AdCall::ShowBannerAd});
    EXPECT_EQ(probe->shown, 1);

    // Emptied so that the next comparison covers the calls of the resume alone.
    ads.clear();
    pause->OnResume();
    EXPECT_FALSE(Shown(pause->gameObject));
    EXPECT_TRUE(Shown(panel->gameObject));
    EXPECT_TRUE(Shown(pauseButton));
    // Closing the menu and lifting the pause are separate here: with the panel up again, the pause
    // stays until FaceBowler.
    EXPECT_TRUE(gc->GamePaused());
    EXPECT_EQ(ads, (std::vector<GamePlayController::AdCall>{GamePlayController::AdCall::HideBannerAd,
                                                             GamePlayController::AdCall::LoadAds}));
    // The ball waits for the play button, however long.
    Step(400);
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE);
    FaceBowler();
    EXPECT_FALSE(gc->GamePaused());
    Step(1);
    EXPECT_EQ(keeper->curState, KeeperManager::SIT_DOWN);
}

TEST_F(PauseScreenTest, PausingDuringABallResumesIt) {
    TapIntro();
    FaceBowler();
    EXPECT_TRUE(Shown(pauseButton));
    // The keeper sits down somewhere between 50 and 100 unpaused steps. The 200 paused steps in
    // between would carry him well past that if they counted, so IDLE after them shows the hold,
    // and 50 more steps after the resume bring SIT_DOWN.
    Step(50);
    gc->OnGamePause();
    EXPECT_FALSE(Shown(pauseButton));
    EXPECT_FALSE(pause->showNextBall);
    EXPECT_FALSE(Shown(panel->gameObject));
    Step(200);
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE) << "the ball cycle holds while paused";
    pause->OnResume();
    EXPECT_FALSE(gc->GamePaused());
    EXPECT_TRUE(Shown(pauseButton));
    EXPECT_FALSE(Shown(panel->gameObject));
    Step(50);
    EXPECT_EQ(keeper->curState, KeeperManager::SIT_DOWN);
}

TEST_F(PauseScreenTest, ABallEndingWhileTheMenuIsOpenLeavesTheGameWaitingForThePanel) {
    TapIntro();
    FaceBowler();
    Step(200);
    // The outcome is reported before the pause, so the result display is already running when the
    // menu opens and the panel arrives underneath it. The resume must therefore heed a panel that
    // came up after the pause was made.
    gc->ReportDelivery(MatchContext::Outcome::Runs(1));
    gc->OnGamePause();
    Step(120);  // the result display does not pause: the ball ends and the panel comes up
    ASSERT_TRUE(Shown(panel->gameObject));
    pause->OnResume();
    EXPECT_TRUE(gc->GamePaused()) << "the next ball still waits for the play button";
    EXPECT_TRUE(Shown(panel->gameObject));
    EXPECT_TRUE(Shown(pauseButton));
    FaceBowler();
    EXPECT_FALSE(gc->GamePaused());
}

TEST_F(PauseScreenTest, HomeAsksFirstAndCancelReturnsToTheMenu) {
    gc->OnGamePause();
    pause->OnHome();
    EXPECT_FALSE(Shown(pause->gameObject));
    EXPECT_TRUE(Shown(quitPopup));
    pause->OnQuitPopClose();
    EXPECT_TRUE(Shown(pause->gameObject));
    EXPECT_FALSE(Shown(quitPopup));
    // Four times the steps a confirmed quit is given below, so a trip to the main menu left
    // pending by the cancelled one would show up here.
    Step(100);
    EXPECT_EQ(menuCalls, 0);
    pause->OnHome();
    pause->OnQuitContinue();
    Step(25);
    EXPECT_EQ(menuCalls, 1);
}

TEST_F(PauseScreenTest, SoundAndCommentarySwitchesFollowTheirSettings) {
    struct Row {
        int soundState, commentaryState;
        bool musicOn, commentaryOn;
    };
    // State 0 switches on and any other value tried, 1, 7 or -1, switches off. The last two rows
    // set the switches opposite ways, so one driving the other would fail.
    const std::vector<Row> rows = {{1, 1, false, false}, {0, 0, true, true}, {7, 0, false, true}, {0, -1, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.soundState * 10 + r.commentaryState);
        pause->OnSound(r.soundState);
        pause->OnCommentry(r.commentaryState);
        EXPECT_EQ(SoundHelper::GetInstance()->MusicEnabled(), r.musicOn);
        // Effects have no switch of their own in this menu: they go on and off with the music.
        EXPECT_EQ(SoundHelper::GetInstance()->SFXEnabled(), r.musicOn);
        EXPECT_EQ(Commentry::GetInstance()->CommentryEnable(), r.commentaryOn);
        EXPECT_EQ(Shown(pause->BtnSound), r.musicOn);
        EXPECT_EQ(Shown(pause->BtnNoSound), !r.musicOn);
        EXPECT_EQ(Shown(pause->BtnCommentry), r.commentaryOn);
        EXPECT_EQ(Shown(pause->BtnNoCommentry), !r.commentaryOn);
    }
}

TEST_F(PauseScreenTest, AMenuBuiltHiddenStaysOpenWhenFirstShown) {
    PauseScreen* late;
    {
        // The object is switched off before the scope closes, so the menu has not yet been active
        // when the test shows it.
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("LatePauseMenu");
        late = go->AddComponent<PauseScreen>();
        late->ChallengeString = MakeText(go, "ChallengeString");
        go->SetActive(false);
    }
    Step(1);
    late->UpdatePauseDta(true);
    late->gameObject->SetActive(true);
    // Two frames let whatever the component runs on its first activation happen. If that code hid
    // the menu or reset the flag set by UpdatePauseDta, the checks below would fail.
    Step(2);
    EXPECT_TRUE(late->gameObject->activeSelf());
    EXPECT_TRUE(late->showNextBall);
}

}  // namespace
