/*
 * Runs a practice session by swapping the challenge manager's state. Begin copies the whole
 * manager aside and sets an open-ended record as the active challenge; End copies the saved state
 * back. The saved copy doubles as the flag that a session is open. The bowling choice lives in the
 * preferences, and SpinnerFor reads it afresh for each call, so a change takes effect at once.
 */
#include "modes/PracticeNets.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "modes/TimingCalibration.h"

std::unique_ptr<PracticeNets> PracticeNets::_instance;

PracticeNets* PracticeNets::GetInstance() {
    if (!_instance) _instance = std::make_unique<PracticeNets>();
    return _instance.get();
}

void PracticeNets::ResetForTests() { _instance.reset(); }

PracticeNets::BOWLING PracticeNets::Choice() const {
    const int v = PlayerPrefs::GetInt(PREF_KEY, FAST_ONLY);
    // The range test relies on the choices being consecutive values, and it must precede the cast.
    if (v < FAST_ONLY || v > BOTH) {
        Debug::LogWarning(Debug::Str("PracticeNets: stored bowling ", v, " is no choice; the fast bowler it is"));
        return FAST_ONLY;
    }
    return static_cast<BOWLING>(v);
}

void PracticeNets::SetChoice(BOWLING choice) {
    if (choice < FAST_ONLY || choice > BOTH) return;
    PlayerPrefs::SetInt(PREF_KEY, choice);
    PlayerPrefs::Save();
}

std::string PracticeNets::ChoiceName(BOWLING choice) {
    switch (choice) {
        case FAST_ONLY: return "Fast bowler";
        case SPIN_ONLY: return "Off-spinner";
        case BOTH: return "Both in turn";
    }
    return "";
}

void PracticeNets::Begin() {
    ChallengeManager* cm = ChallengeManager::GetInstance();
    if (!Active()) saved_ = *cm;  // a second Begin keeps the records of before the first

    // Read from the saved copy, not the live manager, since on a repeated Begin the live one may
    // already hold the nets record.
    const ChallengeManager::ChallengeDataBundle& last = saved_->quickChallenge;
    // Both teams must be valid and the record a quick challenge; otherwise neither side is taken
    // from it and the default pair plays.
    const bool hasSides = TeamData::IsValid(last.battingTeamId) && TeamData::IsValid(last.bowlingTeamId) &&
                          last.challengeID == ChallengeManager::QUICK_CHALLENGE;
    ChallengeManager::ChallengeDataBundle nets;
    nets.battingTeamId = hasSides ? last.battingTeamId : TeamData::INDIA;
    nets.bowlingTeamId = hasSides ? last.bowlingTeamId : TeamData::AUSTRALIA;
    nets.ballToFace = OPEN_ENDED;
    nets.runsToMake = OPEN_ENDED;
    nets.isFirstInnings = true;
    nets.challengeID = ChallengeManager::QUICK_CHALLENGE;
    cm->SetCurActiveChallenge(nets);
}

void PracticeNets::End() {
    TimingCalibration::End();  // a calibration left unfinished saves nothing
    if (!Active()) return;
    *ChallengeManager::GetInstance() = *saved_;
    // Dropped only after the copy back, which needs it. From here Active() is false and another
    // End restores nothing.
    saved_.reset();
}

bool PracticeNets::SpinnerFor(int ballsBowled) const {
    switch (Choice()) {
        case FAST_ONLY: return false;
        case SPIN_ONLY: return true;
        // Balls 0 to 5 give 0, the fast bowler; 6 to 11 give 1, the off-spinner; ball 12 gives 2
        // and returns to the fast bowler.
        case BOTH: return (ballsBowled / 6) % 2 == 1;
    }
    return false;
}
