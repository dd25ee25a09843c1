#pragma once
// The autoplay bot: plays the real game the way a player does. Before every frame it looks at
// what is on screen and feeds that frame's input: presses of the real buttons (found by name,
// pressed with Button::Press), drags of the batsman's handle and shot swipes through the
// input layer (Input::PointerDown / Move / Up). It reads the ball, the batsman's shots and the
// running state to decide when to swipe and run; it never changes them.
//
// Skills:
//   PERFECT  releases every swipe at the best moment for the ball it sees, at full length, in
//            the direction that carries farthest for where the ball will be;
//   GOOD     the same plan with a player's error: the release about +-60 ms off (timed from
//            the bowler's action, so it can come before the ball leaves the hand), the
//            direction about +-15 degrees off, now and then a short swipe; a moment before he
//            calls a run, no run off a ball a fielder has at once, now and then a risky one;
//            in a tournament both he and PERFECT keep their power-ups for the playoffs;
//   RANDOM   swipes at random moments in random directions, runs at random.
//
// The bot draws from its own random stream, so the game's stream sees the same draws as in a
// game played by hand.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"

class Button;
class GameObject;
class GamePlayController;
class MenuController;

class Autoplay {
public:
    enum class Skill { PERFECT, GOOD, RANDOM };
    // QUICK and TOURNAMENT pick their matches on the menu's pages; DAILY plays the day's
    // challenge from its page; CODE types a challenge code into PLAY A CODE and plays it.
    enum class Mode { QUICK, TOURNAMENT, DAILY, CODE };

    static constexpr float FRAME = 1.f / 60.f;

    Autoplay(Skill skill, Mode mode, unsigned seed);

    // Called once before every Engine::Step(FRAME): queues and feeds this frame's input.
    void BeforeFrame();

    // The team the next tournament is played with (tournament mode).
    void SetTournamentTeam(int team) { tournamentTeam_ = team; }
    // The code typed in CODE mode (its bare characters).
    void SetChallengeCode(const std::string& code) { challengeCode_ = code; }

    // What the bot did, for the summary.
    int swipes = 0;
    int runsCalled = 0;
    int turnBacks = 0;
    int powerUpsUsed = 0;

    static Skill ParseSkill(const std::string& s, bool& ok);
    static const char* SkillName(Skill s);

    // The first active, interactable button named `name` under `root` (or in the loaded
    // scenes when root is null).
    static Button* FindButton(const std::string& name, GameObject* root = nullptr);

    // Where the bowled ball will first be inside the bat's hit window, read from the ball's
    // present state by flying its path ahead the way the ball flies it: steps from now and the
    // ball's x there. False when it will not get there (not bowled yet, or already past).
    static bool PredictWindowEntry(const GamePlayController* gc, float windowTop, int& steps, float& x);

private:
    // One queued input event, fed before the frame it is due.
    struct Action {
        enum Kind { DOWN, MOVE, UP, PRESS } kind;
        long frame;
        Vector2 canvas;      // DOWN / MOVE / UP
        std::string name;    // PRESS
        GameObject* root = nullptr;
    };

    void Feed();
    void Queue(Action::Kind k, long frameFromNow, Vector2 canvas = {}, const std::string& name = "",
               GameObject* root = nullptr);
    bool Busy() const { return !queue_.empty(); }
    bool PressNow(const std::string& name, GameObject* root = nullptr);

    void PlayMatch(GamePlayController* gc);
    void PrepareBall(GamePlayController* gc);
    void FaceBall(GamePlayController* gc);
    // The bowler's run-up is under way (notes when it started); seconds until he lets go.
    bool RunUpStarted(GamePlayController* gc);
    // A tournament playoff: the match a player saves his power-ups for.
    bool BigMatch() const;
    bool bigMatch_ = false;
    float TimeToRelease(GamePlayController* gc) const;
    void Run(GamePlayController* gc);
    void Menu(MenuController* mc);
    void TypeCode();

    // The plan for one delivery.
    struct Plan {
        int shotType = 0;       // BattingControl::SHOT_TYPE
        float angle = 90;       // swipe angle, degrees on the screen
        float length = 260;     // swipe length, canvas units
        float move = 0;         // handle offset dragged before the ball
        float timingError = 0;  // seconds added to the release (GOOD)
        float runMargin = 0.25f;  // seconds of slack wanted before calling a run
        float reaction = 0;       // seconds after the hit before the first run is called
        bool stayIfFielded = false;  // no run off a ball a fielder has straight away
    };
    void ChoosePlan(GamePlayController* gc);
    // Seconds from the release of a swipe at `angle` with the current shot type until the bat
    // is in the middle of the shot's perfect frame.
    float ShotLead(GamePlayController* gc, int shotType, float angle) const;
    // Seconds until the ball is back in the keeper's or bowler's hands if the batsmen run now.
    float TimeUntilBallReturns(GamePlayController* gc) const;
    // A fielder will have the ball within `within` seconds of the hit.
    bool FielderHasItSoon(GamePlayController* gc, float within) const;
    // Debug trace of a hit ball's fielding (CREASE_SIM_DEBUG).
    void TraceFielding(GamePlayController* gc);
    int traceDelivery_ = -1;
    int hitDelivery_ = -1;
    double hitTime_ = 0;
    const class AnimationManager* runUpAnim_ = nullptr;
    int runUpDelivery_ = -1;
    double runUpStart_ = 0;
    int traceState_ = -1;
    double traceHit_ = 0;

    float Uniform(float a, float b);
    float Normal(float sd);
    bool Chance(float p);

    Skill skill_;
    Mode mode_;
    std::mt19937 rng_;
    std::vector<Action> queue_;
    long frame_ = 0;
    long waitUntil_ = 0;   // no new decision before this frame (lets the UI settle)
    int tournamentTeam_ = 0;
    std::string challengeCode_;
    int pickedTeam_ = -1;

    // Per match / per delivery.
    GamePlayController* lastController_ = nullptr;
    bool introDone_ = false;
    int preparedDelivery_ = -1;
    int swipedDelivery_ = -1;
    int prepStage_ = 0;
    Plan plan_;
    bool planMade_ = false;
    int randomSwipeStep_ = -1;  // RANDOM: the ball step at which it swipes
    int ballSteps_ = 0;
};
