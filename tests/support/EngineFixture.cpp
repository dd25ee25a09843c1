#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"

void EngineTest::SetUp() {
    char tmpl[] = "/tmp/crease-test-XXXXXX";
    char* made = mkdtemp(tmpl);
    ASSERT_NE(made, nullptr) << "cannot make a temporary data folder";
    dataDir = made;
    // The config starts as null renderer and silent audio; a derived fixture may change that.
    if (config.dataDir.empty()) config.dataDir = dataDir;
    if (!config.seeded) {
        config.seed = 1;
        config.seeded = true;
    }
    // Settings a previous test may have changed.
    Time::fixedDeltaTime = 0.02f;
    Time::maximumDeltaTime = 1.f / 3.f;
    Debug::SetQuiet(false);
    Application::SetOpenURLEnabled(false);  // tests never open a browser
    Engine::Init(config);
    Debug::ClearCapture();
}

void EngineTest::TearDown() {
    Engine::Shutdown();
    Debug::SetQuiet(false);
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
