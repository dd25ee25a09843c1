#pragma once
// The panel shown before every ball: who bowls ("Right Arm Fast" / "Off Spin") and from which
// side ("Over the Wicket" / "Round the Wicket"), with the button that starts the ball.
#include <string>

#include "engine/Component.h"
#include "match/core/MatchActor.h"

class Text;

class NextBallInfo : public Component, public MatchActor {
public:
    // Set in the scene.
    Text* BowlInfo = nullptr;
    Text* BowlSide = nullptr;

    void ShowNextBallInfo(const std::string& info, const std::string& side, bool isFirstBall);
    void OnFaceBowler();
};
