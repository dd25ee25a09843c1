#pragma once
// ArtRandom: a small deterministic number stream for drawing (crowd colours, grass speckles,
// confetti shapes). Pictures must come out the same on every run and must never take numbers
// from the game's own random stream, whose order of draws the match depends on.
#include <cstdint>

class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // Uniform in [a, b).
    double Range(double a, double b) { return a + (b - a) * (Next() / 4294967296.0); }
    // Uniform integer in [a, b) (a when b <= a).
    int Int(int a, int b) { return b <= a ? a : a + int(Next() % uint32_t(b - a)); }

private:
    uint32_t s_;
};
