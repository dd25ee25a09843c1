#pragma once
// The game's top-level state: one object for the whole run. Asked for the menu, it stops every
// sound and loads the menu scene in the background, replacing whatever is loaded. Entering a
// match does not pass through here (the menu loads the match-loading scene itself).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class RootGameController {
public:
    enum GAME_STATE : int32_t {
        MENU = 0,
        INGAME = 1,
    };
    static constexpr int STATE_COUNT = 2;

    // Scene names by state, fixed when the controller is made.
    const std::array<std::string, STATE_COUNT> SceneIds{"Menu", "Match"};

    // The single controller, made on the first call.
    static RootGameController* GetController();

    // Stops all sound, then starts loading the state's scene in the background (nothing waits
    // for it). A value outside the enumeration is logged and does nothing.
    void ChangeState(GAME_STATE next);

    // Drops the controller (tests); the next GetController makes a fresh one.
    static void ResetForTests();

private:
    RootGameController() = default;
    static std::unique_ptr<RootGameController> _instance;
};
