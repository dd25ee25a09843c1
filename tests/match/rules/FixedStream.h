#pragma once
// A random stream for the rules' tests: every draw lands at the same share of its range, and
// the draws are counted.
#include "match/rules/RandomStream.h"

class FixedStream final : public RandomStream {
public:
    explicit FixedStream(float share = 0.5f) : share_(share) {}
    float Range(float a, float b) override {
        ++draws;
        return a + (b - a) * share_;
    }
    int draws = 0;

private:
    float share_;
};
