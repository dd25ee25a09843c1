#pragma once
// The one process-wide random stream. Seed it for repeatable runs and tests.
//
// Numbers come from the generator's 32-bit words through the game's own mapping below, never
// through the C++ library's distributions (std::uniform_int_distribution and the like), which
// each library computes its own way: a seeded run, and a shared challenge, must play the same
// balls on the desktop and in a browser. The mapping:
//   Below(n)       the word w, drawn again while w >= 2^32 - (2^32 mod n); then w mod n (unbiased)
//   Unit           the word's top 24 bits / 2^24: [0, 1), every value exact in a float
//   Range(a, b)    float: a + (b - a) * Below(2^24 + 1) / 2^24, clamped: [a, b], both ends reachable
//   Range(a, b)    int: a + Below(b - a): a, ..., b - 1
//   Between(a, b)  a + (b - a) * Unit: [a, b)
//   Normal(sd)     Marsaglia's polar method on two words mapped to (-1, 1) (w / 2^31 - 1), with the
//                  logarithm computed by Random's own series (Log), so no C library's log is asked
//                  (they may differ in the last bit); the second value of each pair is not kept.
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

    // The mapping for any generator of the game (the autoplay bot's own, the demo ads' own).
    static uint32_t Below(std::mt19937& g, uint32_t n);  // 0 .. n-1; 0 when n is 0
    static float Unit(std::mt19937& g);
    static float Range(std::mt19937& g, float a, float b);
    static int Range(std::mt19937& g, int a, int b);
    static float Between(std::mt19937& g, float a, float b);
    static double Normal(std::mt19937& g, double sd);
    // Natural logarithm of x > 0 from + - * / alone (within an ulp or two of the C library's).
    static double Log(double x);
};
