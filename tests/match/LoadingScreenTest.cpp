// The match intro and the loading overlay: the two sides and the challenge sentence from the
// active challenge, the tap that spends the pre-match power-ups and prepares the first ball,
// and the overlay's hidden start and pulsing label.
#include <vector>

#include "GamePlaySceneFixture.h"
#include "modes/TeamData.h"

using namespace gpscene;

namespace {

class LoadingScreenTest : public GamePlaySceneTest {
protected:
    void Reshow() {
        intro->SetActive(false);
        intro->SetActive(true);
    }
};

TEST_F(LoadingScreenTest, AFirstInningsChallengeShowsThePlayersSideFirst) {
    EXPECT_EQ(loading->T1Name->text, TeamData::TeamFullNameList[TeamData::CSK]);
    EXPECT_EQ(loading->T2Name->text, TeamData::TeamFullNameList[TeamData::MI]);
    EXPECT_EQ(loading->T1Score->text, "40/1 (3.0 Overs)");
    EXPECT_EQ(loading->T2Score->text, "Yet to bat");
    EXPECT_EQ(loading->ChallengeText->text,
              "Score 30 runs in 24 balls to help " + TeamData::TeamShortNameList[TeamData::CSK] + " win.");
}

TEST_F(LoadingScreenTest, AChaseShowsTheOpponentsInningsFirst) {
    auto c = Challenge(40, 61);
    c.isFirstInnings = false;
    c.oppRun = 165;
    c.oppWicket = 5;
    c.oppBall = 120;
    c.currentRun = 105;
    c.currentWicket = 3;
    c.currentBall = 80;
    ChallengeManager::GetInstance()->SetCurActiveChallenge(c);
    Reshow();
    EXPECT_EQ(loading->T1Name->text, TeamData::TeamFullNameList[TeamData::MI]);
    EXPECT_EQ(loading->T2Name->text, TeamData::TeamFullNameList[TeamData::CSK]);
    EXPECT_EQ(loading->T1Score->text, "165/5 (20.0 Overs)");
    EXPECT_EQ(loading->T2Score->text, "105/3 (13.2 Overs)");
    EXPECT_EQ(loading->ChallengeText->text,
              "Score 61 runs in 40 balls to help " + TeamData::TeamShortNameList[TeamData::CSK] + " win.");
    // One over is "Over"; none, a part of one or many are "Overs".
    EXPECT_EQ(LoadingScreen::InningsText(9, 0, 6), "9/0 (1.0 Over)");
    EXPECT_EQ(LoadingScreen::InningsText(3, 0, 4), "3/0 (0.4 Overs)");
    EXPECT_EQ(LoadingScreen::InningsText(0, 0, 0), "0/0 (0.0 Overs)");
}

TEST_F(LoadingScreenTest, TheTapHidesTheIntroSpendsThePicksAndPreparesTheFirstBall) {
    const int owned = PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::GOLD_TIMING);
    ASSERT_GE(owned, 1);
    Activate(PowerUpData::GOLD_TIMING);  // picked in the pre-match list
    TapIntro();
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_EQ(PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::GOLD_TIMING), owned - 1);
    EXPECT_TRUE(powerUps->CheckActive(PowerUpData::GOLD_TIMING));
    EXPECT_EQ(gc->deliveryNumber, 1);
    EXPECT_TRUE(panel->gameObject->activeSelf()) << "the first ball waits for the play button";

    // A second tap (the intro already gone) neither spends again nor starts another ball.
    loading->OnScreenTap();
    EXPECT_EQ(PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::GOLD_TIMING), owned - 1);
    EXPECT_EQ(gc->deliveryNumber, 1);
}

TEST_F(LoadingScreenTest, TheOverlayCopyStartsHiddenIgnoresTapsAndPulsesWhileShown) {
    LoadingScreen* overlay;
    {
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("LoadingTimeInfo");
        overlay = go->AddComponent<LoadingScreen>();
        overlay->LoadingDone = false;
        overlay->LoadingCircle = MakeImage(go, "Circle");
        overlay->LoadingText = MakeText(go, "Label");
        overlay->T1Score = MakeText(go, "T1Score");
    }
    Step(1);
    EXPECT_FALSE(overlay->gameObject->activeSelf());
    overlay->OnScreenTap();
    EXPECT_EQ(gc->deliveryNumber, 0);

    overlay->gameObject->SetActive(true);
    EXPECT_EQ(overlay->T1Score->text, "40/1 (3.0 Overs)");
    // The first step runs at once: the label brightens from 0.3 and shrinks, the circle turns.
    EXPECT_NEAR(overlay->LoadingText->color.a, 0.32f, 1e-5);
    EXPECT_NEAR(overlay->LoadingText->transform().localScale.x, 0.995f, 1e-5);
    EXPECT_FLOAT_EQ(overlay->LoadingCircle->transform().localRotation, -5.f);
    int steps = 1;
    while (overlay->LoadingText->color.a < 1.f && steps < 60) {
        Step(1);
        ++steps;
    }
    // 0.7 to go at 0.02 a step: full (and small) after 35 steps, give or take rounding.
    EXPECT_NEAR(steps, 35, 1);
    EXPECT_FLOAT_EQ(overlay->LoadingText->color.a, 1.f);
    EXPECT_FLOAT_EQ(overlay->LoadingText->transform().localScale.x, 0.8f);
    Step(1);
    ++steps;
    EXPECT_NEAR(overlay->LoadingText->color.a, 0.98f, 1e-5) << "then it dims";
    EXPECT_NEAR(overlay->LoadingText->transform().localScale.y, 0.805f, 1e-5);
    const float turned = -5.f * steps;
    EXPECT_FLOAT_EQ(overlay->LoadingCircle->transform().localRotation, turned);

    // Hidden, it stops; shown again, it animates again.
    overlay->gameObject->SetActive(false);
    Step(5);
    EXPECT_FLOAT_EQ(overlay->LoadingCircle->transform().localRotation, turned);
    overlay->gameObject->SetActive(true);
    Step(1);
    EXPECT_FLOAT_EQ(overlay->LoadingCircle->transform().localRotation, turned - 10.f);
}

}  // namespace
