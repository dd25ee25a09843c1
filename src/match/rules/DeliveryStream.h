#pragma once
// The deliveries' own random stream: ball n of a challenge draws its line, length, pace and
// movement from a stream made from the challenge's seed and n alone. Whatever happens between
// two balls (a different swipe, a throw, a pause, a power-up, an ad) draws nothing from it, so
// the same seed bowls the same balls in the same order for everyone who plays that challenge.
//
// Its mapping of numbers is its own, fixed (no standard-library distribution), so the balls are
// the same on every device and build.
#include <cstdint>

#include "match/rules/RandomStream.h"

class DeliveryStream final : public RandomStream {
public:
    explicit DeliveryStream(uint32_t seed) : seed_(seed) { StartBall(1); }

    // Ball n (1 for the first) draws from here on.
    void StartBall(int n) {
        state_ = (uint64_t(seed_) << 32) ^ (uint64_t(uint32_t(n)) * 0xD1B54A32D192ED03ull) ^ 0x9E3779B97F4A7C15ull;
    }

    // A number in [a, b], both ends included (24 random bits over the span).
    float Range(float a, float b) override {
        const uint32_t bits = uint32_t(Next() >> 40);  // 0 .. 2^24 - 1
        const float t = float(bits) / float((1u << 24) - 1);
        const float v = a + (b - a) * t;
        const float lo = a < b ? a : b, hi = a < b ? b : a;
        return v < lo ? lo : (v > hi ? hi : v);
    }

    uint32_t Seed() const { return seed_; }

private:
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint32_t seed_;
    uint64_t state_ = 0;
};
