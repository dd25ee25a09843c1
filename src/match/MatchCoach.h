#pragma once
// Coaching for a new player's first match: short notes at the moments they matter, one at a
// time, each a full-screen button named "CoachHint" that a tap or the back key puts away (the
// scene puts the button on the back stack).
//
//   before the first ball      the swipe: its direction picks the shot, its length the power,
//                              its moment the timing;
//   after the first timed shot what the timing pop-up said and how many frames early or late
//                              the swipe was, and (the first time a run was there to take) the
//                              RUN button and turning back;
//   before the second ball     the shot-type button;
//   before the third ball      the batsman's move handle.
//
// Notes only ever come up between deliveries: the ball cycle asks HoldDelivery() after the
// next-ball panel has been answered and waits while a note is up. Once the first match is
// left the notes are switched off in the preferences ("CoachHints"); the how-to-play page can
// switch them on again.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;
class Image;
class Text;

class MatchCoach : public Component {
public:
    enum HINT : int32_t { SWIPE = 0, TIMING = 1, RUN = 2, SHOT_TYPE = 3, MOVE = 4, HINT_COUNT = 5 };

    static constexpr const char* PREF_KEY = "CoachHints";
    // Whether the notes come up in the next match (on for a new player).
    static bool Enabled();
    // Switches them on or off and saves the preferences.
    static void SetEnabled(bool on);

    // Set in the scene.
    GameObject* HintButton = nullptr;  // the full-screen "CoachHint" button (hidden until needed)
    GameObject* Card = nullptr;        // the note's card, placed per note
    Text* Title = nullptr;
    Text* Body = nullptr;
    GameObject* Arrow = nullptr;       // points from the card at what the note talks about
    GameObject* MoveHandle = nullptr;  // shown while its note is up (it hides once the ball starts)
    // A picture of the RUN button where it comes up during a ball, shown with the running note
    // (between balls the button itself is not there to point at).
    GameObject* RunPreview = nullptr;

    // Where each note's card and arrow stand (canvas units; the arrow turned by its angle).
    struct Placement {
        Vector2 card;
        Vector2 arrow;
        float arrowRotation = 0;
        bool hasArrow = true;  // false: the note talks about nothing on the screen now
    };
    Placement Places[HINT_COUNT]{};

    // The ball cycle asks this before the bowler starts: true while a note is up (the delivery
    // waits); puts up the next note due for this delivery first.
    bool HoldDelivery(int deliveryNumber);
    // A shot met the ball: timing grade name ("JUST EARLY") and milliseconds off the ideal
    // moment (negative early, positive late). Queues the timing note and the running note once each.
    void OnShotTimed(const std::string& timingName, int offsetMs);
    // The match is being left: the first match is over, the notes do not come back.
    void OnMatchLeft();
    // The note's button: puts it away.
    void Dismiss();

    bool Showing() const { return showing_ != HINT_COUNT; }
    HINT Shown() const { return showing_; }
    bool WasShown(HINT h) const { return shown_[h]; }

    // The texts of each note.
    static std::string TitleOf(HINT h);
    static std::string BodyOf(HINT h, const std::string& timingName = "", int offsetMs = 0);

    void Awake() override;

private:
    void Queue(HINT h);
    void Show(HINT h);
    bool active_ = false;  // notes are on for this match
    HINT showing_ = HINT_COUNT;
    bool shown_[HINT_COUNT]{};
    bool queued_[HINT_COUNT]{};
    std::deque<HINT> pending_;
    std::string timingName_;
    int offsetMs_ = 0;
};
