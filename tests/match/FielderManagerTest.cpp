// The fielding side: the field by the innings' ball count, back to the spots between balls,
// and which fielder goes after a hit ball.
#include <set>

#include "engine/Log.h"

#include "match/FieldingTestScene.h"

using namespace fieldtest;
using FA = FieldingAttribute;

namespace {

constexpr float DT = 0.02f;

class FielderManagerTest : public FieldingTest {
protected:
    // Everyone is on the spots of setting `index`, and so are the mini-map's markers.
    void ExpectOnSpotsOf(int index) {
        const auto& setting = fieldData->FieldSet(index);
        for (int k = 0; k < 9; ++k) {
            const Vector2 spot = fieldData->AllFieldPostions[size_t(setting[size_t(k)])];
            EXPECT_EQ(Pos(k), spot) << "fielder " << k << ", setting " << index;
            EXPECT_EQ(f[size_t(k)]->curAnimState, FA::IDLE) << k;
            EXPECT_NEAR(miniMap->FieldersPoint[size_t(k)]->localPosition.x, spot.x, 1e-3) << k;
            EXPECT_NEAR(miniMap->FieldersPoint[size_t(k)]->localPosition.y, spot.y, 1e-3) << k;
        }
    }
    void SetLandings(std::vector<BallDynamics::BallPositionData> l) { ball->sFieldPosition = std::move(l); }
    static BallDynamics::BallPositionData At(float x, float y, float eta) { return {Vector3{x, y, 0}, eta}; }
};

TEST_F(FielderManagerTest, TheSceneStartsWithTheOpeningField) {
    EXPECT_EQ(fielders->FieldData, fieldData);
    EXPECT_FALSE(fielders->ShouldField());
    EXPECT_TRUE(fielders->currentFieldSet == 0 || fielders->currentFieldSet == 1);
    ExpectOnSpotsOf(fielders->currentFieldSet);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(f[size_t(k)]->FielderIndex(), k);
}

class FielderManagerMidInnings : public FielderManagerTest {
protected:
    FielderManagerMidInnings() { startBall = 64; }
};

TEST_F(FielderManagerMidInnings, AMatchJoinedInTheMiddleOversStartsWithTheirField) {
    EXPECT_TRUE(fielders->currentFieldSet == 2 || fielders->currentFieldSet == 3);
    ExpectOnSpotsOf(fielders->currentFieldSet);
}

TEST_F(FielderManagerTest, TheFieldSettingPairChangesAtBalls36_60And90) {
    struct Case {
        int ball;
        std::set<int> settings;
    } cases[] = {
        {-3, {0, 1}}, {0, {0, 1}},  {35, {0, 1}}, {36, {4, 5}},  {59, {4, 5}},
        {60, {2, 3}}, {89, {2, 3}}, {90, {4, 5}}, {119, {4, 5}}, {400, {4, 5}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 40; ++i) {
            fielders->SelectFieldSetAI(c.ball);
            seen.insert(fielders->currentFieldSet);
        }
        EXPECT_EQ(seen, c.settings) << "ball " << c.ball;
        ExpectOnSpotsOf(fielders->currentFieldSet);
    }
    // Any index past the fifth is the sixth setting.
    fielders->SetFieldPosition(9);
    EXPECT_EQ(fielders->currentFieldSet, 9);
    ExpectOnSpotsOf(5);
}

TEST_F(FielderManagerTest, ASettingShortOfSpotsLeavesTheRestWhereTheyStand) {
    fielders->SetFieldPosition(0);
    const Vector2 was7 = Pos(7), was8 = Pos(8);
    fieldData->FieldSet2 = {FA::LONG_ON, FA::LONG_OFF, FA::THIRD_MAN, FA::POINT, FA::COVER, FA::MID_OFF, FA::MID_ON};
    fieldData->FieldSet2.push_back(static_cast<FA::FIELD_POSITION_ID>(41));  // no such position
    Debug::ClearCapture();
    fielders->SetFieldPosition(1);
    EXPECT_EQ(Pos(0), fieldData->AllFieldPostions[FA::LONG_ON]);
    EXPECT_EQ(Pos(6), fieldData->AllFieldPostions[FA::MID_ON]);
    EXPECT_EQ(Pos(7), was7);
    EXPECT_EQ(Pos(8), was8);
    EXPECT_EQ(f[8]->curAnimState, FA::IDLE);
    EXPECT_NE(Debug::Captured().find("unknown position 41 for fielder 7"), std::string::npos);
    EXPECT_NE(Debug::Captured().find("no spot for fielder 8"), std::string::npos);
}

TEST_F(FielderManagerTest, WithinAnOverTheFieldStaysAndEverybodyGoesBackToHisSpot) {
    struct Over {
        int first;
        std::set<int> settings;
    } overs[] = {{30, {0, 1}}, {36, {4, 5}}, {54, {4, 5}}, {60, {2, 3}}, {84, {2, 3}}, {90, {4, 5}}};
    for (const Over& o : overs) {
        SetBallCount(o.first);
        fielders->Reset();
        const int setting = fielders->currentFieldSet;
        EXPECT_TRUE(o.settings.count(setting)) << "over from ball " << o.first << ": setting " << setting;
        for (int ball = o.first + 1; ball < o.first + 6; ++ball) {
            // A chase during the ball moves somebody off his spot.
            fielders->fieldBall = true;
            f[4]->SetFielderStateAnim(FA::RUNNING, Pos(4), {0, 0}, {2, 2});
            Step(3);
            SetBallCount(ball);
            fielders->Reset();
            EXPECT_EQ(fielders->currentFieldSet, setting) << "ball " << ball;
            EXPECT_FALSE(fielders->ShouldField());
            ExpectOnSpotsOf(setting);
        }
    }
}

TEST_F(FielderManagerTest, AnEmptyLandingListSendsNobody) {
    ball->ResetBall();
    ASSERT_TRUE(ball->SimulatedFieldPositions().empty());
    const int setting = fielders->currentFieldSet;
    fielders->SelectProperFielder();
    EXPECT_FALSE(fielders->ShouldField());
    EXPECT_EQ(Running(), 0);
    Step(50);
    ExpectOnSpotsOf(setting);
}

// The first landing point somebody can reach in time is chased by the nearest fielder to it,
// at the pace that gets him there exactly with the ball; equal distances keep the lower index.
TEST_F(FielderManagerTest, TheNearestFielderChasesTheFirstReachablePointTiesKeepTheLowerIndex) {
    const Vector2 p{200, 100};
    struct Case {
        Vector2 a, b;  // fielders 2 and 5
        int chaser;
    } cases[] = {
        {{140, 20}, {260, 20}, 2},    // both 100 away
        {{260, 20}, {140, 20}, 2},    // the same spots swapped: still the lower index
        {{140, 20}, {260, 19.5f}, 2}, // 5 a hair further
        {{140, 20}, {260, 20.5f}, 5}, // 5 a hair nearer
    };
    for (const Case& c : cases) {
        ClearField();
        fielders->fieldBall = false;
        Place(2, c.a);
        Place(5, c.b);
        // The first landing is too soon for anybody (100 units need 0.4 s).
        SetLandings({At(p.x, p.y, 0.3f), At(p.x, p.y, 1.0f)});
        fielders->SelectProperFielder();
        ASSERT_TRUE(fielders->ShouldField());
        ASSERT_EQ(Running(), 1);
        const Fielder* x = f[size_t(c.chaser)];
        EXPECT_EQ(x->curAnimState, FA::RUNNING) << c.chaser;
        EXPECT_EQ(x->targetRun, (Vector3{p.x, p.y, 0}));
        const Vector2 from = c.chaser == 2 ? c.a : c.b;
        const float d = Vector2::Distance(from, p);
        const Vector2 v = (p - from).normalized() * (d / 1.0f * DT);
        EXPECT_NEAR(x->speed.x, v.x, 1e-5);
        EXPECT_NEAR(x->speed.y, v.y, 1e-5);
    }
}

TEST_F(FielderManagerTest, APointIsReachableWhenItsTimeIsAtLeastTheRunningTime) {
    const Vector2 p{300, 200};
    const Vector2 at{240, 120};  // 100 away: 20 steps at full pace
    const float needed = (100.f / fielders->FielderRunSpeed) * DT;
    struct Case {
        float eta;
        bool chased;
    } cases[] = {{needed, true}, {needed - 0.001f, false}, {needed + 0.5f, true}};
    for (const Case& c : cases) {
        ClearField();
        fielders->fieldBall = false;
        Place(7, at);
        SetLandings({At(p.x, p.y, c.eta)});
        fielders->SelectProperFielder();
        EXPECT_EQ(f[7]->curAnimState, FA::RUNNING) << c.eta;  // chasing, or fetching it late
        EXPECT_LE(f[7]->speed.magnitude(), fielders->FielderRunSpeed * (1 + 1e-5f)) << c.eta;
        if (c.chased) {
            EXPECT_TRUE(fielders->ShouldField()) << c.eta;
            EXPECT_EQ(f[7]->targetRun, (Vector3{p.x, p.y, 0})) << c.eta;
        } else {
            // Too late for the landing: he sprints to where the ball will stop instead.
            EXPECT_NE(f[7]->targetRun, (Vector3{p.x, p.y, 0})) << c.eta;
            EXPECT_NEAR(f[7]->speed.magnitude(), fielders->FielderRunSpeed, 1e-4) << c.eta;
        }
    }
}

// A ball over the rope that nobody can reach: the fielder nearest the last landing runs after
// the first and stops at the rope. The pace that would bring him to the first landing with
// the ball (his distance to the last over the first landing's time) is always more than a
// fielder can run when no landing is in reach; he runs as fast as a fielder can.
TEST_F(FielderManagerTest, WithNoReachablePointTheNearestToTheLastRunsHopelesslyToTheRope) {
    ClearField();
    HitFrom({0, matchtest::BAT_Y, 0}, 30, 20, 28, 90);  // a lofted drive deep over the rope
    ASSERT_FALSE(ball->PredictRest().insideBoundary);
    Place(3, {100, 300});
    Place(8, {-100, 250});
    const Vector2 first{0, 600}, last{50, 690};
    SetLandings({At(first.x, first.y, 0.2f), At(20, 650, 0.3f), At(last.x, last.y, 0.4f)});
    fielders->SelectProperFielder();
    EXPECT_FALSE(fielders->ShouldField());
    ASSERT_GT(Vector2::Distance({100, 300}, last) / 0.2f * DT, fielders->FielderRunSpeed);
    ASSERT_EQ(Running(), 1);
    const Fielder* x = f[3];  // nearer to the last landing than fielder 8
    ASSERT_EQ(x->curAnimState, FA::RUNNING);
    const float pace = fielders->FielderRunSpeed;
    const Vector2 v = (first - Vector2{100, 300}).normalized() * pace;
    EXPECT_NEAR(x->speed.x, v.x, 1e-4);
    EXPECT_NEAR(x->speed.y, v.y, 1e-4);
    EXPECT_EQ(x->targetRun, (Vector3{first.x, first.y, 0}));

    const int steps = StepUntil([&] { return x->curAnimState != FA::RUNNING; });
    ASSERT_GT(steps, 0);
    EXPECT_EQ(x->curAnimState, FA::IDLE);  // he passed the first landing and ran on to the rope
    EXPECT_FALSE(gc->CheckPositionOutOfBoundary(Pos(3)));
    EXPECT_TRUE(gc->CheckPositionOutOfBoundary(Pos(3) + v));
    EXPECT_NE(ball->Phase(), Delivery::Phase::DEAD);  // nobody touched the ball
    EXPECT_NE(ball->Phase(), Delivery::Phase::THROWN);
}

// A ball nobody can reach in time that comes to rest inside the rope is fetched at once by the
// fielder nearest to where it stops, at full pace, picked up and thrown in: the delivery ends
// with one report as soon as he can get there, not after the ball has stopped.
TEST_F(FielderManagerTest, ABallNobodyCanReachThatStopsInsideTheRopeIsFetchedAtOnce) {
    HitFrom({0, matchtest::BAT_Y, 0}, 30, 10, 12, 132);
    for (int k = 0; k < 9; ++k) Place(k, {1500, -300});  // the other side of the ground
    const auto& landings = ball->SimulatedFieldPositions();
    ASSERT_FALSE(landings.empty());
    const Vector2 rest = landings.back().Position.xy();
    ASSERT_FALSE(gc->CheckPositionOutOfBoundary(rest));
    // Fielder 4 stands 1100 short of where it stops: too far for any landing.
    Place(4, rest + Vector2{0, -1100});
    ASSERT_FALSE(gc->CheckPositionOutOfBoundary(Pos(4)));
    for (const auto& p : landings)
        ASSERT_GT(Vector2::Distance(Pos(4), p.Position.xy()) / fielders->FielderRunSpeed * DT, p.ETA);
    const BallDynamics::RestPoint stop = ball->PredictRest();
    ASSERT_TRUE(stop.insideBoundary);
    fielders->SelectProperFielder();
    ASSERT_TRUE(fielders->ShouldField());
    const int chaser = fielders->NearestFielder(stop.position.x, stop.position.y);
    EXPECT_EQ(chaser, 4);
    EXPECT_EQ(f[size_t(chaser)]->curAnimState, FA::RUNNING);
    EXPECT_FLOAT_EQ(f[size_t(chaser)]->speed.magnitude(), fielders->FielderRunSpeed);
    EXPECT_EQ(f[size_t(chaser)]->targetRun, (Vector3{stop.position.x, stop.position.y, 0}));

    // He has it when a sprint there takes him, a step or two either way.
    const float sprint = Vector2::Distance(Pos(4), stop.position) / fielders->FielderRunSpeed;
    const int picked = StepUntil([&] { return f[size_t(chaser)]->curAnimState == FA::PICKING_UP; });
    ASSERT_GT(picked, 0);
    EXPECT_LE(std::abs(picked - int(std::ceil(sprint))), 2);
    const int back = StepUntil([&] { return !hud->reports.empty(); });
    ASSERT_GT(back, 0);
    EXPECT_EQ(hud->reports[0].outcome.howOut, GamePlayController::NOT_OUT);
    Step(100);
    EXPECT_EQ(hud->reports.size(), 1u);
}

// The field the game plays with: every spot inside the rope, nine different spots per
// setting, catchers round the bat early and riders on the rope at the death.
TEST_F(FielderManagerTest, TheStandardFieldLooksLikeACricketField) {
    const Vector2 stumps{0, matchtest::STUMPS_Y};
    auto nearRope = [&](Vector2 p) { return gc->CheckPositionOutOfBoundary(stumps + (p - stumps) * 1.15f); };
    auto close = [&](Vector2 p) { return Vector2::Distance(p, stumps) < 350; };
    for (const Vector2& p : fieldData->AllFieldPostions) EXPECT_FALSE(gc->CheckPositionOutOfBoundary(p));
    int deep[6] = {}, catchers[6] = {};
    for (int s = 0; s < 6; ++s) {
        const auto& setting = fieldData->FieldSet(s);
        ASSERT_EQ(setting.size(), 9u);
        EXPECT_EQ(std::set<FA::FIELD_POSITION_ID>(setting.begin(), setting.end()).size(), 9u) << s;
        for (FA::FIELD_POSITION_ID id : setting) {
            deep[s] += nearRope(fieldData->AllFieldPostions[size_t(id)]);
            catchers[s] += close(fieldData->AllFieldPostions[size_t(id)]);
        }
    }
    for (int s : {0, 1}) {
        EXPECT_GE(catchers[s], 3) << s;
        EXPECT_LE(deep[s], 1) << s;
    }
    for (int s : {2, 3}) {
        EXPECT_GE(deep[s], 2) << s;
        EXPECT_LE(deep[s], 4) << s;
    }
    for (int s : {4, 5}) {
        EXPECT_GE(deep[s], 5) << s;
        EXPECT_EQ(catchers[s], 0) << s;
    }
}

}  // namespace
