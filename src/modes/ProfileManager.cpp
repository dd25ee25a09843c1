/*
 * Holds the match history in memory as a sliding window, loaded once by the constructor and
 * written back after each result. last10WinCount is derived from the list, so Recount has to
 * follow every change to it.
 */
#include "modes/ProfileManager.h"

#include "engine/PlayerPrefs.h"

std::unique_ptr<ProfileManager> ProfileManager::_instance;

ProfileManager* ProfileManager::GetInstance() {
    if (!_instance) _instance = std::make_unique<ProfileManager>();
    return _instance.get();
}

void ProfileManager::ResetForTests() { _instance.reset(); }

std::string ProfileManager::KeyFor(int i) { return "data_" + std::to_string(i + 4); }

ProfileManager::ProfileManager() {
    for (int i = 0; i < MATCH_HISTORY_COUNT; ++i) lastMatchHistoryList[i] = PlayerPrefs::GetInt(KeyFor(i), 0) != 0;
    Recount();
}

void ProfileManager::Recount() {
    last10WinCount = 0;
    for (bool won : lastMatchHistoryList)
        if (won) ++last10WinCount;
}

void ProfileManager::SetMatchResult(bool isWon) {
    // Moves upwards so each entry is read before it is overwritten; the last place is then free
    // for the new result.
    for (int k = 0; k < MATCH_HISTORY_COUNT - 1; ++k) lastMatchHistoryList[k] = lastMatchHistoryList[k + 1];
    lastMatchHistoryList[MATCH_HISTORY_COUNT - 1] = isWon;
    Recount();
    for (int i = 0; i < MATCH_HISTORY_COUNT; ++i) PlayerPrefs::SetInt(KeyFor(i), lastMatchHistoryList[i] ? 1 : 0);
}

float ProfileManager::GetWinPercentHistory() const {
    // Seven wins give 700 / 10 = 70.
    return static_cast<float>(last10WinCount * 100) / static_cast<float>(MATCH_HISTORY_COUNT);
}
