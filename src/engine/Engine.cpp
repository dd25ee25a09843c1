#include "engine/Engine.h"

#include <SDL.h>

#include <chrono>
#include <deque>
#include <random>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/Web.h"

namespace {
struct EngineState {
    bool running = false;
    EngineConfig config;
    std::unique_ptr<Renderer> renderer;
    double accumulator = 0;  // game time not yet covered by physics steps
    int fixedSteps = 0;
};

EngineState& E() {
    static auto* e = new EngineState();
    return *e;
}

// A frame that is this much shorter than a whole step still gets it (float frame lengths).
constexpr double kStepEpsilon = 1e-6;

// The physics step length and the frame cap are settings, not clock readings, and stay as they
// are.
void ResetTime() {
    Time::deltaTime = 0;
    Time::time = 0;
    Time::fixedTime = 0;
    Time::frameDeltaTime = 0;
    Time::frameCount = 0;
    Time::fixedStepCount = 0;
    Time::inFixedStep = false;
}

// Requires started, so no Update or FixedUpdate can come before Start.
bool Runs(const Component* c) {
    return !c->internal.destroyed && c->internal.started && c->enabled() && c->gameObject &&
           c->gameObject->activeInHierarchy() && !c->gameObject->isDestroyed();
}

// A list to call components from, kept from one step to the next so a step allocates nothing;
// one per depth, for a call that runs a step of its own.
struct BorrowedList {
    std::vector<Component*>& list;
    BorrowedList() : list(Take()) {}
    ~BorrowedList() { --Depth(); }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;

private:
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    static std::vector<Component*>& Take() {
        static auto* lists = new std::deque<std::vector<Component*>>();  // growing keeps the others in place
        if (Depth() == lists->size()) lists->emplace_back();
        return (*lists)[Depth()++];
    }
};

// The components with need n that may be called now, in hierarchy order. The list is taken
// before the first call, so what a call switches on or adds waits for the next pass; what it
// switches off is checked again by the caller just before each call.
void Collect(Component::Need n, std::vector<Component*>& out) {
    out.clear();
    GameObject::CollectNeeding(n, out);
    // Routines outlive SetEnabled(false), so their pass asks only whether the component holds
    // some; whether its object is active is checked when they are ticked.
    std::erase_if(out, [n](const Component* c) {
        return n == Component::NEED_ROUTINES ? c->internal.destroyed || c->internal.routines.empty() : !Runs(c);
    });
}

void CallFixedUpdates() {
    BorrowedList borrowed;
    std::vector<Component*>& list = borrowed.list;
    Collect(Component::NEED_FIXED_UPDATE, list);
    Component::TrackedList guard(&list);
    for (Component* c : list)
        if (c && Runs(c)) c->FixedUpdate();
}

void CallUpdates() {
    BorrowedList borrowed;
    std::vector<Component*>& list = borrowed.list;
    Collect(Component::NEED_UPDATE, list);
    Component::TrackedList guard(&list);
    for (Component* c : list)
        if (c && Runs(c)) c->Update();
}

// Routines of the components that hold some; fixed: right after a physics step.
void TickRoutines(bool fixed, double dt) {
    BorrowedList borrowed;
    std::vector<Component*>& list = borrowed.list;
    Collect(Component::NEED_ROUTINES, list);
    Component::TrackedList guard(&list);
    for (Component* c : list) {
        if (!c || c->internal.destroyed) continue;
        if (fixed) c->TickFixedRoutines(Time::fixedStepCount);
        else c->TickRoutines(dt, Time::frameCount);
    }
}

void FixedStep() {
    Time::inFixedStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    ++Time::fixedStepCount;
    // Components enabled during the previous step get Start here and take part in this one.
    Component::RunPendingStarts();
    CallFixedUpdates();
    // Moved on after the FixedUpdate calls: they see the time the step begins at, the fixed
    // routines the time it ends at.
    Time::fixedTime += Time::fixedDeltaTime;
    TickRoutines(true, 0);
    Time::inFixedStep = false;
}
}  // namespace

void Engine::Init(const EngineConfig& config) {
    EngineState& e = E();
    if (e.running) {
        Debug::LogWarning("Engine::Init while running: shutting the old run down first");
        Shutdown();
    }
    e.config = config;
    // Run divides by fps, so zero or less falls back to 60.
    if (e.config.fps <= 0) e.config.fps = 60;
    ResetTime();
    e.accumulator = 0;
    e.fixedSteps = 0;
    Input::Reset();
    UI::ResetPointer();
    Component::ResetLifecycle();
    BackKey::Clear();
    Application::ClearQuit();
    if (!config.dataDir.empty()) PlayerPrefs::Open(config.dataDir);
    if (config.logToFile) {
        // With no folder given, the log goes beside the preferences already open, if there are
        // any.
        const std::string& dir = config.dataDir.empty() ? PlayerPrefs::DataDir() : config.dataDir;
        if (dir.empty()) Debug::LogWarning("No data folder to keep a log file in");
        else Debug::SetLogFile(dir + "/crease.log");
    }
    // A given seed makes the random sequence repeatable; otherwise each run draws its own.
    if (config.seeded) Random::InitState(config.seed);
    else Random::InitState(std::random_device{}());
    Audio::Init(config.sound ? Audio::Backend::MIXER : Audio::Backend::SILENT);
    e.renderer = Renderer::Create(config.renderer);
    e.running = true;
}

void Engine::Shutdown() {
    EngineState& e = E();
    if (!e.running) return;
    // Scenes go first, while the renderer, sound and preferences their components may use are
    // still up.
    SceneManager::UnloadAll();
    SceneManager::ClearRegistry();
    Component::ResetLifecycle();
    BackKey::Clear();
    UI::ResetPointer();
    Input::Reset();
    e.renderer.reset();
    WebRequest::Shutdown();
    Audio::Shutdown();
    // Nothing remembered is lost at shutdown; the next Init starts from a closed store.
    if (PlayerPrefs::IsOpen()) PlayerPrefs::Save();
    PlayerPrefs::ResetForTests();
    if (e.config.logToFile) Debug::SetLogFile("");
    Application::ClearQuit();
    ResetTime();
    e.accumulator = 0;
    e.fixedSteps = 0;
    e.running = false;
}

bool Engine::IsRunning() { return E().running; }

void Engine::Step(float dt) {
    EngineState& e = E();
    if (!(dt >= 0)) dt = 0;  // also catches NaN
    // After a long stall the excess time is dropped, which also bounds how many physics steps one
    // frame can take.
    if (dt > Time::maximumDeltaTime) dt = Time::maximumDeltaTime;
    ++Time::frameCount;
    Time::frameDeltaTime = dt;
    Time::deltaTime = dt;
    Time::time += dt;

    Component::RunPendingStarts();

    e.fixedSteps = 0;
    // With a step of 0.02, 0.005 left over and a dt of 0.05, the total 0.055 gives two steps and
    // leaves 0.015 for the next frame.
    e.accumulator += dt;
    const double step = Time::fixedDeltaTime;
    // A step of zero would never use the accumulator up, and the loop would not end.
    if (step > 0) {
        // With 0.0199999 in hand a 0.02 step still runs; the accumulator drops to -0.0000001, and
        // that debt carries over, so no time is gained.
        while (e.accumulator + kStepEpsilon >= step) {
            e.accumulator -= step;
            FixedStep();
            ++e.fixedSteps;
        }
    }
    Time::inFixedStep = false;
    // FixedStep left the physics step length here; Update must see the frame's.
    Time::deltaTime = dt;

    Input::BeginFrame();
    if (Input::BackPressed()) BackKey::Press();
    UI::RoutePointer();

    // Physics, the back key or a press may just have enabled components; without this second call
    // Runs would hold them out of this frame's Update.
    Component::RunPendingStarts();
    CallUpdates();

    WebRequest::Poll();
    SceneManager::ProcessFrame();
    TickRoutines(false, dt);

    Audio::Tick();
    if (e.renderer) e.renderer->DrawFrame();

    // Destruction and the scene switch wait until the callbacks and drawing are done, so no list
    // of this frame is still being walked.
    GameObject::ProcessDestroyQueue();
    SceneManager::ApplyPendingSwitch();
}

bool Engine::Frame(double dt) {
    EngineState& e = E();
    if (Application::quitRequested()) return false;
    if (e.renderer && !e.renderer->PumpEvents()) {
        Application::Quit();
        return false;
    }
    Step(static_cast<float>(dt));
    return !Application::quitRequested();
}

void Engine::Run() {
    EngineState& e = E();
    if (!e.running) {
        Debug::LogError("Engine::Run before Engine::Init");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const double frame = 1.0 / e.config.fps;
    auto last = Clock::now();
    bool first = true;
    for (;;) {
        auto frameStart = Clock::now();
        double dt = first ? frame : std::chrono::duration<double>(frameStart - last).count();
        first = false;
        last = frameStart;
        if (!Frame(dt)) break;
        double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
        double rest = frame - spent;
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
    Application::OnPause();
}

// Null before Init and after Shutdown.
Renderer* Engine::renderer() { return E().renderer.get(); }
const EngineConfig& Engine::config() { return E().config; }
int Engine::fixedStepsLastFrame() { return E().fixedSteps; }
