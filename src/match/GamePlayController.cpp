#include "match/GamePlayController.h"

#include <cmath>
#include <optional>

#include "animation/AnimationManager.h"
#include "engine/Application.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/BallDynamics.h"
#include "match/BallResult.h"
#include "match/BowlerManager.h"
#include "match/HUDManager.h"
#include "match/MatchReplay.h"
#include "match/MatchCoach.h"
#include "match/NextBallInfo.h"
#include "match/PauseScreen.h"
#include "match/rules/DeliveryStream.h"
#include "match/ProcessRandom.h"
#include "match/ShotFeedback.h"
#include "match/ShotTime.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/FielderManager.h"
#include "match/actors/KeeperManager.h"
#include "match/actors/MovementControl.h"
#include "match/actors/RBTWControl.h"
#include "match/actors/SwipeControl.h"
#include "match/actors/UmpireManager.h"
#include "match/actors/WicketManager.h"
#include "match/rules/Contact.h"
#include "match/core/SwipeTiming.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/PowerUpData.h"
#include "monetization/Monotization.h"
#include "platform/Vibration.h"

void GamePlayController::CallAds(AdCall call) {
    if (_instance && _instance->OpenEnded) return;  // the nets show no ads
    if (MonotizationHook) {
        MonotizationHook(call);
        return;
    }
    switch (call) {
        case AdCall::LoadAds: Monotization::LoadAds(); break;
        case AdCall::HideBannerAd: Monotization::HideBannerAd(); break;
        case AdCall::ShowAds: Monotization::ShowAds(); break;
        case AdCall::ShowBannerAd: Monotization::ShowBannerAd(); break;
    }
}

void GamePlayController::ReportDelivery(const Outcome& outcome) {
    if (ReportObserver) ReportObserver(outcome);
    if (leavingMatch_) {
        Debug::Log(Debug::Str("GamePlayController: delivery report (", DescribeOutcome(outcome),
                              ") after the match was left; not counted"));
        return;
    }
    // Each delivery counts once: a second report of the same ball would add a ball, its runs
    // or a wicket that never happened.
    if (!delivery_.Finish(outcome)) {
        Debug::LogWarning(Debug::Str("GamePlayController: second report for delivery ", deliveryNumber, " (",
                                     DescribeOutcome(outcome), ") ignored"));
        return;
    }
    // Where the ball went joins its mark (the result page's wagon wheel).
    const BallDynamics::HitTrack where = Ball ? Ball->WhereHitWent() : BallDynamics::HitTrack{};
    if (record.countBall) record.countBall(outcome, where.hit, where.angle, where.reach);
    if (HudElements) HudElements->ShowBallResult(outcome);
    if (Replay) Replay->OnOutcome(outcome.kind == Outcome::FOUR || outcome.kind == Outcome::SIX || outcome.IsOut());
}

std::string GamePlayController::DescribeOutcome(const Outcome& o) {
    switch (o.kind) {
        case Outcome::RUNS: return Debug::Str(o.runs, o.runs == 1 ? " run" : " runs");
        case Outcome::FOUR: return "four";
        case Outcome::SIX: return Debug::Str("six, ", o.carry, " m");
        case Outcome::OUT: return Debug::Str("out, how ", static_cast<int>(o.howOut), ", ", o.runs, " run before");
    }
    return "?";
}

void GamePlayController::SeedDeliveries(uint32_t seed) { deliveries_ = std::make_shared<DeliveryStream>(seed); }

RandomStream& GamePlayController::Chances() { return randomStream_ ? *randomStream_ : ProcessRandom::Stream(); }

void GamePlayController::Awake() {
    batHitRegionRange = 80;
    ballCollideBat = false;
    // Starting paused keeps the first BallCycle waiting until the pause is lifted.
    paused = true;
    if (BattingUI && BattingUI->gameObject) BattingUI->gameObject->SetActive(false);
    SetInstance(this);
    appPauseListener_ = Application::AddPauseListener([this] { OnAppPause(); });
}

void GamePlayController::OnDestroy() {
    Application::RemovePauseListener(appPauseListener_);
    appPauseListener_ = 0;
    // Another controller may have become the instance by now, so the entry is cleared only if it
    // is still this one.
    if (_instance == this) SetInstance(nullptr);
}

// The match itself is the bottom of the back stack while its scene is loaded: whatever the
// match opens over the field (pause menu, quit and reverse-ball questions) joins above it.
void GamePlayController::OnEnable() {
    BackKey::Join(this, [this] { OnBackKey(); });
}

void GamePlayController::OnDisable() { BackKey::Leave(this); }

void GamePlayController::OnBackKey() {
    if (leavingMatch_) return;
    OnGamePause();
}

void GamePlayController::OnAppPause() {
    if (leavingMatch_) return;
    const bool menuUp = PauseMenu && PauseMenu->gameObject->activeSelf();
    const bool quitUp = PauseMenu && PauseMenu->QuitPopup && PauseMenu->QuitPopup->activeSelf();
    // Pausing again would find the next-ball panel already hidden and tell the menu it was not up,
    // losing what the first Pause passed on.
    if (menuUp || quitUp) return;
    Debug::Log("GamePlayController: the player went away; the match is paused");
    Pause(false);
}

void GamePlayController::Start() {
    CallAds(AdCall::LoadAds);
    CallAds(AdCall::HideBannerAd);
    if (FieldGround) {
        FieldGround->transform.localPosition = InitialGroundPos;
        FieldGround->transform.localScale = InitialGroundScale;
    }
    if (BattingUI) {
        if (BattingUI->gameObject) BattingUI->gameObject->SetActive(true);
        BattingUI->SetUIControlState(true);
    }
    ShowNextBallPanel(true);
}

std::string GamePlayController::BowlerInfoText() const {
    if (Bowler && Bowler->CurrentBowler().type != BowlerAttribute::FAST) return "Off Spin";
    return "Right Arm Fast";
}

std::string GamePlayController::BowlerSideText() const {
    return (Bowler && Bowler->OverTheWicket) ? "Over the Wicket" : "Round the Wicket";
}

void GamePlayController::ShowNextBallPanel(bool isFirstBall) {
    // The match can be paused from the first next-ball panel on.
    if (PauseButton) PauseButton->SetActive(true);
    if (NextBallPause) NextBallPause->ShowNextBallInfo(BowlerInfoText(), BowlerSideText(), isFirstBall);
}

void GamePlayController::InitiateNextBall() {
    if (!Bowler || !Ball) {
        Debug::LogError("GamePlayController: no bowler or ball in the scene; the delivery cannot start");
        return;
    }
    ++deliveryNumber;
    ballAtBatTime_ = -1;
    delivery_.Begin();
    releaseSeen_ = false;
    if (OpenEnded) missedSwipe_.Begin(Batsman ? Batsman->shotsPlayed : 0);

    // This ball's own draws: from the deliveries' stream when the match has one.
    if (deliveries_) deliveries_->StartBall(deliveryNumber);
    RandomStream& draw = deliveries_ ? static_cast<RandomStream&>(*deliveries_) : Chances();
    const float lenStart = Bowler->PitchLengthStart;
    const float lenEnd = Bowler->PitchLengthEnd;
    // The line drifts with the length: by nothing at the shortest length, by the whole
    // difference of the two far lines at the longest.
    const float length = draw.Range(lenStart, lenEnd);
    const float lineDraw = draw.Range(Bowler->PitchLineStart, Bowler->PitchLineEndTop);
    const float along = (lenEnd != lenStart) ? (length - lenStart) / (lenEnd - lenStart) : 0.f;
    const float line = along * (Bowler->PitchLineEndBottom - Bowler->PitchLineEndTop) + lineDraw;
    Ball->SetPitchPoint(Vector3{line, length, 0});

    const BowlerAttribute::BowlerProfile profile = Bowler->CurrentBowler();
    Ball->SetBowlerParameters(profile, true);

    const float speed = draw.Range(0.2f, 1.0f);
    const float swing = draw.Range(-0.5f, 0.5f);
    const float spin = draw.Range(-0.6f, 0.3f);
    const float flight = draw.Range(20.f, 80.f);
    if (profile.type == BowlerAttribute::FAST)
        Ball->SetBowlingParameter(speed, swing, 0, flight);
    else
        Ball->SetBowlingParameter(0.7f * speed, 0, spin, 2 * flight);

    // One delivery at a time: a cycle still waiting from an earlier call gives way.
    if (ballCycleRoutine_) StopRoutine(ballCycleRoutine_);
    ballCycleRoutine_ = StartRoutine(BallCycle());
}

Routine GamePlayController::BallCycle() {
    co_await WaitSeconds(BALL_START_DELAY);
    // Between balls the next-ball panel's play button lifts the pause; then a coaching note,
    // when one is due, holds the ball until it is put away.
    while (paused || (Coach && Coach->HoldDelivery(deliveryNumber))) co_await NextFrame();

    // The ball is not released here: the run-up's tagged frame does that later, through
    // BowlerManager.
    if (Bowler) Bowler->StartBowlerRun();
    if (Keeper) Keeper->KeeperReady();
    if (Batsman) Batsman->MakeBatsmanReady();

    co_await WaitSeconds(RUN_UP_TO_EASE);

    // Ease the start-of-ball view into the match view during the run-up.
    while (FieldGround) {
        Transform& g = FieldGround->transform;
        const Vector3 pos = g.localPosition;
        // Each ease step covers a fixed share of what is left and so never quite arrives; hence
        // the snap once the view is within one unit. With a share of 0.1 and 100 units to go, that
        // takes 44 steps. The test expects the view to start below MATCH_VIEW_POS in y; from
        // above, the loop ends at once.
        if (pos.y >= MATCH_VIEW_POS.y - 1) {
            if (!ballCollideBat) {
                g.localPosition = MATCH_VIEW_POS;
                g.localScale = Vector3::one();
            }
            break;
        }
        // A hit ball takes the camera from wherever the ease left it.
        if (ballCollideBat) break;
        if (paused) {
            co_await NextFrame();
            continue;
        }
        g.localScale = Vector3::Lerp(g.localScale, Vector3::one(), GROUND_EASE);
        g.localPosition = Vector3::Lerp(pos, MATCH_VIEW_POS, GROUND_EASE);
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
    ballCycleRoutine_ = 0;
}

bool GamePlayController::PowerUpActive(int pwid) const {
    return HudElements && HudElements->PowerUpUI &&
           HudElements->PowerUpUI->CheckActive(static_cast<PowerUpData::PW_ID>(pwid));
}

void GamePlayController::FixedUpdate() {
    if (paused) return;
    // The replay's record: from the release, one entry a step (the state the last step left).
    if (Replay && Ball) {
        if (!releaseSeen_ && delivery_.phase() == Delivery::Phase::BOWLED) {
            releaseSeen_ = true;
            Debug::Log(Debug::Str("GamePlayController: delivery ", deliveryNumber, " released at ", Time::time, " s"));
            Replay->BeginBall();
        } else {
            Replay->RecordStep();
        }
    }
    TrackBallAtBat();
    CheckBatHit();
    if (OpenEnded) FollowMissedSwipe();
}

Contact::PowerUps GamePlayController::ContactPowerUps() const {
    auto tier = [this](PowerUpData::PW_ID gold, PowerUpData::PW_ID silver, PowerUpData::PW_ID iron) {
        return PowerUpActive(gold) ? 3 : PowerUpActive(silver) ? 2 : PowerUpActive(iron) ? 1 : 0;
    };
    Contact::PowerUps p;
    p.timing = tier(PowerUpData::GOLD_TIMING, PowerUpData::SILVER_TIMING, PowerUpData::IRON_TIMING);
    p.accuracy = tier(PowerUpData::GOLD_ACCURACY, PowerUpData::SILVER_ACCURACY, PowerUpData::IRON_ACCURACY);
    p.strength = tier(PowerUpData::GOLD_STRENGTH, PowerUpData::SILVER_STRENGTH, PowerUpData::IRON_STRENGTH);
    p.superShot = PowerUpActive(PowerUpData::SUPER_SHOT);
    return p;
}

float GamePlayController::HitWindowRange() const { return Contact::WindowHalfHeight(batHitRegionRange, ContactPowerUps()); }

void GamePlayController::TrackBallAtBat() {
    if (!Ball || delivery_.phase() != Delivery::Phase::BOWLED) return;
    // The moment the shot is judged at: the ball coming into the bat's reach (the top of the
    // hit window), where the frame showing is held against the perfect one.
    const float reachY = StrikerBatPos + HitWindowRange();
    const float y = Ball->transform().localPosition.y;
    if (y < reachY) return;  // in reach already: the last estimate stands
    // Forward pace this step, units per step (as the ball moves itself).
    const float pace = Ball->curBallSpeed.y + Ball->ballTraverseTime * Ball->curBallAccr;
    if (pace <= 0) return;
    ballAtBatTime_ = Time::fixedTime + double(y - reachY) / double(pace) * double(Time::fixedDeltaTime);
}

int GamePlayController::SwipeOffsetMs(double swipeTime, bool withTimingOffset) const {
    if (!Batsman || ballAtBatTime_ < 0) return 0;
    const int id = Batsman->CurrentAnimId();
    const int perfect =
        id >= 0 && id < int(Batsman->PerfectConnectFrame.size()) ? Batsman->PerfectConnectFrame[size_t(id)] : 0;
    // The player's own timing offset moves the swipe's moment earlier, as in the judgement.
    const double moment = swipeTime - (withTimingOffset ? TimingOffsetSeconds : 0.0);
    return SwipeTiming::OffsetMs(moment, ballAtBatTime_, SwipeTiming::PerfectMoment(Batsman->shotStays, perfect));
}

void GamePlayController::FollowMissedSwipe() {
    if (!Ball || !Batsman) return;
    const float y = Ball->transform().localPosition.y;
    const float range = HitWindowRange();
    const bool atBat = delivery_.Hittable() &&
                       y >= StrikerBatPos - range && y <= StrikerBatPos + range;
    MissedSwipeTiming::Shot shot;
    shot.serial = Batsman->shotsPlayed;
    shot.playing = Batsman->isPlayingShot();
    shot.frame = Batsman->curBatsmanAnim ? Batsman->curBatsmanAnim->curIndex : 0;
    const int id = Batsman->CurrentAnimId();
    if (id >= 0 && id < int(Batsman->PerfectConnectFrame.size())) shot.perfectFrame = Batsman->PerfectConnectFrame[size_t(id)];
    shot.stays = &Batsman->shotStays;
    const auto report = missedSwipe_.Step(atBat, ballCollideBat, shot, Time::fixedDeltaTime);
    if (!report) return;
    const bool swiped = report->verdict != MissedSwipeTiming::Verdict::NO_SWIPE;
    if (swiped && SwipeTimed) SwipeTimed(SwipeOffsetMs(Batsman->shotStartTime, false) / 1000.0);
    if (!HudElements || !HudElements->BallCycleFeedBack) return;
    if (!swiped) {
        HudElements->BallCycleFeedBack->ShowNoSwipe();
        return;
    }
    const int ms = SwipeOffsetMs(Batsman->shotStartTime);
    Debug::Log(Debug::Str("Shot timed MISSED: ", ms, " ms"));
    HudElements->BallCycleFeedBack->ShowMissed(ms);
}

float GamePlayController::TimingOffsetFrames() const {
    if (TimingOffsetSeconds == 0 || !Batsman) return 0;
    const int id = Batsman->CurrentAnimId();
    if (id < 0 || id >= int(Batsman->PerfectConnectFrame.size())) return 0;
    // Counted earlier by the offset: that many of the shot's frames less late.
    return -static_cast<float>(
        ShotTime::FramesOff(Batsman->shotStays, Batsman->PerfectConnectFrame[size_t(id)], TimingOffsetSeconds));
}

void GamePlayController::CheckBatHit() {
    if (ballCollideBat || !Batsman || !Batsman->isPlayingShot()) return;
    if (!Ball || !BattingUI) return;
    // Only a bowled ball can be hit: a shot played during the run-up (or after the keeper has
    // the ball) must not knock the ball out of the bowler's hand, even with the super shot.
    // A ball that has already hit the stumps has ended the delivery (bowled): it flies on to
    // the keeper, and a late swing must not play it into the field (its catch or runs would
    // be a second result of the same ball).
    if (!delivery_.Hittable()) return;

    const Contact::PowerUps powerUps = ContactPowerUps();
    Contact::BallAtBat atBat;
    atBat.ground = Ball->transform().localPosition.xy();
    atBat.batLine = StrikerBatPos;
    atBat.windowHalfHeight = batHitRegionRange;
    atBat.batsmanX = BattingUI->MoveBatsman ? BattingUI->MoveBatsman->MoveOffset() : 0.f;
    Contact::Swipe swipe = Batsman->RunningShot();
    swipe.length = BattingUI->SwipwBatting ? BattingUI->SwipwBatting->SwipeDistance() : 0.f;
    swipe.screenWidth = static_cast<float>(Screen::width);
    swipe.timingOffsetFrames = TimingOffsetFrames();
    if (Contact::InWindow(atBat, powerUps) || powerUps.superShot)
        Debug::Log(Debug::Str("Ball connect offset: ", Contact::Offset(atBat, powerUps)));
    const std::optional<Contact::Hit> hit = Contact::Judge(swipe, atBat, powerUps, Chances());
    if (!hit) return;

    PlayEffect(Sound::Effect::BALL_HIT);
    Vibration::Play(Vibration::HIT);
    if (SwipeTimed) SwipeTimed(SwipeOffsetMs(Batsman->shotStartTime, false) / 1000.0);

    const BallResult::HIT_TIMING timing = hit->timing;
    // What the player reads: the swipe's moment against the ideal one (the grade above stays
    // judged on the shot's frames).
    const int offsetMs = SwipeOffsetMs(Batsman->shotStartTime);
    Debug::Log(Debug::Str("Shot timed ", BallResult::TimingName(timing), ": ", offsetMs, " ms"));
    if (HudElements && HudElements->BallCycleFeedBack) {
        HudElements->BallCycleFeedBack->ShowTiming(timing);
        HudElements->BallCycleFeedBack->ShowTimingOffset(offsetMs);
    }
    if (Feedback)
        Feedback->ShowShot(BatsmanManager::ShotName(Batsman->CurrentAnimId()), BallResult::TimingName(timing), offsetMs,
                           powerUps.superShot);
    if (Coach) Coach->OnShotTimed(BallResult::TimingName(timing), powerUps.superShot ? 0 : offsetMs);

    Ball->SetBallHitParameter(0, hit->elevation, hit->speed, hit->direction);

    BattingUI->SetUIControlState(false);
    if (BattingUI->Rbtw) BattingUI->Rbtw->gameObject->SetActive(true);
    ballCollideBat = true;
    if (Fielders) Fielders->SelectProperFielder();
}

void GamePlayController::EndBallCycle() {
    if (leavingMatch_) {
        Debug::Log("GamePlayController: a delivery ended while the match is being left; nothing is reset");
        return;
    }
    paused = true;
    if (!OpenEnded && ChallengeDecided()) {
        if (Replay) Replay->Forget();  // the match is over: the result page comes next
        LoadMenu();
        return;
    }
    // The ball's record is complete before the field is reset.
    if (Replay) Replay->EndBall();
    // The bowler changes at the end of an over only in the reset below, so the panel still
    // names the bowler of the over just finished.
    ShowNextBallPanel(false);
    if (Ball) Ball->ResetBall();
    StopAllRoutines();
    ballCycleRoutine_ = 0;
    StartRoutine(ResetRoutine());
}

Routine GamePlayController::ResetRoutine() {
    if (Batsman) Batsman->Reset();
    if (Bowler) Bowler->Reset();
    if (Keeper) Keeper->Reset();
    if (Fielders) Fielders->Reset();
    if (Wickets) Wickets->ResetWickets();
    if (BattingUI) BattingUI->Reset();
    if (Umpire) Umpire->Reset();
    ballCollideBat = false;
    if (FieldGround) {
        FieldGround->transform.localPosition = InitialGroundPos;
        FieldGround->transform.localScale = InitialGroundScale;
    }
    co_await WaitSeconds(RESET_DELAY);
    InitiateNextBall();
    // With the field set for the next ball, a ball worth it may be watched again.
    if (Replay) Replay->Offer();
}

void GamePlayController::LoadMenu() {
    if (leavingMatch_) {
        Debug::Log("GamePlayController: already leaving the match");
        return;
    }
    // Set before the ad call: from here on the back key and an app pause are ignored, and a second
    // LoadMenu returns without another ad.
    leavingMatch_ = true;
    if (Coach) Coach->OnMatchLeft();
    CallAds(AdCall::ShowAds);
    StartRoutine(MenuRoutine());
}

Routine GamePlayController::MenuRoutine() {
    co_await WaitSeconds(MENU_DELAY);
    if (ReturnToMenuHook) {
        ReturnToMenuHook();
        co_return;
    }
    StopAllSound();
    if (!SceneManager::LoadScene("Menu")) Debug::LogError("GamePlayController: there is no scene \"Menu\" to return to");
}

void GamePlayController::SetPauseState(bool state) {
    // Lifting the pause lets BallCycle and FixedUpdate go on. The button is hidden while paused,
    // until ShowNextBallPanel puts it back for the panel.
    paused = state;
    if (PauseButton) PauseButton->SetActive(!state);
}

void GamePlayController::OnGamePause() { Pause(true); }

void GamePlayController::Pause(bool askForAd) {
    // A replay gives way first, so the next-ball panel it put away is the one the pause holds.
    if (Replay && Replay->Playing()) Replay->OnSkip();
    SetPauseState(true);
    GameObject* panel = NextBallPause ? NextBallPause->gameObject : nullptr;
    const bool panelUp = panel && panel->activeSelf();
    if (panelUp) panel->SetActive(false);
    if (PauseMenu) {
        PauseMenu->UpdatePauseDta(panelUp);
        PauseMenu->gameObject->SetActive(true);
    }
    if (!askForAd) return;
    CallAds(AdCall::ShowBannerAd);
    if (OpenEnded) return;
    if (GameObject* ads = GameObject::Find("AdsController")) ads->SendMessage("ShowAd");
}
