#pragma once
// Where the rules of a match draw their chances from: the bowler's line, length, pace and
// movement, the height of a throw. The rules never reach for a stream of their own; whoever
// runs a delivery hands one in, so a match can play from the game's one stream (see
// match/ProcessRandom.h) and a fixed set of balls can play from a stream seeded for it alone.
class RandomStream {
public:
    // A number in [a, b], both ends included.
    virtual float Range(float a, float b) = 0;

protected:
    RandomStream() = default;
    ~RandomStream() = default;
};
