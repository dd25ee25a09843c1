#pragma once
// The match HUD's hub. Every outcome report of a delivery arrives here (ShowBallResult): it
// counts the ball into the challenge, refreshes the footer and starts the result display.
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

    // score: -1 out (outState says how), 0..3 runs, 4 four, 6 six; addedRun: runs completed
    // before a run-out; dist: a six's carry in metres. Counted once per delivery.
    virtual void ShowBallResult(int score, MatchContext::OUT_TYPE outState, int addedRun, float dist);
    // Sees every delivery report as it arrives, before it is counted (the autoplay statistics
    // read it; it changes nothing).
    static inline std::function<void(int score, MatchContext::OUT_TYPE outState, int addedRun, float dist)>
        ReportObserver;
    void ShowPowerUpButtons(bool isFirstBall);
    void OnSuperShot();
    void OnReverseBall();
    void ReverseBallConfirm();  // also closes the pop-up
    void OnReverseBallCancel();  // the pop-up's cancel button: closes it

    // Reports counted so far in this match, and the delivery the last one belonged to.
    int reportsCounted = 0;
    int lastReportedDelivery = -1;

    void Awake() override;
};
