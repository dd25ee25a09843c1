#pragma once
// Every match is a challenge: the player's side walks into an innings already under way and
// must make a number of runs from a number of balls before the tenth wicket falls.
// ChallengeManager generates challenges from a difficulty figure and the player's recent
// results, keeps the one being played (the active record) beside a copy of it as the match
// began (the backup), counts each delivery and says when the challenge is over.
// Nothing here is saved: the records live as long as the process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modes/BallByBall.h"
#include "modes/TeamData.h"

class ChallengeManager {
public:
    enum MATCH_TYPE : int32_t {
        INVALID_CHALLENGE = 0,  // no challenge set
        QUICK_CHALLENGE = 1,
        IPL = 2,                // a tournament match, of either tournament
    };

    // The record every match runs on; copied on every hand-over.
    struct ChallengeDataBundle {
        int32_t ballToFace = 0;     // balls left in the challenge
        int32_t runsToMake = 0;     // runs still needed, never below 0
        int32_t currentBall = 0;    // balls of the innings so far, including those before the challenge
        int32_t currentRun = 0;     // the batting side's total
        int32_t currentWicket = 0;  // wickets down; 10 ends the innings
        TeamData::TEAM_IDS battingTeamId = TeamData::KKR;  // the player's side
        TeamData::TEAM_IDS bowlingTeamId = TeamData::KKR;  // the opponent
        bool isTournament = false;
        bool isFirstInnings = false;  // true: batting first; false: chasing the opponent's total
        int32_t oppRun = 0;           // the opponent's total when chasing, else 0
        int32_t oppBall = 0;          // 120 when chasing, else 0
        int32_t oppWicket = 0;        // wickets the opponent lost when chasing, else 0
        bool isComplete = false;
        MATCH_TYPE challengeID = INVALID_CHALLENGE;
        // The seed of the deliveries' own random stream: the same seed bowls the same balls in
        // the same order whatever the player does. 0: none yet (one is drawn as the match starts).
        uint32_t deliverySeed = 0;
        // Daily and shared challenges: no power-ups, super shots or reversed balls, so results compare.
        bool sharedRules = false;
        // The day (days since 1970-01-01) of a daily challenge; -1 for any other challenge.
        int32_t dailyDay = -1;

        bool operator==(const ChallengeDataBundle&) const = default;
    };

    // What CheckChallengeComplete finds.
    struct ResultBundle {
        bool isValid = false;     // the challenge is over
        bool isUserWin = false;   // the player won (false while not over)
        bool isTournament = false;
        ChallengeDataBundle challengeData;
    };

    static ChallengeManager* GetInstance();
    // Test-only: drops the instance, so the next GetInstance() starts with no challenge.
    static void ResetForTests();

    // A copy of the active record / of the record as the current match began.
    ChallengeDataBundle CurrentChallenge() const { return curActiveChallenge; }
    ChallengeDataBundle CurrentChallengeBackUp() const { return curBackupeChallenge; }

    // A fresh challenge for the two teams; changes nothing here. completion is the 0..1
    // difficulty figure (0.5 for quick challenges, match index / 59 in a tournament).
    ChallengeDataBundle CreateNewChallenge(float completion, TeamData::TEAM_IDS t1, TeamData::TEAM_IDS t2,
                                           MATCH_TYPE tag, TeamData::TEAM_IDS userTeam) const;
    // A match is chosen: active record and backup both become bundle.
    void SetCurActiveChallenge(const ChallengeDataBundle& bundle);
    // The active record becomes data; the backup stays (restarting a match from its backup).
    void SetChallengeData(const ChallengeDataBundle& data);
    // No challenge is set any more.
    void ResetChallengeData();
    // Counts one delivery: runs credited (never negative) and whether it was a dismissal. The
    // ball joins ballByBall; where gives where a hit ball went (its hit, angle and reach are
    // copied), none: the ball was not hit.
    void UpdateScore(int runs, bool isOut, const BallMark* where = nullptr);
    // Takes the last counted delivery back (the reverse-ball power-up).
    void ReverseLastBall();
    ResultBundle CheckChallengeComplete();
    // The seed of the current match's deliveries: the active record's, or (when it has none)
    // one drawn now from the game's stream and kept in the active record and the backup, so a
    // replay of the match from its backup bowls the same balls again.
    uint32_t EnsureDeliverySeed();
    static constexpr uint32_t MAX_DELIVERY_SEED = (1u << 24) - 1;

    // "Score <runs> runs from <balls> balls" for the active record or the given one.
    std::string GetChallengeString() const;
    static std::string GetChallengeString(const ChallengeDataBundle& challenge);
    TeamData::TEAM_IDS GetBattingTeamID() const { return curActiveChallenge.battingTeamId; }

    // Whether the last counted delivery can still be taken back.
    bool CanReverseLastBall() const { return lastBallReversible; }

    ChallengeDataBundle curActiveChallenge;
    ChallengeDataBundle curBackupeChallenge;
    ChallengeDataBundle quickChallenge;       // generated on the selection screen, waiting to be played
    ChallengeDataBundle tournamentChallenge;  // the tournament's next match
    // A challenge asked for from outside the menu (a code on the command line or in a link):
    // the menu starts it as soon as it opens on its home page.
    std::optional<ChallengeDataBundle> pendingChallenge;
    bool isChallengeWon = false;
    int32_t lastBallRun = -1;   // runs credited on the last delivery
    bool lastBallOut = false;   // whether the last delivery was a dismissal
    // The balls counted into the active record since the match began, one mark each (a ball
    // taken back leaves it). Emptied when a match's record is set (SetCurActiveChallenge,
    // SetChallengeData), kept after the match for the result page.
    BallByBall ballByBall;

    ChallengeManager();

private:
    void ForgetLastBall() { lastBallReversible = false; }

    // The runs actually taken off runsToMake by the last delivery (less than lastBallRun when
    // the delivery made more than was needed), so taking it back restores the exact count.
    int32_t lastBallRunsTaken = 0;
    // A delivery has been counted into the active record and not taken back yet.
    bool lastBallReversible = false;

    static std::unique_ptr<ChallengeManager> _instance;
};
