// The match scene as a whole: built headless, its objects and wiring, its ground geometry, and
// deliveries played through it the way a player plays them (frames of exactly one physics step).
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "animation/AnimationManager.h"
#include "art/ArtCache.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/BallDynamics.h"
#include "match/BallResult.h"
#include "match/BowlerManager.h"
#include "match/GamePlayController.h"
#include "match/MatchCoach.h"
#include "match/HUDFooter.h"
#include "match/HUDManager.h"
#include "match/MatchReplay.h"
#include "match/NextBallInfo.h"
#include "match/PauseScreen.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "audio/Commentry.h"
#include "match/actors/MovementControl.h"
#include "modes/ChallengeManager.h"
#include "modes/DailyChallenge.h"
#include "engine/Random.h"
#include "match/PitchPoint.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/PowerUpData.h"
#include "modes/PracticeNets.h"
#include "modes/TeamData.h"
#include "modes/TimingCalibration.h"
#include "scenes/MatchScene.h"
#include "scenes/MatchSceneValues.h"
#include "support/EngineFixture.h"

namespace {

constexpr float DT = 0.02f;  // one physics step per frame
using V = MatchSceneValues;

class MatchSceneTest : public EngineTest {
protected:
    GamePlayController* gc = nullptr;
    ChallengeManager* cm = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        ChallengeManager::ResetForTests();
        PowerUpData::ResetForTests();
        Commentry::ResetForTests();
        TeamData::ResetForTests();
        cm = ChallengeManager::GetInstance();
        SceneManager::ClearRegistry();
        SceneManager::Register(MatchScene::Definition());
        // These matches are about the play itself: no coaching notes holding the balls.
        PlayerPrefs::SetInt(MatchCoach::PREF_KEY, 0);
    }
    void TearDown() override {
        PracticeNets::ResetForTests();
        EngineTest::TearDown();
    }

    // A long challenge, so a run of deliveries never completes it.
    void LongChallenge() {
        auto c = cm->CreateNewChallenge(0.5f, TeamData::INDIA, TeamData::AUSTRALIA, ChallengeManager::QUICK_CHALLENGE,
                                        TeamData::INDIA);
        c.ballToFace = 500;
        c.runsToMake = 5000;
        c.currentWicket = 0;
        cm->SetCurActiveChallenge(c);
    }

    void Load() {
        ASSERT_TRUE(SceneManager::LoadScene("Match"));
        StepFrames(2, DT);
        gc = GamePlayController::GetInstance();
        ASSERT_NE(gc, nullptr);
    }

    // Any object of the loaded scenes by name, shown or hidden.
    static GameObject* FindAny(const std::string& name) {
        for (auto& root : SceneManager::ActiveScene().roots) {
            if (root->name == name) return root.get();
            if (GameObject* o = root->FindChild(name)) return o;
        }
        return nullptr;
    }

    void Press(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        Button* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << name << " is not a button";
        b->Press();
        StepFrames(1, DT);
    }

    bool ErrorsLogged() const { return Debug::Captured().find("[error]") != std::string::npos; }

    // Steps until cond holds; false when it does not within `seconds`.
    bool StepUntil(const std::function<bool()>& cond, double seconds) {
        for (int i = 0; i < int(seconds / DT); ++i) {
            if (cond()) return true;
            StepFrames(1, DT);
        }
        return cond();
    }

    // Seconds until the bowled ball reaches ground y `line`, from its speed this step.
    float TimeToLine(float line) const {
        // The bowled ball gains speed every physics step: n steps cover
        // n * (v + a * t) + a * dt * n * (n + 1) / 2, solved for n.
        const BallDynamics* b = gc->Ball;
        const float step = Time::fixedDeltaTime;
        const float v = b->curBallSpeed.y + b->ballTraverseTime * b->curBallAccr, a = b->curBallAccr * step;
        const float d = b->transform().localPosition.y - line;
        if (v <= 0) return 1e9f;
        const float n = a > 0 ? (-(v + a / 2) + std::sqrt((v + a / 2) * (v + a / 2) + 2 * a * d)) / a : d / v;
        return n * step;
    }

    // A swipe on the screen as the player makes it: down, two moves, up on the last frame.
    void Swipe(Vector2 fromCanvas, Vector2 toCanvas) {
        Input::PointerDown(Canvas::CanvasToScreen(fromCanvas));
        StepFrames(1, DT);
        Input::PointerMove(Canvas::CanvasToScreen(Vector2::Lerp(fromCanvas, toCanvas, 0.5f)));
        StepFrames(1, DT);
        Input::PointerMove(Canvas::CanvasToScreen(toCanvas));
        StepFrames(1, DT);
        Input::PointerUp(Canvas::CanvasToScreen(toCanvas));
        StepFrames(1, DT);
    }

    // Taps the intro and the play button: the first ball is on its way.
    void StartFirstBall() {
        Press("IntroTap");
        Press("PlayButton");
    }

    // Plays one delivery with a lofted swipe at `angle` degrees, released `lead` seconds
    // before the ball reaches the top of the hit window. Returns false if it never came.
    bool PlayLoftedShot(float angle, float lead, bool* keptOnScreen = nullptr) {
        const float windowTop = gc->StrikerBatPos + gc->batHitRegionRange;
        if (!StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 8)) return false;
        // The swipe takes three frames before its release.
        if (!StepUntil([&] { return TimeToLine(windowTop) <= lead + 3 * DT; }, 3)) return false;
        const float rad = angle * Mathf::Deg2Rad;
        const Vector2 from{0, -200};
        Swipe(from, from + Vector2{std::cos(rad), std::sin(rad)} * 260.f);
        const int ball = cm->CurrentChallenge().currentBall;
        bool onScreen = true;
        StepUntil(
            [&] {
                if (gc->ballCollideBat && cm->CurrentChallenge().currentBall == ball) {
                    const Transform& g = gc->FieldGround->transform;
                    const Vector3 p = gc->Ball->transform().localPosition;
                    const float sx = g.localPosition.x + g.localScale.x * p.x;
                    const float sy = g.localPosition.y + g.localScale.y * (p.y + gc->Ball->Height());
                    if (std::fabs(sx) > Canvas::WIDTH / 2 || std::fabs(sy) > Canvas::HEIGHT / 2) onScreen = false;
                }
                return cm->CurrentChallenge().currentBall != ball;
            },
            12);
        if (keptOnScreen) *keptOnScreen = onScreen;
        return true;
    }

    BallResult::HIT_TIMING ShownTiming() const {
        const BallResult* br = gc->HudElements->BallCycleFeedBack;
        for (int t = 0; t < 7; ++t)
            if (br->TimingResult->sprite == br->TimingResultSprites[size_t(t)]) return BallResult::HIT_TIMING(t);
        return BallResult::TOO_EARLY;
    }
};

TEST_F(MatchSceneTest, BuildsEveryPartOfTheSceneAndWaitsForTheIntroTap) {
    Load();
    for (const char* name :
         {"GamePlayController", "FieldGround", "GroundFar", "GroundNear", "PitchMarker", "CricketBall", "Shadow", "Ball",
          "HitFlash", "Bowler", "Batsman", "Keeper", "Umpire", "StrikerStumps", "NonStrikerStumps", "Fielders",
          "Fielder0", "Fielder8", "RunnerStand", "BattingHUD", "ShotTypeButton", "SwipeControl", "MoveControl",
          "MoveHandle", "RunControls", "RunButton", "HUDManager", "Footer", "MiniMap", "BallResult", "TimingResult",
          "PowerUpBar", "SuperShotButton", "ReverseBallButton", "ReverseBallPopup", "ReverseConfirmButton",
          "NextBallPanel", "PlayButton", "PauseButton", "PauseMenu", "ResumeButton", "QuitButton", "QuitPopup",
          "QuitConfirmButton", "QuitCancelButton", "BoundaryEffect", "MatchIntro", "IntroScreen", "IntroTap",
          "PowerUp_GOLD_TIMING"})
        EXPECT_NE(FindAny(name), nullptr) << name;

    for (const void* ref : {static_cast<const void*>(gc->Wickets), static_cast<const void*>(gc->BattingUI),
                            static_cast<const void*>(gc->Batsman), static_cast<const void*>(gc->Bowler),
                            static_cast<const void*>(gc->Keeper), static_cast<const void*>(gc->Fielders),
                            static_cast<const void*>(gc->Umpire), static_cast<const void*>(gc->Ball),
                            static_cast<const void*>(gc->HudElements), static_cast<const void*>(gc->NextBallPause),
                            static_cast<const void*>(gc->PauseMenu), static_cast<const void*>(gc->FieldGround),
                            static_cast<const void*>(gc->PauseButton),
                            static_cast<const void*>(gc->ParticlaEmmitingSystem)})
        EXPECT_NE(ref, nullptr);
    EXPECT_NE(gc->BattingUI->Rbtw, nullptr);
    EXPECT_NE(gc->HudElements->PowerUpUI, nullptr);

    // A few seconds with nobody tapping: the intro covers the field, nothing is bowled.
    StepSeconds(3, DT);
    EXPECT_TRUE(GameObject::Find("MatchIntro"));
    EXPECT_TRUE(gc->NextBallPause->gameObject->activeSelf());
    EXPECT_TRUE(gc->GamePaused());
    EXPECT_EQ(gc->Ball->Phase(), Delivery::Phase::RUN_UP);
    EXPECT_EQ(gc->FieldGround->transform.localPosition, V::InitialGroundPos);
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

TEST_F(MatchSceneTest, StartedWithNoChallengeItPlaysAQuickChallengeOfTheDefaultTeams) {
    Load();
    const ChallengeManager::ChallengeDataBundle r = cm->CurrentChallenge();
    EXPECT_EQ(r.challengeID, ChallengeManager::QUICK_CHALLENGE);
    EXPECT_EQ(r.battingTeamId, TeamData::INDIA);
    EXPECT_EQ(r.bowlingTeamId, TeamData::AUSTRALIA);
    EXPECT_GT(r.ballToFace, 0);
    EXPECT_TRUE(TeamData::GetLogo(TeamData::INDIA)) << "the footer and the intro show the logos";
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

TEST_F(MatchSceneTest, TheGroundValuesMeetWhatTheControllerAndTheCameraNeed) {
    // Keeper line behind the stumps, the stumps behind every pitch point, the bat near them.
    EXPECT_LT(V::WicketKeeperPos, V::StrikerWicketPos);
    EXPECT_LT(V::StrikerWicketPos, std::min(V::PitchLengthStart, V::PitchLengthEnd));
    EXPECT_LT(std::fabs(V::StrikerBatPos - V::StrikerWicketPos), 80.f);
    // The start-of-ball view eases up into the match view (0, -100).
    EXPECT_LT(V::InitialGroundPos.y, -101.f);
    // The release points stand beyond every pitch point.
    for (const Vector3& r : {V::BowlingPosFast[0], V::BowlingPosFast[1], V::BowlingPosOffSpin[0], V::BowlingPosOffSpin[1]})
        EXPECT_GT(r.y, std::max(V::PitchLengthStart, V::PitchLengthEnd));

    // The boundary ellipse and the camera's calm area lie inside the ground picture.
    const Rect far = FieldArt::FarRect();
    EXPECT_LE(far.xMin(), V::GroundOrigin.x - V::GroundSize.x);
    EXPECT_GE(far.xMax(), V::GroundOrigin.x + V::GroundSize.x);
    EXPECT_LE(far.yMin(), V::GroundOrigin.y - V::GroundSize.y);
    EXPECT_GE(far.yMax(), V::GroundOrigin.y + V::GroundSize.y);
    for (Vector2 c : {Vector2{V::BallScreenRect.xMin(), V::BallScreenRect.yMin()},
                      Vector2{V::BallScreenRect.xMax(), V::BallScreenRect.yMax()}}) {
        const float ex = c.x / V::GroundSize.x, ey = c.y / V::GroundSize.y;
        EXPECT_LT(ex * ex + ey * ey, 1.f);
    }

    // Panned to any limit at any zoom down to the widest, the picture still covers the canvas.
    for (float s : {1.f, 0.7f, V::GroundEndScale})
        for (float gx : {V::GroundRectMin.x, V::GroundRectMax.x})
            for (float gy : {V::GroundRectMin.y, V::GroundRectMax.y}) {
                SCOPED_TRACE(Debug::Str("scale ", s, " at (", gx, ", ", gy, ")"));
                EXPECT_LE(gx + s * far.xMin(), -Canvas::WIDTH / 2);
                EXPECT_GE(gx + s * far.xMax(), Canvas::WIDTH / 2);
                EXPECT_LE(gy + s * far.yMin(), -Canvas::HEIGHT / 2);
                EXPECT_GE(gy + s * far.yMax(), Canvas::HEIGHT / 2);
            }
}

// Every actor in the scene (the ball's trail dots made during a delivery among them), by name.
std::vector<std::pair<std::string, const MatchActor*>> SceneActors() {
    std::vector<std::pair<std::string, const MatchActor*>> all;
    for (auto& root : SceneManager::ActiveScene().roots)
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            if (const auto* a = dynamic_cast<const MatchActor*>(c)) all.emplace_back(typeid(*c).name(), a);
    return all;
}

TEST_F(MatchSceneTest, EveryActorPlaysInTheMatchOfItsOwnScene) {
    Load();
    for (int run = 0; run < 2; ++run) {  // a second load binds to the new match, not the old one
        SCOPED_TRACE(run);
        StartFirstBall();
        // A lofted straight drive timed as in the demo: the ball leaves a trail once it is hit.
        ASSERT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 8));
        const float windowTop = gc->StrikerBatPos + gc->batHitRegionRange;
        ASSERT_TRUE(StepUntil([&] { return TimeToLine(windowTop) <= 0.36f + 3 * DT; }, 3));
        Swipe({0, -200}, {0, 60});
        ASSERT_TRUE(StepUntil([&] { return FindAny("TrailDot") != nullptr; }, 3)) << "no trail behind the ball";
        const auto actors = SceneActors();
        EXPECT_GT(actors.size(), 20u);
        for (const auto& [name, a] : actors) EXPECT_EQ(a->Match(), static_cast<MatchContext*>(gc)) << name;
        if (run == 0) {
            ASSERT_TRUE(SceneManager::LoadScene("Match"));
            StepFrames(2, DT);
            // (The new controller may well sit where the old one did: a fresh one has bowled nothing.)
            ASSERT_TRUE(GamePlayController::GetInstance());
            ASSERT_EQ(GamePlayController::GetInstance()->deliveryNumber, 0) << "the scene was not built again";
            gc = GamePlayController::GetInstance();
        }
    }
}

TEST_F(MatchSceneTest, TheDemoFlowPlaysAPerfectLoftedDriveForABoundary) {
    Load();
    StartFirstBall();
    EXPECT_FALSE(GameObject::Find("MatchIntro")) << "the tap hides the intro";
    EXPECT_FALSE(gc->GamePaused());
    EXPECT_TRUE(gc->PauseButton->activeSelf());

    const ChallengeManager::ChallengeDataBundle before = cm->CurrentChallenge();
    ASSERT_TRUE(PlayLoftedShot(90, 0.36f));
    const ChallengeManager::ChallengeDataBundle after = cm->CurrentChallenge();
    EXPECT_TRUE(gc->ballCollideBat);
    EXPECT_EQ(ShownTiming(), BallResult::PERFECT);
    EXPECT_EQ(after.currentBall, before.currentBall + 1);
    const int runs = after.currentRun - before.currentRun;
    EXPECT_TRUE(runs == 4 || runs == 6) << runs;
    EXPECT_TRUE(gc->HudElements->BallCycleFeedBack->BoundaryBg->gameObject->activeSelf());

    // The result stays up, then the next-ball panel waits for the next ball.
    EXPECT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 4));
    EXPECT_TRUE(gc->GamePaused());
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

TEST_F(MatchSceneTest, AMistimedSwipeDoesNotReachTheBoundary) {
    Load();
    StartFirstBall();
    const ChallengeManager::ChallengeDataBundle before = cm->CurrentChallenge();
    ASSERT_TRUE(PlayLoftedShot(90, 0.75f));  // far too early
    EXPECT_TRUE(gc->ballCollideBat);
    EXPECT_EQ(ShownTiming(), BallResult::EARLY);
    const ChallengeManager::ChallengeDataBundle after = cm->CurrentChallenge();
    EXPECT_EQ(after.currentBall, before.currentBall + 1);
    const int runs = after.currentRun - before.currentRun;
    EXPECT_LT(runs, 4) << "an early swipe pops the ball up short of the rope";
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

TEST_F(MatchSceneTest, TheCameraKeepsAWellHitBallOnScreenAllRoundTheGround) {
    LongChallenge();
    Load();
    Press("IntroTap");
    // Off drive, straight, on side, square leg, fine leg.
    for (float angle : {20.f, 90.f, 150.f, 180.f, -135.f}) {
        SCOPED_TRACE(Debug::Str("swipe at ", angle, " degrees"));
        ASSERT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 6));
        Press("PlayButton");
        bool onScreen = false;
        ASSERT_TRUE(PlayLoftedShot(angle, 0.36f, &onScreen));
        EXPECT_TRUE(onScreen);
    }
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

TEST_F(MatchSceneTest, BallsLeftAloneArriveInTimeAndSomeHitTheStumps) {
    LongChallenge();
    Load();
    Press("IntroTap");
    int bowled = 0, passed = 0, fast = 0;
    // Thirty balls, or until one more wicket would end the innings.
    for (int ball = 0; ball < 30 && cm->CurrentChallenge().currentWicket < 9; ++ball) {
        SCOPED_TRACE(Debug::Str("ball ", ball));
        ASSERT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 6));
        Press("PlayButton");
        const bool isFast = gc->Bowler->CurrentBowler().type == BowlerAttribute::FAST;
        const int wickets = cm->CurrentChallenge().currentWicket, balls = cm->CurrentChallenge().currentBall;
        ASSERT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 5));
        double flight = 0;
        while (gc->Ball->transform().localPosition.y > gc->StrikerBatPos && flight < 3) {
            StepFrames(1, DT);
            flight += DT;
        }
        if (isFast) {
            ++fast;
            EXPECT_GE(flight, 0.7);
            EXPECT_LE(flight, 1.3);
        }
        ASSERT_TRUE(StepUntil([&] { return cm->CurrentChallenge().currentBall != balls; }, 3)) << "no result";
        (cm->CurrentChallenge().currentWicket > wickets ? bowled : passed) += 1;
    }
    EXPECT_GT(fast, 10);
    EXPECT_GE(bowled, 3) << "straight, full balls hit the stumps";
    EXPECT_GE(passed, 15) << "others pass outside the stumps or over them";
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

// A new player's first match: each note comes up between balls only, holds the ball while it is
// up, goes on a tap or the back key, and once the match is left the notes do not come back.
TEST_F(MatchSceneTest, TheFirstMatchCoachesBetweenBallsAndOnlyOnce) {
    using M = MatchCoach;
    PlayerPrefs::SetInt(M::PREF_KEY, 1);
    LongChallenge();
    Load();
    ASSERT_NE(gc->Coach, nullptr);
    StartFirstBall();
    StepSeconds(GamePlayController::BALL_START_DELAY + 0.1, DT);
    ASSERT_TRUE(GameObject::Find("CoachHint"));
    EXPECT_EQ(gc->Coach->Shown(), M::SWIPE);
    StepSeconds(4, DT);
    EXPECT_EQ(gc->Ball->Phase(), Delivery::Phase::RUN_UP) << "the delivery waits for the note";
    Press("CoachHint");
    EXPECT_FALSE(GameObject::Find("CoachHint"));

    // No note while the ball is in play, however long it runs.
    ASSERT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 4));
    bool noteInPlay = false;
    const int ball = cm->CurrentChallenge().currentBall;
    ASSERT_TRUE(PlayLoftedShot(90, 0.36f));
    EXPECT_TRUE(gc->ballCollideBat);
    StepUntil([&] {
        noteInPlay = noteInPlay || GameObject::Find("CoachHint");
        return gc->NextBallPause->gameObject->activeSelf();
    }, 6);
    EXPECT_FALSE(noteInPlay);
    EXPECT_EQ(cm->CurrentChallenge().currentBall, ball + 1);

    // Before the second ball: what the timing said, running, then the shot-type button; the
    // back key puts a note away as a tap does.
    Press("PlayButton");
    ASSERT_TRUE(StepUntil([&] { return gc->Coach->Showing(); }, 4));
    ASSERT_EQ(gc->Coach->Shown(), M::TIMING);
    EXPECT_NE(gc->Coach->Body->text.find("PERFECT"), std::string::npos) << gc->Coach->Body->text;
    Input::PressBack();
    StepFrames(2, DT);
    EXPECT_EQ(gc->Coach->Shown(), M::RUN);
    Press("CoachHint");
    StepFrames(1, DT);
    EXPECT_EQ(gc->Coach->Shown(), M::SHOT_TYPE);
    Press("CoachHint");
    StepFrames(1, DT);
    EXPECT_FALSE(gc->Coach->Showing());
    EXPECT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 4));

    // Ball three: the move handle, shown while its note is up.
    ASSERT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 12));
    Press("PlayButton");
    ASSERT_TRUE(StepUntil([&] { return gc->Coach->Showing(); }, 4));
    ASSERT_EQ(gc->Coach->Shown(), M::MOVE);
    EXPECT_TRUE(gc->BattingUI->MoveBatsman->gameObject->activeSelf());
    Press("CoachHint");
    EXPECT_FALSE(gc->BattingUI->MoveBatsman->gameObject->activeSelf());
    for (M::HINT h : {M::SWIPE, M::TIMING, M::RUN, M::SHOT_TYPE, M::MOVE}) EXPECT_TRUE(gc->Coach->WasShown(h)) << h;

    // Leaving the match ends the coaching for good (on disk), and the next match has none.
    GamePlayController::ReturnToMenuHook = [] {};
    gc->LoadMenu();
    GamePlayController::ReturnToMenuHook = nullptr;
    EXPECT_FALSE(M::Enabled());
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(dataDir);
    EXPECT_EQ(PlayerPrefs::GetInt(M::PREF_KEY, 1), 0);
    Load();
    EXPECT_EQ(gc->Coach, nullptr);
    EXPECT_FALSE(FindAny("CoachHint"));
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

// The nets: no end, no ads objects, no power-ups, the chosen bowler, the frames off on the
// timing pop-up, and the challenge records as they were once the session is over.
TEST_F(MatchSceneTest, TheNetsBowlBallAfterBallWithNoEndAndLeaveTheChallengeAlone) {
    LongChallenge();
    const ChallengeManager::ChallengeDataBundle before = cm->CurrentChallenge();
    PracticeNets* nets = PracticeNets::GetInstance();
    nets->SetChoice(PracticeNets::SPIN_ONLY);
    nets->Begin();
    Load();
    EXPECT_TRUE(gc->OpenEnded);
    EXPECT_EQ(gc->Coach, nullptr);
    for (const char* name : {"AdsController", "BannerController", "SuperShotButton", "ReverseBallButton", "PowerUp_GOLD_TIMING"})
        EXPECT_FALSE(FindAny(name)) << name;
    EXPECT_EQ(gc->Bowler->CurrentBowler().type, BowlerAttribute::OFF_SPIN);
    EXPECT_EQ(gc->HudElements->FooterManager->InfoString->text, "PRACTICE NETS");
    // Quitting the nets loses no match, and the quit question does not say it does.
    for (const Text* t : FindAny("QuitPopup")->GetComponentsInChildren<Text>(true))
        EXPECT_EQ(t->text.find("lost"), std::string::npos) << t->text;

    StartFirstBall();
    ASSERT_TRUE(PlayLoftedShot(90, 0.36f));
    const Text* frames = gc->HudElements->BallCycleFeedBack->TimingFrames;
    ASSERT_NE(frames, nullptr);
    EXPECT_NE(frames->text.find(" ms "), std::string::npos) << frames->text;
    // Far more balls than the nets record's wickets or an over: still the spinner, never the end.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 12)) << i;
        EXPECT_EQ(gc->Bowler->CurrentBowler().type, BowlerAttribute::OFF_SPIN) << i;
        Press("PlayButton");
        ASSERT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 8)) << i;
    }
    EXPECT_FALSE(gc->LeavingMatch());
    EXPECT_GE(cm->CurrentChallenge().currentBall, 12);

    nets->End();
    EXPECT_EQ(cm->CurrentChallenge(), before);
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

// The nets give every ball its timing pop-up: a ball let go by, a swipe far too early (the shot
// over before the ball comes) and one after the ball has gone by. A match shows none for a
// ball the bat did not meet.
TEST_F(MatchSceneTest, InTheNetsEveryBallGetsItsTimingPopUp) {
    PracticeNets* nets = PracticeNets::GetInstance();
    nets->SetChoice(PracticeNets::FAST_ONLY);
    nets->Begin();
    Load();
    const BallResult* br = gc->HudElements->BallCycleFeedBack;
    const Text* frames = br->TimingFrames;
    ASSERT_NE(frames, nullptr);
    auto popUp = [&](const SpritePtr& s) { return br->TimingResult->gameObject->activeSelf() && br->TimingResult->sprite == s; };
    auto nextBall = [&] {
        ASSERT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 12));
        Press("PlayButton");
    };
    // The shot's figures, read once a shot has been played.
    auto perfect = [&] { return gc->Batsman->PerfectConnectFrame[size_t(gc->Batsman->CurrentAnimId())]; };
    StartFirstBall();

    ASSERT_TRUE(StepUntil([&] { return popUp(br->NoSwipeSprite); }, 8));
    EXPECT_EQ(frames->text, "");
    ASSERT_TRUE(StepUntil([&] { return br->isResultShowing; }, 4));
    EXPECT_TRUE(br->TimingResult->gameObject->activeSelf()) << "the result leaves the pop-up up";
    nextBall();

    // A swipe in the bowler's run-up, as soon as the batsman has taken his stance.
    ASSERT_TRUE(StepUntil([&] { return gc->Batsman->CurrentAnimId() == BatsmanManager::STANCE; }, 8));
    Swipe({0, -200}, {0, 60});
    ASSERT_TRUE(gc->Batsman->isPlayingShot());
    ASSERT_TRUE(StepUntil([&] { return popUp(br->MissedSprite); }, 8))
        << frames->text;
    EXPECT_FALSE(gc->ballCollideBat);
    ASSERT_NE(frames->text.find(" ms early"), std::string::npos) << frames->text;
    // Further off than the whole shot after its perfect frame: it was over before the ball came.
    double afterPerfect = 0;
    for (size_t i = size_t(perfect()); i < gc->Batsman->shotStays.size(); ++i) afterPerfect += gc->Batsman->shotStays[i];
    EXPECT_GT(std::stoi(frames->text), afterPerfect * 1000) << frames->text;
    nextBall();

    ASSERT_TRUE(StepUntil([&] { return popUp(br->NoSwipeSprite); }, 8));
    Swipe({0, -200}, {0, 60});
    ASSERT_TRUE(StepUntil([&] { return popUp(br->MissedSprite); }, 1));
    ASSERT_NE(frames->text.find(" ms late"), std::string::npos) << frames->text;
    double toPerfect = 0;
    for (int i = 0; i < perfect(); ++i) toPerfect += gc->Batsman->shotStays[size_t(i)];
    EXPECT_GT(std::stoi(frames->text), toPerfect * 1000) << "the shot had not begun when the ball came";
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
    nets->End();
}

// How early or late a swipe reads is measured in milliseconds from its own moment: the same ball
// met by swipes released one 1/60 s frame apart reads about 17 ms apart each time, while the
// grade stays what the shot's frames say. After the ball the strip names the shot, the grade
// with the milliseconds, and where the ball went.
TEST_F(MatchSceneTest, TheSwipesTimingReadsInMillisecondsFromItsOwnMoment) {
    constexpr float FRAME = 1.f / 60;
    struct Case {
        int framesLater;  // released this many 1/60 s frames after the first case
        int ms = 0;       // read back
        std::string grade, line;
    };
    std::vector<Case> cases{{0}, {1}, {2}, {3}, {4}, {5}, {6}};
    for (Case& c : cases) {
        // The same first ball each time: a fresh engine, the same seed.
        TearDown();
        SetUp();
        Load();
        StartFirstBall();
        const float windowTop = gc->StrikerBatPos + gc->HitWindowRange();
        ASSERT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 8));
        ASSERT_TRUE(StepUntil([&] { return TimeToLine(windowTop) <= 0.45f; }, 3));
        StepFrames(c.framesLater, FRAME);
        Input::PointerDown(Canvas::CanvasToScreen({0, -250}));
        StepFrames(1, FRAME);
        Input::PointerMove(Canvas::CanvasToScreen({0, -120}));
        StepFrames(1, FRAME);
        Input::PointerUp(Canvas::CanvasToScreen({0, 20}));
        StepFrames(1, FRAME);
        ASSERT_TRUE(StepUntil([&] { return gc->ballCollideBat; }, 1)) << "case " << c.framesLater << ": no contact";
        const Text* timing = FindAny("ShotTiming")->GetComponent<Text>();
        c.line = timing->text;
        const size_t dot = c.line.find("\u00B7");
        ASSERT_NE(dot, std::string::npos) << c.line;
        c.grade = c.line.substr(0, c.line.find(' '));
        const std::string ms = c.line.substr(dot + std::string("\u00B7").size() + 2);
        const bool early = ms.find(" ms early") != std::string::npos, late = ms.find(" ms late") != std::string::npos;
        ASSERT_TRUE(early || late || ms == "on time") << c.line;
        c.ms = ms == "on time" ? 0 : (early ? -1 : 1) * std::stoi(ms);
        EXPECT_EQ(FindAny("ShotName")->GetComponent<Text>()->text,
                  BatsmanManager::ShotName(gc->Batsman->CurrentAnimId()));
        ASSERT_TRUE(StepUntil([&] { return gc->HudElements->BallCycleFeedBack->isResultShowing; }, 8));
        EXPECT_TRUE(FindAny("ShotFeedbackPanel")->activeInHierarchy());
        EXPECT_FALSE(FindAny("ShotWhere")->GetComponent<Text>()->text.empty());
    }
    for (size_t i = 1; i < cases.size(); ++i) {
        const int step = cases[i].ms - cases[0].ms;
        EXPECT_NEAR(step, 16.667 * double(i), 1.0) << cases[i].line << " against " << cases[0].line;
    }
    // Early swipes read early and late ones late; a swipe in the perfect band reads within a
    // frame or two of the moment.
    EXPECT_LT(cases.front().ms, 0) << cases.front().line;
    EXPECT_GT(cases.back().ms, 0) << cases.back().line;
    for (const Case& c : cases)
        if (c.grade == "PERFECT") EXPECT_LT(std::abs(c.ms), 50) << c.line;
}

// A six, a four or a wicket can be watched again: the replay puts the match's own record back on
// the field, so the ball goes through exactly the places it went through live, step for step,
// at half speed; then the field and the next-ball panel are as the player left them. A tap
// ends it early; a ball taken back leaves no replay.
TEST_F(MatchSceneTest, AReplayShowsTheBallExactlyWhereItWentLive) {
    LongChallenge();
    PowerUpData::GetInstance()->IncreasedPowerUp(PowerUpData::REVERSE_BALL, 2);
    Load();
    StartFirstBall();
    GameObject* ballObj = gc->Ball->gameObject;
    GameObject* height = gc->Ball->Ball;
    using Place = std::pair<Vector3, Vector3>;  // the ball's ground place, its height picture's
    auto place = [&] { return Place{ballObj->transform.localPosition, height->transform.localPosition}; };
    auto dedupe = [](const std::vector<Place>& v) {
        std::vector<Place> out;
        for (const Place& p : v)
            if (out.empty() || !(out.back().first == p.first && out.back().second == p.second)) out.push_back(p);
        return out;
    };
    std::vector<Place> live;
    bool worth = false;
    for (int ball = 0; ball < 12 && !worth; ++ball) {
        const int before = cm->CurrentChallenge().currentBall;
        const int runsBefore = cm->CurrentChallenge().currentRun, outBefore = cm->CurrentChallenge().currentWicket;
        live.clear();
        ASSERT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 8));
        live.push_back(place());
        const float windowTop = gc->StrikerBatPos + gc->HitWindowRange();
        while (TimeToLine(windowTop) > 0.36f + 3 * DT && gc->Ball->Phase() == Delivery::Phase::BOWLED) {
            StepFrames(1, DT);
            live.push_back(place());
        }
        Input::PointerDown(Canvas::CanvasToScreen({0, -200}));
        for (Vector2 p : {Vector2{0, -70}, Vector2{0, 60}}) {
            StepFrames(1, DT);
            live.push_back(place());
            Input::PointerMove(Canvas::CanvasToScreen(p));
        }
        StepFrames(1, DT);
        live.push_back(place());
        Input::PointerUp(Canvas::CanvasToScreen({0, 60}));
        while (!gc->NextBallPause->gameObject->activeSelf()) {
            StepFrames(1, DT);
            live.push_back(place());
            ASSERT_LT(live.size(), 3000u) << "the ball never ended";
        }
        // The button comes once the field is set for the next ball.
        StepFrames(int(GamePlayController::RESET_DELAY / DT) + 2, DT);
        const auto c = cm->CurrentChallenge();
        ASSERT_EQ(c.currentBall, before + 1);
        const int runs = c.currentRun - runsBefore;
        worth = runs == 4 || runs == 6 || c.currentWicket > outBefore;
        EXPECT_EQ(gc->Replay->HasReplay(), worth) << "ball " << ball << ": " << runs << " runs";
        EXPECT_EQ(FindAny("ReplayButton")->activeSelf(), worth);
        if (!worth) Press("PlayButton");
    }
    ASSERT_TRUE(worth) << "no four, six or wicket in twelve balls";

    // The field as the player left it, to compare after.
    const Vector3 restPlace = ballObj->transform.localPosition;
    const Vector3 groundScale = gc->FieldGround->transform.localScale;
    Press("ReplayButton");
    ASSERT_TRUE(gc->Replay->Playing());
    EXPECT_FALSE(gc->NextBallPause->gameObject->activeSelf()) << "the panel makes way";
    EXPECT_FALSE(FindAny("ReplayButton")->activeSelf());
    std::vector<Place> replayed;
    int frames = 0;
    while (gc->Replay->Playing()) {
        replayed.push_back(place());
        StepFrames(1, DT);
        ++frames;
        ASSERT_LT(frames, 5000);
    }
    const std::vector<Place> l = dedupe(live), r = dedupe(replayed);
    ASSERT_GT(r.size(), 20u);
    // Frame for frame: every place the replay showed, in order, is where the live ball was.
    size_t start = 0;
    while (start < l.size() && !(l[start].first == r[0].first && l[start].second == r[0].second)) ++start;
    ASSERT_LT(start, l.size()) << "the replay's first place was never a live one";
    ASSERT_LE(start + r.size(), l.size());
    for (size_t i = 0; i < r.size(); ++i) {
        ASSERT_EQ(r[i].first, l[start + i].first) << "step " << i;
        ASSERT_EQ(r[i].second, l[start + i].second) << "step " << i;
    }
    EXPECT_GE(r.size() + 3, l.size() - start) << "the replay ran to the end of the ball";
    // About half speed: two frames of a step each.
    EXPECT_NEAR(double(frames) / double(gc->Replay->Steps()), 2.0, 0.1);
    // Back where the player was.
    EXPECT_TRUE(gc->NextBallPause->gameObject->activeSelf());
    EXPECT_EQ(ballObj->transform.localPosition, restPlace);
    EXPECT_EQ(gc->FieldGround->transform.localScale, groundScale);
    EXPECT_TRUE(gc->GamePaused());

    // Again, ended by a tap; then the ball is taken back and its replay goes with it.
    Press("ReplayButton");
    StepFrames(10, DT);
    ASSERT_TRUE(gc->Replay->Playing());
    Press("ReplayOverlay");
    EXPECT_FALSE(gc->Replay->Playing());
    EXPECT_TRUE(gc->NextBallPause->gameObject->activeSelf());
    EXPECT_EQ(ballObj->transform.localPosition, restPlace);
    // Leaving the app mid-replay ends it: the pause menu holds the next-ball panel as usual.
    Press("ReplayButton");
    StepFrames(5, DT);
    Application::OnPause();
    StepFrames(1, DT);
    EXPECT_FALSE(gc->Replay->Playing());
    EXPECT_TRUE(gc->PauseMenu->gameObject->activeSelf());
    EXPECT_FALSE(gc->NextBallPause->gameObject->activeSelf());
    EXPECT_EQ(ballObj->transform.localPosition, restPlace);
    Press("ResumeButton");
    EXPECT_TRUE(gc->NextBallPause->gameObject->activeSelf());
    gc->HudElements->ReverseBallConfirm();
    EXPECT_FALSE(gc->Replay->HasReplay());
    EXPECT_FALSE(FindAny("ReplayButton")->activeSelf());
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

TEST_F(MatchSceneTest, AMatchShowsNoTimingPopUpForABallLetGoBy) {
    Load();
    StartFirstBall();
    const BallResult* br = gc->HudElements->BallCycleFeedBack;
    bool shown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            shown = shown || br->TimingResult->gameObject->activeSelf();
            return br->isResultShowing;
        },
        10));
    EXPECT_FALSE(shown);
}

// Before any touch the intro names the grid's columns and rows and says what each effect does;
// a touch still picks the item (a second one unpicks it) and says what it is and does, and
// when none is left.
TEST_F(MatchSceneTest, TheIntroSaysWhatAPowerUpDoes) {
    Load();
    Text* info = FindAny("PowerUpInfo")->GetComponent<Text>();
    EXPECT_EQ(info->text, MatchScene::PowerUpLegend());
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(FindAny("PowerUpKind_" + n)->GetComponent<Text>()->text, PowerUpData::KindName(i));
        EXPECT_EQ(FindAny("PowerUpGradeName_" + n)->GetComponent<Text>()->text, PowerUpData::GradeName(i));
        EXPECT_EQ(FindAny("PowerUpGradeAmount_" + n)->GetComponent<Text>()->text, PowerUpData::GradeAmount(i));
        std::string effect = PowerUpData::KindEffect(i);
        effect[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(effect[0])));
        EXPECT_NE(info->text.find(PowerUpData::KindName(i) + ": " + effect), std::string::npos) << info->text;
    }
    const auto& picked = gc->HudElements->PowerUpUI->SelectedList;
    Press("PowerUp_SILVER_TIMING");
    EXPECT_EQ(info->text, PowerUpData::Explanation(PowerUpData::SILVER_TIMING));
    ASSERT_EQ(picked.size(), 1u);
    Press("PowerUp_SILVER_TIMING");
    EXPECT_TRUE(picked.empty());
    Press("PowerUp_SILVER_TIMING");
    EXPECT_EQ(picked.size(), 1u);
    while (PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::GOLD_STRENGTH) > 0)
        PowerUpData::GetInstance()->UsedPowerUp(PowerUpData::GOLD_STRENGTH);
    Press("PowerUp_GOLD_STRENGTH");
    EXPECT_EQ(info->text, PowerUpData::Explanation(PowerUpData::GOLD_STRENGTH) + " (none left)");
}

TEST_F(MatchSceneTest, PauseMenuOpensOverThePanelAndResumeBringsThePanelBack) {
    Load();
    Press("IntroTap");
    // Pausing needs the pause button, shown while a ball plays; the player can pause the
    // panel through the controller too.
    gc->OnGamePause();
    StepFrames(1, DT);
    EXPECT_TRUE(GameObject::Find("PauseMenu"));
    EXPECT_FALSE(gc->NextBallPause->gameObject->activeSelf());
    Press("ResumeButton");
    EXPECT_TRUE(gc->NextBallPause->gameObject->activeSelf());
    EXPECT_TRUE(gc->GamePaused());

    Press("PlayButton");
    Press("PauseButton");
    EXPECT_TRUE(gc->GamePaused());
    Press("QuitButton");
    EXPECT_TRUE(GameObject::Find("QuitPopup"));
    Press("QuitCancelButton");
    EXPECT_TRUE(GameObject::Find("PauseMenu"));
    Press("ResumeButton");
    EXPECT_FALSE(gc->GamePaused());
    EXPECT_FALSE(ErrorsLogged()) << Debug::Captured();
}

}  // namespace

namespace {

class MatchSceneLoadTest : public EngineTest {};

TEST_F(MatchSceneLoadTest, ABackgroundLoadDrawsThePicturesStepByStepAndASecondLoadDrawsNothingNew) {
    ChallengeManager::ResetForTests();
    SceneManager::ClearRegistry();
    SceneManager::Register(MatchScene::Definition());
    std::shared_ptr<AsyncLoad> load = SceneManager::LoadSceneAsync("Match");
    ASSERT_TRUE(load);
    float last = -1;
    int frames = 0, rises = 0;
    while (!load->isDone && frames < 100) {
        StepFrames(1, DT);
        if (load->progress > last) ++rises;
        EXPECT_GE(load->progress, last);
        last = load->progress;
        ++frames;
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_GT(rises, 5) << "one picture set per frame: the progress bar moves";
    StepFrames(1, DT);
    ASSERT_NE(GamePlayController::GetInstance(), nullptr);

    const size_t drawn = ArtCache::Count();
    ASSERT_TRUE(SceneManager::LoadScene("Match"));
    StepFrames(2, DT);
    EXPECT_EQ(ArtCache::Count(), drawn) << "the second match finds every picture cached";
    EXPECT_NE(GameObject::Find("NextBallPanel"), nullptr);
    EXPECT_EQ(Debug::Captured().find("[error]"), std::string::npos) << Debug::Captured();
}

}  // namespace

namespace {

// A challenge's balls come from its own stream: the same challenge bowls the same balls in the
// same order whatever the game's own stream holds and whatever the player does: a shot played
// at ball 3 (a hit, its fielding and throw) leaves balls 4 onward as they were.
TEST_F(MatchSceneTest, TheSameChallengeBowlsTheSameBallsWhateverThePlayerDoes) {
    ChallengeManager::ChallengeDataBundle c = DailyChallenge::ForDay(*DailyChallenge::ParseDate("2027-01-03"));
    c.ballToFace = 60;  // long enough that six balls never end it
    c.runsToMake = 400;
    c.currentWicket = 0;
    struct Bowled {
        Vector3 pitch;
        Vector3 speed;
        bool operator==(const Bowled&) const = default;
    };
    auto play = [&](uint32_t gameSeed, bool shotAtThird, uint32_t deliverySeed) {
        Random::InitState(gameSeed);
        ChallengeManager::ChallengeDataBundle played = c;
        played.deliverySeed = deliverySeed;
        cm->SetCurActiveChallenge(played);
        cm->SetChallengeData(played);
        Load();
        StartFirstBall();
        std::vector<Bowled> balls;
        for (int n = 1; n <= 6; ++n) {
            EXPECT_TRUE(StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 10)) << n;
            balls.push_back({gc->Ball->pitchPoint->gameObject->transform.localPosition, gc->Ball->curBallSpeed});
            const int before = cm->CurrentChallenge().currentBall;
            if (n == 3 && shotAtThird) EXPECT_TRUE(PlayLoftedShot(90, 0.36f));
            EXPECT_TRUE(StepUntil([&] { return cm->CurrentChallenge().currentBall != before; }, 15)) << n;
            if (n < 6) {
                EXPECT_TRUE(StepUntil([&] { return GameObject::Find("PlayButton") != nullptr; }, 10)) << n;
                Press("PlayButton");
            }
        }
        EXPECT_TRUE(cm->ballByBall.Count() == 6) << cm->ballByBall.Row();
        return balls;
    };
    const std::vector<Bowled> left = play(1, false, 777);
    const std::string leftRow = cm->ballByBall.Row();
    const std::vector<Bowled> hit = play(99, true, 777);
    ASSERT_EQ(left.size(), 6u);
    ASSERT_EQ(hit.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(left[i], hit[i]) << "ball " << i + 1;
    const std::string hitRow = cm->ballByBall.Row();
    EXPECT_NE(hitRow.substr(4, 1), leftRow.substr(4, 1)) << "the shot changed the third ball: " << leftRow << " / " << hitRow;
    // Left alone again, with yet another game stream: the same row of outcomes.
    play(5, false, 777);
    EXPECT_EQ(cm->ballByBall.Row(), leftRow);
    // Another challenge seed bowls other balls.
    const std::vector<Bowled> other = play(1, false, 778);
    EXPECT_NE(other[3], left[3]);
}

}  // namespace
// Scripted swipes three 1/60 s frames (50 ms) late read late; ten of them in the nets'
// calibration save an offset of about that, and from then on the same swipes read "Perfect" (the
// pop-up's frames too), in the nets and in a match alike.
TEST_F(MatchSceneTest, CalibratingOnSwipesFiftyMsLateMakesTheSameSwipesReadPerfect) {
    constexpr float F = 1.f / 60;  // a script's frame
    float late = 3 * F;
    // One delivery: the swipe released `late` after the perfect moment, on a script's frames.
    auto playLate = [&]() -> BallResult::HIT_TIMING {
        for (int i = 0; i < 8 * 60 && gc->Ball->Phase() != Delivery::Phase::BOWLED; ++i) StepFrames(1, F);
        const float windowTop = gc->StrikerBatPos + gc->batHitRegionRange;
        for (int i = 0; i < 3 * 60 && TimeToLine(windowTop) > 0.36f - late + 3 * F; ++i) StepFrames(1, F);
        const Vector2 from{0, -200}, to{0, 60};
        Input::PointerDown(Canvas::CanvasToScreen(from));
        StepFrames(1, F);
        Input::PointerMove(Canvas::CanvasToScreen(Vector2::Lerp(from, to, 0.5f)));
        StepFrames(1, F);
        Input::PointerMove(Canvas::CanvasToScreen(to));
        StepFrames(1, F);
        Input::PointerUp(Canvas::CanvasToScreen(to));
        for (int i = 0; i < 60 && !gc->ballCollideBat; ++i) StepFrames(1, F);
        const BallResult::HIT_TIMING shown = gc->ballCollideBat ? ShownTiming() : BallResult::TOO_LATE;
        EXPECT_TRUE(StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf(); }, 12));
        return shown;
    };
    auto nextBall = [&] { Press("PlayButton"); };
    // What the nets' pop-up reads, in ms late (negative: early).
    auto readMs = [&] {
        const std::string t = gc->HudElements->BallCycleFeedBack->TimingFrames->text;
        if (t == "On time") return 0;
        return (t.find("early") != std::string::npos ? -1 : 1) * std::stoi(t);
    };

    // Before: a swipe on time reads perfect, the same three frames later reads late.
    PracticeNets::GetInstance()->Begin();
    Load();
    Press("IntroTap");
    Press("PlayButton");
    late = 0;
    EXPECT_EQ(playLate(), BallResult::PERFECT);
    const int onTimeMs = readMs();
    late = 3 * F;
    nextBall();
    EXPECT_EQ(playLate(), BallResult::JUST_LATE);
    EXPECT_NEAR(readMs() - onTimeMs, 50, 17);

    // The calibration: ten such balls, the count on screen, the offset saved and told.
    ASSERT_TRUE(SceneManager::LoadScene("Match"));  // as CALIBRATE on the practice pop-up does
    TimingCalibration::Begin();
    StepFrames(2, DT);
    gc = GamePlayController::GetInstance();
    EXPECT_EQ(gc->TimingOffsetSeconds, 0);
    Press("IntroTap");
    const Text* progress = gc->HudElements->FooterManager->InfoString;
    for (int ball = 0; ball < TimingCalibration::BALLS; ++ball) {
        SCOPED_TRACE(ball);
        EXPECT_EQ(progress->text, "Calibrating: ball " + std::to_string(ball + 1) + " of 10");
        nextBall();
        EXPECT_EQ(playLate(), BallResult::JUST_LATE);  // measured as it comes, with no offset
    }
    EXPECT_NEAR(TimingCalibration::OffsetMs() - onTimeMs, 50, 17);
    StepFrames(2, DT);
    ASSERT_TRUE(FindAny("CalibrationDone")->activeInHierarchy());
    const std::string told = FindAny("CalibrationDoneBody")->GetComponent<Text>()->text;
    EXPECT_NE(told.find(std::to_string(TimingCalibration::OffsetMs()) + " ms late"), std::string::npos) << told;
    Press("CalibrationDoneButton");  // home
    EXPECT_TRUE(gc->LeavingMatch());
    EXPECT_EQ(TimingCalibration::Current(), nullptr);

    // After: the same swipes read perfect, in the nets and in a match.
    for (bool inNets : {true, false}) {
        SCOPED_TRACE(inNets ? "nets" : "match");
        if (inNets)
            PracticeNets::GetInstance()->Begin();
        else
            PracticeNets::GetInstance()->End();
        Load();
        // About 50 ms (as measured from this seed's balls), in whole 20 ms steps.
        EXPECT_NEAR(gc->TimingOffsetSeconds, 0.05, 0.03);
        EXPECT_NEAR(std::remainder(gc->TimingOffsetSeconds, 0.02), 0, 1e-6);
        StartFirstBall();
        EXPECT_EQ(playLate(), BallResult::PERFECT);
        // What it reads is the swipe's moment moved by the offset: within the step it was rounded to.
        if (inNets) EXPECT_LE(std::abs(readMs()), 20);
    }
}
