#pragma once
// A challenge code: a short text of letters and digits that holds a challenge whole (the
// teams, the target, the overs, the innings so far, the seed of its deliveries and the rules
// version of the game that made it), so a friend who types it in faces the same balls in the
// same order. The last character is a check character, so a mistyped code is refused.
//
//   XXXXXX-XXXXXX-XXXXXX   18 characters of 0-9 and A-Z without I, L, O and U, in groups of six;
//                          case, spaces and dashes do not matter, O reads as 0, I and L as 1.
#include <cstdint>
#include <string>

#include "modes/ChallengeManager.h"

class ChallengeCode {
public:
    // The rules the game plays by: a code from a newer version says so instead of being
    // played by different rules.
    static constexpr int RULES_VERSION = 1;
    static constexpr size_t LENGTH = 18;  // characters, the check character included

    enum class Problem { NONE, EMPTY, BAD_CHARACTER, WRONG_LENGTH, MISTYPED, NEWER_VERSION, NOT_A_CHALLENGE };

    struct Decoded {
        Problem problem = Problem::NONE;
        std::string message;   // for the player; empty when the code was read
        int version = 0;
        ChallengeManager::ChallengeDataBundle challenge;
        bool ok() const { return problem == Problem::NONE; }
    };

    // The code of a challenge as it was when the match began (a quick challenge's record, a
    // daily's), grouped for reading. Empty (and logged) for a record a code cannot hold.
    static std::string Encode(const ChallengeManager::ChallengeDataBundle& challenge);
    // A typed code: the challenge it holds, to be played under the shared rules, or the
    // problem with a message that says what is wrong.
    static Decoded Decode(const std::string& typed);
    // The typed text as a code's bare characters (upper case, O as 0, I and L as 1, no spaces
    // or dashes); characters no code has are kept, so Decode can name them.
    static std::string Normalise(const std::string& typed);
    // Whether c can be typed into a code (letters, digits, a dash).
    static bool Typable(char c);

    static constexpr const char* ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
};
