#pragma once
// The match scene's controller. It holds the references to every actor of the match, owns the
// match-wide pause flag and the ground geometry (it is the match's shared context, see
// match/core/MatchContext.h), prepares each delivery, checks on every
// physics step whether the batsman's shot meets the ball, and when the outcome of a delivery
// has been shown either resets the field for the next ball or leaves the match.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "match/MissedSwipeTiming.h"
#include "match/core/MatchContext.h"
#include "match/rules/Contact.h"
#include "match/rules/Delivery.h"

class DeliveryStream;

class GamePlayController : public Component, public MatchContext {
public:
    static GamePlayController* GetInstance() { return _instance; }
    // Makes this the match being played (Awake does; tests that make a controller without a
    // scene call it themselves). Null: no match.
    static void SetInstance(GamePlayController* gc) { _instance = gc; }

    void InitiateNextBall() override;
    void EndBallCycle() override;
    void LoadMenu() override;
    void SetPauseState(bool state) override;
    // The pause button: the match holds still under the pause menu (an interstitial is asked
    // for, as every pause does).
    void OnGamePause() override;
    void RequestAds(AdCall call) override { CallAds(call); }
    GamePlayController() { delivery = &delivery_; }
    void ReportDelivery(const Outcome& outcome) override;
    // Sees every report of how a delivery ended as it arrives, before the delivery takes or
    // refuses it (the autoplay statistics read it; it changes nothing).
    static inline std::function<void(const Outcome&)> ReportObserver;
    // "2 runs", "four", "six, 81.2 m", "out, how 1, 0 run before": a report for the log.
    static std::string DescribeOutcome(const Outcome& o);
    RandomStream& Chances() override;
    // Plays the match's chances from this stream (kept by the caller for the match's life);
    // null: the game's one stream.
    void UseRandomStream(RandomStream* stream) { randomStream_ = stream; }
    // The deliveries are bowled from a stream of their own with this seed (see
    // rules/DeliveryStream.h): ball n is the same whatever happened before it. Unset, they
    // draw from Chances() like the rest of the match.
    void SeedDeliveries(uint32_t seed);
    std::string BowlerInfoText() const override;
    std::string BowlerSideText() const override;
    // The back key with nothing of the match open over the field (the next-ball panel and the
    // match intro included): the match pauses, as with the pause button. While the match is
    // being left it does nothing.
    void OnBackKey();
    // The player went away (the window lost focus or was minimised, the app is going to the
    // background): the match pauses with the pause menu up, unless the pause menu or its quit
    // question is up already, and stays so until the player resumes. No ad is asked for:
    // nobody would see it.
    void OnAppPause();

    // Ads and root state are reached through these until their own classes exist.
    // When set, ad requests go here instead of to the ads facade (tests).
    static inline std::function<void(AdCall)> MonotizationHook;
    // Leaves the match for the menu; unset, the menu scene "Menu" is loaded directly.
    static inline std::function<void()> ReturnToMenuHook;
    static void CallAds(AdCall call);

    static constexpr float MENU_DELAY = 0.5f;      // LoadMenu: ad, then this wait, then the menu
    static constexpr float BALL_START_DELAY = 2.0f;
    static constexpr float RUN_UP_TO_EASE = 0.95f;
    static constexpr float RESET_DELAY = 0.2f;
    static constexpr float GROUND_EASE = 0.05f;    // per physics step

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The half-height of the bat's hit window along the pitch, widened by a timing power-up.
    float HitWindowRange() const;
    bool PowerUpActive(int pwid) const override;
    // The power-ups in play, as the contact judgement reads them.
    PowerUpTiers ContactPowerUps() const override;
    // The player's timing offset in seconds (positive: their swipes come late), set in the scene
    // from the saved calibration (already rounded to the fixed step): every swipe is judged as if
    // it came that much earlier, so its timing word and how early or late it reads follow.
    double TimingOffsetSeconds = 0;
    // The same in frames of the running shot (positive: a swipe counts as that much later), as
    // the contact judgement takes it.
    float TimingOffsetFrames() const;
    // Told how late each swipe came, in seconds before the offset (negative: early), when it is
    // judged: on a hit, or for a miss once the ball has gone by. The nets' calibration listens.
    std::function<void(double lateSeconds)> SwipeTimed;

private:
    Routine BallCycle();
    Routine ResetRoutine();
    Routine MenuRoutine();
    void ShowNextBallPanel(bool isFirstBall);
    void CheckBatHit();
    // The nets: a ball that goes by unhit still gets the timing pop-up (missed, or no swipe).
    void FollowMissedSwipe();
    MissedSwipeTiming missedSwipe_;
    // When the bowled ball comes into the bat's reach (game seconds, worked out from its place
    // and pace on each step until it gets there; below 0: not yet known this delivery), and how
    // early or late a swipe at swipeTime was against it.
    double ballAtBatTime_ = -1;
    bool releaseSeen_ = false;  // the replay's record of this delivery has begun
    void TrackBallAtBat();
    // withTimingOffset false: as the swipe came, before the player's offset (the calibration).
    int SwipeOffsetMs(double swipeTime, bool withTimingOffset = true) const;
    void Pause(bool askForAd);
    RandomStream* randomStream_ = nullptr;
    std::shared_ptr<DeliveryStream> deliveries_;
    Delivery delivery_;
    int ballCycleRoutine_ = 0;
    int appPauseListener_ = 0;
    static inline GamePlayController* _instance = nullptr;
};
