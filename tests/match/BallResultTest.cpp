// The delivery outcome display: the timing pop-up's growth, stay and shrink; the result icon
// and background by outcome, the six's metres, the pop-in, the stay and the hand-back to the
// controller; one result per ball.
#include <vector>

#include "GamePlaySceneFixture.h"

using namespace gpscene;

namespace {

class BallResultTest : public GamePlaySceneTest {
protected:
    float TimingScale() const { return result->TimingResult->transform().localScale.x; }
    bool Shown(Component* c) const { return c->gameObject->activeSelf(); }
    bool SixDistShown() const { return result->SixDist->gameObject->parent()->activeSelf(); }
    // The controller has taken the ball back: the next-ball panel is up again.
    bool HandedBack() const { return panel->gameObject->activeSelf(); }
};

TEST_F(BallResultTest, TimingPopUpGrowsFasterAndFasterStaysHalfASecondAndShrinks) {
    result->TimingResult->transform().localScale = {0.7f, 0.7f, 3};
    result->ShowTiming(BallResult::JUST_LATE);
    EXPECT_TRUE(Shown(result->TimingResult));
    EXPECT_EQ(result->TimingResult->sprite, result->TimingResultSprites[BallResult::JUST_LATE]);
    EXPECT_EQ(result->TimingResult->transform().localScale, Vector3(0, 0, 3));

    // After n frames of 0.02 s the scale is 0.5 x 0.02 x (1 + 2 + ... + n).
    Step(1);
    EXPECT_NEAR(TimingScale(), 0.01f, 1e-5);
    Step(1);
    EXPECT_NEAR(TimingScale(), 0.03f, 1e-5);
    Step(12);
    EXPECT_NEAR(TimingScale(), 1.05f, 1e-4);
    EXPECT_TRUE(result->isTimingShowing);
    Step(1);
    EXPECT_EQ(result->TimingResult->transform().localScale, Vector3(1, 1, 3));
    EXPECT_FALSE(result->isTimingShowing);

    Step(24);
    EXPECT_FLOAT_EQ(TimingScale(), 1.f);
    Step(1);
    EXPECT_NEAR(TimingScale(), 0.96f, 1e-5);
    Step(10);
    EXPECT_NEAR(TimingScale(), 0.56f, 1e-4);
    Step(20);
    EXPECT_EQ(TimingScale(), 0.f);
    EXPECT_EQ(result->TimingResult->transform().localScale.y, 0.f);
}

TEST_F(BallResultTest, EachOutcomeShowsItsIconAndBackground) {
    struct Row {
        MatchContext::Outcome outcome;
        Image* bg;       // expected background, or none
        SpritePtr icon;  // expected icon, or none
        bool umpireOut;
    };
    auto* normal = result->NormalBg;
    auto* boundary = result->BoundaryBg;
    const auto& runs = result->AllResultSprite;
    const auto& outs = result->OutSprites;
    using G = GamePlayController;
    using O = MatchContext::Outcome;
    const std::vector<Row> rows = {
        {O::Out(G::BOWLED), normal, outs[0], true},   {O::Out(G::CAUGHT), normal, outs[1], true},
        {O::Out(G::RUNOUT), normal, outs[2], true},   {O::Runs(0), normal, runs[0], false},
        {O::Runs(1), normal, runs[1], false},         {O::Runs(2), normal, runs[2], false},
        {O::Runs(3), normal, runs[3], false},         {O::Four(), boundary, runs[4], false},
        {O::Six(0), boundary, runs[5], false},
        {O::Runs(4), boundary, runs[4], false},      // four run while the ball was thrown in
        {O::Runs(5), nullptr, nullptr, false},       // five run: counted, nothing shown
        {O::Out(G::NOT_OUT), normal, nullptr, true},  // a dismissal without its kind: no icon
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        result->Reset();
        umpire->Reset();
        result->ResIcon->sprite = nullptr;
        result->ShowResult(r.outcome);
        EXPECT_TRUE(result->isResultShowing);
        EXPECT_EQ(Shown(normal), r.bg == normal);
        EXPECT_EQ(Shown(boundary), r.bg == boundary);
        EXPECT_EQ(Shown(result->ResIcon), r.icon != nullptr);
        if (r.icon) {
            EXPECT_EQ(result->ResIcon->sprite, r.icon);
            EXPECT_EQ(result->ResIcon->size, r.icon->size()) << "native size";
        }
        EXPECT_EQ(umpire->showingOut, r.umpireOut);
        EXPECT_EQ(SixDistShown(), r.outcome.kind == O::SIX);
    }
}

TEST_F(BallResultTest, ASixShowsItsCarryInMetresWithTwoDecimals) {
    result->ShowResult(MatchContext::Outcome::Six(83.466f));
    EXPECT_TRUE(SixDistShown());
    EXPECT_EQ(result->SixDist->text, "83.47 m");
    EXPECT_EQ(BallResult::FormatSixDistance(70), "70.00 m");
    EXPECT_EQ(BallResult::FormatSixDistance(0.004f), "0.00 m");
}

TEST_F(BallResultTest, TheIconPopsInTheStayEndsTheBallEvenWhilePaused) {
    ASSERT_TRUE(gc->GamePaused());  // the display does not look at the pause
    panel->gameObject->SetActive(false);
    result->ShowResult(MatchContext::Outcome::Runs(2));
    // The first pop-in step runs at once: t = 0.02, s = 80 t^2.
    EXPECT_NEAR(result->ResIcon->transform().localScale.x, 5 - 4 * 0.032f, 1e-4);
    EXPECT_NEAR(result->ResIcon->color.a, 0.032f, 1e-4);
    Step(5);
    EXPECT_EQ(result->ResIcon->transform().localScale, Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(result->ResIcon->color.a, 1.f);

    Step(99);
    EXPECT_FALSE(HandedBack());
    EXPECT_TRUE(Shown(result->ResIcon));
    Step(1);
    EXPECT_TRUE(HandedBack());
    EXPECT_FALSE(result->isResultShowing);
    EXPECT_FALSE(Shown(result->ResIcon));
    EXPECT_FALSE(Shown(result->NormalBg));
}

TEST_F(BallResultTest, ABoundaryOpensItsBannerFirstAndTheSceneSetsTheStay) {
    result->StayTime = 0.5f;
    panel->gameObject->SetActive(false);
    result->ShowResult(MatchContext::Outcome::Four());
    EXPECT_NEAR(result->BoundaryBg->transform().localScale.x, 0.016f, 1e-5);
    EXPECT_FLOAT_EQ(result->ResIcon->transform().localScale.x, 5.f) << "the icon waits for the banner";
    Step(7);  // the banner is open after 8 steps (0.16 s)
    EXPECT_EQ(result->BoundaryBg->transform().localScale, Vector3(1, 1, 1));
    Step(5 + 24);
    EXPECT_FALSE(HandedBack());
    Step(1);
    EXPECT_TRUE(HandedBack());
}

TEST_F(BallResultTest, AResultHidesTheTimingPopUpAndStopsItsShrink) {
    result->ShowTiming(BallResult::PERFECT);
    Step(15 + 25 + 3);
    const float shrinking = TimingScale();
    ASSERT_LT(shrinking, 1.f);
    ASSERT_GT(shrinking, 0.f);
    result->ShowResult(MatchContext::Outcome::Runs(0));
    EXPECT_FALSE(Shown(result->TimingResult));
    Step(10);
    EXPECT_FLOAT_EQ(TimingScale(), shrinking);
}

// The nets: a miss's pop-up replaces a "no swipe" one from the start of its growth, says how
// far off the swipe was, and stays with the result that follows until it has shrunk away.
TEST_F(BallResultTest, InTheNetsAMissedBallsPopUpStaysWithTheResultAndStillGoes) {
    result->KeepTimingWithResult = true;
    result->MissedSprite = Pic(120, 40);
    result->NoSwipeSprite = Pic(121, 40);
    result->TimingFrames = MakeText(result->TimingResult->gameObject, "TimingFrames");
    result->ShowNoSwipe();
    EXPECT_EQ(result->TimingResult->sprite, result->NoSwipeSprite);
    EXPECT_EQ(result->TimingFrames->text, "");
    Step(10);
    result->ShowMissed(200);
    EXPECT_EQ(result->TimingResult->sprite, result->MissedSprite);
    EXPECT_EQ(result->TimingFrames->text, "200 ms late");
    EXPECT_EQ(TimingScale(), 0.f);
    Step(15);
    EXPECT_FLOAT_EQ(TimingScale(), 1.f);

    result->ShowResult(MatchContext::Outcome::Runs(0));
    Step(5);
    EXPECT_TRUE(Shown(result->TimingResult));
    EXPECT_TRUE(Shown(result->ResIcon));
    Step(25 + 26);
    EXPECT_EQ(TimingScale(), 0.f);
}

TEST_F(BallResultTest, OnlyTheFirstResultOfABallIsShown) {
    panel->gameObject->SetActive(false);
    result->ShowResult(MatchContext::Outcome::Runs(1));
    Step(50);
    result->ShowResult(MatchContext::Outcome::Out(GamePlayController::CAUGHT));
    EXPECT_EQ(result->ResIcon->sprite, result->AllResultSprite[1]);
    EXPECT_FALSE(umpire->showingOut);
    // The ball still ends when the first result's stay is over.
    Step(55);
    EXPECT_TRUE(HandedBack());
}

}  // namespace

namespace {

// What the match has the sound do for each outcome, through the sound the scene hands it.
TEST_F(BallResultTest, EachOutcomeCheersOrCallsThroughTheMatchsSound) {
    using S = MatchContext::Sound;
    using O = MatchContext::Outcome;
    std::vector<S::Effect> effects;
    std::vector<S::Call> calls;
    gc->sound.effect = [&](S::Effect e) { effects.push_back(e); };
    gc->sound.commentary = [&](S::Call c) { calls.push_back(c); };
    struct Case {
        O outcome;
        std::vector<S::Effect> effects;
        std::vector<S::Call> calls;
    };
    const Case cases[] = {
        {O::Runs(0), {}, {}},
        {O::Runs(3), {}, {}},
        {O::Four(), {S::Effect::CROWD_CHEER}, {S::Call::FOUR}},
        {O::Six(80), {S::Effect::CROWD_CHEER}, {S::Call::SIX}},
        {O::Out(GamePlayController::CAUGHT), {}, {S::Call::OUT}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        effects.clear();
        calls.clear();
        result->Reset();
        result->ShowResult(cases[i].outcome);
        EXPECT_EQ(effects, cases[i].effects);
        EXPECT_EQ(calls, cases[i].calls);
    }
    // A match built without its sound goes on in silence.
    gc->sound = {};
    result->Reset();
    result->ShowResult(O::Six(80));
    EXPECT_TRUE(result->isResultShowing);
}

}  // namespace
