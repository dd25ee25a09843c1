#pragma once
// Fixture for the game-mode objects: a preferences store in a fresh temporary folder, the
// random stream seeded with 1, and every process-wide mode object dropped before and after
// each case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "modes/ChallengeManager.h"
#include "modes/PowerUpData.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"

class ModesTest : public ::testing::Test {
protected:
    std::string dataDir;

    void SetUp() override {
        char templ[] = "/tmp/crease-modes-XXXXXX";
        const char* made = mkdtemp(templ);
        ASSERT_NE(made, nullptr);
        dataDir = made;
        ResetModes();
        PlayerPrefs::ResetForTests();
        PlayerPrefs::Open(dataDir);
        Random::InitState(1);
        Debug::ClearCapture();
    }

    void TearDown() override {
        ResetModes();
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    static void ResetModes() {
        ChallengeManager::ResetForTests();
        ProfileManager::ResetForTests();
        PowerUpData::ResetForTests();
        TeamData::ResetForTests();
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
