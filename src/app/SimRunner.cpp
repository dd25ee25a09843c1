/*
 * Plays matches with the autoplay bot and checks the game's bookkeeping as it goes. Main parses
 * the options, holds the data folder and prints what Run returns; Run sets up the engine and loops
 * over bot, engine step and Observe. During a match the game calls OnReport, which counts the
 * delivery and advances the expected totals; Observe follows the match and menu pages and compares
 * those totals with the challenge's own record. Disagreements go to Violation and decide the exit
 * code. StartMatch sets the expected totals, so it has to run before the first report of a match.
 */
#include "app/SimRunner.h"

#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "art/ArtCache.h"
#include "engine/Engine.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "match/GamePlayController.h"
#include "match/BallDynamics.h"
#include "match/BallResult.h"
#include "match/HUDManager.h"
#include "engine/UI.h"
#include "modes/ChallengeCode.h"
#include "modes/ChallengeManager.h"
#include "modes/DailyChallenge.h"
#include "modes/Milestones.h"
#include "modes/IPLTournament.h"
#include "modes/PowerUpData.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"
#include "shell/MenuController.h"
#include "shell/RootGameController.h"

namespace fs = std::filesystem;

namespace {
// CREASE_SIM_DEBUG set: a line per swipe and per report on standard error, for tuning.
bool DebugTrace() {
    static const bool on = std::getenv("CREASE_SIM_DEBUG") != nullptr;
    return on;
}
// The number must fill the whole string: `12x` reads 12 but stops at the x and is refused, as are
// an empty string, a leading plus sign and a value that overflows. `v` can be changed even when
// the answer is false.
bool ParseCount(const std::string& s, long long lo, long long hi, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && v >= lo && v <= hi;
}

// The menu scene: the bot starts there, as a player does after the logo.
constexpr const char* MENU_SCENE = "Menu";
// The most violations listed: a broken game repeats itself; the count still tells.
constexpr size_t MAX_LISTED_VIOLATIONS = 50;
}  // namespace

// ---- Options ---------------------------------------------------------------------------------

bool SimOptions::Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    // Starts from the defaults, so nothing of an earlier parse into the same object stays.
    out = SimOptions{};
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only option names reach this set; values are stepped over below. `--seed 5 --matches 5`
        // is therefore no repetition.
        if (!seen.insert(a).second) {
            error = "option " + a + " given twice";
            return false;
        }
        if (a == "--json") {
            out.json = true;
            continue;
        }
        if (a == "--verbose") {
            out.verbose = true;
            continue;
        }
        if (a == "--daily") continue;  // settled below
        static const std::set<std::string> valued{"--mode", "--matches", "--seed", "--skill", "--data-dir",
                                                    "--max-matches", "--challenge", "--today"};
        if (!valued.count(a)) {
            error = a.rfind("-", 0) == 0 ? "unknown sim option " + a : "unexpected argument " + a;
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "option " + a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        // Wide enough for the top seed, 4294967295, and for numbers past it to be refused by range
        // instead of wrapping.
        long long n = 0;
        if (a == "--mode") {
            if (v == "quick")
                out.mode = Autoplay::Mode::QUICK;
            else if (v == "tournament")
                out.mode = Autoplay::Mode::TOURNAMENT;
            else {
                error = "--mode takes quick or tournament, not " + v;
                return false;
            }
        } else if (a == "--matches") {
            if (!ParseCount(v, 1, 100000, n)) {
                error = "--matches takes a whole number from 1 to 100000, not " + v;
                return false;
            }
            out.matches = int(n);
        } else if (a == "--seed") {
            if (!ParseCount(v, 0, 4294967295LL, n)) {
                error = "--seed takes a whole number from 0 to 4294967295, not " + v;
                return false;
            }
            out.seed = unsigned(n);
        } else if (a == "--skill") {
            bool ok = false;
            out.skill = Autoplay::ParseSkill(v, ok);
            if (!ok) {
                error = "--skill takes perfect, good or random, not " + v;
                return false;
            }
        } else if (a == "--data-dir") {
            out.dataDir = v;
        } else if (a == "--challenge") {
            // The code is decoded only to learn whether it can be read; what is kept is its
            // normalised text.
            const ChallengeCode::Decoded d = ChallengeCode::Decode(v);
            if (!d.ok()) {
                error = "--challenge " + v + ": " + d.message;
                return false;
            }
            out.challengeCode = ChallengeCode::Normalise(v);
        } else if (a == "--today") {
            out.today = DailyChallenge::ParseDate(v);
            if (!out.today) {
                error = "--today takes a date as YYYY-MM-DD, not " + v;
                return false;
            }
        } else if (a == "--max-matches") {
            if (!ParseCount(v, 1, 10000000, n)) {
                error = "--max-matches takes a whole number from 1 up, not " + v;
                return false;
            }
            out.maxMatches = int(n);
        }
    }
    // One kind of match at a time.
    const bool daily = seen.count("--daily") > 0, code = !out.challengeCode.empty();
    // Checked after the loop, when every option is known, so the result does not depend on their
    // order: `--mode quick --daily` and `--daily --mode quick` fail alike.
    if (daily && code) {
        error = "--daily and --challenge cannot be played together";
        return false;
    }
    if ((daily || code) && seen.count("--mode")) {
        error = std::string(daily ? "--daily" : "--challenge") + " plays its own challenge; leave out --mode";
        return false;
    }
    if (daily) out.mode = Autoplay::Mode::DAILY;
    if (code) out.mode = Autoplay::Mode::CODE;
    return true;
}

std::string SimOptions::Usage(const std::string& program) {
    return "usage: " + program +
           " sim [--mode quick|tournament] [--matches N] [--seed S] [--skill perfect|good|random] [--json]"
           " [--data-dir DIR] [--max-matches N] [--verbose]\n"
           "       [--daily | --challenge CODE] [--today YYYY-MM-DD]\n"
           "  plays N quick challenges (or N tournaments) with the autoplay bot, headless, and prints\n"
           "  what happened; with --json the last line is one JSON object. Without --data-dir the run\n"
           "  uses a fresh folder of its own, so your saves are never touched. --max-matches stops after\n"
           "  that many matches in either mode (a short tournament soak). --daily plays the day's challenge\n"
           "  N times (the first is the day's result), --challenge CODE a friend's code N times; --today\n"
           "  sets the daily's date. A code that cannot be read is refused with exit code 2.\n";
}

// ---- Summary ---------------------------------------------------------------------------------

std::string SimSummary::ToJson() const {
    // An ordered object keeps the keys in the order they are added here; the plain json type would
    // sort them by name.
    nlohmann::ordered_json j;
    j["mode"] = mode;
    j["skill"] = skill;
    j["seed"] = seed;
    j["matches"] = matches;
    j["won"] = won;
    j["lost"] = lost;
    j["balls"] = balls;
    j["runs"] = runs;
    j["dots"] = dots;
    j["ones"] = ones;
    j["twos"] = twos;
    j["threes"] = threes;
    j["fours"] = fours;
    j["sixes"] = sixes;
    j["bowled"] = bowled;
    j["caught"] = caught;
    j["runouts"] = runouts;
    // Rounded to one decimal as a double: 87.46 becomes 874.6, then 875, then 87.5. Rounded as a
    // float and widened at the end, such a value could print with stray digits.
    j["longest_six_m"] = std::round(double(longest_six_m) * 10) / 10;
    j["sim_seconds"] = std::round(sim_seconds * 10) / 10;
    j["wall_seconds"] = std::round(wall_seconds * 100) / 100;
    j["realtime_factor"] = std::round(RealtimeFactor() * 10) / 10;
    j["invariant_violations"] = invariant_violations;
    // An explicit array, so that a run without a finished match writes [] and not null.
    nlohmann::ordered_json played = nlohmann::ordered_json::array();
    for (const SimChallenge& c : challenges)
        played.push_back({{"challenge_code", c.challenge_code}, {"ball_by_ball", c.ball_by_ball}, {"won", c.won}});
    j["challenges"] = played;
    if (tournamentMode) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const SimTournament& t : tournaments)
            list.push_back({{"team", t.team},
                            {"finish_state", t.finish_state},
                            {"champion", t.champion},
                            {"matches_played", t.matches_played}});
        j["tournaments"] = list;
    }
    return j.dump();
}

std::string SimSummary::ToText() const {
    // Share of all balls faced: 3 of 24 gives 12.5%. With no balls it gives 0.0% instead of
    // dividing by zero.
    auto pct = [&](int n) {
        char b[16];
        std::snprintf(b, sizeof b, "%.1f%%", balls > 0 ? 100.0 * n / balls : 0.0);
        return std::string(b);
    };
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << "sim " << mode << ", skill " << skill << ", seed " << seed << "\n";
    s << "  matches " << matches << ": won " << won << ", lost " << lost << "\n";
    s << "  balls " << balls << ", runs " << runs << " (" << (balls ? double(runs) / balls : 0.0) << " a ball)\n";
    s << "  dots " << dots << " (" << pct(dots) << "), singles " << ones << ", twos " << twos << ", threes " << threes
      << ", fours " << fours << " (" << pct(fours) << "), sixes " << sixes << " (" << pct(sixes) << ")\n";
    s << "  wickets: bowled " << bowled << ", caught " << caught << ", run out " << runouts << " ("
      << pct(bowled + caught + runouts) << " of balls)\n";
    s << "  longest six " << longest_six_m << " m; four or more run: " << allRun << "\n";
    s << "  second reports of a delivery (not counted by the HUD): " << ignoredReports << "\n";
    for (const std::string& t : ignoredReportTexts) s << "    " << t << "\n";
    for (const SimTournament& t : tournaments)
        s << "  tournament: team " << t.team << ", finish state " << t.finish_state << ", champion " << t.champion
          << ", matches played " << t.matches_played << "\n";
    s << "  simulated " << sim_seconds << " s in " << wall_seconds << " s of wall time (" << RealtimeFactor()
      << " x real time)\n";
    s << "  invariant violations: " << invariant_violations.size() << "\n";
    for (const std::string& v : invariant_violations) s << "    " << v << "\n";
    return s.str();
}

// ---- The run ---------------------------------------------------------------------------------

SimRunner::SimRunner(SimOptions options) : opt_(std::move(options)), bot_(opt_.skill, opt_.mode, opt_.seed) {
    // The initialiser list above builds bot_ from opt_, not from the moved-from parameter, so opt_
    // has to be declared before bot_ in the class.
    switch (opt_.mode) {
        case Autoplay::Mode::QUICK: sum_.mode = "quick"; break;
        case Autoplay::Mode::TOURNAMENT: sum_.mode = "tournament"; break;
        case Autoplay::Mode::DAILY: sum_.mode = "daily"; break;
        case Autoplay::Mode::CODE: sum_.mode = "challenge"; break;
    }
    bot_.SetChallengeCode(opt_.challengeCode);
    sum_.skill = Autoplay::SkillName(opt_.skill);
    sum_.seed = opt_.seed;
    sum_.tournamentMode = opt_.mode == Autoplay::Mode::TOURNAMENT;
}

// The list stops at the cap, and later violations go to the log alone. The exit code in Main asks
// only whether the list is empty, which the cap cannot change.
void SimRunner::Violation(const std::string& text) {
    if (sum_.invariant_violations.size() < MAX_LISTED_VIOLATIONS) sum_.invariant_violations.push_back(text);
    Debug::LogError("Sim: " + text);
}

// Runs through the ReportObserver hook while a match is being played. It changes only the run's
// own figures; the challenge's record is not read here but in Observe, after the engine's step,
// for which recordPending_ is set.
void SimRunner::OnReport(const MatchContext::Outcome& outcome) {
    // The figures as the summary counts them: -1 for out, else the runs; the runs completed
    // before a run-out; a six's carry.
    const int score = outcome.IsOut() ? -1 : outcome.runs;
    const int outState = int(outcome.howOut);
    const int addedRun = outcome.IsOut() ? outcome.runs : 0;
    const float dist = outcome.carry;
    GamePlayController* gc = GamePlayController::GetInstance();
    if (!gc || gc->LeavingMatch()) return;  // the HUD does not count these either
    const std::string where = Debug::Str("match ", sum_.matches + 1, ", delivery ", gc->deliveryNumber);
    if (gc->deliveryNumber == lastReported_) {
        // The HUD counts a delivery once and drops this one; the run lists it apart, so the
        // reporter that spoke twice can be found.
        ++sum_.ignoredReports;
        if (sum_.ignoredReportTexts.size() < 10)
            sum_.ignoredReportTexts.push_back(where + Debug::Str(": second report (score ", score, ", out type ",
                                                                 outState, ") after the counted one"));
        return;
    }
    lastReported_ = gc->deliveryNumber;
    ++matchReports_;
    if (DebugTrace()) {
        // Stays -1 when the bat did not touch the ball or the sprite shown is none of the seven;
        // otherwise it is the position, 0 to 6, of the sprite in the timing feedback.
        int timing = -1;
        if (gc->ballCollideBat && gc->HudElements && gc->HudElements->BallCycleFeedBack) {
            const BallResult* br = gc->HudElements->BallCycleFeedBack;
            for (int t = 0; t < 7; ++t)
                if (br->TimingResult && br->TimingResult->sprite == br->TimingResultSprites[size_t(t)]) timing = t;
        }
        std::fprintf(stderr, "report %d: score %d out %d added %d dist %.1f timing %d\n", gc->deliveryNumber, score,
                     outState, addedRun, dist, timing);
    }
    ++sum_.balls;
    // A run-out after two completed runs has score -1 and addedRun 2, so max(-1, 0) + 2 credits 2
    // runs. A four has score 4 and addedRun 0, which credits 4.
    const int credited = std::max(score, 0) + addedRun;
    // With the mapping at the top this catches negative runs: -2 when not out makes the score -2,
    // and -1 when out makes addedRun -1. The report is listed and still counted.
    if (score < -1 || addedRun < 0 || (score != -1 && addedRun != 0))
        Violation(where + Debug::Str(": impossible report (score ", score, ", added ", addedRun, ")"));
    sum_.runs += credited;
    switch (score) {
        case -1:
            if (outState == GamePlayController::BOWLED) ++sum_.bowled;
            else if (outState == GamePlayController::CAUGHT) ++sum_.caught;
            else if (outState == GamePlayController::RUNOUT) ++sum_.runouts;
            else Violation(where + ": out without a way of getting out");
            break;
        case 0: ++sum_.dots; break;
        case 1: ++sum_.ones; break;
        case 2: ++sum_.twos; break;
        case 3: ++sum_.threes; break;
        default:
            // Four or six: over the rope, along the ground or on the full; or (rarely) four or
            // more run while the ball is thrown in: then the returned ball reports it.
            if (gc->Ball && gc->Ball->Phase() == Delivery::Phase::THROWN) {
                // The throw is asked about before the score, so a four that was run counts here
                // and not as a boundary. A five is accepted only on this path; without a throw it
                // ends as a violation.
                ++sum_.allRun;
            } else if (score == 4) {
                ++sum_.fours;
            } else if (score == 6) {
                ++sum_.sixes;
                sum_.longest_six_m = std::max(sum_.longest_six_m, dist);
            } else {
                Violation(where + Debug::Str(": score ", score, " without a throw"));
            }
            break;
    }
    expectBalls_ += 1;
    expectRuns_ += credited;
    expectWickets_ += score == -1 ? 1 : 0;
    recordPending_ = true;
}

// Observe calls this on the first frame that shows a new controller. The expected totals begin at
// the challenge's own figures, not at zero, so a challenge that opens with balls, runs or wickets
// already on the board is followed correctly.
void SimRunner::StartMatch() {
    const ChallengeManager::ChallengeDataBundle c = ChallengeManager::GetInstance()->CurrentChallenge();
    inMatch_ = true;
    matchEnded_ = false;
    matchStart_ = simTime_;
    // -1 and 0 both stand for "none yet": no report counted, no delivery seen. Observe tests
    // lastSeenDelivery_ > 0 before it asks for a missing report.
    lastReported_ = -1;
    lastSeenDelivery_ = 0;
    matchReports_ = 0;
    // The balls left at the start are kept because ballToFace runs down during play; EndMatch
    // needs the first value as the upper limit for counted deliveries.
    matchBallsAtStart_ = c.ballToFace;
    expectBalls_ = c.currentBall;
    expectRuns_ = c.currentRun;
    expectWickets_ = c.currentWicket;
    // A time limit in simulated seconds that grows with the length of the challenge; max keeps one
    // ball's allowance when none are left to face.
    matchCap_ = 60 + SECONDS_PER_BALL_CAP * std::max(c.ballToFace, 1);
    if (DebugTrace())
        std::fprintf(stderr, "match %d: %d runs from %d balls, %d wickets down (tournament %d)\n", sum_.matches + 1,
                     c.runsToMake, c.ballToFace, c.currentWicket, int(c.isTournament));
    if (c.challengeID == ChallengeManager::INVALID_CHALLENGE) Violation(Debug::Str("match ", sum_.matches + 1, " started with no challenge"));
    // The expected totals have just been copied from this record, so here only the range checks
    // can fire.
    CheckRecord("at the start");
}

// Compares the challenge's record with the totals built from the reports. After a mismatch the
// expectation takes the record's value, so one slip is told once: if the record says 6 balls and
// the reports 7, later deliveries are compared starting from 6.
void SimRunner::CheckRecord(const char* when) {
    const ChallengeManager::ChallengeDataBundle c = ChallengeManager::GetInstance()->CurrentChallenge();
    const std::string where = Debug::Str("match ", sum_.matches + 1, " ", when);
    if (c.ballToFace < 0 || c.runsToMake < 0 || c.currentBall < 0 || c.currentRun < 0 || c.currentWicket < 0 ||
        c.currentWicket > 10)
        Violation(Debug::Str(where, ": negative or impossible count (balls left ", c.ballToFace, ", runs needed ",
                             c.runsToMake, ", balls ", c.currentBall, ", runs ", c.currentRun, ", wickets ",
                             c.currentWicket, ")"));
    if (c.currentBall != expectBalls_) {
        Violation(Debug::Str(where, ": the challenge counts ", c.currentBall, " balls, the reports ", expectBalls_));
        expectBalls_ = c.currentBall;
    }
    if (c.currentRun != expectRuns_) {
        Violation(Debug::Str(where, ": the challenge has ", c.currentRun, " runs, the reports add up to ", expectRuns_));
        expectRuns_ = c.currentRun;
    }
    if (c.currentWicket != expectWickets_) {
        Violation(Debug::Str(where, ": the challenge has ", c.currentWicket, " wickets, the reports ", expectWickets_));
        expectWickets_ = c.currentWicket;
    }
}

// Runs while the match's controller still exists, on the first frame that finds it leaving.
// sum_.matches goes up here, which is why messages during a match say matches + 1 and later ones
// plain matches.
void SimRunner::EndMatch() {
    matchEnded_ = true;
    ChallengeManager* cm = ChallengeManager::GetInstance();
    const ChallengeManager::ChallengeDataBundle c = cm->CurrentChallenge();
    // Three ways to be over: no balls left, no runs needed, ten wickets down. Anything with runs
    // still needed counts as lost, a match left early included.
    const bool over = c.ballToFace <= 0 || c.runsToMake < 1 || c.currentWicket >= 10;
    ++sum_.matches;
    ++tournamentMatches_;
    if (!over) {
        // Left without finishing: the bot never quits, so this is the game's doing.
        Violation(Debug::Str("match ", sum_.matches, " was left before the challenge was over"));
    }
    (c.runsToMake < 1 ? sum_.won : sum_.lost) += 1;
    SimChallenge played;
    // Encoded from the backup bundle, because the current one has been played down by now. In a
    // tournament the code stays empty.
    if (!c.isTournament) played.challenge_code = ChallengeCode::Normalise(ChallengeCode::Encode(cm->CurrentChallengeBackUp()));
    played.ball_by_ball = cm->ballByBall.Row("");
    played.won = c.runsToMake < 1;
    sum_.challenges.push_back(played);
    if (DebugTrace())
        std::fprintf(stderr, "match %d %s: %d runs short, %d balls left, %d wickets down\n", sum_.matches,
                     c.runsToMake < 1 ? "won" : "lost", c.runsToMake, c.ballToFace, c.currentWicket);
    if (matchReports_ > matchBallsAtStart_)
        Violation(Debug::Str("match ", sum_.matches, ": ", matchReports_, " deliveries counted in a challenge of ",
                             matchBallsAtStart_, " balls"));
    lastMatchEnd_ = simTime_;
    awaitingEndPage_ = true;
}

// Asks for every history slot after each match, the first included, and only for the key's
// presence, not its value.
void SimRunner::CheckPreferences() {
    // The result page records the match in the player's last ten results.
    for (int i = 0; i < ProfileManager::MATCH_HISTORY_COUNT; ++i)
        if (!PlayerPrefs::HasKey(ProfileManager::KeyFor(i)))
            Violation(Debug::Str("after match ", sum_.matches, ": preference ", ProfileManager::KeyFor(i), " missing"));
}

void SimRunner::CheckTournamentPreferences() {
    // Back on the tournament page the result has been handed to the tournament and saved.
    const int tid = IPLTournament::GetInstance()->UserTeam();
    if (tid < 0) return;
    // For team 3 the keys are LastLeagueMatchIndex3 and updatedIndex3.
    for (const char* k : {"LastLeagueMatchIndex", "updatedIndex"})
        if (!PlayerPrefs::HasKey(k + std::to_string(tid)))
            Violation(Debug::Str("after match ", sum_.matches, ": preference ", k, tid, " missing"));
    for (int slot = 0; slot < IPLTournament::TEAM_COUNT; ++slot)
        if (!PlayerPrefs::HasKey(IPLTournament::StatKey("MatchPlayed", slot, tid)))
            Violation(Debug::Str("after match ", sum_.matches, ": preference ",
                                 IPLTournament::StatKey("MatchPlayed", slot, tid), " missing"));
    CheckTournamentTable();
}

void SimRunner::CheckTournamentTable() {
    IPLTournament* t = IPLTournament::GetInstance();
    const int tid = t->UserTeam();
    if (tid < 0) return;
    // Every league match has a winner and a loser; points come from wins.
    int won = 0, lost = 0, played = 0;
    for (int slot = 0; slot < IPLTournament::TEAM_COUNT; ++slot) {
        const int w = t->MatchWon[size_t(slot)], l = t->MatchLost[size_t(slot)], p = t->MatchPlayed[size_t(slot)];
        const int pts = t->TotalPoint[size_t(slot)];
        // Three wins and a loss must read played 4, points 6.
        if (w < 0 || l < 0 || p != w + l || pts != 2 * w)
            Violation(Debug::Str("tournament of team ", tid, ": table row ", slot, " does not add up (played ", p,
                                 ", won ", w, ", lost ", l, ", points ", pts, ")"));
        won += w;
        lost += l;
        played += p;
    }
    // Each match adds one win, one loss and two to the games played: after 5 matches 5, 5 and 10.
    // The equalities also hold for an empty table.
    if (won != lost || played != 2 * won || won > IPLTournament::LEAGUE_MATCH_COUNT)
        Violation(Debug::Str("tournament of team ", tid, ": the table has ", won, " wins and ", lost, " losses"));
}

// Observe calls this frame after frame while the menu is up. Once a finished tournament is
// recorded, currentTeam_ moves on and no longer equals UserTeam(), which keeps the same tournament
// from being recorded again before the bot has begun the next.
void SimRunner::TournamentStep() {
    IPLTournament* t = IPLTournament::GetInstance();
    if (currentTeam_ < 0 || t->UserTeam() != currentTeam_ || !t->TournamentComplete()) return;
    SimTournament r;
    r.team = currentTeam_;
    r.finish_state = int(t->GetUserFinishState());
    r.champion = int(t->GetWinnerTeam());
    r.matches_played = tournamentMatches_;
    CheckTournamentTable();
    sum_.tournaments.push_back(r);
    ++tournamentsDone_;
    tournamentMatches_ = 0;
    // The next tournament, with the next team in turn.
    currentTeam_ = int((opt_.seed + unsigned(tournamentsDone_)) % unsigned(IPLTournament::TEAM_COUNT));
    bot_.SetTournamentTeam(currentTeam_);
    if (tournamentsDone_ >= opt_.matches) stop_ = true;
}

// Runs after each engine step and works by noticing change. A controller pointer not seen before
// means a new match, LeavingMatch() means its end, and the menu's current page tells which saved
// results can be checked. Setting stop_ ends the loop in Run.
void SimRunner::Observe() {
    GamePlayController* gc = GamePlayController::GetInstance();
    if (gc && gc != controller_) {
        controller_ = gc;
        StartMatch();
    }
    // Forgotten as soon as it is gone, so that a later controller counts as new even if it is
    // allocated at the same address.
    if (!gc) controller_ = nullptr;
    if (gc && inMatch_ && !matchEnded_) {
        if (recordPending_) {
            recordPending_ = false;
            CheckRecord(Debug::Str("after delivery ", lastReported_).c_str());
        }
        // A new delivery may only be prepared once the last one was counted.
        if (gc->deliveryNumber != lastSeenDelivery_) {
            // When delivery 5 appears, 4 must be the last one reported. The very first delivery
            // has no forerunner, hence the test for 0.
            if (lastSeenDelivery_ > 0 && lastReported_ != lastSeenDelivery_)
                Violation(Debug::Str("match ", sum_.matches + 1, ", delivery ", lastSeenDelivery_, " was never counted"));
            lastSeenDelivery_ = gc->deliveryNumber;
        }
        if (gc->LeavingMatch()) {
            // No further delivery will come to reveal an uncounted last ball, so it is checked on
            // leaving.
            if (lastSeenDelivery_ > 0 && lastReported_ != lastSeenDelivery_)
                Violation(Debug::Str("match ", sum_.matches + 1, ", last delivery ", lastSeenDelivery_, " was never counted"));
            EndMatch();
        } else if (simTime_ - matchStart_ > matchCap_) {
            Violation(Debug::Str("match ", sum_.matches + 1, " never ended (", int(simTime_ - matchStart_),
                                 " simulated seconds, ", matchReports_, " deliveries)"));
            stop_ = true;
        }
    }
    // The controller is gone although LeavingMatch() was never seen: EndMatch did not run, and the
    // match is not counted.
    if (!gc && inMatch_ && !matchEnded_) {
        Violation(Debug::Str("match ", sum_.matches + 1, " disappeared before it ended"));
        inMatch_ = false;
    }
    if (gc && matchEnded_) return;

    MenuController* mc = MenuController::Instance();
    if (mc && awaitingEndPage_ && mc->CurrentMenu == MenuController::CHALLENGE_END) {
        awaitingEndPage_ = false;
        inMatch_ = false;
        CheckPreferences();
        // The tournament's keys are not looked for on this page but later, once its status page is
        // up.
        tournamentKeysPending_ = opt_.mode == Autoplay::Mode::TOURNAMENT;
        // In a tournament run opt_.matches counts tournaments, and TournamentStep does the
        // stopping. maxMatches counts single matches in every mode, and 0 sets no limit.
        if (opt_.mode != Autoplay::Mode::TOURNAMENT && sum_.matches >= opt_.matches) stop_ = true;
        if (opt_.maxMatches > 0 && sum_.matches >= opt_.maxMatches) stop_ = true;
    }
    if (mc && tournamentKeysPending_ && mc->CurrentMenu == MenuController::TOURNAMENT_STATUS) {
        tournamentKeysPending_ = false;
        CheckTournamentPreferences();
    }
    if (opt_.mode == Autoplay::Mode::TOURNAMENT && mc) TournamentStep();
    if (!gc && simTime_ - lastMatchEnd_ > MENU_CAP_SECONDS) {
        Violation(Debug::Str("no match started for ", int(MENU_CAP_SECONDS), " simulated seconds after match ",
                             sum_.matches));
        stop_ = true;
    }
}

// Uses an engine that is already running and leaves it running; its renderer, seed and data folder
// then stay in force, and opt_.seed steers only the bot and the choice of team. Otherwise it
// starts a silent engine without a renderer and shuts it down at the end.
SimSummary SimRunner::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    const bool ownEngine = !Engine::IsRunning();
    std::string tempDir;
    if (ownEngine) {
        EngineConfig config;
        config.renderer = Renderer::Kind::NONE;
        config.sound = false;
        config.seeded = true;
        config.seed = opt_.seed;
        config.dataDir = opt_.dataDir;
        if (config.dataDir.empty()) {
            // A folder of the run's own: a player's saves are never touched by a sim.
            std::random_device rd;
            std::error_code ec;
            // The random number keeps runs going on at the same time in folders of their own.
            tempDir = (fs::temp_directory_path(ec) / ("crease-sim-" + std::to_string(rd()))).string();
            fs::create_directories(tempDir, ec);
            config.dataDir = tempDir;
        }
        Engine::Init(config);
    }
    // A fresh game: nothing left over from an earlier run in this process.
    ChallengeManager::ResetForTests();
    PowerUpData::ResetForTests();
    ProfileManager::ResetForTests();
    IPLTournament::ResetForTests();
    RootGameController::ResetForTests();
    Milestones::ResetForTests();
    const bool todayWasSet = DailyChallenge::TodayIsSet();
    if (opt_.today) DailyChallenge::SetToday(opt_.today);
    RegisterScenes();
    // The bot goes from the menu to a match and back hundreds of times: the pictures stay drawn.
    ArtCache::SetKeepAll(true);
    // Nothing shows the pictures of a run with no renderer: only their geometry is made.
    const ArtCache::Pictures picturesBefore = ArtCache::GetPictures();
    if (!Engine::renderer() || Engine::renderer()->kind() == Renderer::Kind::NONE)
        ArtCache::SetPictures(ArtCache::Pictures::SKETCHED);
    // Pictures drawn by an earlier run in the given data folder are loaded, not drawn again (a
    // run in a fresh folder of its own keeps them where the caller said, if anywhere).
    const std::string artBefore = ArtCache::DiskFolder();
    if (ownEngine && artBefore.empty() && !opt_.dataDir.empty())
        ArtCache::SetDiskFolder(CommandLine::ArtCacheFolder(opt_.dataDir));
    GamePlayController::ReportObserver = [this](const MatchContext::Outcome& o) { OnReport(o); };
    if (opt_.mode == Autoplay::Mode::TOURNAMENT) {
        currentTeam_ = int(opt_.seed % unsigned(IPLTournament::TEAM_COUNT));
        bot_.SetTournamentTeam(currentTeam_);
    }

    SceneManager::LoadScene(MENU_SCENE);
    while (!stop_ && Engine::IsRunning()) {
        // The bot acts first, the engine then advances by a fixed frame, and Observe sees the
        // result. Time is counted in frames, so the limits do not depend on the machine's speed.
        bot_.BeforeFrame();
        Engine::Step(Autoplay::FRAME);
        simTime_ += Autoplay::FRAME;
        Observe();
    }

    // The hook captured `this`; left in place it would point to a dead runner once this object is
    // gone.
    GamePlayController::ReportObserver = nullptr;
    if (opt_.today && !todayWasSet) DailyChallenge::SetToday(std::nullopt);
    ArtCache::SetKeepAll(false);
    ArtCache::SetPictures(picturesBefore);
    ArtCache::SetDiskFolder(artBefore);
    sum_.sim_seconds = simTime_;
    // A run whose progress did not reach the disk is not a healthy run.
    PlayerPrefs::Save();
    // The save and this check have to come before the shutdown and the removal of the temporary
    // folder, while there is still somewhere to save to.
    if (PlayerPrefs::FailedSaves() > 0)
        Violation(Debug::Str("progress could not be saved (", PlayerPrefs::FailedSaves(), " failed saves; last: ",
                             PlayerPrefs::LastSaveError(), ")"));
    if (ownEngine) {
        Engine::Shutdown();
        // Set only when this run made the folder, so a folder given by the caller is never
        // removed.
        if (!tempDir.empty()) {
            std::error_code ec;
            fs::remove_all(tempDir, ec);
        }
    }
    sum_.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return sum_;
}

// Exit codes: 0 for a run without violations, 1 with some, 2 for bad options, 3 when the data
// folder is in use.
int SimRunner::Main(const std::string& program, const std::vector<std::string>& args) {
    SimOptions options;
    std::string error;
    if (!SimOptions::Parse(args, options, error)) {
        std::cerr << program << " sim: " << error << "\n" << SimOptions::Usage(program);
        return 2;
    }
    Debug::SetQuiet(!options.verbose);
    // A sim in a player's data folder holds it as a game does: never two writers at once.
    FolderLock lock;
    // Only IN_USE stops the run; other outcomes let it go on. The lock object lives until Main
    // returns, so it outlasts the engine's shutdown in Run.
    if (!options.dataDir.empty() && lock.Take(options.dataDir, error) == FolderLock::Outcome::IN_USE) {
        std::cerr << program << " sim: " << error << "\n";
        return 3;
    }
    // From the command line a sim without a data folder of its own keeps its drawn pictures in
    // the player's, where the game keeps them too: pictures are no save, and nothing else of the
    // player's is read or changed.
    if (options.dataDir.empty()) ArtCache::SetDiskFolder(CommandLine::ArtCacheFolder(CommandLine::DefaultDataDir()));
    SimRunner runner(options);
    const SimSummary s = runner.Run();
    std::cout << s.ToText();
    if (options.json) std::cout << s.ToJson() << "\n";
    std::cout.flush();
    return s.invariant_violations.empty() ? 0 : 1;
}
