#pragma once
// The match HUD's hub. How each delivery ended arrives here once it has been counted
// (ShowBallResult): it refreshes the footer and starts the result display.
// It also owns the super-shot and reverse-ball buttons and the reverse-ball confirmation.
#include "engine/Component.h"
#include "match/core/MatchActor.h"
#include "match/core/MatchContext.h"

class GameObject;
class HUDFooter;
class MiniGround;
class BallResult;
class MatchPowerUpSelect;
class PowerUpSelectElement;

class HUDManager : public Component, public MatchActor {
public:
    // Set in the scene.
    HUDFooter* FooterManager = nullptr;
    MiniGround* MiniGroundManager = nullptr;
    BallResult* BallCycleFeedBack = nullptr;
    MatchPowerUpSelect* PowerUpUI = nullptr;
    PowerUpSelectElement* PwBtn_ReverseBall = nullptr;
    PowerUpSelectElement* PwBtn_SuperShot = nullptr;
    GameObject* ReverseBallPopup = nullptr;

    // Shows how a delivery ended (the controller has counted it into the challenge).
    virtual void ShowBallResult(const MatchContext::Outcome& outcome);
    void ShowPowerUpButtons(bool isFirstBall);
    void OnSuperShot();
    void OnReverseBall();
    void ReverseBallConfirm();  // also closes the pop-up
    void OnReverseBallCancel();  // the pop-up's cancel button: closes it

    // Outcomes shown so far in this match.
    int reportsCounted = 0;

    void Awake() override;
};
