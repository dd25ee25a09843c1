// Peak memory of the game: the built program run headless on the demo scripts, each in a process
// of its own, and the most memory it held resident ("Maximum resident set size", the kernel's
// ru_maxrss of the finished child) reported in MB. The same as
//   /usr/bin/time -v crease --headless --data-dir $(mktemp -d) --seed 1 --script demos/full_game.txt
// The wall time is that of the whole run (the scripts step fixed 1/60 s frames as fast as they can).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double peakMb = 0;
};

// Runs the game with these arguments (after the program name) and a fresh data folder.
Run RunGame(std::vector<std::string> args) {
    const fs::path dir = fs::temp_directory_path() / ("crease-bench-memory-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    args.insert(args.begin(), {CREASE_BINARY, "--headless", "--data-dir", dir.string(), "--seed", "1"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    Run r;
    const pid_t pid = fork();
    if (pid == 0) {
        // The game's log goes nowhere; its screenshots go where the script says.
        if (FILE* devnull = freopen("/dev/null", "w", stderr)) (void)devnull;
        if (FILE* devnull = freopen("/dev/null", "w", stdout)) (void)devnull;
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
    fs::remove_all(dir, ec);
    return r;
}

void PeakMemory(benchmark::State& state, std::vector<std::string> args) {
    double peak = 0, sum = 0;
    int runs = 0;
    for (auto _ : state) {
        const Run r = RunGame(args);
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
    const fs::path script = fs::temp_directory_path() / "crease-bench-memory-menu.txt";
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
}
BENCHMARK(BM_PeakMemoryMenu)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
