#pragma once
// The one process-wide random stream. Seed it for repeatable runs and tests.
#include <cstdint>
#include <random>

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    // Uniform integer a, a+1, ..., b-1 (returns a when b <= a).
    static int Range(int a, int b);
    static float value();  // Range(0.f, 1.f)
    static std::mt19937& Engine();
};
