// The match HUD: each delivery counted once into the challenge (by the controller) with the footer's texts, the
// reverse-ball power-up (over display back from 4.0 to 3.5, never spent twice for one ball),
// and the super-shot button's select, spend and hand-back.
#include <vector>

#include "GamePlaySceneFixture.h"
#include "modes/TeamData.h"

using namespace gpscene;

namespace {

class HUDManagerTest : public GamePlaySceneTest {
protected:
    // Asks the shared PowerUpData each time, so it shows what is owned now, not what the button's
    // text says.
    int Count(PowerUpData::PW_ID id) const { return PowerUpData::GetInstance()->GetPowerUpCount(id); }
    // Looks at the object's own switch only: an active object under a hidden parent still counts
    // as shown.
    bool Shown(Component* c) const { return c->gameObject->activeSelf(); }
};

// Compares the record before and after each report, so a row does not depend on the rows above it.
// Together the rows take 7 balls and score 20 runs, short of the 30 wanted from 24, so the
// challenge stays open throughout. Keep it so when adding rows.
TEST_F(HUDManagerTest, EachOutcomeIsCountedWithItsRunsAndWicket) {
    struct Row {
        MatchContext::Outcome outcome;
        int runs;     // credited
        int wickets;  // fallen
    };
    using G = GamePlayController;
    using O = MatchContext::Outcome;
    const std::vector<Row> rows = {
        {O::Runs(0), 0, 0}, {O::Runs(3), 3, 0}, {O::Four(), 4, 0},
        {O::Six(70), 6, 0}, {O::Runs(5), 5, 0}, {O::Out(G::BOWLED), 0, 1},
        {O::Out(G::RUNOUT, 2), 2, 1},  // the runs completed before the run-out count
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        // Each row needs a delivery of its own, because a second report for the same delivery is
        // refused.
        gc->InitiateNextBall();
        const auto before = Record();
        gc->ReportDelivery(r.outcome);
        const auto after = Record();
        EXPECT_EQ(after.currentBall, before.currentBall + 1);
        EXPECT_EQ(after.currentRun, before.currentRun + r.runs);
        EXPECT_EQ(after.currentWicket, before.currentWicket + r.wickets);
        EXPECT_EQ(footer->Score->text, std::to_string(after.currentRun) + "/" + std::to_string(after.currentWicket));
        EXPECT_EQ(footer->InfoString->text, ChallengeManager::GetInstance()->GetChallengeString());
        // Clears the result display by hand. No frame is stepped in this loop, so the display
        // would not finish by itself before the next row.
        result->Reset();
    }
    // 18 + 7 balls of the whole innings.
    EXPECT_EQ(footer->Over->text, "4.1");
}

// The digit after the point counts balls, not tenths: 22 = 3 * 6 + 4 gives "3.4", and 5 balls are
// no full over, hence "0.5".
TEST_F(HUDManagerTest, FooterShowsTheInningsSoFarFromTheStart) {
    EXPECT_EQ(footer->Score->text, "40/1");
    EXPECT_EQ(footer->Over->text, "3.0");
    EXPECT_EQ(footer->InfoString->text, "Score 30 runs from 24 balls");
    EXPECT_EQ(HUDFooter::OverText(22), "3.4");
    EXPECT_EQ(HUDFooter::OverText(5), "0.5");
}

// The rate is runs * 6 / balls with two decimals: 17 from 7 is 102 / 7 = 14.57. The text is empty
// when there is nothing to chase, which also covers zero balls, where the division has no answer.
TEST_F(HUDManagerTest, AChaseShowsTheRateItStillNeeds) {
    struct Case {
        bool firstInnings;
        int runsToMake, ballToFace;
        const char* text;
    };
    const Case cases[] = {
        {false, 30, 24, "RRR 7.50"},   {false, 1, 12, "RRR 0.50"},  {false, 13, 6, "RRR 13.00"},
        {false, 13, 24, "RRR 3.25"},   {false, 17, 7, "RRR 14.57"}, {false, 0, 5, ""},  // target reached
        {false, 5, 0, ""},             // no ball left
        {true, 30, 24, ""},            // batting first: nothing to chase
    };
    for (const Case& c : cases) {
        ChallengeManager::ChallengeDataBundle r;
        r.isFirstInnings = c.firstInnings;
        r.runsToMake = c.runsToMake;
        r.ballToFace = c.ballToFace;
        EXPECT_EQ(HUDFooter::RequiredRateText(r), c.text) << c.runsToMake << " from " << c.ballToFace;
    }
    // The footer follows each ball.
    ChallengeManager* cm = ChallengeManager::GetInstance();
    // The record comes back as a copy, so the change to a chase takes effect only once it is set
    // again.
    ChallengeManager::ChallengeDataBundle chase = cm->CurrentChallenge();
    chase.isFirstInnings = false;
    cm->SetCurActiveChallenge(chase);
    // Build leaves this text unset, so the test supplies one before the report that should fill
    // it.
    footer->RequiredRate = MakeObject("RRR")->AddComponent<Text>();
    gc->InitiateNextBall();
    gc->ReportDelivery(MatchContext::Outcome::Six(0));  // 24 from 23
    // The six leaves 30 - 6 = 24 runs from 23 balls, and 24 * 6 / 23 = 6.26.
    EXPECT_EQ(footer->RequiredRate->text, "RRR 6.26");
}

// The second report is a wicket after a dot ball, so counting it by mistake would show in the
// balls, the wickets and the score alike.
TEST_F(HUDManagerTest, ASecondReportOfTheSameBallIsRefusedByTheDeliveryAndLogged) {
    gc->InitiateNextBall();
    gc->ReportDelivery(MatchContext::Outcome::Runs(0));
    // The refusal is expected to log. Quiet mode is limited to this one call, and the text can
    // still be read through Captured.
    Debug::SetQuiet(true);
    gc->ReportDelivery(MatchContext::Outcome::Out(GamePlayController::CAUGHT));
    Debug::SetQuiet(false);
    EXPECT_EQ(Record().currentBall, 19);
    EXPECT_EQ(Record().currentWicket, 1);
    EXPECT_EQ(footer->Score->text, "40/1");
    EXPECT_EQ(hud->reportsCounted, 1);
    EXPECT_NE(Debug::Captured().find("second report for delivery 1"), std::string::npos);

    // The next ball is counted again.
    Step(115);  // the result ends the ball (105 frames); 0.2 s later the next one is prepared
    // Stops the test here if no new delivery was prepared, since the next report would then be
    // refused for the same reason as the one above.
    ASSERT_EQ(gc->deliveryNumber, 2);
    gc->ReportDelivery(MatchContext::Outcome::Out(GamePlayController::CAUGHT));
    EXPECT_EQ(Record().currentBall, 20);
    EXPECT_EQ(Record().currentWicket, 2);
}

class HUDReverseBallTest : public HUDManagerTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which installs the record and lets the footer read it.
        challenge = Challenge();
        challenge.currentBall = 23;  // 3.5: the next ball ends the fourth over
        HUDManagerTest::SetUp();
    }
};

TEST_F(HUDReverseBallTest, ReversingTheLastBallOfAnOverBringsTheOversBackFrom4Point0To3Point5) {
    EXPECT_EQ(footer->Over->text, "3.5");
    TapIntro();
    FaceBowler();
    gc->ReportDelivery(MatchContext::Outcome::Runs(1));
    EXPECT_EQ(footer->Over->text, "4.0");
    EXPECT_EQ(footer->Score->text, "41/1");
    // 110 frames fall between the end of the result at 105 and the preparation of the next ball at
    // 115, so the ball is taken back while no new delivery has begun.
    Step(110);  // the panel is up for the next ball
    ASSERT_TRUE(Shown(panel));
    EXPECT_TRUE(Shown(reverseBtn));
    const int owned = Count(PowerUpData::REVERSE_BALL);
    ASSERT_GE(owned, 1);

    // This only opens the pop-up. The ball is taken back and the power-up spent on confirm.
    hud->OnReverseBall();
    EXPECT_TRUE(reversePopup->activeSelf());
    hud->ReverseBallConfirm();
    EXPECT_FALSE(reversePopup->activeSelf());
    EXPECT_EQ(footer->Over->text, "3.5");
    EXPECT_EQ(footer->Score->text, "40/1");
    // The single and its ball are both returned: 29 from 23 becomes 30 from 24 again.
    EXPECT_EQ(footer->InfoString->text, "Score 30 runs from 24 balls");
    EXPECT_EQ(Count(PowerUpData::REVERSE_BALL), owned - 1);
    EXPECT_EQ(reverseBtn->CountText->text, "x" + std::to_string(owned - 1));
    EXPECT_TRUE(Shown(panel)) << "the field is not touched: the panel still waits";

    // The ball is already taken back: no pop-up, and a second confirm spends nothing.
    hud->OnReverseBall();
    EXPECT_FALSE(reversePopup->activeSelf());
    Debug::SetQuiet(true);
    // Called without the pop-up, so the confirm itself must refuse when there is no ball to take
    // back.
    hud->ReverseBallConfirm();
    Debug::SetQuiet(false);
    EXPECT_EQ(Count(PowerUpData::REVERSE_BALL), owned - 1);
    EXPECT_EQ(footer->Over->text, "3.5");
}

TEST_F(HUDManagerTest, TheReverseButtonWaitsForAFirstBallAndForAnOwnedPowerUp) {
    ASSERT_GE(Count(PowerUpData::REVERSE_BALL), 1);
    EXPECT_FALSE(Shown(reverseBtn)) << "no last ball before the first";
    EXPECT_TRUE(Shown(superBtn));
    EXPECT_EQ(superBtn->CountText->text, "x" + std::to_string(Count(PowerUpData::SUPER_SHOT)));

    // No ball has been bowled yet, but the button appears: the argument, not the record, tells the
    // HUD whether this is the first ball.
    hud->ShowPowerUpButtons(false);
    EXPECT_TRUE(Shown(reverseBtn));

    while (Count(PowerUpData::REVERSE_BALL) > 0) PowerUpData::GetInstance()->UsedPowerUp(PowerUpData::REVERSE_BALL);
    while (Count(PowerUpData::SUPER_SHOT) > 0) PowerUpData::GetInstance()->UsedPowerUp(PowerUpData::SUPER_SHOT);
    // The power-ups were spent directly in PowerUpData, so the buttons are refreshed here before
    // their state and text are checked.
    hud->ShowPowerUpButtons(false);
    EXPECT_FALSE(Shown(reverseBtn));
    EXPECT_FALSE(Shown(superBtn));
    EXPECT_EQ(superBtn->CountText->text, "x0");
    hud->OnReverseBall();
    EXPECT_FALSE(reversePopup->activeSelf());
}

TEST_F(HUDManagerTest, ASuperShotIsSpentOnlyWhenTheBallStartsAndOnlyForThatBall) {
    const int owned = Count(PowerUpData::SUPER_SHOT);
    // Two are needed: one is spent below, and one must remain so that a selection wrongly kept for
    // the following ball would show as a further drop in the count.
    ASSERT_GE(owned, 2);
    // Selected, then unselected before play: not spent.
    hud->OnSuperShot();
    // The same handler selects and unselects, so the second call below undoes this one.
    EXPECT_TRUE(superBtn->Selected());
    EXPECT_TRUE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));
    hud->OnSuperShot();
    EXPECT_FALSE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));
    TapIntro();
    FaceBowler();
    EXPECT_EQ(Count(PowerUpData::SUPER_SHOT), owned);

    // Selected and played: spent once, active for that ball only.
    Step(150);
    gc->ReportDelivery(MatchContext::Outcome::Runs(0));
    Step(110);
    ASSERT_TRUE(Shown(panel));
    hud->OnSuperShot();
    // The play button is the moment of spending. The super shot stays active afterwards, until its
    // ball has ended.
    FaceBowler();
    EXPECT_EQ(Count(PowerUpData::SUPER_SHOT), owned - 1);
    EXPECT_EQ(superBtn->CountText->text, "x" + std::to_string(owned - 1));
    EXPECT_TRUE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));
    Step(150);
    gc->ReportDelivery(MatchContext::Outcome::Runs(2));
    Step(110);
    ASSERT_TRUE(Shown(panel));
    // The end of the ball hands the button back unselected, so the next play press spends nothing.
    EXPECT_FALSE(superBtn->Selected());
    EXPECT_FALSE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));
    FaceBowler();
    EXPECT_EQ(Count(PowerUpData::SUPER_SHOT), owned - 1);
}

class HUDFooterLogoTest : public HUDManagerTest {
protected:
    SpritePtr logo = Pic(64, 64);
    void SetUp() override {
        // The logo is registered before the base SetUp because the footer picks it up during the
        // first frame there.
        TeamData::ResetForTests();
        TeamData::SetLogoRef(TeamData::CSK, logo);
        HUDManagerTest::SetUp();
    }
    void TearDown() override {
        HUDManagerTest::TearDown();
        // The team data is static, so the logo is dropped here and does not reach the tests that
        // follow.
        TeamData::ResetForTests();
    }
};

// Compares sprite pointers, so a different picture of the same 64 by 64 size would fail. The logo
// belongs to the batting team that Challenge() sets.
TEST_F(HUDFooterLogoTest, FooterShowsTheBattingTeamsLogo) { EXPECT_EQ(footer->Logo->sprite, logo); }

}  // namespace
