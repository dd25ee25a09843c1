#pragma once
// The match scene's controller. It holds the references to every actor of the match, owns the
// match-wide pause flag and the ground geometry, prepares each delivery, checks on every
// physics step whether the batsman's shot meets the ball, and when the outcome of a delivery
// has been shown either resets the field for the next ball or leaves the match.
//
// Ground coordinates: everything on the field lives in FieldGround's local space, x left to
// right, y up the screen from the batsman's end to the bowler's end. An object at ground y is
// drawn at scale 1 - (y / 100) * ScaleFactor100p. The boundary is the ellipse of GroundOrigin
// and GroundSize.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class GameObject;
class WicketManager;
class BattingControl;
class BatsmanManager;
class BowlerManager;
class KeeperManager;
class FielderManager;
class UmpireManager;
class BallDynamics;
class HUDManager;
class NextBallInfo;
class PauseScreen;
class ParticleEffect;

class GamePlayController : public Component {
public:
    enum OUT_TYPE : int32_t {
        BOWLED = 0,
        CAUGHT = 1,
        RUNOUT = 2,
        NOT_OUT = 3,
    };

    // Ground geometry (set in the scene).
    float ScaleFactor100p = 0.0227f;      // depth scale per 100 units of ground y
    float StrikerWicketPos = 0;           // ground y of the striker's stumps
    float StrikerBatPos = 0;              // ground y of the bat line: centre of the hit window
    float WicketKeeperPos = 0;            // ground y of the keeper line
    Vector3 InitialGroundPos{0, 0, 0};    // FieldGround at the start of every ball
    Vector3 InitialGroundScale{1, 1, 1};
    Vector2 GroundOrigin{0, 0};           // centre of the boundary ellipse
    Vector2 GroundSize{1, 1};             // semi-axes of the boundary ellipse

    static inline GamePlayController* _instance = nullptr;
    bool paused = true;

    // The match's actors (set in the scene, never changed during the match).
    WicketManager* Wickets = nullptr;
    BattingControl* BattingUI = nullptr;
    BatsmanManager* Batsman = nullptr;
    BowlerManager* Bowler = nullptr;
    KeeperManager* Keeper = nullptr;
    FielderManager* Fielders = nullptr;
    UmpireManager* Umpire = nullptr;
    BallDynamics* Ball = nullptr;
    HUDManager* HudElements = nullptr;
    NextBallInfo* NextBallPause = nullptr;
    PauseScreen* PauseMenu = nullptr;
    GameObject* FieldGround = nullptr;
    GameObject* PauseButton = nullptr;
    ParticleEffect* ParticlaEmmitingSystem = nullptr;

    float batHitRegionRange = 80;  // half-height of the hit window around StrikerBatPos
    bool ballCollideBat = false;   // from the bat meeting the ball until the field is reset

    // The match view the ground eases into during the run-up.
    static constexpr Vector3 MATCH_VIEW_POS{0, -100, 0};

    static GamePlayController* GetInstance() { return _instance; }
    bool GamePaused() const { return paused; }
    bool CheckBallHit() const { return ballCollideBat; }

    void InitiateNextBall();
    void EndBallCycle();
    void LoadMenu();
    void SetPauseState(bool state);
    // The pause button: the match holds still under the pause menu (an interstitial is asked
    // for, as every pause does).
    void OnGamePause();
    // The back key with nothing of the match open over the field (the next-ball panel and the
    // match intro included): the match pauses, as with the pause button. While the match is
    // being left it does nothing.
    void OnBackKey();
    // The player went away (the window lost focus or was minimised, the app is going to the
    // background): the match pauses with the pause menu up, unless the pause menu or its quit
    // question is up already, and stays so until the player resumes. No ad is asked for:
    // nobody would see it.
    void OnAppPause();
    bool CheckPositionOutOfBoundary(Vector2 pos) const;

    // Deliveries prepared so far in this match (InitiateNextBall counts them); the HUD uses it
    // to count each delivery's outcome once.
    int deliveryNumber = 0;
    // The next-ball panel's texts for the current bowler.
    std::string BowlerInfoText() const;
    std::string BowlerSideText() const;

    // Ads and root state are reached through these until their own classes exist.
    enum class AdCall { LoadAds, HideBannerAd, ShowAds, ShowBannerAd };
    // When set, ad requests go here instead of to the ads facade (tests).
    static inline std::function<void(AdCall)> MonotizationHook;
    // Leaves the match for the menu; unset, the menu scene "Menu" is loaded directly.
    static inline std::function<void()> ReturnToMenuHook;
    static void CallAds(AdCall call);
    // True once LoadMenu has been asked: the match is being left and nothing more happens in it.
    bool LeavingMatch() const { return leavingMatch_; }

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

private:
    Routine BallCycle();
    Routine ResetRoutine();
    Routine MenuRoutine();
    void ShowNextBallPanel(bool isFirstBall);
    void CheckBatHit();
    bool PowerUpActive(int pwid) const;
    void Pause(bool askForAd);
    bool leavingMatch_ = false;
    int ballCycleRoutine_ = 0;
    int appPauseListener_ = 0;
};
