#pragma once
// The match intro and the loading overlay. Both show the two sides with their scores so far
// and the challenge sentence from the active challenge. The match scene's copy (LoadingDone
// true) waits for the player's tap, which spends the pre-match power-ups and starts the first
// ball; the menu's copy (LoadingDone false) is a loading overlay with a turning spinner and a
// pulsing label.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "match/core/MatchActor.h"
#include "modes/ChallengeManager.h"

class Image;
class Text;

class LoadingScreen : public Component, public MatchActor {
public:
    // Set in the scene.
    bool LoadingDone = false;   // true: the match intro; false: the loading overlay
    Image* T1Logo = nullptr;    // side 1 bats first
    Image* T2Logo = nullptr;
    Text* T1Name = nullptr;
    Text* T2Name = nullptr;
    Text* T1Score = nullptr;
    Text* T2Score = nullptr;
    Text* ChallengeText = nullptr;
    Image* LoadingCircle = nullptr;
    Text* LoadingText = nullptr;

    void OnScreenTap();

    // "165/5 (20.0 Overs)", "9/0 (1.0 Over)"
    static std::string InningsText(int runs, int wickets, int balls);
    // "Score 30 runs in 18 balls to help CSK win."
    static std::string IntroChallengeText(const ChallengeManager::ChallengeDataBundle& r);

    static constexpr float SPIN_STEP = -5.f;  // degrees per physics step

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void FillFromChallenge();
    Routine OverlayAnimation();
    bool tapped_ = false;
};
