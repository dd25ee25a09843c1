// The match as the player sees it: one physics step of live play, one drawn frame of the match
// scene (off-screen software canvas and null renderer), building the menu and match scenes
// with their pictures, and a cold start up to the first drawn menu frame.
//
// Live play means a hit ball in the air or on the ground with a fielder running after it, the
// batsman, bowler, keeper and umpire animating and the HUD up: the bench plays deliveries as a
// player would (tap the intro, press play, swipe at the ball) and times only the steps in
// which that holds, so every figure is a frame of the busiest part of a delivery.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/SceneList.h"
#include "app/SimRunner.h"
#include "art/ArtCache.h"
#include "art/FigureAnimation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/BallDynamics.h"
#include "match/GamePlayController.h"
#include "match/MatchCoach.h"
#include "match/NextBallInfo.h"
#include "audio/Commentry.h"
#include "match/actors/Fielder.h"
#include "match/actors/FielderManager.h"
#include "match/actors/FieldingAttribute.h"
#include "modes/ChallengeManager.h"
#include "modes/IPLTournament.h"
#include "modes/PowerUpData.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScene.h"
#include "shell/RootGameController.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The benchmarks' data folder: one per process, since benchmarks run side by side must not empty
// each other's, and gone when the program ends.
const std::string& DataFolder() {
    static const struct Folder {
        std::string path = (fs::temp_directory_path() / ("crease-bench-match-" + std::to_string(getpid()))).string();
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } folder;
    return folder.path;
}

// A fresh data folder and a fresh engine, as at the start of the program.
void StartEngine(Renderer::Kind renderer) {
    const std::string& dir = DataFolder();
    std::error_code ec;
    fs::remove_all(dir, ec);
    Debug::SetQuiet(true);
    Time::fixedDeltaTime = 0.02f;
    RootGameController::ResetForTests();
    ChallengeManager::ResetForTests();
    PowerUpData::ResetForTests();
    ProfileManager::ResetForTests();
    TeamData::ResetForTests();
    Commentry::ResetForTests();
    IPLTournament::ResetForTests();
    // Pictures made as the game makes them: only their geometry with nothing to show them, the
    // figures' frames each drawn when first shown where something is drawn.
    ArtCache::SetPictures(renderer == Renderer::Kind::NONE ? ArtCache::Pictures::SKETCHED
                                                          : ArtCache::Pictures::WHEN_SHOWN);
    EngineConfig cfg;
    cfg.renderer = renderer;
    cfg.dataDir = dir;
    cfg.seeded = true;
    cfg.seed = 1;
    Engine::Init(cfg);
    // A player past the first match: no coaching notes holding up the deliveries.
    PlayerPrefs::SetInt(MatchCoach::PREF_KEY, 0);
    SceneManager::ClearRegistry();
    RegisterScenes();
}

void StopEngine() {
    ArtCache::WaitForPutOff();  // and whatever else is drawn behind the frame loop
    Engine::Shutdown();
    ArtCache::SetPictures(ArtCache::Pictures::DRAWN);
    RootGameController::ResetForTests();
    ChallengeManager::ResetForTests();
    Debug::ClearCapture();
}

// Plays deliveries of a challenge that never ends, the way a player does.
class LivePlay {
public:
    GamePlayController* gc = nullptr;

    bool Load() {
        ChallengeManager* cm = ChallengeManager::GetInstance();
        auto c = cm->CreateNewChallenge(0.5f, TeamData::INDIA, TeamData::AUSTRALIA, ChallengeManager::QUICK_CHALLENGE,
                                        TeamData::INDIA);
        c.ballToFace = 100000;
        c.runsToMake = 1000000;
        c.currentWicket = 0;
        cm->SetCurActiveChallenge(c);
        if (!SceneManager::LoadScene(MatchScene::NAME)) return false;
        Frames(2);
        gc = GamePlayController::GetInstance();
        return gc && Press("IntroTap");
    }

    // A hit ball on the move with somebody running after it.
    bool Live() const {
        if (!gc || gc->Ball->Phase() != Delivery::Phase::HIT) return false;
        for (const Fielder* f : gc->Fielders->AllFielders)
            if (f->curAnimState == FieldingAttribute::RUNNING) return true;
        return false;
    }

    // Steps frames until play is live; false if a whole delivery passes without it.
    bool UntilLive() {
        for (int tries = 0; tries < 20; ++tries) {
            if (Live()) return true;
            if (gc->Ball->Phase() == Delivery::Phase::HIT) {
                // A hit that nobody chases any more: let the delivery finish.
                if (!StepUntil([&] { return Live() || gc->Ball->Phase() != Delivery::Phase::HIT; }, 15))
                    return false;
                continue;
            }
            if (!PlayDelivery()) return false;
        }
        return Live();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(Time::fixedDeltaTime);
    }

    int deliveries() const { return delivery; }

private:
    int delivery = 0;

    bool Press(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b) return false;
        b->Press();
        Frames(1);
        return true;
    }

    bool StepUntil(const std::function<bool()>& cond, double seconds) {
        for (int i = 0; i < int(seconds / Time::fixedDeltaTime); ++i) {
            if (cond()) return true;
            Frames(1);
        }
        return cond();
    }

    float TimeToLine(float line) const {
        const BallDynamics* b = gc->Ball;
        const float perStep = b->curBallSpeed.y + b->ballTraverseTime * b->curBallAccr;
        return perStep > 0 ? (b->transform().localPosition.y - line) / perStep * Time::fixedDeltaTime : 1e9f;
    }

    // Waits for the next ball and swipes at it, a little early now and then so the ball stays
    // in the field and has to be fetched.
    bool PlayDelivery() {
        if (!StepUntil([&] { return gc->NextBallPause->gameObject->activeSelf() ||
                                    gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 20))
            return false;
        // Wickets never run out: the innings goes on for as long as the bench plays.
        ChallengeManager* cm = ChallengeManager::GetInstance();
        if (cm->CurrentChallenge().currentWicket > 0) {
            auto c = cm->CurrentChallenge();
            c.currentWicket = 0;
            cm->SetCurActiveChallenge(c);
        }
        if (gc->NextBallPause->gameObject->activeSelf() && !Press("PlayButton")) return false;
        if (!StepUntil([&] { return gc->Ball->Phase() == Delivery::Phase::BOWLED; }, 10)) return false;
        static const float kAngles[] = {20, 60, 90, 120, 160, 45, 135};
        static const float kLeads[] = {0.5f, 0.6f, 0.36f, 0.45f};
        const float angle = kAngles[delivery % 7];
        const float lead = kLeads[delivery % 4];
        ++delivery;
        const float windowTop = gc->StrikerBatPos + gc->batHitRegionRange;
        const float dt = Time::fixedDeltaTime;
        if (!StepUntil([&] { return TimeToLine(windowTop) <= lead + 3 * dt; }, 4)) return true;
        const float rad = angle * 0.0174532924f;
        const Vector2 from{0, -200}, to = from + Vector2{std::cos(rad), std::sin(rad)} * 260.f;
        Input::PointerDown(Canvas::CanvasToScreen(from));
        Frames(1);
        Input::PointerMove(Canvas::CanvasToScreen(Vector2::Lerp(from, to, 0.5f)));
        Frames(1);
        Input::PointerMove(Canvas::CanvasToScreen(to));
        Frames(1);
        Input::PointerUp(Canvas::CanvasToScreen(to));
        Frames(1);
        // Until the hit ball flies or the delivery is over.
        StepUntil([&] { return gc->Ball->Phase() != Delivery::Phase::BOWLED; }, 4);
        return true;
    }
};

// Processor time of the whole process (all its threads) so far.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times `work` once per iteration, always in live play (untimed steps bring play back to it);
// `after`, if given, runs untimed after each timed piece of work.
void TimeLive(benchmark::State& state, Renderer::Kind renderer, const std::function<void()>& work,
              const std::function<void()>& after = nullptr) {
    StartEngine(renderer);
    LivePlay play;
    if (!play.Load()) {
        state.SkipWithError("the match scene did not load");
        StopEngine();
        return;
    }
    long timed = 0;
    double cpu = 0;
    for (auto _ : state) {
        if (!play.UntilLive() && !(play.Load() && play.UntilLive())) {
            state.SkipWithError(("no live play came about after " + std::to_string(timed) + " live frames, " +
                                 std::to_string(play.deliveries()) + " deliveries")
                                    .c_str());
            break;
        }
        const double cpu0 = ProcessCpuSeconds();
        const auto t0 = Clock::now();
        work();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        cpu += ProcessCpuSeconds() - cpu0;
        ++timed;
        if (after) after();
    }
    state.counters["live_frames"] = double(timed);
    // The CPU column covers the untimed steps that bring play back to life as well; this is
    // the processor time of the timed frames alone, every thread of the process counted.
    state.counters["frame_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(std::max(timed, 1L)));
    std::vector<GameObject*> active;
    GameObject::CollectActive(active);
    size_t components = 0;
    for (GameObject* o : active) components += o->components().size();
    state.counters["active_objects"] = double(active.size());
    state.counters["components"] = double(components);
    StopEngine();
}

// One physics step and the frame around it, nothing drawn: a frame exactly one step long, so it
// runs one FixedUpdate of everything and one Update.
void BM_MatchFixedStep(benchmark::State& state) {
    long steps = 0;
    TimeLive(state, Renderer::Kind::NONE, [&] {
        Engine::Step(Time::fixedDeltaTime);
        steps += Engine::fixedStepsLastFrame();
    });
    state.counters["fixed_steps_per_frame"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same frame without its physics step (half a step long; the other half runs untimed
// after it): BM_MatchFixedStep less this is what the physics step alone costs.
void BM_MatchFrameWithoutFixedStep(benchmark::State& state) {
    long steps = 0;
    TimeLive(
        state, Renderer::Kind::NONE,
        [&] {
            Engine::Step(Time::fixedDeltaTime / 2);
            steps += Engine::fixedStepsLastFrame();
        },
        [] { Engine::Step(Time::fixedDeltaTime / 2); });
    state.counters["fixed_steps_per_frame"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchFrameWithoutFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One whole 60 Hz frame of live play drawn on the off-screen software canvas.
void BM_MatchFrameSoftware(benchmark::State& state) {
    TimeLive(state, Renderer::Kind::OFFSCREEN, [] { Engine::Step(1.f / 60); });
}
BENCHMARK(BM_MatchFrameSoftware)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Only the drawing of that frame on the software canvas.
void BM_MatchDrawSoftware(benchmark::State& state) {
    StartEngine(Renderer::Kind::OFFSCREEN);
    LivePlay play;
    if (!play.Load() || !play.UntilLive()) {
        state.SkipWithError("no live play came about");
        StopEngine();
        return;
    }
    // Drawn every time: a frame that shows what the last one showed is otherwise skipped.
    for (auto _ : state) {
        Engine::renderer()->Invalidate();
        Engine::renderer()->DrawFrame();
    }
    StopEngine();
}
BENCHMARK(BM_MatchDrawSoftware)->Unit(benchmark::kMicrosecond);

// The home page of the menu drawn on the software canvas: what an idle menu costs a frame.
void BM_MenuDrawSoftware(benchmark::State& state) {
    StartEngine(Renderer::Kind::OFFSCREEN);
    SceneManager::LoadScene(MenuScene::BUILD_INDEX);
    for (int i = 0; i < 120; ++i) Engine::Step(1.f / 60);  // pop-ups and fades settled
    for (auto _ : state) {
        Engine::renderer()->Invalidate();
        Engine::renderer()->DrawFrame();
    }
    StopEngine();
}
BENCHMARK(BM_MenuDrawSoftware)->Unit(benchmark::kMicrosecond);

// One whole 60 Hz frame of live play with the null renderer: the game's own work per frame.
void BM_MatchFrameNull(benchmark::State& state) {
    TimeLive(state, Renderer::Kind::NONE, [] { Engine::Step(1.f / 60); });
}
BENCHMARK(BM_MatchFrameNull)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A scene with nothing in it and no pictures to prepare: leaving a scene for it keeps the
// picture cache as it is (a game scene would let go of the sets it does not use).
constexpr int kBlankScene = 90;
void RegisterBlankScene() { SceneManager::Register(SceneDefinition{"BenchBlank", kBlankScene, nullptr, [] {}}); }

// Where a scene's pictures come from when it is built: drawn afresh, still in memory from the
// last time, or loaded from the files an earlier start kept in the data folder.
enum class ArtFrom { DRAWN, MEMORY, DISK };

// Loading a scene from nothing: its pictures drawn (or found in memory or on disk), its objects
// made, started, and its first 60 frames drawn off-screen (a second of play: what a frame draws
// the first time it shows it is in the time, and so is whatever the scene put off to draw behind
// those frames and has not drawn by the last). The CPU column is every thread's. Counter: the
// longest of the frames after the one that built the scene.
void BuildScene(benchmark::State& state, int buildIndex, ArtFrom art) {
    StartEngine(Renderer::Kind::OFFSCREEN);
    RegisterBlankScene();
    // The first, untimed build keeps the files that the timed ones load.
    if (art == ArtFrom::DISK) ArtCache::SetDiskFolder(Engine::config().dataDir + "/art-cache");
    SceneManager::LoadScene(buildIndex);
    Engine::Step(1.f / 60);
    const size_t loadsBefore = ArtCache::DiskLoads();
    double longest = 0;
    for (auto _ : state) {
        // Off the scene first, so no object of it holds pictures while the cache is emptied,
        // and no drawing left over from the last build runs on into this one.
        state.PauseTiming();
        SceneManager::LoadScene(kBlankScene);
        Engine::Step(1.f / 60);
        ArtCache::WaitForPutOff();  // and whatever else is drawn behind the frame loop
        if (art != ArtFrom::MEMORY) ArtCache::Clear();
        state.ResumeTiming();
        SceneManager::LoadScene(buildIndex);
        for (int frame = 0; frame < 60; ++frame) {
            const auto t0 = Clock::now();
            Engine::Step(1.f / 60);
            // The first step builds the scene; the frames after it are play.
            if (frame > 0) longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        // What the scene put off is drawn behind its first frames: anything left is in the time.
        ArtCache::WaitForPutOff();
    }
    state.counters["longest_frame_ms"] = longest * 1e3;
    state.counters["objects"] = double(SceneManager::ActiveScene().roots.size());
    if (art == ArtFrom::DISK)
        state.counters["sets_loaded"] = benchmark::Counter(double(ArtCache::DiskLoads() - loadsBefore), benchmark::Counter::kAvgIterations);
    ArtCache::SetDiskFolder("");
    StopEngine();
}
void BM_BuildMatchScene(benchmark::State& state) { BuildScene(state, MatchScene::BUILD_INDEX, ArtFrom::DRAWN); }
void BM_BuildMatchSceneCachedArt(benchmark::State& state) { BuildScene(state, MatchScene::BUILD_INDEX, ArtFrom::MEMORY); }
void BM_BuildMatchSceneKeptArt(benchmark::State& state) { BuildScene(state, MatchScene::BUILD_INDEX, ArtFrom::DISK); }
void BM_BuildMenuScene(benchmark::State& state) { BuildScene(state, MenuScene::BUILD_INDEX, ArtFrom::DRAWN); }
void BM_BuildMenuSceneCachedArt(benchmark::State& state) { BuildScene(state, MenuScene::BUILD_INDEX, ArtFrom::MEMORY); }
BENCHMARK(BM_BuildMatchScene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BuildMatchSceneCachedArt)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BuildMatchSceneKeptArt)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BuildMenuSceneCachedArt)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// From nothing to the first drawn menu frame: the engine and its software canvas, the splash,
// the logo with its preferences check, the menu with its pictures; the screens' waits are
// skipped (each scene is asked for as soon as the one before has drawn a frame).
void BM_ColdStartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        ArtCache::Clear();
        StartEngine(Renderer::Kind::OFFSCREEN);
        for (int scene : {0, 1, MenuScene::BUILD_INDEX}) {
            SceneManager::LoadScene(scene);
            Engine::Step(1.f / 60);
            Engine::Step(1.f / 60);
        }
        if (SceneManager::ActiveScene().buildIndex != MenuScene::BUILD_INDEX) state.SkipWithError("no menu");
        state.PauseTiming();
        StopEngine();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond);

// A whole quick challenge played by the autoplay bot (good skill), headless with the null
// renderer, a new seed each time; also how many times faster than real time it plays.
void BM_SimQuickMatch(benchmark::State& state) {
    double sim = 0, wall = 0;
    int balls = 0, violations = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        SimOptions opt;
        opt.matches = 1;
        opt.seed = seed++;
        opt.skill = Autoplay::Skill::GOOD;
        const SimSummary s = SimRunner(opt).Run();
        sim += s.sim_seconds;
        wall += s.wall_seconds;
        balls += s.balls;
        violations += int(s.invariant_violations.size());
    }
    state.counters["realtime_factor"] = wall > 0 ? sim / wall : 0;
    state.counters["balls"] = benchmark::Counter(double(balls), benchmark::Counter::kAvgIterations);
    state.counters["violations"] = double(violations);
}
BENCHMARK(BM_SimQuickMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
