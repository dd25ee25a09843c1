#pragma once
// The practice nets: ball after ball against the fast bowler, the off-spinner or both in turn
// (the player's choice, remembered), with no target and no end but the player's. A session
// plays in the real match scene on a record of its own; the challenge records in play before
// it (a quick challenge drawn, a tournament's next match) are kept aside and put back exactly
// as they were when it ends, so the nets change no challenge, profile or tournament figure.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modes/ChallengeManager.h"

class PracticeNets {
public:
    enum BOWLING : int32_t {
        FAST_ONLY = 0,
        SPIN_ONLY = 1,
        BOTH = 2,  // an over of each in turn, the fast bowler first
    };
    static constexpr const char* PREF_KEY = "PracticeBowling";
    // Balls and runs of the nets record: more than any session can use, so it never ends.
    static constexpr int32_t OPEN_ENDED = 1000000;

    static PracticeNets* GetInstance();
    static void ResetForTests();

    // The bowling chosen (stored; FAST_ONLY for a new player, and for a stored value out of range).
    BOWLING Choice() const;
    void SetChoice(BOWLING choice);
    // "Fast bowler", "Off-spinner", "Both in turn".
    static std::string ChoiceName(BOWLING choice);

    // Opens a session: the challenge records go aside and the nets record becomes the one
    // played (the player's last quick-challenge sides, or India against Australia).
    void Begin();
    // Closes it: the challenge records come back as they were. Nothing when none is open.
    void End();
    bool Active() const { return saved_.has_value(); }

    // Whether the bowler of ball `ballsBowled` (0 for the first) is the off-spinner.
    bool SpinnerFor(int ballsBowled) const;

private:
    std::optional<ChallengeManager> saved_;
    static std::unique_ptr<PracticeNets> _instance;
};
