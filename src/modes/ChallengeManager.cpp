/*
 * Makes up challenges from a difficulty and the player's recent wins, then keeps score of the one
 * being played. A match is set through SetCurActiveChallenge, each ball goes through UpdateScore,
 * and CheckChallengeComplete reads the resulting record to say whether it is over. The active
 * record changes with each ball while the backup keeps the starting position for a restart. What
 * UpdateScore remembers of the last ball is what ReverseLastBall undoes, so setting or resetting a
 * record must forget it.
 */
#include "modes/ChallengeManager.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/ProfileManager.h"

std::unique_ptr<ChallengeManager> ChallengeManager::_instance;

ChallengeManager* ChallengeManager::GetInstance() {
    if (!_instance) _instance = std::make_unique<ChallengeManager>();
    return _instance.get();
}

// Pointers taken from GetInstance before this call are left dangling.
void ChallengeManager::ResetForTests() { _instance.reset(); }

ChallengeManager::ChallengeManager() {
    // Every record starts zeroed; the active one is marked "no challenge".
    curActiveChallenge.ballToFace = -1;
    curActiveChallenge.runsToMake = -1;
    curActiveChallenge.currentBall = -1;
    curActiveChallenge.currentRun = -1;
    curActiveChallenge.challengeID = INVALID_CHALLENGE;
}

ChallengeManager::ChallengeDataBundle ChallengeManager::CreateNewChallenge(float completion, TeamData::TEAM_IDS t1,
                                                                           TeamData::TEAM_IDS t2, MATCH_TYPE tag,
                                                                           TeamData::TEAM_IDS userTeam) const {
    float C = completion;
    // Written as a negated range test because comparisons with NaN are false: NaN lands in here,
    // where C < 0 || C > 1 would let it through.
    if (!(C >= 0.f && C <= 1.f)) {
        float clamped = (C > 1.f) ? 1.f : 0.f;  // NaN counts as the easiest challenge
        Debug::LogWarning(Debug::Str("ChallengeManager: difficulty ", C, " is outside 0..1, using ", clamped));
        C = clamped;
    }

    // W: the player's share of wins among the last ten matches; A: the overall difficulty.
    const float W = ProfileManager::GetInstance()->GetWinPercentHistory() / 100.f;
    const float A = (W + C) * 0.5f;

    const float R1 = Random::Range(0.f, 2.f);
    const float R2 = Random::Range(0.f, 6.f);

    float X;
    // A quick challenge gets its length from recent wins and a random roll, other matches mainly
    // from the difficulty passed in.
    if (tag == QUICK_CHALLENGE) {
        const int R3 = Random::Range(0, 20);
        X = 40.f * W + static_cast<float>(R3);
    } else {
        X = 40.f * C + 10.f * W;
    }

    // Required run rate, in runs per six balls (6 to 17).
    const float P = R1 + 3.f * W + 2.f * C + 6.f + 4.f * A;

    ChallengeDataBundle b;

    // A whole number of overs to face.
    const int N = static_cast<int>(R2 + 6.f + 10.f * A + X);
    // Rounded down to whole overs. With W and C at 0.5, R2 = 3 and R3 = 10 a quick challenge has N
    // = 3 + 6 + 5 + 30 = 44, so 42 balls. With W in 0..1, N is at least 6, so there is at least
    // one over to face.
    b.ballToFace = (N / 6) * 6;

    // The innings is already under way: whole overs bowled, leaving room for the challenge.
    const int R4 = Random::Range(10, 100 - b.ballToFace);
    // With 42 balls to face the draw runs from 10 to 58; a draw of 40 becomes 36 balls. The lower
    // bound of 10 means at least one over has been bowled.
    b.currentBall = (R4 / 6) * 6;

    // At P = 11.5 and 42 balls this is 80.5, cut to 80 runs.
    b.runsToMake = static_cast<int>(std::fabs(P * static_cast<float>(b.ballToFace) / 6.f));

    // The total so far: scored at a fraction of the required rate, spread a little.
    float F, U;
    // The steeper the required rate, the smaller the share of it scored so far. For P = 11.5 and
    // 36 balls bowled, six overs at 11.5 * 0.7 make 48.3, so R5 = 1 gives a total of 48.
    if (P < 8.f) {
        F = 0.9f; U = 1.2f;
    } else if (P < 12.f) {
        F = 0.7f; U = 1.1f;
    } else if (P < 16.f) {
        F = 0.5f; U = 1.1f;
    } else if (P < 20.f) {
        F = 0.3f; U = 1.2f;
    } else {
        F = 0.2f; U = 1.2f;
    }
    const float R5 = Random::Range(0.8f, U);
    b.currentRun = static_cast<int>(R5 * ((static_cast<float>(b.currentBall) / 6.f) * (P * F)));
    if (b.currentRun >= 201) b.currentRun = (b.currentBall <= 53) ? Random::Range(40, 80) : Random::Range(90, 130);

    float K;
    if (tag == QUICK_CHALLENGE) {
        K = 2.f * W + 4.f * A;
    } else {
        const float R6 = Random::Range(0.5f, 1.5f);
        K = 2.f * C + 4.f * A + R6;
    }
    // With W and C in 0..1, K is at most 6 for a quick challenge and 7.5 otherwise, so the player
    // starts with at least three wickets in hand.
    b.currentWicket = static_cast<int>(K);

    if (userTeam == t1) {
        b.battingTeamId = t1;
        b.bowlingTeamId = t2;
    } else {
        // A userTeam that is neither t1 nor t2 also ends here, with t2 batting.
        b.battingTeamId = t2;
        b.bowlingTeamId = t1;
    }

    b.isTournament = (tag == IPL);

    const int R7 = Random::Range(0, 100);
    if (R7 < 50) {
        b.isFirstInnings = true;
        b.oppRun = 0;
        b.oppBall = 0;
        b.oppWicket = 0;
    } else {
        b.isFirstInnings = false;
        b.oppRun = static_cast<int>(P * 20.f);
        b.oppBall = 120;
        b.oppWicket = Random::Range(0, 6) + 3;
    }

    // deliverySeed keeps its default of 0, so the seed is drawn later by EnsureDeliverySeed.
    b.isComplete = false;
    b.challengeID = tag;
    return b;
}

void ChallengeManager::SetCurActiveChallenge(const ChallengeDataBundle& bundle) {
    curActiveChallenge = bundle;
    curBackupeChallenge = bundle;
    ballByBall.Clear();
    ForgetLastBall();
}

void ChallengeManager::SetChallengeData(const ChallengeDataBundle& data) {
    curActiveChallenge = data;
    ballByBall.Clear();
    ForgetLastBall();
}

// The backup and ballByBall are left as they are, so the finished match can still be shown or
// restarted.
void ChallengeManager::ResetChallengeData() {
    curActiveChallenge.ballToFace = -1;
    curActiveChallenge.runsToMake = -1;
    curActiveChallenge.currentBall = -1;
    curActiveChallenge.currentRun = -1;
    curActiveChallenge.currentWicket = 0;
    curActiveChallenge.isComplete = false;
    curActiveChallenge.challengeID = INVALID_CHALLENGE;
    isChallengeWon = false;
    ForgetLastBall();
}

void ChallengeManager::UpdateScore(int runs, bool isOut, const BallMark* where) {
    ChallengeDataBundle& c = curActiveChallenge;
    const int before = c.runsToMake;
    c.runsToMake = c.runsToMake - runs;
    if (c.runsToMake <= 0) c.runsToMake = 0;
    // Measured after the clamp: with 3 needed, a six takes off only 3, while currentRun still
    // grows by 6.
    lastBallRunsTaken = before - c.runsToMake;

    c.ballToFace -= 1;
    c.currentBall += 1;
    c.currentRun += runs;
    if (isOut) c.currentWicket += 1;

    lastBallOut = isOut;
    lastBallRun = runs;
    lastBallReversible = true;

    BallMark mark = BallMark::FromCount(runs, isOut);
    // Only the direction and reach are taken from where; kind and runs come from the counted
    // score, so the mark cannot disagree with it.
    if (where) {
        mark.hit = where->hit;
        mark.angle = where->angle;
        mark.reach = where->reach;
    }
    ballByBall.Add(mark);
}

void ChallengeManager::ReverseLastBall() {
    // Only a delivery that was counted into this record, and only once: taking back the same
    // ball twice would hand the player balls and wickets that were never lost.
    if (!lastBallReversible) {
        Debug::LogWarning("ChallengeManager: no delivery to take back");
        return;
    }
    ChallengeDataBundle& c = curActiveChallenge;
    c.ballToFace += 1;
    // Adds back what was really taken off. After a six with 3 needed this restores 3, where adding
    // lastBallRun would leave 6 to make.
    c.runsToMake += lastBallRunsTaken;
    c.currentBall -= 1;
    c.currentRun -= lastBallRun;
    if (lastBallOut) c.currentWicket -= 1;
    ballByBall.RemoveLast();
    lastBallReversible = false;
}

ChallengeManager::ResultBundle ChallengeManager::CheckChallengeComplete() {
    const ChallengeDataBundle& c = curActiveChallenge;
    const bool over = c.ballToFace <= 0 || c.runsToMake < 1 || c.currentWicket >= 10;
    // Only the runs decide the win, so reaching the target with the last ball, or on the ball the
    // tenth wicket falls, counts as won.
    if (over) isChallengeWon = c.runsToMake < 1;

    ResultBundle r;
    r.isValid = over;
    r.isUserWin = over && isChallengeWon;
    r.isTournament = c.isTournament;
    r.challengeData = c;
    return r;
}

std::string ChallengeManager::GetChallengeString() const { return GetChallengeString(curActiveChallenge); }

std::string ChallengeManager::GetChallengeString(const ChallengeDataBundle& challenge) {
    return "Score " + std::to_string(challenge.runsToMake) + " runs from " + std::to_string(challenge.ballToFace) +
           " balls";
}

uint32_t ChallengeManager::EnsureDeliverySeed() {
    if (curActiveChallenge.deliverySeed == 0) {
        // Seeds fit the challenge code's 24 bits; 0 means "none".
        const uint32_t seed = static_cast<uint32_t>(Random::Range(1, int(MAX_DELIVERY_SEED) + 1));
        curActiveChallenge.deliverySeed = seed;
        // The backup takes the seed only if it is of the same kind of match and has none, so a
        // seed it already holds is not overwritten.
        if (curBackupeChallenge.challengeID == curActiveChallenge.challengeID &&
            curBackupeChallenge.deliverySeed == 0)
            curBackupeChallenge.deliverySeed = seed;
    }
    return curActiveChallenge.deliverySeed;
}
