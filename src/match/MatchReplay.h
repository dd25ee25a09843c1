#pragma once
// Replays of the balls worth seeing again (a six, a four, a wicket). From the bowler's release
// to the end of the ball the match keeps its own record, one entry a physics step, of every
// moving thing on the field (everything under the field ground: the ball and its shadow, the
// batsmen, the bowler, the fielders, the keeper, the umpire, the stumps, the camera's pan and
// zoom): whatever changed since the step before (shown or hidden, place, scale, turn, which
// flip-book frame is drawn, picture, colour). Nothing is simulated again: a replay puts those states back on the same objects, step
// by step at half speed, then puts the field back as the player left it.
//
// After such a ball the REPLAY button (ReplayButton) shows for a few seconds beside the
// next-ball panel; while the replay plays, the panel is put away and a tap anywhere (or the
// back key) ends it early. A ball taken back with the reverse-ball power-up leaves the record.
// The trail dots a hit ball leaves come and go during play and are not part of the record.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "match/core/MatchActor.h"

class GameObject;
class Image;

class MatchReplay : public Component, public MatchActor {
public:
    // Set in the scene.
    GameObject* Button = nullptr;   // the REPLAY button
    GameObject* Overlay = nullptr;  // over the screen while a replay plays (its tap skips)
    float OfferSeconds = 6.f;       // how long the button stays after the ball
    float Speed = 0.5f;             // replay seconds per second
    // Off: no ball is recorded (a bot playing for figures never watches a replay, and the
    // record's walk over the field each step would only slow it down).
    bool RecordBalls = true;

    // One object's state as a step left it.
    struct State {
        bool active = false;
        Vector3 position, scale;
        float rotation = 0;
        // Image objects only: whether the picture is drawn (a flip-book frame), what and how.
        bool drawn = false;
        SpritePtr sprite;
        Color color;
        bool operator==(const State&) const = default;
    };
    struct Change {
        int slot = 0;
        State state;
    };

    // The match's flow, told by its controller: the ball has left the bowler's hand; a physics
    // step of it; its outcome was counted (worth is true for a six, a four or a wicket); the
    // ball is over (the field is about to be reset for the next one).
    void BeginBall();
    void RecordStep();
    void OnOutcome(bool worth);
    void EndBall();
    // The field is set for the next ball: the button shows if the last ball is kept.
    void Offer();
    // The last ball was taken back: its record goes, and its button.
    void Forget();

    bool Recording() const { return recording_; }
    bool HasReplay() const { return kept_; }
    bool Playing() const { return playing_; }
    // Recorded steps of the kept ball, and the step a replay is showing.
    int Steps() const { return static_cast<int>(steps_.size()); }
    int ShownStep() const { return shownStep_; }

    // The button: the replay starts. The overlay's tap and back end it.
    void OnReplay();
    void OnSkip();

    void Update() override;
    void OnDisable() override;

private:
    // An object of the field as the record knows it: its picture (looked up once), whether it
    // is left out (a trail dot), its last recorded state, the step it was last seen shown in and
    // the step it first showed up in.
    struct Slot {
        GameObject* object = nullptr;
        Image* image = nullptr;
        bool skip = false;
        State last;
        int seen = -1;
        int first = 0;
    };
    State Read(const Slot& slot) const;
    void Write(const Slot& slot, const State& s) const;
    int SlotOf(GameObject* o, int step);
    // Records the active objects under o that changed in this step (trail dots left out).
    void RecordUnder(GameObject* o, int step, std::vector<Change>& changes);
    // The active objects under o, in tree order.
    void CollectActive(GameObject* o, std::vector<GameObject*>& out) const;
    void ShowStep(int step);
    void Finish();
    void Drop();

    bool recording_ = false, worth_ = false, kept_ = false, playing_ = false;
    // Step k: what changed during it (step 0: everything shown at the release).
    std::vector<std::vector<Change>> steps_, pending_;
    std::vector<Slot> slots_;
    std::unordered_map<GameObject*, int> slotOf_;
    std::vector<std::pair<GameObject*, State>> before_;  // the field as the player left it
    double shownTime_ = 0;
    int shownStep_ = -1;
    float offerLeft_ = 0;
    bool panelWasUp_ = false, handleWasUp_ = false;
};
