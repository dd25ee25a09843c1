#pragma once
// What the actors of a match share: who the other actors are, where the ground is, whether the
// game is paused, the match's flow (next ball, end of a ball, leaving, the delivery report goes
// to HudElements) and the records they pass each other (how a batsman is out, the shot type, a
// shot's hit data and timing; the bowler's attributes are in BowlerAttribute.h beside it). The match scene
// fills it in when it builds the match (its controller is the context) and binds every actor to
// it (MatchActor.h beside it); an actor includes the headers of the others only in its .cpp file.
//
// Ground coordinates: everything on the field lives in FieldGround's local space, x left to
// right, y up the screen from the batsman's end to the bowler's end. An object at ground y is
// drawn at scale 1 - (y / 100) * ScaleFactor100p. The boundary is the ellipse of GroundOrigin
// and GroundSize.
//
// This header includes nothing of the game above the engine, so any part of the match may use it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"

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
class MatchCoach;
class ShotFeedback;
class MatchReplay;
class RandomStream;
class Delivery;

class MatchContext {
public:
    // How a delivery ended for the batsman (what the ball reports to the HUD).
    enum OUT_TYPE : int32_t {
        BOWLED = 0,
        CAUGHT = 1,
        RUNOUT = 2,
        NOT_OUT = 3,
    };

    // The kind of shot the batsman plays, picked on the batting HUD's button.
    enum SHOT_TYPE : int32_t {
        LOFTED = 0,
        GROUNDED = 1,
        DEFENSIVE = 2,
    };

    // How well a shot was timed against the ball (the timing badge the result shows).
    enum HIT_TIMING : int32_t {
        TOO_EARLY = 0,
        EARLY = 1,
        JUST_EARLY = 2,
        PERFECT = 3,
        JUST_LATE = 4,
        LATE = 5,
        TOO_LATE = 6,
    };

    // How a delivery ended: runs (0..3 run, none of them a boundary), a four, a six (with its
    // carry) or the batsman out (how, and the runs completed before a run-out).
    struct Outcome {
        enum Kind : int32_t { RUNS = 0, FOUR = 1, SIX = 2, OUT = 3 };
        Kind kind = RUNS;
        int runs = 0;              // runs credited to the batsman
        OUT_TYPE howOut = NOT_OUT;
        float carry = 0;           // a six's carry, metres

        static Outcome Runs(int n) { return {RUNS, n, NOT_OUT, 0}; }
        static Outcome Four() { return {FOUR, 4, NOT_OUT, 0}; }
        static Outcome Six(float carryMetres) { return {SIX, 6, NOT_OUT, carryMetres}; }
        static Outcome Out(OUT_TYPE how, int runsBefore = 0) { return {OUT, runsBefore, how, 0}; }
        bool IsOut() const { return kind == OUT; }
        bool operator==(const Outcome&) const = default;
    };

    // How the running shot meets a ball.
    struct ShotHitData {
        float speed = 0;
        float direction = 0;   // degrees on the ground: 0 along +x, 90 up the field
        float elevation = 0;
        int connectFrame = 0;  // the shot's frame at the moment of the check
        int perfectFrame = 0;  // the frame at which the bat meets the ball perfectly
        bool shouldConnect = false;
    };

    // The power-ups in play that bear on the bat meeting the ball; a tier is 0 (none), 1 iron,
    // 2 silver, 3 gold.
    struct PowerUpTiers {
        int timing = 0;    // widens the hit window
        int accuracy = 0;  // pulls the ball towards the bat's middle and widens the reach
        int strength = 0;  // hits harder
        bool superShot = false;
    };

    // What the match has the game's sound do: an effect, a commentator's line, silence. The match
    // scene fills these in from the game's sound player and commentator; left empty (a match
    // built without its scene), the match goes on in silence.
    struct Sound {
        enum class Effect { BALL_HIT, BOWLED, CROWD_CHEER, BUTTON_CLICK };
        enum class Call { OUT, FOUR, SIX };
        std::function<void(Effect)> effect;
        std::function<void(Call)> commentary;
        std::function<void()> stopAll;
        // The crowd's murmur under the match (everything else stopped first).
        std::function<void()> crowdLoop;
        // The player's switches: music and effects together, and the commentary.
        std::function<bool()> musicOn;
        std::function<void(bool)> setMusic;
        std::function<bool()> commentaryOn;
        std::function<void(bool)> setCommentary;
    };

    // The record the match is played for (the challenge): the balls of the innings so far, a
    // ball's outcome counted in with where the ball went (for the wagon wheel: whether it was
    // hit, the direction in ground degrees, the share of the way to the rope), and whether the
    // challenge has been decided. Filled in by the match scene; left empty, nothing is counted.
    // What the screens of a match show of the record: the runs still needed and the balls left,
    // the batting side's score so far (balls of the whole innings), whether it bats first, its
    // team (a TeamData::TEAM_IDS) and the challenge in words.
    struct Score {
        int runsToMake = 0;
        int ballToFace = 0;
        int currentRun = 0;
        int currentWicket = 0;
        int currentBall = 0;
        bool isFirstInnings = false;
        int battingTeamId = 0;
        std::string challengeText;
    };

    struct Record {
        std::function<int()> ballsBowled;
        std::function<Score()> score;
        std::function<void(const Outcome&, bool hit, float angle, float reach)> countBall;
        std::function<bool()> decided;
        // The last ball taken back (the reverse-ball power-up): whether there is one to take
        // back, and taking it back.
        std::function<bool()> canTakeBack;
        std::function<void()> takeBack;
    };

    // The player's stock of power-ups (by PowerUpData::PW_ID): how many of one are owned, and
    // spending one. Filled in by the match scene; left empty, none are owned.
    struct PowerUpStock {
        std::function<int(int pwid)> count;
        std::function<void(int pwid)> use;
    };

    // The ad requests a match makes.
    enum class AdCall { LoadAds, HideBannerAd, ShowAds, ShowBannerAd };

    // Ground geometry (set in the scene).
    float ScaleFactor100p = 0.0227f;      // depth scale per 100 units of ground y
    float StrikerWicketPos = 0;           // ground y of the striker's stumps
    float StrikerBatPos = 0;              // ground y of the bat line: centre of the hit window
    float WicketKeeperPos = 0;            // ground y of the keeper line
    Vector3 InitialGroundPos{0, 0, 0};    // FieldGround at the start of every ball
    Vector3 InitialGroundScale{1, 1, 1};
    Vector2 GroundOrigin{0, 0};           // centre of the boundary ellipse
    Vector2 GroundSize{1, 1};             // semi-axes of the boundary ellipse

    bool paused = true;

    // The match's sound (see Sound above), and the calls that play it.
    Sound sound;
    void PlayEffect(Sound::Effect e) const {
        if (sound.effect) sound.effect(e);
    }
    void Commentary(Sound::Call c) const {
        if (sound.commentary) sound.commentary(c);
    }
    void StopAllSound() const {
        if (sound.stopAll) sound.stopAll();
    }
    void PlayCrowdLoop() const {
        if (sound.crowdLoop) sound.crowdLoop();
    }
    bool MusicOn() const { return sound.musicOn && sound.musicOn(); }
    void SetMusic(bool on) const {
        if (sound.setMusic) sound.setMusic(on);
    }
    bool CommentaryOn() const { return sound.commentaryOn && sound.commentaryOn(); }
    void SetCommentary(bool on) const {
        if (sound.setCommentary) sound.setCommentary(on);
    }
    // The match's record (see Record above), and the calls that read and count it.
    Record record;
    int BallsBowled() const { return record.ballsBowled ? record.ballsBowled() : 0; }
    Score CurrentScore() const { return record.score ? record.score() : Score{}; }
    bool CanTakeBackLastBall() const { return record.canTakeBack && record.canTakeBack(); }
    void TakeBackLastBall() const {
        if (record.takeBack) record.takeBack();
    }
    // The power-up stock (see PowerUpStock above).
    PowerUpStock powerUps;
    int PowerUpsOwned(int pwid) const { return powerUps.count ? powerUps.count(pwid) : 0; }
    void SpendPowerUp(int pwid) const {
        if (powerUps.use) powerUps.use(pwid);
    }
    bool ChallengeDecided() const { return record.decided && record.decided(); }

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
    MatchCoach* Coach = nullptr;  // a new player's notes; none in the nets
    ShotFeedback* Feedback = nullptr;  // the shot, its timing and where it went, after each ball
    MatchReplay* Replay = nullptr;     // the record of a ball worth seeing again, and its replay
    // The nets: ball after ball with no end but the player's, and no ads.
    bool OpenEnded = false;

    float batHitRegionRange = 80;  // half-height of the hit window around StrikerBatPos
    bool ballCollideBat = false;   // from the bat meeting the ball until the field is reset

    // Deliveries prepared so far in this match (InitiateNextBall counts them).
    int deliveryNumber = 0;

    // The match view the ground eases into during the run-up.
    static constexpr Vector3 MATCH_VIEW_POS{0, -100, 0};

    bool GamePaused() const { return paused; }
    bool CheckBallHit() const { return ballCollideBat; }
    // True once LoadMenu has been asked: the match is being left and nothing more happens in it.
    bool LeavingMatch() const { return leavingMatch_; }
    // Outside the boundary ellipse.
    bool CheckPositionOutOfBoundary(Vector2 pos) const {
        const float dx = (pos.x - GroundOrigin.x) / GroundSize.x;
        const float dy = (pos.y - GroundOrigin.y) / GroundSize.y;
        return dx * dx + dy * dy > 1.f;
    }

    // The match's flow, run by its controller.
    virtual void InitiateNextBall() = 0;
    virtual void EndBallCycle() = 0;
    virtual void LoadMenu() = 0;
    virtual void SetPauseState(bool state) = 0;
    virtual void OnGamePause() = 0;
    virtual void RequestAds(AdCall call) = 0;
    // Whether the power-up pwid (a PowerUpData::PW_ID) is in play for this delivery.
    virtual bool PowerUpActive(int pwid) const = 0;
    // The same, as the contact judgement reads them.
    virtual PowerUpTiers ContactPowerUps() const = 0;
    // How a delivery ended, from the ball or the fielder who caught it. The delivery takes its
    // first outcome and refuses any other; the controller counts that one into the challenge
    // and the HUD shows it.
    virtual void ReportDelivery(const Outcome& outcome) = 0;
    // The delivery being played (match/rules/Delivery.h): its phase and, once it has ended,
    // its outcome. Null outside a match's controller.
    Delivery* delivery = nullptr;
    // The stream the match's chances come from (the bowler's line, length and pace, the height of
    // a throw): the game's one stream unless the match was handed one of its own.
    virtual RandomStream& Chances() = 0;
    // The next-ball panel's texts for the current bowler.
    virtual std::string BowlerInfoText() const = 0;
    virtual std::string BowlerSideText() const = 0;

protected:
    MatchContext() = default;
    ~MatchContext() = default;
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;

    bool leavingMatch_ = false;
};
