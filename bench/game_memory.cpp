// Peak memory of the game: the built program run headless on the demo scripts, each in a process
// of its own, and the most memory it held resident ("Maximum resident set size", the kernel's
// ru_maxrss of the finished child) reported in MB. The same as
//   /usr/bin/time -v crease --headless --data-dir $(mktemp -d) --seed 1 --script demos/full_game.txt
// The wall time is that of the whole run (the scripts step fixed 1/60 s frames as fast as they can).
// BM_PeakMemoryWindow... runs it in a real window instead, on an X server of its own (Xvfb),
// where the script plays in real time; it is skipped, saying why, where Xvfb is missing.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double peakMb = 0;
};

// Runs the game once with these arguments (after the program name) and this data folder:
// headless, or in a window on the X display `display` (its sound on SDL's dummy driver).
Run RunIn(std::vector<std::string> args, const std::string& display, const fs::path& dir) {
    args.insert(args.begin(), {"--data-dir", dir.string(), "--seed", "1"});
    if (display.empty()) args.insert(args.begin(), "--headless");
    args.insert(args.begin(), CREASE_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    Run r;
    const pid_t pid = fork();
    if (pid == 0) {
        // The game's log goes nowhere; its screenshots go where the script says.
        if (FILE* devnull = freopen("/dev/null", "w", stderr)) (void)devnull;
        if (FILE* devnull = freopen("/dev/null", "w", stdout)) (void)devnull;
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        r.peakMb = double(usage.ru_maxrss) / 1024.0;  // KB on Linux
    }
    return r;
}

// The same in a fresh data folder. With `again` the run measured is the second start there: the
// first one, not measured, keeps the pictures it drew, which the second one loads.
Run RunGame(const std::vector<std::string>& args, const std::string& display = "", bool again = false) {
    const fs::path dir = fs::temp_directory_path() / ("crease-bench-memory-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    Run r = RunIn(args, display, dir);
    if (again && r.ok) r = RunIn(args, display, dir);
    fs::remove_all(dir, ec);
    return r;
}

void PeakMemoryIn(benchmark::State& state, std::vector<std::string> args, const std::string& display,
                  bool again = false) {
    double peak = 0, sum = 0;
    int runs = 0;
    for (auto _ : state) {
        const Run r = RunGame(args, display, again);
        if (!r.ok) {
            state.SkipWithError("the game did not finish its script");
            break;
        }
        peak = std::max(peak, r.peakMb);
        sum += r.peakMb;
        ++runs;
    }
    state.counters["peak_MB"] = peak;
    state.counters["mean_peak_MB"] = runs ? sum / runs : 0;
}

void PeakMemory(benchmark::State& state, std::vector<std::string> args) { PeakMemoryIn(state, std::move(args), ""); }

const std::string kDemos = CREASE_DEMOS_DIR;

// The whole game from a fresh start: splash, menu, two quick challenges, the tournament pages.
void BM_PeakMemoryFullGame(benchmark::State& state) {
    PeakMemory(state, {"--script", kDemos + "/full_game.txt"});
}
BENCHMARK(BM_PeakMemoryFullGame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The match scene alone, from its intro to a six and the pause menu.
void BM_PeakMemoryMatchScene(benchmark::State& state) {
    PeakMemory(state, {"--start-scene", "Match", "--script", kDemos + "/match.txt"});
}
BENCHMARK(BM_PeakMemoryMatchScene)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The menu alone, left after three seconds.
void BM_PeakMemoryMenu(benchmark::State& state) {
    const fs::path script = fs::temp_directory_path() / ("crease-bench-memory-menu-" + std::to_string(getpid()) + ".txt");
    {
        FILE* f = std::fopen(script.c_str(), "w");
        if (!f) {
            state.SkipWithError("cannot write the menu script");
            return;
        }
        std::fputs("at 3.0 quit\n", f);
        std::fclose(f);
    }
    PeakMemory(state, {"--start-scene", "Menu", "--script", script.string()});
    std::error_code ec;
    fs::remove(script, ec);
}
BENCHMARK(BM_PeakMemoryMenu)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// An X server of its own for the window runs: Xvfb on the first free display, gone with it.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            if (FILE* devnull = freopen("/dev/null", "w", stderr)) (void)devnull;
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        // Xvfb writes its display number once it takes connections.
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n > 0) name_ = ":" + std::string(buf, size_t(n)).substr(0, std::string(buf, size_t(n)).find('\n'));
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A fresh start through a quick challenge's first balls: the whole game's demo up to the
// balls after the first hit, then quit.
std::string QuickChallengeScript() {
    std::ifstream in(kDemos + "/full_game.txt");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string at, what;
        double t = 0;
        if (!(words >> at >> t >> what) || at != "at" || what == "screenshot") continue;
        if (t <= 40.0) out << line << "\n";
    }
    out << "at 41.0 quit\n";
    const fs::path script = fs::temp_directory_path() / ("crease-bench-memory-window-" + std::to_string(getpid()) + ".txt");
    std::ofstream(script) << out.str();
    return script.string();
}

// The peak a player's machine sees: a window (composed in software on Xvfb, as on any machine
// without a graphics chip), real time, from the splash to the third ball of a quick challenge.
// kept_art:0 is a fresh start; kept_art:1 the start after it in the same data folder, which
// loads the pictures the first one kept.
void BM_PeakMemoryWindowQuickChallenge(benchmark::State& state) {
    VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed (or did not start): no window to measure in (apt-get install xvfb)");
        return;
    }
    const std::string script = QuickChallengeScript();
    PeakMemoryIn(state, {"--script", script}, display.name(), state.range(0) != 0);
    std::error_code ec;
    fs::remove(script, ec);
}
BENCHMARK(BM_PeakMemoryWindowQuickChallenge)->ArgName("kept_art")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
