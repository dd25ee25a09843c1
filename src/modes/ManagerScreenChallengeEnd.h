#pragma once
// The result page after a match: won or lost, what the player made in this challenge (runs,
// balls, wickets), the winner and the loser, and the margin. Opening it records the result in
// the player's profile (and saves it at once). Continue goes home after a quick challenge and
// to the tournament after a tournament match; a lost tournament match offers a retry that is
// paid for with a rewarded video and replays the match from its start. After a quick challenge,
// Play Again starts a fresh quick challenge between the same two teams at once.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "modes/ChallengeManager.h"
#include "modes/WagonWheel.h"

class Button;
class GameObject;
class Image;
class Text;

class ManagerScreenChallengeEnd : public Component {
public:
    // Set in the scene.
    SpritePtr WinSprite, LoseSprite;
    Image* ResultHead = nullptr;
    Text* RunsMade = nullptr;
    Text* BallsFaced = nullptr;
    Text* Wickets = nullptr;
    Image* WinnerLogo = nullptr;
    Text* WinnerName = nullptr;
    Image* LoserLogo = nullptr;
    Text* LoserName = nullptr;
    Text* MatchResult = nullptr;
    // The match's own record (set in the scene; optional): the wagon wheel's picture and the
    // ball-by-ball row ("This match: ..14W6 1.2").
    Image* WagonWheelPicture = nullptr;
    Text* BallByBallRow = nullptr;
    WagonWheel Wheel;  // the ground's layout, as the match has it
    static constexpr int WHEEL_PIXELS_W = 280, WHEEL_PIXELS_H = 240;
    GameObject* ContinueButton = nullptr;
    GameObject* PlayAgainButton = nullptr;  // shown after a quick challenge only
    GameObject* RetrySet = nullptr;
    GameObject* RetryConfirmAdPopup = nullptr;
    Button* BtnConfirmAd = nullptr;
    GameObject* ShareButton = nullptr;      // after a daily or a quick challenge
    Text* ChallengeNote = nullptr;          // the daily's (or a friend's challenge's) line
    Text* ShareNote = nullptr;              // what the share mechanism said

    static constexpr Color GOOD_COLOR{0.25f, 0.85f, 0.3f, 1};
    static constexpr Color BAD_COLOR{0.95f, 0.25f, 0.2f, 1};
    // Continue's place and size when Play Again stands beside it (Play Again at -PAIRED_X).
    static constexpr float PAIRED_X = 118;
    static constexpr float PAIRED_SCALE = 0.74f;
    // The heading's place and size when SHARE stands at its right.
    static constexpr float HEAD_BESIDE_SHARE_X = -36;
    static constexpr float HEAD_BESIDE_SHARE_SCALE = 0.86f;

    // What the match came to, from the finished record. Chasing: a chase lost is lost by the
    // runs still needed less one ("By 16 Runs", "By 1 Run"), one run short is "Match Tied", a
    // chase won is won by the wickets standing and the balls left ("By 4 Wickets with 5 Balls
    // Left"). Batting first the other side has yet to bat, so the page speaks of the challenge:
    // "Short by 16 runs" or "Target reached with 5 balls left". A match left before its end
    // (quit) is measured the same way, so it shows the real shortfall.
    static std::string MarginText(const ChallengeManager::ChallengeDataBundle& finished);

    // Hooks for the tournament: it takes a tournament match's result (the player's team and
    // whether it won) when the player continues.
    static inline std::function<void(TeamData::TEAM_IDS team, bool won)> TournamentResultHook;

    // The row under the figures: "This match: " and the marks an over at a time.
    static std::string BallByBallText(const BallByBall& balls);

    void OnContinue();
    // A new quick challenge between the two teams just played (its target drawn afresh from the
    // player's results, this one included), loaded through the match load as PLAY does.
    void OnPlayAgain();
    // Shares the result: the challenge, one symbol per ball and its code.
    void OnShare();
    // The line about a daily just played: its result counted, or practice.
    static std::string DailyNote(bool counted, int streak);
    void OnRetry();
    void OnRetryAdConfirm();
    // The retry video has been watched: the same match again from its start.
    void OnRetryRewardReceived();

    void Awake() override;
    void Start() override;
    // On the back stack while shown: back goes on as the continue button does (after a lost
    // tournament match that takes the loss, as the skip button does).
    void OnEnable() override;
    void OnDisable() override;
};
