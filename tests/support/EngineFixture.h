#pragma once
// A headless engine for tests: null renderer, silent audio, a fresh data folder, seed 1.
//
//   class MyTest : public EngineTest {};
//   TEST_F(MyTest, Something) {
//       GameObject* go = MakeObject("Thing");
//       go->AddComponent<Foo>();
//       StepFrames(3);
//   }
//
// To set a component's fields before its Awake (as a scene would), make it inside a
// GameObject::BuildScope.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of dt seconds each.
    void StepFrames(int n, float dt = 1.f / 60);
    // Runs frames of dt until at least s seconds have passed (s <= 0: none).
    void StepSeconds(double s, float dt = 1.f / 60);
    // A new active object, a root of the active scene (or a child of parent).
    GameObject* MakeObject(const std::string& name, GameObject* parent = nullptr);

    // Change before EngineTest::SetUp() runs (in a derived SetUp) to start differently:
    // by default a null renderer, silent audio, seed 1 and dataDir as the data folder.
    EngineConfig config;
    std::string dataDir;  // the fresh folder of this test, removed afterwards
};
