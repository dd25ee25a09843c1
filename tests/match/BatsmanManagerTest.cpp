// The striker: which shot a swipe angle plays, how far each shot reaches, the direction error
// around each shot's pivot, the super shot, and the chain stand -> getting ready -> stance ->
// shot of his animations.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimTestSupport.h"
#include "animation/AnimationManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UI.h"
#include "match/GamePlayController.h"
#include "match/HUDManager.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/MovementControl.h"
#include "modes/MatchPowerUpSelect.h"
#include "support/EngineFixture.h"

using namespace animtest;
using BM = BatsmanManager;
using BC = BattingControl;

namespace {
// Builds a small batting scene by hand and drives the batsman through it in 0.02 s frames. Tests
// move the handle or choose a shot by type and angle, then read back the current animation, the
// position and the hit data. Hit data depends on the shot now playing, so a shot has to be started
// before it is asked for. The reach, deviation and super shot tests share helpers that do this,
// while the animation tests step time and follow the chain of states. The shot table is checked
// without any scene.
constexpr float DT = 0.02f;

// A batsman on a field, with the controller, the movement handle and the power-up holder he
// asks for. The shot animations have their perfect frame plus five frames of 0.05 s each.
class BatsmanTest : public EngineTest {
protected:
    std::unique_ptr<GamePlayController> gc;
    std::unique_ptr<HUDManager> hud;
    std::unique_ptr<MatchPowerUpSelect> powerUps;
    BatsmanManager* bat = nullptr;
    MovementControl* move = nullptr;
    Image* handle = nullptr;

    // The controller, HUD and power-up holder are created and linked before the scene objects, and
    // the first frame is stepped only once all actors are wired and bound.
    void SetUp() override {
        EngineTest::SetUp();
        gc = std::make_unique<GamePlayController>();
        hud = std::make_unique<HUDManager>();
        powerUps = std::make_unique<MatchPowerUpSelect>();
        GamePlayController::SetInstance(gc.get());
        gc->paused = false;
        gc->HudElements = hud.get();
        hud->PowerUpUI = powerUps.get();
        {
            GameObject::BuildScope scope;
            GameObject* field = MakeObject("FieldGround");
            GameObject* go = MakeObject("Batsman", field);
            go->transform.localPosition = {0, -230, 0};
            bat = go->AddComponent<BatsmanManager>();
            // Ids run in the order of the shot enum: 0 to 7 grounded, 8 to 15 lofted, 16 to 18
            // defensive. Id 10, for example, lands in LoftedShots[2]. PlayShot relies on the same
            // layout.
            for (int id = 0; id < 19; ++id) {
                // The pull's perfect frame is 9, so it gets 14 frames and lasts 0.7 s.
                std::vector<float> stays(bat->PerfectConnectFrame[id] + 5, 0.05f);
                AnimationManager* a = MakeAnim(go, "Shot" + std::to_string(id), stays);
                a->transform().localPosition = {0, 0, 0};
                if (id < 8) bat->NormalShots[id] = a;
                else if (id < 16) bat->LoftedShots[id - 8] = a;
                else bat->DefenseShots[id - 16] = a;
            }
            // The tests' waits follow from these lengths: getting ready takes 6 x 0.1 = 0.6 s and
            // one stance cycle 4 x 0.15 = 0.6 s, so a wait of 0.61 s just passes either end.
            bat->PlayerStand = MakeAnim(go, "PlayerStand", {0.1f, 0.1f, 0.1f});
            bat->GettingReady = MakeAnim(go, "GettingReady", std::vector<float>(6, 0.1f));
            bat->Stance = MakeAnim(go, "Stance", std::vector<float>(4, 0.15f));

            GameObject* hudObj = MakeObject("BattingHud");
            BattingControl* batting = hudObj->AddComponent<BattingControl>();
            GameObject* h = MakeObject("MoveHandle", hudObj);
            handle = h->AddComponent<Image>();
            move = hudObj->AddComponent<MovementControl>();
            // The tests move this image, and the batsman's x position follows it.
            move->MoveIndecator = handle;
            batting->MoveBatsman = move;
            gc->BattingUI = batting;
            gc->Batsman = bat;
            BindMatchActors(*gc);
            hud->Bind(*gc);  // the HUD lives outside the scene here
        }
        StepFrames(1, DT);  // the scene starts
    }
    void TearDown() override {
        // The global instance is cleared before the controller is destroyed, so it is never left
        // pointing at a dead object.
        GamePlayController::SetInstance(nullptr);
        gc.reset();
        hud.reset();
        powerUps.reset();
        EngineTest::TearDown();
    }
    void Handle(float x) { handle->transform().localPosition.x = x; }
    void SuperShot(bool on) {
        powerUps->SelectedList.clear();
        if (on) powerUps->SelectedList.push_back(PowerUpData::SUPER_SHOT);
    }
    // Starts the shot first, because the reach window, pivot and base values all come from the
    // shot being played. d is the ball's offset and r the extension of the reach.
    BM::ShotHitData HitFor(BM::BATSMAN_ANIM_ID id, float d, float r = 0) {
        PlayShot(id);
        return bat->GetHitData(d, r);
    }
    // Works back from a shot id to a type and angle that select it. Grounded and lofted shots
    // share sectors, so id % 8 picks the angle for both: id 14, the lofted sweep, uses entry 6,
    // which is -130. The closing check catches a shot table that no longer agrees with these
    // angles.
    void PlayShot(BM::BATSMAN_ANIM_ID id) {
        const BC::SHOT_TYPE type = id < 8 ? BC::GROUNDED : id < 16 ? BC::LOFTED : BC::DEFENSIVE;
        // An angle inside the shot's sector.
        static const float grounded[8] = {10, 45, 80, 115, 145, 180, -130, -60};
        static const float defensive[3] = {0, 90, 180};
        const float angle = id < 16 ? grounded[id % 8] : defensive[id - 16];
        bat->PlayShotAnim(type, angle);
        ASSERT_EQ(bat->curAnim, id);
    }
};

// ChooseShot is called without a batsman, so no fixture is needed. For positive angles a sector
// owns its lower end: 29.99 is still the cover drive and 30 already the off drive. On the negative
// side -160 belongs to the flick and -110 to the sweep. The form of the angle matters at that
// edge, since 200 gives the sweep although -160 gives the flick. Defensive shots split evenly
// about zero, at 45 and 135 on either side.
TEST(BatsmanShotChoice, BoundaryAnglesOfTheShotTable) {
    struct Case {
        BC::SHOT_TYPE type;
        float angle;
        BM::BATSMAN_ANIM_ID shot;
    } cases[] = {
        {BC::GROUNDED, 0, BM::NORMAL_COVER_DRIVE},
        {BC::GROUNDED, 29.99f, BM::NORMAL_COVER_DRIVE},
        {BC::GROUNDED, 30, BM::NORMAL_OFF_DRIVE},
        {BC::GROUNDED, 65, BM::NORMAL_STRAIGHT_DRIVE},
        {BC::GROUNDED, 99.99f, BM::NORMAL_STRAIGHT_DRIVE},
        {BC::GROUNDED, 100, BM::NORMAL_ON_DRIVE},
        {BC::GROUNDED, 130, BM::NORMAL_PULL},
        {BC::GROUNDED, 160, BM::NORMAL_FLICK},
        {BC::GROUNDED, 180, BM::NORMAL_FLICK},
        {BC::GROUNDED, -170, BM::NORMAL_FLICK},
        {BC::GROUNDED, -160, BM::NORMAL_FLICK},
        {BC::GROUNDED, -159.9f, BM::NORMAL_SWEEP},
        {BC::GROUNDED, 200, BM::NORMAL_SWEEP},
        {BC::GROUNDED, -110, BM::NORMAL_SWEEP},
        {BC::GROUNDED, -109.99f, BM::NORMAL_SQUARE_CUT},
        {BC::GROUNDED, -45, BM::NORMAL_SQUARE_CUT},
        {BC::GROUNDED, -0.01f, BM::NORMAL_SQUARE_CUT},
        {BC::GROUNDED, 270, BM::NORMAL_SQUARE_CUT},
        {BC::LOFTED, 30, BM::LOFTED_OFF_DRIVE},
        {BC::LOFTED, 90, BM::LOFTED_STRAIGHT_DRIVE},
        {BC::LOFTED, 180, BM::LOFTED_FLICK},
        {BC::LOFTED, -110, BM::LOFTED_SWEEP},
        {BC::LOFTED, -109.99f, BM::LOFTED_SQUARE_CUT},
        {BC::DEFENSIVE, 45, BM::DEFENCE_STRAIGHT_DRIVE},
        {BC::DEFENSIVE, -45, BM::DEFENCE_STRAIGHT_DRIVE},
        {BC::DEFENSIVE, -44.99f, BM::DEFENCE_OFF_DRIVE},
        {BC::DEFENSIVE, 0, BM::DEFENCE_OFF_DRIVE},
        {BC::DEFENSIVE, 44.99f, BM::DEFENCE_OFF_DRIVE},
        {BC::DEFENSIVE, 134.99f, BM::DEFENCE_STRAIGHT_DRIVE},
        {BC::DEFENSIVE, -134.99f, BM::DEFENCE_STRAIGHT_DRIVE},
        {BC::DEFENSIVE, 135, BM::DEFENCE_ON_DRIVE},
        {BC::DEFENSIVE, -135, BM::DEFENCE_ON_DRIVE},
        {BC::DEFENSIVE, 180, BM::DEFENCE_ON_DRIVE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BM::ChooseShot(c.type, c.angle), c.shot) << "type " << c.type << " angle " << c.angle;
}

// The extension r is taken off the lower end and added to the upper one. The cover drive reaches
// from 30 to 190, so with r = 40 it reaches from -10 to 230. The lofted sweep's lower end of -200
// becomes -320 with r = 120. Values 0.1 outside an end must miss, and the defensive rows reach
// even at offsets of 1000.
TEST_F(BatsmanTest, ReachWindowEndsAreInclusiveAndWidenWithTheAccuracyExtension) {
    struct Case {
        BM::BATSMAN_ANIM_ID shot;
        float d, r;
        bool reaches;
    } cases[] = {
        {BM::NORMAL_COVER_DRIVE, 29.9f, 0, false}, {BM::NORMAL_COVER_DRIVE, 30, 0, true},
        {BM::NORMAL_COVER_DRIVE, 190, 0, true},    {BM::NORMAL_COVER_DRIVE, 190.1f, 0, false},
        {BM::NORMAL_COVER_DRIVE, -10, 40, true},   {BM::NORMAL_COVER_DRIVE, 230, 40, true},
        {BM::NORMAL_COVER_DRIVE, 230.1f, 40, false},
        {BM::NORMAL_ON_DRIVE, -130, 0, true},      {BM::NORMAL_ON_DRIVE, 10.1f, 0, false},
        {BM::NORMAL_SQUARE_CUT, 39.9f, 0, false},  {BM::NORMAL_SQUARE_CUT, 200, 0, true},
        {BM::LOFTED_COVER_DRIVE, 39.9f, 0, false}, {BM::LOFTED_COVER_DRIVE, 40, 0, true},
        {BM::LOFTED_STRAIGHT_DRIVE, 120, 0, true}, {BM::LOFTED_STRAIGHT_DRIVE, 120.1f, 0, false},
        {BM::LOFTED_SWEEP, -320, 120, true},       {BM::LOFTED_SWEEP, -320.1f, 120, false},
        {BM::DEFENCE_OFF_DRIVE, 1000, 0, true},    {BM::DEFENCE_ON_DRIVE, -1000, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitFor(c.shot, c.d, c.r).shouldConnect, c.reaches) << "shot " << c.shot << " d " << c.d << " r " << c.r;
}

// With the offset on the pivot the divisor d - p is zero, so the error grows without bound and is
// held at 20 degrees. The random draw therefore drops out and exact values can be expected. A
// positive pivot gives -20 and a negative one +20. Full loss takes 30% of the speed and 10% of the
// elevation: the cover drive falls from 32 to 22.4 and from 6 to 5.4.
TEST_F(BatsmanTest, AtThePivotTheDirectionErrorIsHeldToTwentyDegreesWithFullLoss) {
    struct Case {
        BM::BATSMAN_ANIM_ID shot;
        float pivot, direction, speed, elevation;
    } cases[] = {
        {BM::NORMAL_COVER_DRIVE, 60, 15 - 20, 32 * 0.7f, 6 * 0.9f},       // right of centre: error negative
        {BM::NORMAL_ON_DRIVE, -65, 115 + 20, 36 * 0.7f, 5 * 0.9f},        // left of centre: positive
        {BM::LOFTED_SQUARE_CUT, 115, 325 - 20, 26 * 0.7f, 20 * 0.9f},
        {BM::DEFENCE_ON_DRIVE, -60, 135.5f + 20, 10 * 0.7f, 5 * 0.9f},
    };
    for (const Case& c : cases) {
        const BM::ShotHitData h = HitFor(c.shot, c.pivot);
        EXPECT_FLOAT_EQ(h.direction, c.direction) << "shot " << c.shot;
        EXPECT_FLOAT_EQ(h.speed, c.speed) << "shot " << c.shot;
        EXPECT_FLOAT_EQ(h.elevation, c.elevation) << "shot " << c.shot;
    }
}

TEST_F(BatsmanTest, DirectionErrorFollowsTheHyperbolaOfTheOffset) {
    // Replays the same draws to know R, then checks R * (1 - d / (d - p)) and the losses.
    struct Case {
        // The factor on R for the rows is 1, then 1 - 150/90 = -0.67, 1 - 50/80 = 0.375 and 1 -
        // 400/525 = 0.24. In the first row any pivot but zero would do, because d = 0 removes the
        // fraction.
        BM::BATSMAN_ANIM_ID shot;
        float d, p, baseDir, baseSpeed, baseElev;
    } cases[] = {
        {BM::NORMAL_STRAIGHT_DRIVE, 0, 1, 82.5f, 34, 4},   // offset 0: the error is R itself
        {BM::NORMAL_COVER_DRIVE, 150, 60, 15, 32, 6},      // beyond the pivot: the sign flips
        {BM::LOFTED_PULL, 50, -30, 145, 28, 22},
        {BM::NORMAL_SWEEP, 400, -125, 235, 32, 4},         // far away: small
    };
    for (const Case& c : cases) {
        Random::InitState(77);
        const float R = Random::Range(BM::MIN_DEVIATION, BM::MAX_DEVIATION);
        // Seeding again makes the batsman draw the same R. This holds only while starting the shot
        // and computing the hit take no other random number before it.
        Random::InitState(77);
        const BM::ShotHitData h = HitFor(c.shot, c.d);
        const float dev = std::clamp(R * (1 - c.d / (c.d - c.p)), -20.f, 20.f);
        // The losses grow in step with the error: 10 degrees gives k = 0.5, which costs 15% of the
        // speed and 5% of the elevation.
        const float k = std::fabs(dev) / 20;
        EXPECT_NEAR(h.direction, c.baseDir + dev, 1e-4) << "shot " << c.shot;
        EXPECT_NEAR(h.speed, c.baseSpeed * (1 - 0.3f * k), 1e-4) << "shot " << c.shot;
        EXPECT_NEAR(h.elevation, c.baseElev * (1 - 0.1f * k), 1e-4) << "shot " << c.shot;
        if (c.d == 0) {
            EXPECT_NEAR(dev, R, 1e-5);
        }
    }
}

TEST_F(BatsmanTest, SuperShotReachesEveryBallAtFullPowerButKeepsTheDirectionError) {
    SuperShot(true);
    // These offsets lie far outside the window on both sides, just below its lower end of 30, and
    // on the pivot, where a normal shot would lose the most power.
    for (float d : {-5000.f, 29.9f, 60.f, 5000.f}) {
        const BM::ShotHitData h = HitFor(BM::NORMAL_COVER_DRIVE, d);
        EXPECT_TRUE(h.shouldConnect) << d;
        EXPECT_FLOAT_EQ(h.speed, 32) << d;
        EXPECT_FLOAT_EQ(h.elevation, 6) << d;
        // Only at the pivot is the direction independent of the random draw, so only there can it
        // be checked exactly.
        if (d == 60.f) {
            EXPECT_FLOAT_EQ(h.direction, 15 - 20);
        }
    }
    // The same offset of 29.9 misses again, which shows that the power-up alone had made it
    // connect.
    SuperShot(false);
    EXPECT_FALSE(HitFor(BM::NORMAL_COVER_DRIVE, 29.9f).shouldConnect);
}

TEST_F(BatsmanTest, HitDataCarriesTheShotsCurrentAndPerfectFrames) {
    PlayShot(BM::NORMAL_PULL);
    BM::ShotHitData h = bat->GetHitData(0, 0);
    EXPECT_EQ(h.connectFrame, 0);
    EXPECT_EQ(h.perfectFrame, 9);
    AnimationManager* pull = bat->NormalShots[BM::NORMAL_PULL];
    // Frame 5 comes after about 0.25 s, or 13 steps. The limit of 100 keeps a stuck animation from
    // hanging the test, and the check below then fails.
    for (int i = 0; i < 100 && pull->curIndex < 5; ++i) StepFrames(1, DT);
    h = bat->GetHitData(0, 0);
    EXPECT_EQ(h.connectFrame, 5);
    EXPECT_EQ(h.perfectFrame - h.connectFrame, 4);
    PlayShot(BM::DEFENCE_STRAIGHT_DRIVE);
    EXPECT_EQ(bat->GetHitData(0, 0).perfectFrame, 7);
}

TEST_F(BatsmanTest, HitDataWithoutAShotReachesNothingAndSaysSo) {
    // Emptying the capture first ensures that the message found below comes from this test.
    Debug::ClearCapture();
    EXPECT_EQ(bat->curAnim, BM::STAND_IDLE);
    EXPECT_FALSE(bat->GetHitData(0, 0).shouldConnect);
    EXPECT_NE(Debug::Captured().find("hit data asked while no shot plays"), std::string::npos);
}

TEST_F(BatsmanTest, StandsThenGetsReadyThenHoldsTheStanceAtTheHandlesOffset) {
    EXPECT_EQ(bat->curAnim, BM::STAND_IDLE);
    EXPECT_EQ(bat->curBatsmanAnim, bat->PlayerStand);
    EXPECT_EQ(ShownFrame(bat->PlayerStand), 0);
    Handle(50);
    // Getting ready takes over from the stand, which must then show no frame, and the batsman
    // picks up the handle's offset of 50 at once.
    bat->MakeBatsmanReady();
    EXPECT_EQ(bat->curAnim, BM::GETTING_READY);
    EXPECT_EQ(ShownFrame(bat->PlayerStand), -1);
    EXPECT_EQ(ShownFrame(bat->GettingReady), 0);
    EXPECT_FLOAT_EQ(bat->GetBatsmanPosition().x, 50);
    Handle(-20);  // moved while getting ready: the stance starts where the handle is
    StepSeconds(0.61, DT);
    EXPECT_EQ(bat->curAnim, BM::STANCE);
    EXPECT_EQ(bat->curBatsmanAnim, bat->Stance);
    EXPECT_TRUE(bat->Stance->Loop);
    EXPECT_EQ(ShownFrame(bat->GettingReady), -1);
    EXPECT_FLOAT_EQ(bat->GetBatsmanPosition().x, -20);
    // One second is longer than the 0.6 s cycle, so the stance has to wrap at least once and still
    // show a frame.
    StepSeconds(1.0, DT);  // the stance loops on
    EXPECT_EQ(bat->curAnim, BM::STANCE);
    EXPECT_GE(ShownFrame(bat->Stance), 0);
}

TEST_F(BatsmanTest, AShotPlaysOnceFromAnyStateAndEndsOnItsLastFrame) {
    bat->MakeBatsmanReady();
    Handle(70);
    // Angle 90 lies in the straight drive's sector, from 65 up to 100. The shot cuts the
    // getting-ready animation short, since no time has passed since it began.
    bat->PlayShotAnim(BC::LOFTED, 90);
    AnimationManager* shot = bat->LoftedShots[2];
    EXPECT_EQ(bat->curAnim, BM::LOFTED_STRAIGHT_DRIVE);
    EXPECT_EQ(bat->curBatsmanAnim, shot);
    EXPECT_TRUE(bat->isPlayingShot());
    EXPECT_EQ(ShownFrame(bat->GettingReady), -1);
    EXPECT_EQ(ShownFrame(shot), 0);
    EXPECT_FLOAT_EQ(bat->GetBatsmanPosition().x, 70);
    // Playing until the last of its 11 frames has had its time.
    int frames = 0;
    while (bat->isPlayingShot() && frames < 200) {
        // The index must stay within the frames on every step, including the one where the shot
        // ends.
        EXPECT_LT(shot->curIndex, shot->totalFrames) << frames;
        StepFrames(1, DT);
        ++frames;
    }
    EXPECT_FALSE(bat->isPlayingShot());
    // Eleven frames of 0.05 s make 0.55 s. The small tolerance absorbs float rounding.
    EXPECT_GE(frames * DT, 0.55f - 1e-4f);
    EXPECT_EQ(ShownFrame(shot), shot->totalFrames - 1);
    EXPECT_EQ(bat->curAnim, BM::LOFTED_STRAIGHT_DRIVE);  // no chaining after a shot
}

TEST_F(BatsmanTest, AStanceWrapClearsTheShotFlag) {
    bat->MakeBatsmanReady();
    StepSeconds(0.61, DT);
    ASSERT_EQ(bat->curAnim, BM::STANCE);
    // The flag is set by hand because the batsman is in his stance with no shot running. The end
    // of a stance cycle must clear it without leaving the stance.
    bat->playingShot = true;
    StepSeconds(0.61, DT);  // one full cycle of the stance
    EXPECT_FALSE(bat->isPlayingShot());
    EXPECT_EQ(bat->curAnim, BM::STANCE);
}

TEST_F(BatsmanTest, HiddenForTheRunnersThenBackAtTheCreaseOnReset) {
    Handle(40);
    PlayShot(BM::NORMAL_ON_DRIVE);
    // The pointer is kept because Reset makes the stand the current animation, and the shot's own
    // object still has to be checked afterwards.
    AnimationManager* shot = bat->curBatsmanAnim;
    bat->DisableShotAnim();
    EXPECT_FALSE(shot->gameObject->activeSelf());
    bat->Reset();
    // Reset switches the shot's object back on but leaves it showing no frame, so the shot can be
    // played again without being drawn over the stand.
    EXPECT_TRUE(shot->gameObject->activeSelf());
    EXPECT_EQ(ShownFrame(shot), -1);
    EXPECT_EQ(bat->curAnim, BM::STAND_IDLE);
    EXPECT_EQ(bat->curBatsmanAnim, bat->PlayerStand);
    EXPECT_FALSE(bat->isPlayingShot());
    // The batsman is back at x = 0 although the handle had been moved to 40 before the shot.
    EXPECT_FLOAT_EQ(bat->GetBatsmanPosition().x, 0);
    EXPECT_EQ(ShownFrame(bat->PlayerStand), 0);
}

}  // namespace
