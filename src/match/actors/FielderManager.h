#pragma once
// The fielding side. Before every over it puts the fielders on the spots of one of six field
// settings, chosen at random from a pair that suits how far the innings has gone; between the
// balls of an over everybody goes back to his spot of the same setting. When the bat meets
// the ball it sends the one fielder who can get there: the first predicted landing point of
// the ball that some fielder can reach in time is chased by the nearest fielder, timed to
// arrive with the ball. When no landing point can be reached, the fielder nearest the last
// one runs hopelessly after the ball until he reaches the boundary, and nobody fields it.
#include <vector>

#include "engine/Component.h"
#include "match/core/MatchActor.h"

class Fielder;
class FieldingAttribute;

class FielderManager : public Component, public MatchActor {
public:
    // The fastest a fielder runs, ground units per physics step (judges what he can reach).
    float FielderRunSpeed = 5;
    std::vector<Fielder*> AllFielders;   // set in the scene; fielder k has index k
    FieldingAttribute* FieldData = nullptr;  // the field on this same object
    bool fieldBall = false;              // a fielder has been sent who will field the ball
    int currentFieldSet = 0;             // the field setting in use, 0..5

    bool ShouldField() const { return fieldBall; }

    // Ball counts where the field changes: before 36 the attacking fields (settings 0-1),
    // 36-59 and from 90 the death fields (4-5), 60-89 the middle-overs fields (2-3).
    static constexpr int FIRST_SWITCH_BALL = 36;
    static constexpr int MIDDLE_OVERS_BALL = 60;
    static constexpr int DEATH_OVERS_BALL = 90;

    void SelectFieldSetAI(int ballCount);
    void SetFieldPosition(int index);
    void SelectProperFielder();
    void Reset();

    // The fielder nearest to a ground point (ties keep the lower index), or -1 with none.
    int NearestFielder(float x, float y, float* distance = nullptr) const;

    // A hit ball at rest inside the rope that nobody is running to (no landing point could
    // be reached, or the chaser's point lay beyond the rope) would leave the delivery without
    // an end: the fielder nearest to it then goes and gets it at full pace, picks it up and
    // throws it in. Once per delivery.
    static constexpr float BALL_AT_REST = 0.001f;  // the ball's speed share when it has stopped
    bool collectOrdered = false;

    void Start() override;
    void FixedUpdate() override;
};
