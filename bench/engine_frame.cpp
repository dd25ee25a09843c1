// One frame of the engine with a few thousand objects: components updating every frame and
// every physics step, routines waiting, and graphics listed for drawing (null renderer, so the
// figure is the engine's own bookkeeping, not pixel work).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace {
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 90.f * Time::deltaTime; transform().localRotation = angle; }
    void FixedUpdate() override { transform().localPosition.x += 0.01f; }
};

class Blinker : public Component {
public:
    void Start() override { StartRoutine(Blink()); }
    Routine Blink() {
        for (;;) {
            co_await WaitSeconds(0.25);
            if (auto* img = gameObject->GetComponent<Image>()) img->color.a = img->color.a > 0.5f ? 0.3f : 1.f;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string dir = (std::filesystem::temp_directory_path() / "crease-bench-engine").string();
    EngineConfig cfg;
    cfg.dataDir = dir;
    cfg.seeded = true;
    cfg.seed = 1;
    Engine::Init(cfg);
    {
        GameObject::BuildScope scope;
        for (int group = 0; group < objects / 10; ++group) {
            GameObject* parent = GameObject::Create("Group" + std::to_string(group));
            parent->AddComponent<Spinner>();
            for (int i = 0; i < 9; ++i) {
                GameObject* child = GameObject::Create("Item" + std::to_string(i), parent);
                auto* img = child->AddComponent<Image>();
                img->size = {20, 20};
                if (i % 3 == 0) child->AddComponent<Blinker>();
                if (i % 3 == 1) child->AddComponent<Spinner>();
            }
        }
    }
    Engine::Step(1.f / 60);
    for (auto _ : state) Engine::Step(1.f / 60);
    state.counters["objects"] = objects;
    Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Figures as the match has them: a few objects that update, each over many pictures that are
// hidden (switched off, or only their Image disabled) or never change. The frame should cost
// about what the updating objects alone cost, however many pictures there are.
void BM_EngineFrameIdlePictures(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    const std::string dir = (std::filesystem::temp_directory_path() / "crease-bench-engine").string();
    EngineConfig cfg;
    cfg.dataDir = dir;
    cfg.seeded = true;
    cfg.seed = 1;
    Engine::Init(cfg);
    {
        GameObject::BuildScope scope;
        for (int figure = 0; figure < 30; ++figure) {
            GameObject* root = GameObject::Create("Figure" + std::to_string(figure));
            root->AddComponent<Spinner>();
            root->AddComponent<Blinker>();
            for (int i = 0; i < pictures / 30; ++i) {
                GameObject* frame = GameObject::Create("Frame" + std::to_string(i), root);
                auto* img = frame->AddComponent<Image>();
                if (i % 3 == 0) frame->SetActive(false);
                else if (i % 3 == 1) img->SetEnabled(false);
            }
        }
    }
    Engine::Step(1.f / 60);
    for (auto _ : state) Engine::Step(1.f / 60);
    state.counters["pictures"] = pictures;
    Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EngineFrameIdlePictures)->Arg(0)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
