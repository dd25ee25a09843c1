// The shared random stream: ranges, ends and repeatability.
#include "engine/Random.h"
#include "support/EngineFixture.h"

// Each test seeds the shared stream before drawing, so its draws don't depend on earlier tests.
TEST(RandomTest, IntegerRangeNeverYieldsTheUpperEnd) {
    Random::InitState(7);
    bool seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        // Values 3 to 7 map to slots 0 to 4; the assertions above end the test before a bad index.
        seen[v - 3] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // Equal or reversed integer ends return the first argument.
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
    // Evenly spread, about 31 of 20000 draws land within 0.01 of each end of the 6.5-wide range.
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
    Random::InitState(42);
    // Same order as before, float then int, since both draw from one stream.
    EXPECT_EQ(Random::Range(0.f, 10.f), a);
    EXPECT_EQ(Random::Range(0, 100), b);
}
