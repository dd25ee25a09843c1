#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"

void EngineTest::SetUp() {
    char tmpl[] = "/tmp/crease-test-XXXXXX";
    char* made = mkdtemp(tmpl);
    ASSERT_NE(made, nullptr) << "cannot make a temporary data folder";
    dataDir = made;
    config.renderer = Renderer::Kind::NONE;
    config.sound = false;
    config.dataDir = dataDir;
    if (!config.seeded) {
        config.seed = 1;
        config.seeded = true;
    }
    Application::SetOpenURLEnabled(false);
    Engine::Init(config);
    Debug::ClearCapture();
}

void EngineTest::TearDown() {
    Engine::Shutdown();
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
}

void EngineTest::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Engine::Step(dt);
}

void EngineTest::StepSeconds(double s, float dt) {
    if (dt <= 0) return;
    double done = 0;
    while (done < s - 1e-6) {
        Engine::Step(dt);
        done += dt;
    }
}

GameObject* EngineTest::MakeObject(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent);
}
