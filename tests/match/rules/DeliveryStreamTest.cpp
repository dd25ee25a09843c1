#include <gtest/gtest.h>

#include <vector>

#include "match/rules/DeliveryStream.h"

namespace {

// The six draws of a delivery, as the controller makes them.
std::vector<float> Ball(DeliveryStream& s, int n) {
    s.StartBall(n);
    return {s.Range(10.f, 200.f), s.Range(-30.f, 30.f), s.Range(0.2f, 1.f),
            s.Range(-0.5f, 0.5f), s.Range(-0.6f, 0.3f), s.Range(20.f, 80.f)};
}

TEST(DeliveryStream, ABallIsItsSeedAndItsNumberAlone) {
    DeliveryStream a(4242), b(4242);
    const std::vector<float> first4 = Ball(a, 4);
    // However much was drawn before (a hit and a throw on ball 3, nothing at all), ball 4 is the same.
    Ball(b, 1);
    Ball(b, 2);
    b.StartBall(3);
    for (int i = 0; i < 37; ++i) b.Range(0.f, 1.f);
    EXPECT_EQ(Ball(b, 4), first4);
    EXPECT_EQ(Ball(a, 4), first4);
    EXPECT_NE(Ball(a, 5), first4);
    DeliveryStream other(4243);
    EXPECT_NE(Ball(other, 4), first4);
}

TEST(DeliveryStream, DrawsStayWithinBothEnds) {
    DeliveryStream s(1);
    float lo = 1, hi = 0;
    for (int n = 1; n < 2000; ++n) {
        s.StartBall(n);
        const float v = s.Range(0.f, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = s.Range(5.f, -5.f);  // the ends either way round
        ASSERT_GE(r, -5.f);
        ASSERT_LE(r, 5.f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(s.Range(3.f, 3.f), 3.f);
}

}  // namespace
