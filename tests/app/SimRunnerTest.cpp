// The autoplay run: a short sim of every mode and skill plays real matches to their end and
// finds the game keeping its promises (no invariant broken), and its counts add up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimRunner.h"
#include "modes/DailyChallenge.h"
#include "engine/Log.h"

namespace {

// SimRunner is exercised here in two ways. RunSim turns a SimCase into SimOptions and plays the
// matches inside the test process, while RunOneQuickMatch starts the built program and hands back
// its exit code and printed text. Two further tests play nothing: one feeds a hand-filled summary
// through ToJson, the other gives argument lists to SimOptions::Parse. In a SimCase, a maxMatches
// above 0 is the match count a test expects, and 0 leaves that to matches.
struct SimCase {
    Autoplay::Mode mode;
    Autoplay::Skill skill;
    int matches;
    int maxMatches;
};

SimSummary RunSim(const SimCase& c, unsigned seed) {
    SimOptions o;
    o.mode = c.mode;
    o.skill = c.skill;
    o.matches = c.matches;
    o.maxMatches = c.maxMatches;
    o.seed = seed;
    // The switch is global to Debug, so it is turned off again after the run; otherwise later
    // tests in this process would stay quiet.
    Debug::SetQuiet(true);
    SimSummary s = SimRunner(o).Run();
    Debug::SetQuiet(false);
    return s;
}

std::string Describe(const SimSummary& s) { return s.ToText(); }

TEST(SimRunnerTest, EveryModeAndSkillPlaysItsMatchesWithNoBrokenInvariant) {
    const std::vector<SimCase> cases{
        {Autoplay::Mode::QUICK, Autoplay::Skill::PERFECT, 2, 0},
        {Autoplay::Mode::QUICK, Autoplay::Skill::GOOD, 2, 0},
        {Autoplay::Mode::QUICK, Autoplay::Skill::RANDOM, 2, 0},
        // A tournament runs to at least 14 matches; two of them show the screens around them.
        {Autoplay::Mode::TOURNAMENT, Autoplay::Skill::PERFECT, 1, 2},
        {Autoplay::Mode::TOURNAMENT, Autoplay::Skill::GOOD, 1, 2},
        {Autoplay::Mode::TOURNAMENT, Autoplay::Skill::RANDOM, 1, 2},
    };
    for (const SimCase& c : cases) {
        const SimSummary s = RunSim(c, 3);
        SCOPED_TRACE(Describe(s));
        EXPECT_TRUE(s.invariant_violations.empty());
        // A tournament case has matches 1 and maxMatches 2, so 2 matches are expected; a quick
        // case has 2 and 0, so matches decides.
        const int expected = c.maxMatches > 0 ? c.maxMatches : c.matches;
        EXPECT_EQ(s.matches, expected);
        EXPECT_EQ(s.won + s.lost, s.matches);
        // Every counted ball falls in exactly one outcome.
        EXPECT_EQ(s.dots + s.ones + s.twos + s.threes + s.fours + s.sixes + s.allRun + s.bowled + s.caught + s.runouts,
                  s.balls);
        // At least, not equal: allRun balls count as an outcome above but have no fixed value in
        // this sum. Two ones and a four make 6, and runs from an allRun ball come on top.
        EXPECT_GE(s.runs, s.ones + 2 * s.twos + 3 * s.threes + 4 * s.fours + 6 * s.sixes);
        EXPECT_GT(s.balls, 0);
        EXPECT_GT(s.sim_seconds, 0);
    }
}

TEST(SimRunnerTest, ThePerfectBotTimesEveryBallAndOutscoresTheRandomOne) {
    const SimSummary perfect = RunSim({Autoplay::Mode::QUICK, Autoplay::Skill::PERFECT, 3, 0}, 5);
    const SimSummary random = RunSim({Autoplay::Mode::QUICK, Autoplay::Skill::RANDOM, 3, 0}, 5);
    SCOPED_TRACE(Describe(perfect) + Describe(random));
    // Both ball counts are divisors below, so a zero has to stop the test here.
    ASSERT_GT(perfect.balls, 0);
    ASSERT_GT(random.balls, 0);
    // Runs per ball are compared because the two runs may face different numbers of balls. With 60
    // off 12 against 24 off 12, 5.0 must beat 2 * 2.0 = 4.0.
    EXPECT_GT(double(perfect.runs) / perfect.balls, 2 * double(random.runs) / random.balls);
    EXPECT_GT(perfect.sixes, perfect.balls / 2) << "a perfectly timed lofted shot clears the rope";
}

TEST(SimRunnerTest, TheSameSeedPlaysTheSameRun) {
    const SimCase c{Autoplay::Mode::QUICK, Autoplay::Skill::GOOD, 2, 0};
    SimSummary a = RunSim(c, 11), b = RunSim(c, 11);
    // Wall time depends on the machine, not the seed, so both get the same value before the texts
    // are compared.
    a.wall_seconds = b.wall_seconds = 1;
    EXPECT_EQ(a.ToJson(), b.ToJson());
}

TEST(SimRunnerTest, TheJsonLineCarriesTheSummaryKeysInOrder) {
    SimSummary s;
    s.mode = "tournament";
    s.skill = "good";
    s.seed = 4;
    s.tournamentMode = true;
    s.tournaments.push_back({3, 4, 3, 17});
    s.invariant_violations.push_back("match 1, delivery 2 was never counted");
    s.challenges.push_back({"2E8C6VAGA6MRSFQB80", "4.6W", true});
    // ordered_json keeps the keys as they stand in the text; plain json would sort them and hide a
    // changed order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(s.ToJson());
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected{"mode", "skill", "seed", "matches", "won", "lost", "balls", "runs", "dots",
                                            "ones", "twos", "threes", "fours", "sixes", "bowled", "caught", "runouts",
                                            "longest_six_m", "sim_seconds", "wall_seconds", "realtime_factor",
                                            "invariant_violations", "challenges", "tournaments"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(j["tournaments"][0]["matches_played"], 17);
    EXPECT_EQ(j["challenges"][0]["challenge_code"], "2E8C6VAGA6MRSFQB80");
    EXPECT_EQ(j["challenges"][0]["ball_by_ball"], "4.6W");
    EXPECT_EQ(j["invariant_violations"][0], "match 1, delivery 2 was never counted");
}

TEST(SimRunnerTest, BadOptionsAreRefusedWithAReason) {
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    // The refused code ending in 81 differs from the accepted one only in its last character, so
    // length alone cannot catch it. 2027-02-30 has the right shape but is no real day.
    const std::vector<Bad> cases{{{"--mode", "league"}, "--mode"},
                                 {{"--matches", "0"}, "--matches"},
                                 {{"--skill", "lucky"}, "--skill"},
                                 {{"--seed", "-1"}, "--seed"},
                                 {{"--json", "--json"}, "twice"},
                                 {{"--matches"}, "needs a value"},
                                 {{"--fast"}, "unknown"},
                                 {{"--challenge", "2E8C6V-AGA6MR-SFQB81"}, "typing mistake"},
                                 {{"--challenge", "2E8C6V"}, "18 letters"},
                                 {{"--daily", "--challenge", "2E8C6VAGA6MRSFQB80"}, "together"},
                                 {{"--daily", "--mode", "quick"}, "leave out --mode"},
                                 {{"--today", "2027-02-30"}, "YYYY-MM-DD"}};
    for (const Bad& b : cases) {
        SimOptions o;
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(b.args, o, error)) << b.args[0];
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    SimOptions o;
    std::string error;
    ASSERT_TRUE(SimOptions::Parse({"--mode", "tournament", "--matches", "3", "--seed", "9", "--skill", "random", "--json"},
                                  o, error))
        << error;
    EXPECT_EQ(o.mode, Autoplay::Mode::TOURNAMENT);
    EXPECT_EQ(o.matches, 3);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.skill, Autoplay::Skill::RANDOM);
    EXPECT_TRUE(o.json);
    // The options still hold the tournament parse from above, so the mode must change to CODE
    // without any --mode. The code comes out in capitals with its dashes removed.
    ASSERT_TRUE(SimOptions::Parse({"--challenge", "2e8c6v-aga6mr-sfqb80", "--today", "2027-01-03"}, o, error)) << error;
    EXPECT_EQ(o.mode, Autoplay::Mode::CODE);
    EXPECT_EQ(o.challengeCode, "2E8C6VAGA6MRSFQB80");
    EXPECT_EQ(o.today, DailyChallenge::ParseDate("2027-01-03"));
}

// `crease sim` for one quick match with this data folder: its exit code, standard output in `out`.
int RunOneQuickMatch(const std::string& dataDir, std::string& out) {
    // The dummy drivers let the program run without a screen or sound device. The folder goes into
    // the shell command unquoted, so it must contain no spaces or shell characters.
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + CREASE_BINARY +
                            " sim --mode quick --matches 1 --seed 2 --skill perfect --json --data-dir " + dataDir +
                            " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose waits for the program and returns a wait status, not the exit code, so it is unpacked
    // below; a program ended by a signal gives -1.
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimRunnerTest, TheProgramPrintsTheSummaryWithTheJsonObjectLastAndKeepsToItsDataFolder) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/crease-sim-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::string out;
    EXPECT_EQ(RunOneQuickMatch(dir + "/data", out), 0) << out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // With the trailing newlines gone, this takes the last line. If no newline is left, rfind
    // gives npos, and npos + 1 wraps to 0, which takes the whole text.
    const std::string last = out.substr(out.rfind('\n') + 1);
    // The false turns exceptions off, so bad text gives a discarded value and the next check can
    // show the output.
    const nlohmann::json j = nlohmann::json::parse(last, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << out;
    EXPECT_EQ(j["matches"], 1);
    EXPECT_EQ(j["invariant_violations"].size(), 0u);
    EXPECT_NE(out.find("invariant violations: 0"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::is_empty(dir + "/data")) << "the result page saved the profile there";
    EXPECT_FALSE(std::filesystem::exists(dir + "/data/art-cache")) << "a sim draws no picture, so it keeps none";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(SimRunnerTest, ARunWhoseProgressCannotBeSavedFails) {
    std::string out;
    // Files cannot be created in this kernel folder even by root, so saving fails whatever user
    // runs the test.
    EXPECT_EQ(RunOneQuickMatch("/proc/self/task", out), 1) << out;
    // RunOneQuickMatch drops standard error, so the message has to appear on standard output.
    EXPECT_NE(out.find("progress could not be saved"), std::string::npos) << out;
}

}  // namespace
