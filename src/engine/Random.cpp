#include "engine/Random.h"

#include <cmath>

namespace {
// A fixed default seed keeps an unseeded run deterministic until the game seeds it.
std::mt19937 gStream{5489u};
}  // namespace

void Random::InitState(uint32_t seed) { gStream.seed(seed); }

std::mt19937& Random::Engine() { return gStream; }

uint32_t Random::Below(std::mt19937& g, uint32_t n) {
    if (n == 0) return 0;
    // Words at or above the largest multiple of n would favour the small results: drawn again.
    const uint64_t span = uint64_t(1) << 32;
    const uint64_t limit = span - span % n;
    uint64_t w = g();
    while (w >= limit) w = g();
    return uint32_t(w % n);
}

float Random::Unit(std::mt19937& g) { return float(g() >> 8) * (1.f / 16777216.f); }

float Random::Range(std::mt19937& g, float a, float b) {
    if (a == b) return a;
    // 24 random bits over [0, 2^24] inclusive gives both ends exactly.
    const float t = float(Below(g, (1u << 24) + 1)) / float(1u << 24);
    const float v = a + (b - a) * t;
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(std::mt19937& g, int a, int b) {
    if (b <= a) return a;
    return int(int64_t(a) + int64_t(Below(g, uint32_t(int64_t(b) - int64_t(a)))));
}

float Random::Between(std::mt19937& g, float a, float b) { return a + (b - a) * Unit(g); }

double Random::Log(double x) {
    if (!(x > 0) || std::isinf(x)) return std::log(x);  // 0, negatives, NaN, infinity: as the library says
    // x = m * 2^e with m in [sqrt(1/2), sqrt(2)); log m = 2 atanh(z), z = (m - 1) / (m + 1), |z| < 0.172.
    int e = 0;
    double m = std::frexp(x, &e);  // [0.5, 1): exact
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    const double z = (m - 1) / (m + 1), z2 = z * z;
    // atanh z = z + z^3/3 + z^5/5 + ...; 14 terms are past double precision for |z| < 0.172.
    double sum = 0;
    for (int k = 27; k >= 3; k -= 2) sum = (sum + 1.0 / k) * z2;
    const double logM = 2 * z * (1 + sum);
    constexpr double kLn2Hi = 0.693147180369123816490;  // ln 2 split so e * hi is exact
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    return e * kLn2Hi + (logM + e * kLn2Lo);
}

double Random::Normal(std::mt19937& g, double sd) {
    for (;;) {
        const double u = g() / 2147483648.0 - 1, v = g() / 2147483648.0 - 1;
        const double s = u * u + v * v;
        if (s >= 1 || s == 0) continue;
        return sd * u * std::sqrt(-2 * Log(s) / s);
    }
}

float Random::Range(float a, float b) { return Range(gStream, a, b); }

int Random::Range(int a, int b) { return Range(gStream, a, b); }

float Random::value() { return Range(0.f, 1.f); }
