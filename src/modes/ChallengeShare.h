#pragma once
// The text a player shares after a daily or a quick challenge: the game's name, the day (or
// the two teams and the target), how it went as one symbol per ball, and the challenge's code
// (with, in a browser, a link that opens the challenge), so a friend can play the same balls.
// It tells nothing of the deliveries themselves.
#include <functional>
#include <string>

#include "modes/ChallengeManager.h"

class ChallengeShare {
public:
    struct Result {
        ChallengeManager::ChallengeDataBundle challenge;  // as the match began
        bool won = false;
        int runs = 0;   // made in the challenge
        int balls = 0;  // faced
        std::string row;  // the symbols of the balls, one each
    };

    static std::string Text(const Result& r);
    // The address of the page the game runs in (empty outside a browser): the shared text then
    // carries a link whose query ("?challenge=" and the code) opens the challenge.
    static inline std::string PageAddress;
    static constexpr const char* QUERY_KEY = "challenge";
    // The link for a code; empty outside a browser.
    static std::string Link(const std::string& code);

    // Hands the text to the game's share mechanism (set by the menu scene) and returns what to
    // show the player ("Copied ..."); unset, the text is only logged.
    static inline std::function<std::string(const std::string& text)> ShareHook;
    static std::string Share(const std::string& text);
    // The code a shared text carries (empty when it has none).
    static std::string CodeIn(const std::string& text);
    static constexpr const char* CODE_LEAD = "Beat it with code ";
};
