#pragma once
// One ball of a match, from the bowler's run-up until it is dead, and how it ended.
//
// Its phase follows the ball: in the bowler's hand during the run-up, bowled (in flight from
// the hand, past the bat to the keeper), hit (off the bat), thrown (a fielder's return to the
// keeper) and dead (the keeper or a fielder has it, or it has been cleared away). Its outcome
// is set once: the first report of how it ended is the delivery's, and any other report of
// the same ball (a keeper taking a ball that had already bowled the striker, a ball rolling on
// over the rope after a catch) is refused, so a ball is counted once however many of the
// match's actors see it end. The outcome can come while the ball still flies (bowled, a six):
// the phase goes on until the ball is dead.
#include <optional>

#include "match/core/MatchContext.h"

class Delivery {
public:
    enum class Phase { RUN_UP, BOWLED, HIT, THROWN, DEAD };
    using Outcome = MatchContext::Outcome;

    // A new ball: in the bowler's hand, no outcome yet.
    void Begin();
    // The ball leaves the bowler's hand, meets the bat, is thrown in, is dead. Each moves the
    // phase on whatever it was (a ball fielded from a throw is dead, so is one cleared away).
    void Release() { phase_ = Phase::BOWLED; }
    void Hit() { phase_ = Phase::HIT; }
    void Throw() { phase_ = Phase::THROWN; }
    void Dead() { phase_ = Phase::DEAD; }

    // The delivery ends with `outcome`: true the first time; false (and nothing changes) once
    // it has already ended.
    bool Finish(const Outcome& outcome);

    Phase phase() const { return phase_; }
    bool Finished() const { return outcome_.has_value(); }
    const std::optional<Outcome>& outcome() const { return outcome_; }
    // The ball is on its way and can still be hit: bowled, not yet ended (a ball that has hit
    // the stumps has ended it, however far it flies on).
    bool Hittable() const { return phase_ == Phase::BOWLED && !Finished(); }

private:
    Phase phase_ = Phase::RUN_UP;
    std::optional<Outcome> outcome_;
};
