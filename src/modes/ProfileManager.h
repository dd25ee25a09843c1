#pragma once
// The player's record of the last ten matches, of any mode, oldest first. The share of wins
// is the skill figure that challenge generation grows with. The history is kept in the
// preference keys "data_4" (oldest) to "data_13" (newest): 1 a win, 0 a loss; a missing key
// is a loss, so a new player starts with ten losses.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class ProfileManager {
public:
    static constexpr int MATCH_HISTORY_COUNT = 10;

    // The single instance; the first call loads the history from the preferences.
    static ProfileManager* GetInstance();
    // Test-only: drops the instance so the next GetInstance() loads afresh from the store.
    static void ResetForTests();

    // Appends one finished match (the oldest result drops out) and writes all ten entries to
    // the store. The store reaches the disk with its next save.
    void SetMatchResult(bool isWon);
    // Wins among the last ten, as a percentage: 0, 10, ..., 100.
    float GetWinPercentHistory() const;

    // The preference key of history entry i (0 oldest .. 9 newest).
    static std::string KeyFor(int i);

    int32_t last10WinCount = 0;
    std::array<bool, MATCH_HISTORY_COUNT> lastMatchHistoryList{};

    ProfileManager();

private:
    void Recount();
    static std::unique_ptr<ProfileManager> _instance;
};
