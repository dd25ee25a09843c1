// The bat-hit check: hit window and its timing power-ups, the accuracy power-ups, the timing
// classes of the frame difference, the swipe factor, the super shot, and the ball's speed cap
// after the power-ups.
#include <memory>
#include <vector>

#include "GamePlaySceneFixture.h"
#include "platform/DemoVibrator.h"
#include "platform/Vibration.h"

using namespace gpscene;

namespace {

class GamePlayBatHitTest : public GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        Step(1);  // the batting controls start (the controller showed them at its start)
        gc->SetPauseState(false);
        swipe->swipeLength = 0.4f * Screen::width;  // a full swipe: factor 1
    }
    // The shot's hit data for this check, read ahead with the same random stream the check
    // will see, so the test knows the exact speed and height the bat gives.
    BatsmanManager::ShotHitData HitDataAhead(float offset, float reach, uint32_t seed = 77) {
        Random::InitState(seed);
        BatsmanManager::ShotHitData h = batsman->GetHitData(offset, reach);
        Random::InitState(seed);
        return h;
    }
    // A fresh ball for the next row of a table.
    void NextRow() {
        gc->ballCollideBat = false;
        ball->TheDelivery().Begin();
        ball->curBallSpeed = {0, 0, 0};
        powerUps->SelectedList.clear();
        Debug::ClearCapture();
    }
    bool ShownTiming(BallResult::HIT_TIMING t) const {
        return result->TimingResult->gameObject->activeSelf() &&
               result->TimingResult->sprite == result->TimingResultSprites[t];
    }
};

TEST_F(GamePlayBatHitTest, FrameDifferenceGivesTheTimingClassAndItsCorrections) {
    struct Row {
        int diff;
        BallResult::HIT_TIMING timing;
        float elevation, speed, swipe;
    };
    const std::vector<Row> rows = {
        {-7, BallResult::EARLY, 1.3f, 0.6f, 0.7f},       {-4, BallResult::EARLY, 1.3f, 0.6f, 0.7f},
        {-3, BallResult::JUST_EARLY, 1.15f, 0.85f, 0.85f}, {-2, BallResult::JUST_EARLY, 1.15f, 0.85f, 0.85f},
        {-1, BallResult::PERFECT, 1, 1, 1},              {0, BallResult::PERFECT, 1, 1, 1},
        {1, BallResult::PERFECT, 1, 1, 1},               {2, BallResult::JUST_LATE, 0.9f, 1, 0.85f},
        {3, BallResult::JUST_LATE, 0.9f, 1, 0.85f},      {4, BallResult::LATE, 0.8f, 1, 0.7f},
        {7, BallResult::LATE, 0.8f, 1, 0.7f},
    };
    const auto shot = BatsmanManager::DEFENCE_STRAIGHT_DRIVE;  // reaches every ball, slow enough never to be capped
    const int perfect = batsman->PerfectConnectFrame[shot];
    for (const Row& r : rows) {
        SCOPED_TRACE(r.diff);
        NextRow();
        PlayingShot(shot, perfect - r.diff);
        BallAt(10, gc->StrikerBatPos);
        const BatsmanManager::ShotHitData h = HitDataAhead(10, 0);
        gc->FixedUpdate();
        ASSERT_TRUE(gc->CheckBallHit());
        EXPECT_TRUE(ShownTiming(r.timing));
        EXPECT_EQ(ball->Phase(), Delivery::Phase::HIT);
        EXPECT_NEAR(HitSpeed(), h.speed * r.speed * r.swipe, 1e-4);
        EXPECT_NEAR(ball->curBallSpeed.z, h.elevation * r.elevation * r.swipe, 1e-4);
        EXPECT_NE(Debug::Captured().find("Ball connect offset: 10"), std::string::npos);
    }
}

TEST_F(GamePlayBatHitTest, SwipeLengthScalesTheHitUpToAFullSwipe) {
    struct Row {
        float swipePixels;
        int diff;
        float k;  // the factor on speed and height
    };
    const float full = 0.4f * Screen::width;
    const std::vector<Row> rows = {
        {full / 2, 0, 0.5f},          // half a swipe, half the hit
        {full * 3, 0, 1.f},           // longer than full: no more than full
        {full * 1.1f, 3, 0.935f},     // just late: 1.1 x 0.85
        {full * 2, -4, 1.f},          // early: 2 x 0.7, still held to 1
        {0, 0, 0.f},                  // a tap plays a shot with no power
    };
    const auto shot = BatsmanManager::DEFENCE_OFF_DRIVE;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.swipePixels);
        NextRow();
        swipe->swipeLength = r.swipePixels;
        PlayingShot(shot, batsman->PerfectConnectFrame[shot] - r.diff);
        BallAt(0, gc->StrikerBatPos);
        const BatsmanManager::ShotHitData h = HitDataAhead(0, 0);
        gc->FixedUpdate();
        const float speedFactor = r.diff <= -4 ? 0.6f : 1.f;
        EXPECT_NEAR(HitSpeed(), h.speed * speedFactor * r.k, 1e-3);
    }
}

TEST_F(GamePlayBatHitTest, HitWindowIsWidenedByTheFirstTimingPowerUpOnly) {
    struct Row {
        std::vector<PowerUpData::PW_ID> active;
        float fromBatLine;
        bool connects;
    };
    using P = PowerUpData;
    const std::vector<Row> rows = {
        {{}, 80, true},   {{}, -80, true},  {{}, 81, false}, {{}, -81, false},
        {{P::GOLD_TIMING}, 119, true},      {{P::GOLD_TIMING}, -121, false},
        {{P::SILVER_TIMING}, 95, true},     {{P::SILVER_TIMING}, 97, false},
        {{P::IRON_TIMING}, -87, true},      {{P::IRON_TIMING}, 89, false},
        // several at once: gold before silver before iron, whatever the order they came on
        {{P::IRON_TIMING, P::GOLD_TIMING}, 110, true},
        {{P::IRON_TIMING, P::SILVER_TIMING}, 95, true},
        {{P::IRON_TIMING, P::SILVER_TIMING}, 97, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fromBatLine);
        NextRow();
        for (auto id : r.active) Activate(id);
        PlayingShot(BatsmanManager::DEFENCE_ON_DRIVE, 0);
        BallAt(0, gc->StrikerBatPos + r.fromBatLine);
        gc->FixedUpdate();
        EXPECT_EQ(gc->CheckBallHit(), r.connects);
        // Outside the window the check stops before the contact offset is even worked out.
        EXPECT_EQ(Debug::Captured().find("Ball connect offset: ") != std::string::npos, r.connects);
    }
}

TEST_F(GamePlayBatHitTest, AccuracyPowerUpsPullTheOffsetInAndWidenTheReach) {
    struct Row {
        std::vector<PowerUpData::PW_ID> active;
        float ballX;
        const char* logged;
        bool connects;
    };
    using P = PowerUpData;
    // The lofted on drive reaches offsets -120 .. 100, widened by the power-up's reach.
    const std::vector<Row> rows = {
        {{}, 150, "Ball connect offset: 150\n", false},
        {{P::IRON_ACCURACY}, 150, "Ball connect offset: 135\n", true},     // 135 <= 100 + 40
        {{P::SILVER_ACCURACY}, 150, "Ball connect offset: 120\n", true},   // 120 <= 100 + 80
        {{P::SILVER_ACCURACY}, 260, "Ball connect offset: 208\n", false},  // 208 > 180
        {{P::GOLD_ACCURACY}, 260, "Ball connect offset: 130\n", true},     // 130 <= 220
        {{P::IRON_ACCURACY, P::GOLD_ACCURACY}, 260, "Ball connect offset: 130\n", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.logged);
        NextRow();
        for (auto id : r.active) Activate(id);
        PlayingShot(BatsmanManager::LOFTED_ON_DRIVE, 0);
        BallAt(r.ballX, gc->StrikerBatPos);
        gc->FixedUpdate();
        EXPECT_EQ(gc->CheckBallHit(), r.connects);
        EXPECT_NE(Debug::Captured().find(r.logged), std::string::npos) << Debug::Captured();
    }
}

TEST_F(GamePlayBatHitTest, OffsetIsMeasuredFromTheBatsmansGuard) {
    // The batsman has moved 60 to the right: a ball at x = 100 is 40 from his bat.
    move->MoveIndecator->transform().localPosition.x = 60;
    PlayingShot(BatsmanManager::DEFENCE_OFF_DRIVE, 0);
    BallAt(100, gc->StrikerBatPos);
    gc->FixedUpdate();
    EXPECT_NE(Debug::Captured().find("Ball connect offset: 40\n"), std::string::npos) << Debug::Captured();
}

TEST_F(GamePlayBatHitTest, SuperShotConnectsOnTheFirstStepWhereverTheBallIsAsPerfect) {
    Activate(PowerUpData::SUPER_SHOT);
    swipe->swipeLength = 0;  // no swipe power either: the super shot plays at full power
    gc->InitiateNextBall();
    PlayingShot(BatsmanManager::LOFTED_STRAIGHT_DRIVE, 0);  // six frames early
    // During the run-up the ball is still in the bowler's hand: nothing to hit.
    Step(20);
    EXPECT_FALSE(gc->CheckBallHit());
    // Just released, nowhere near the bat: met on the first step.
    ball->StartBowlerBowl();
    Step(1);
    ASSERT_TRUE(gc->CheckBallHit());
    EXPECT_GT(ball->transform().localPosition.y, 200.f);
    EXPECT_TRUE(ShownTiming(BallResult::PERFECT));
    // 28 from the bat, 1.5 for the super shot: held to the ball's top speed.
    EXPECT_FLOAT_EQ(HitSpeed(), BallDynamics::MAX_HIT_SPEED);
    EXPECT_FLOAT_EQ(ball->curBallSpeed.z, batsman->LoftedElevation[2]);

    // The check is done for this ball: later steps hit nothing again.
    ball->curBallSpeed = {0, 0, 0};
    ball->TheDelivery().Release();
    gc->FixedUpdate();
    EXPECT_EQ(ball->curBallSpeed, Vector3(0, 0, 0));
}

TEST_F(GamePlayBatHitTest, HitSpeedAfterTimingIsRaisedByPowerUpsAndCappedByTheBall) {
    struct Row {
        std::vector<PowerUpData::PW_ID> active;
        BatsmanManager::BATSMAN_ANIM_ID shot;
        int diff;
        float timingFactor;  // speed x swipe correction of the timing class
        float powerUp;       // the ball's strength multipliers
        bool capped;
    };
    using P = PowerUpData;
    using B = BatsmanManager;
    const std::vector<Row> rows = {
        {{}, B::DEFENCE_STRAIGHT_DRIVE, 0, 1, 1, false},
        {{P::GOLD_STRENGTH}, B::DEFENCE_STRAIGHT_DRIVE, 0, 1, 1.5f, false},
        {{P::IRON_STRENGTH, P::SILVER_STRENGTH}, B::DEFENCE_STRAIGHT_DRIVE, 2, 0.85f, 1.2f, false},
        // a well-timed full drive with gold strength goes past the top speed ...
        {{P::GOLD_STRENGTH}, B::NORMAL_ON_DRIVE, 0, 1, 1.5f, true},
        // ... an early one stays under it: timing comes off before the strength goes on
        {{P::GOLD_STRENGTH}, B::NORMAL_ON_DRIVE, -4, 0.6f * 0.7f, 1.5f, false},
        // super shot and strength multiply: 10 x 1.5 x 1.5
        {{P::SUPER_SHOT, P::GOLD_STRENGTH}, B::DEFENCE_STRAIGHT_DRIVE, 5, 1, 2.25f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.shot) * 100 + r.diff);
        NextRow();
        for (auto id : r.active) Activate(id);
        PlayingShot(r.shot, batsman->PerfectConnectFrame[r.shot] - r.diff);
        BallAt(0, gc->StrikerBatPos);
        const BatsmanManager::ShotHitData h = HitDataAhead(0, 0);
        gc->FixedUpdate();
        ASSERT_TRUE(gc->CheckBallHit());
        const float uncapped = h.speed * r.timingFactor * r.powerUp;
        EXPECT_EQ(uncapped > BallDynamics::MAX_HIT_SPEED, r.capped) << uncapped;
        EXPECT_NEAR(HitSpeed(), std::min(uncapped, BallDynamics::MAX_HIT_SPEED), 1e-3);
    }
}

TEST_F(GamePlayBatHitTest, NoCheckWhilePausedWithoutAShotOrWithoutABowledBallOrAfterItBowledHim) {
    BallAt(0, gc->StrikerBatPos);
    Activate(PowerUpData::SUPER_SHOT);
    // No shot under way.
    gc->FixedUpdate();
    EXPECT_FALSE(gc->CheckBallHit());
    // Paused: not even the super shot connects.
    PlayingShot(BatsmanManager::DEFENCE_ON_DRIVE, 0);
    gc->SetPauseState(true);
    gc->FixedUpdate();
    EXPECT_FALSE(gc->CheckBallHit());
    gc->SetPauseState(false);
    // A ball not in a bowled flight (hidden in the hand, or taken by the keeper).
    ball->TheDelivery().Begin();
    gc->FixedUpdate();
    EXPECT_FALSE(gc->CheckBallHit());
    EXPECT_EQ(Debug::Captured().find("Ball connect offset"), std::string::npos);
    // A ball that has bowled him flies on to the keeper: a late swing in the window below
    // the stumps does not play it (its catch or runs would be a second result of the ball).
    ball->TheDelivery().Release();
    ASSERT_TRUE(ball->TheDelivery().Finish(MatchContext::Outcome::Out(MatchContext::BOWLED)));
    gc->FixedUpdate();
    EXPECT_FALSE(gc->CheckBallHit());
    ball->TheDelivery().Begin();
    ball->TheDelivery().Release();
    gc->FixedUpdate();
    EXPECT_TRUE(gc->CheckBallHit());
}

TEST_F(GamePlayBatHitTest, ContactHandsTheBallToTheFieldAndTurnsTheBattingControlsOff) {
    PlayingShot(BatsmanManager::DEFENCE_ON_DRIVE, batsman->PerfectConnectFrame[BatsmanManager::DEFENCE_ON_DRIVE]);
    BallAt(0, gc->StrikerBatPos);
    ASSERT_TRUE(batting->ShotTypeButton->gameObject->activeSelf());
    ASSERT_FALSE(batting->Rbtw->gameObject->activeSelf());
    gc->FixedUpdate();
    ASSERT_TRUE(gc->CheckBallHit());
    EXPECT_FALSE(batting->ShotTypeButton->gameObject->activeSelf());
    EXPECT_TRUE(batting->Rbtw->gameObject->activeSelf()) << "the run controls come up";
    EXPECT_FALSE(ball->SimulatedFieldPositions().empty()) << "landing points predicted for the fielders";
}

TEST_F(GamePlayBatHitTest, BoundaryIsTheEdgeOfTheGroundEllipse) {
    struct Row {
        Vector2 pos;
        bool outside;
    };
    gc->GroundOrigin = {100, -50};
    const std::vector<Row> rows = {
        {{100, -50}, false},
        {{100, 1350}, false},   // on the ellipse: inside
        {{1800, -50}, false},
        {{-1600, -50}, false},
        {{100, 1350.5f}, true},
        {{-1600.5f, -50}, true},
        {{1300, 1000}, true},   // (1200/1700)^2 + (1050/1400)^2 > 1
        {{1200, 900}, false},   // (1100/1700)^2 + (950/1400)^2 < 1
    };
    for (const Row& r : rows) EXPECT_EQ(gc->CheckPositionOutOfBoundary(r.pos), r.outside) << r.pos.x << "," << r.pos.y;
}

}  // namespace

// The phone buzzes for what the player feels: the bat meeting the ball, a six, a wicket; and
// nothing for a ball the bat did not reach or a dot ball.
TEST_F(GamePlayBatHitTest, TheBatMeetingTheBallASixAndAWicketEachVibrate) {
    auto owned = std::make_unique<DemoVibrator>(true);
    DemoVibrator* vibrator = owned.get();
    Vibration::Use(std::move(owned));
    const auto shot = BatsmanManager::DEFENCE_STRAIGHT_DRIVE;
    PlayingShot(shot, batsman->PerfectConnectFrame[shot]);
    BallAt(10, gc->StrikerBatPos + 500);  // not at the bat yet
    gc->FixedUpdate();
    EXPECT_TRUE(vibrator->played().empty());
    BallAt(10, gc->StrikerBatPos);
    gc->FixedUpdate();
    ASSERT_TRUE(gc->CheckBallHit());
    ASSERT_EQ(vibrator->played().size(), 1u);
    EXPECT_EQ(vibrator->played()[0].name, "hit");
    using O = MatchContext::Outcome;
    struct Case { O outcome; const char* felt; };
    for (Case c : {Case{O::Runs(0), nullptr}, Case{O::Six(80), "six"}, Case{O::Four(), nullptr},
                   Case{O::Out(MatchContext::CAUGHT), "wicket"}}) {
        SCOPED_TRACE(int(c.outcome.kind));
        const size_t before = vibrator->played().size();
        result->Reset();
        result->ShowResult(c.outcome);
        ASSERT_EQ(vibrator->played().size(), before + (c.felt ? 1 : 0));
        if (c.felt) EXPECT_EQ(vibrator->played().back().name, c.felt);
    }
    Vibration::Use(nullptr);
}
