#pragma once
// An actor of a match: a component that works with the match's shared context (the other
// actors, the ground, the pause flag, the match's flow). The match scene binds its actors to
// the match once it has built them (BindMatchActors); whatever an actor makes later, it binds to
// its own match. An actor never bound (one made on its own, as outside a match) sees no match
// and does nothing that needs one.
class MatchContext;

class MatchActor {
public:
    void Bind(MatchContext& match) { match_ = &match; }
    // The match this actor plays in, or null when it was never bound to one.
    MatchContext* Match() const { return match_; }

protected:
    MatchActor() = default;
    ~MatchActor() = default;

private:
    MatchContext* match_ = nullptr;
};

// Binds every actor of the active scene (on switched-off objects too) to match.
void BindMatchActors(MatchContext& match);
