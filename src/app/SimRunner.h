#pragma once
// `crease sim`: the autoplay bot plays N quick challenges (or N whole tournaments, for teams
// chosen in turn) headless, in the real scenes, as fast as the machine allows, and the runner
// counts what happened to every delivery from the HUD's delivery reports. Each count is
// checked against the challenge record the game keeps; whatever breaks what the game promises
// (a delivery counted twice or not at all, a negative count, runs that do not add up, a
// challenge that never ends, a tournament table that does not add up, a preference key
// missing after a match) is listed as an invariant violation.
//
//   crease sim --mode quick|tournament --matches N --seed S --skill perfect|good|random
//              [--json] [--data-dir DIR] [--max-matches N] [--verbose]
//              [--daily | --challenge CODE] [--today YYYY-MM-DD]
// --daily plays the day's challenge from its page, --challenge types the code into PLAY A CODE
// and plays it (N times each); --today sets the date the daily takes as today.
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "match/core/MatchContext.h"

struct SimOptions {
    Autoplay::Mode mode = Autoplay::Mode::QUICK;
    int matches = 10;  // quick challenges, or tournaments
    unsigned seed = 1;
    Autoplay::Skill skill = Autoplay::Skill::GOOD;
    bool json = false;
    std::string dataDir;  // empty: a fresh folder, removed afterwards
    bool verbose = false; // the game's log on standard error
    int maxMatches = 0;   // stop after this many matches in any mode (0: no limit)
    std::string challengeCode;  // CODE mode: the code's bare characters
    std::optional<int> today;   // the daily's today (days since 1970-01-01)

    // The arguments after "sim". False with a one-line message when they are not valid.
    static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
    static std::string Usage(const std::string& program);
};

struct SimTournament {
    int team = -1;
    int finish_state = 0;
    int champion = -1;
    int matches_played = 0;
};

// One match's challenge: its code (empty for a tournament match, which no code holds) and its
// balls, one symbol each.
struct SimChallenge {
    std::string challenge_code;
    std::string ball_by_ball;
    bool won = false;
};

struct SimSummary {
    std::string mode, skill;
    unsigned seed = 0;
    int matches = 0, won = 0, lost = 0;
    int balls = 0, runs = 0, dots = 0, ones = 0, twos = 0, threes = 0, fours = 0, sixes = 0;
    int bowled = 0, caught = 0, runouts = 0;
    float longest_six_m = 0;
    int allRun = 0;  // four or more run (not boundaries), counted in runs only
    // Reports of a delivery already counted: the HUD drops them, the run notes them.
    int ignoredReports = 0;
    std::vector<std::string> ignoredReportTexts;
    double sim_seconds = 0, wall_seconds = 0;
    std::vector<std::string> invariant_violations;
    std::vector<SimTournament> tournaments;
    std::vector<SimChallenge> challenges;
    bool tournamentMode = false;

    double RealtimeFactor() const { return wall_seconds > 0 ? sim_seconds / wall_seconds : 0; }
    // One line of JSON with the keys in the order of the summary.
    std::string ToJson() const;
    // A few lines for people.
    std::string ToText() const;
};

class SimRunner {
public:
    explicit SimRunner(SimOptions options);
    // Plays the whole run. Starts the engine (null renderer, silent audio, seeded) unless it
    // is running already, and shuts it down again if it started it.
    SimSummary Run();

    // `crease sim ...`: the exit code (0 healthy, 1 invariant violations, 2 bad arguments).
    static int Main(const std::string& program, const std::vector<std::string>& args);

    // A hard stop for one match, in simulated seconds per ball of the challenge (plus a little
    // for the intro and the end), and for the menu between two matches.
    static constexpr double SECONDS_PER_BALL_CAP = 40;
    static constexpr double MENU_CAP_SECONDS = 300;

private:
    struct MatchWatch;
    void Violation(const std::string& text);
    void Observe();
    void OnReport(const MatchContext::Outcome& outcome);
    void StartMatch();
    void EndMatch();
    void CheckRecord(const char* when);
    void CheckPreferences();
    void CheckTournamentTable();
    void CheckTournamentPreferences();
    void TournamentStep();

    SimOptions opt_;
    SimSummary sum_;
    Autoplay bot_;
    double simTime_ = 0;
    bool stop_ = false;

    // The match being played.
    const void* controller_ = nullptr;
    bool inMatch_ = false, matchEnded_ = false;
    double matchStart_ = 0, lastMatchEnd_ = 0;
    double matchCap_ = 0;
    int lastReported_ = -1;   // delivery number of the last counted report
    int lastSeenDelivery_ = 0;
    int expectBalls_ = 0, expectRuns_ = 0, expectWickets_ = 0;
    bool recordPending_ = false;  // a report arrived; the record is checked after the frame
    int matchReports_ = 0, matchBallsAtStart_ = 0;
    bool awaitingEndPage_ = false;
    bool tournamentKeysPending_ = false;
    int tournamentMatches_ = 0;
    int tournamentsDone_ = 0;
    int currentTeam_ = -1;
};
