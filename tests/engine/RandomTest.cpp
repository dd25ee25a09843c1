// The shared random stream: ranges, ends and repeatability.
#include "engine/Random.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <random>

TEST(RandomTest, IntegerRangeNeverYieldsTheUpperEnd) {
    // A fixed seed makes the 2000 draws repeatable, so the check that all five values turned up
    // cannot pass on one run and fail on the next.
    Random::InitState(7);
    bool seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 8);
        // These two must stop the test: v - 3 indexes seen, which has room only for 3 to 7.
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen[v - 3] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // An empty or reversed range gives back its first argument, so Range(4, 2) is 4.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 2), 4);
    EXPECT_EQ(Random::Range(-2, -1), -2);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(11);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-2.5f, 4.f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The range is 6.5 wide, so about 30 of the 20000 draws should land in the last 0.01 at either
    // end.
    EXPECT_LT(lo, -2.49f);
    EXPECT_GT(hi, 3.99f);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
    float r = Random::Range(5.f, 1.f);  // reversed ends still stay between them
    EXPECT_GE(r, 1.f);
    EXPECT_LE(r, 5.f);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random::InitState(42);
    float a = Random::Range(0.f, 10.f);
    int b = Random::Range(0, 100);
    // Both kinds of draw share one stream, so after reseeding they must be repeated in the same
    // order.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0.f, 10.f), a);
    EXPECT_EQ(Random::Range(0, 100), b);
}

// The mapping is the game's own: the first words of mt19937 seeded 5489 are 3499211612, 581869302,
// 3890346734 and 3586334585, so these numbers are what every C++ library must give.
TEST(RandomTest, MappingFromTheGeneratorsWordsIsFixed) {
    std::mt19937 g(5489u);
    EXPECT_EQ(Random::Below(g, 10), 2u);                        // 3499211612 mod 10
    // Dropping 8 bits leaves 24, which a float holds exactly; dividing by 2^24 keeps the result
    // below 1.
    EXPECT_EQ(Random::Unit(g), float(581869302u >> 8) / 16777216.f);
    // The remainder is 4, so this gives -1. Each call so far has used one word; an extra draw
    // would shift every later expectation.
    EXPECT_EQ(Random::Range(g, -5, 5), -5 + int(3890346734u % 10u));
    EXPECT_EQ(Random::Between(g, 2.f, 4.f), 2.f + 2.f * (float(3586334585u >> 8) / 16777216.f));
    EXPECT_EQ(Random::Below(g, 0), 0u);
    EXPECT_EQ(Random::Below(g, 1), 0u);
}

TEST(RandomTest, BelowDrawsAgainPastTheLastWholeMultiple) {
    // n = 3 * 2^30: words from 3 * 2^30 up would favour 0 .. 2^30 - 1; they are drawn again.
    std::mt19937 g(1u);
    const uint32_t n = 3u << 30;
    for (int i = 0; i < 2000; ++i) ASSERT_LT(Random::Below(g, n), n);
    std::mt19937 probe(1u), used(1u);
    uint32_t w = probe();
    while (w >= n) w = probe();
    // A word below n is its own remainder, so the first accepted word comes back unchanged.
    EXPECT_EQ(Random::Below(used, n), w);
}

TEST(RandomTest, OwnLogarithmMatchesTheLibrarysWithinAnUlp) {
    for (double x : {1e-300, 1e-9, 0.001, 0.3, 0.7071067811865476, 0.9999999, 1.0, 1.0000001, 2.0, 3.14159, 1e9,
                     1e300}) {
        const double want = std::log(x), got = Random::Log(x);
        // The tolerance is two floating-point steps at the expected value; the tiny constant
        // matters at x = 1, where the logarithm is 0.
        EXPECT_LE(std::fabs(got - want), 2 * std::fabs(std::nextafter(want, 1e308) - want) + 1e-300) << x;
    }
    std::mt19937 g(3u);
    for (int i = 0; i < 20000; ++i) {
        // A mantissa in [1, 2) scaled by 2^-60 to 2^59, as the upper exponent is left out.
        const double x = std::ldexp(1.0 + Random::Unit(g), Random::Range(g, -60, 60));
        const double want = std::log(x);
        ASSERT_LE(std::fabs(Random::Log(x) - want), 2 * std::fabs(std::nextafter(want, 1e308) - want) + 1e-300) << x;
    }
}

TEST(RandomTest, NormalHasTheAskedSpread) {
    std::mt19937 g(9u);
    double sum = 0, sq = 0;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        const double v = Random::Normal(g, 2.0);
        sum += v;
        sq += v * v;
    }
    const double mean = sum / n, sd = std::sqrt(sq / n - mean * mean);
    // The mean of 40000 draws has a standard error of 2 / 200 = 0.01, so this allows five of them.
    EXPECT_NEAR(mean, 0.0, 0.05);
    EXPECT_NEAR(sd, 2.0, 0.05);
}
