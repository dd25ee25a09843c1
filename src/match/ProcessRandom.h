#pragma once
// The game's one random stream (engine/Random.h) as the stream a match's rules draw from. A
// match plays from it unless it is handed a stream of its own.
#include "engine/Random.h"
#include "match/rules/RandomStream.h"

class ProcessRandom final : public RandomStream {
public:
    float Range(float a, float b) override { return Random::Range(a, b); }
    // The one shared instance (it holds nothing of its own).
    static ProcessRandom& Stream() {
        static ProcessRandom stream;
        return stream;
    }
};
