#pragma once
// What a menu page asks of the menu it sits in: to show another page, to start the match from
// the menu, and to reach the menu's other pages. The menu scene wires these to the menu's
// controller; unwired, or with no menu loaded, each answers "no menu" and a page does what it
// does on its own (loads the match-loading scene itself, finds its tournament page among its
// parents).
#include <cstdint>
#include <functional>

class Component;
class ManagerScreenQcSelect;

struct MenuLinks {
    // The menu's pages (the values of the menu controller's MENU_STATE).
    enum Page : int32_t {
        HOME = 0,
        QC_SELECT = 1,
        TOURNAMENT_SELECT = 2,
        TOURNAMENT_STATUS = 3,
        CHALLENGE_END = 4,
        DAILY = 5,
        MILESTONES = 6,
    };
    static constexpr int MATCH_LOADING_SCENE = 3;

    // Shows a page; false when there is no menu.
    static inline std::function<bool(Page)> ChangeScreen;
    // Starts loading the match from the menu; false when there is no menu.
    static inline std::function<bool()> InitiateLoadingGame;
    // The menu's tournament selection page and quick-challenge page; null when there is none.
    static inline std::function<Component*()> TournamentSelect;
    static inline std::function<ManagerScreenQcSelect*()> QuickChallenge;

    static bool Show(Page page) { return ChangeScreen && ChangeScreen(page); }
    static bool LoadGameFromMenu() { return InitiateLoadingGame && InitiateLoadingGame(); }
    static Component* TournamentSelectPage() { return TournamentSelect ? TournamentSelect() : nullptr; }
    static ManagerScreenQcSelect* QuickChallengePage() { return QuickChallenge ? QuickChallenge() : nullptr; }
};
