#pragma once
// Fixture for the game-mode objects: the headless engine (a preferences store in a fresh
// folder, the random stream seeded with 1) with every process-wide mode object dropped
// before and after each case.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "modes/ChallengeManager.h"
#include "modes/DailyChallenge.h"
#include "modes/Milestones.h"
#include "modes/PowerUpData.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"
#include "support/EngineFixture.h"

class ModesTest : public EngineTest {
protected:
    void SetUp() override {
        ResetModes();
        EngineTest::SetUp();
    }

    void TearDown() override {
        ResetModes();
        EngineTest::TearDown();
    }

    static void ResetModes() {
        ChallengeManager::ResetForTests();
        ProfileManager::ResetForTests();
        PowerUpData::ResetForTests();
        TeamData::ResetForTests();
        Milestones::ResetForTests();
        DailyChallenge::SetToday(std::nullopt);
    }

    // Gives the profile `wins` wins among its last ten results.
    static void SetWins(int wins) {
        ProfileManager* p = ProfileManager::GetInstance();
        for (int i = 0; i < ProfileManager::MATCH_HISTORY_COUNT; ++i) p->SetMatchResult(i < wins);
    }

    // Reloads the store from disk, as a new run of the game would.
    void ReopenStore() {
        PlayerPrefs::ResetForTests();
        PlayerPrefs::Open(dataDir);
    }
};
