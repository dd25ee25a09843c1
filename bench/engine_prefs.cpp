// The preferences store with a great many keys (an earlier version's file can bring 20,000):
// one save of the whole store, as the game makes after the carry-over and on every change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {

void BM_SaveManyKeys(benchmark::State& state) {
    Debug::SetQuiet(true);
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("crease-bench-prefs-" + std::to_string(getpid()))).string();
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(dir);
    for (int i = 0; i < state.range(0); ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(20, 'v'));
    int n = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("changed", ++n);  // a save writes only a changed store
        benchmark::DoNotOptimize(PlayerPrefs::Save());
    }
    PlayerPrefs::ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveManyKeys)->Arg(100)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
