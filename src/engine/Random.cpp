#include "engine/Random.h"

namespace {
// A fixed default seed keeps an unseeded run deterministic until the game seeds it.
std::mt19937 gStream{5489u};
}  // namespace

void Random::InitState(uint32_t seed) { gStream.seed(seed); }

std::mt19937& Random::Engine() { return gStream; }

float Random::Range(float a, float b) {
    if (a == b) return a;
    // 24 random bits over [0, 2^24] inclusive gives both ends exactly.
    std::uniform_int_distribution<uint32_t> bits(0, 1u << 24);
    float t = static_cast<float>(bits(gStream)) / static_cast<float>(1u << 24);
    float v = a + (b - a) * t;
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<long long> d(a, static_cast<long long>(b) - 1);
    return static_cast<int>(d(gStream));
}

float Random::value() { return Range(0.f, 1.f); }
