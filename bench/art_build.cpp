// Drawing the game's pictures: every sprite set from nothing (the cache is cleared each time),
// and the sets one scene needs.
#include <benchmark/benchmark.h>

#include "art/ArtCache.h"
#include "art/ArtCatalog.h"

namespace {
void BuildSets(benchmark::State& state, const std::vector<std::string>& names) {
    ArtCatalog::RegisterAll();
    size_t frames = 0;
    for (auto _ : state) {
        ArtCache::Clear();
        frames = 0;
        for (const std::string& n : names) frames += ArtCatalog::Build(n).frames.size();
        benchmark::DoNotOptimize(frames);
    }
    state.counters["pictures"] = double(frames);
    ArtCache::Clear();
}

void BM_ArtAllSets(benchmark::State& state) {
    ArtCatalog::RegisterAll();
    BuildSets(state, ArtCatalog::Names());
}
BENCHMARK(BM_ArtAllSets)->Unit(benchmark::kMillisecond);

// The match scene: ground, mini-map, ball, HUD, logos, power-ups, effects and every figure set.
void BM_ArtMatchScene(benchmark::State& state) {
    ArtCatalog::RegisterAll();
    std::vector<std::string> names;
    for (const std::string& n : ArtCatalog::Names())
        if (n != "ui") names.push_back(n);
    BuildSets(state, names);
}
BENCHMARK(BM_ArtMatchScene)->Unit(benchmark::kMillisecond);

// The menu scene: widgets, logos and power-up icons.
void BM_ArtMenuScene(benchmark::State& state) { BuildSets(state, {"ui", "logos", "powerups", "effects"}); }
BENCHMARK(BM_ArtMenuScene)->Unit(benchmark::kMillisecond);

// The same, prepared on four threads as a loading screen does.
void BM_ArtMatchScenePrepared(benchmark::State& state) {
    ArtCatalog::RegisterAll();
    std::vector<std::string> names;
    for (const std::string& n : ArtCatalog::Names())
        if (n != "ui") names.push_back(n);
    for (auto _ : state) {
        ArtCache::Clear();
        benchmark::DoNotOptimize(ArtCatalog::Prepare(names, 4));
    }
    ArtCache::Clear();
}
BENCHMARK(BM_ArtMatchScenePrepared)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Every set of the catalog on its own (BM_ArtOneSet/<name>), registered from the catalog so a
// new set is timed as soon as it exists.
int main(int argc, char** argv) {
    ArtCatalog::RegisterAll();
    for (const std::string& n : ArtCatalog::Names())
        benchmark::RegisterBenchmark(("BM_ArtOneSet/" + n).c_str(),
                                     [n](benchmark::State& state) { BuildSets(state, {n}); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
