#pragma once
// The nets as the timing calibration: the footer's line counts the balls ("Calibrating: ball 3
// of 10"); each swipe's lateness is added to the run (TimingCalibration) as the controller
// judges it; when the tenth has been judged the average is saved as the player's offset and,
// once the next-ball panel is up, a pop-up says what it came to, whose OK (or back) goes home.
#include "engine/Component.h"
#include "match/core/MatchActor.h"

class GameObject;
class HUDFooter;
class Text;

class NetsCalibration : public Component, public MatchActor {
public:
    // Set in the scene.
    HUDFooter* Footer = nullptr;  // its line tells the count
    GameObject* DonePopup = nullptr;
    Text* DoneBody = nullptr;

    // One swipe judged: how late it came, in seconds (negative: early).
    void OnSwipeTimed(double lateSeconds);
    void OnDone();
    // "Your swipes came 50 ms late on average: ..."
    static std::string DoneText(int averageMs);

    void Start() override;
    void Update() override;

private:
    void ShowProgress(const std::string& line);
    bool saved_ = false;
    bool shown_ = false;
};
