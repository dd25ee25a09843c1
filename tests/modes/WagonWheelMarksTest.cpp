// The wagon wheel tells a four from a six without colour: a ring at the end of a four's line, a
// filled disc at a six's, nothing at a single's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Texture.h"
#include "modes/WagonWheel.h"

TEST(WagonWheelMarks, AFoursLineEndsInARingASixsInADiscAndARunsInNothing) {
    constexpr int w = 280, h = 240;
    const WagonWheel wheel;
    auto shot = [](int runs, float angle) {
        BallMark m;
        m.hit = true;
        m.runs = runs;
        m.kind = runs == 6 ? BallMark::SIX : runs == 4 ? BallMark::FOUR : BallMark::RUNS;
        m.angle = angle;
        m.reach = 0.6f;
        return m;
    };
    // On the ring's line round the end (a ring's rim; a disc's edge, so not asked), and halfway in.
    struct Case { int runs; float angle; int onRim, halfwayIn; };  // 1 its colour, 0 not, -1 either
    const Case cases[] = {{4, 30, 1, 0}, {6, 150, -1, 1}, {2, 270, 0, 0}};
    BallByBall balls;
    for (const Case& c : cases) balls.balls.push_back(shot(c.runs, c.angle));
    const std::shared_ptr<Texture> pic = wheel.Draw(balls, w, h);
    ASSERT_TRUE(pic);
    const float r = WagonWheel::EndRadius(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        const BallMark m = shot(c.runs, c.angle);
        const Vector2 end = wheel.LineEnd(m, w, h), from = wheel.StrikerPoint(w, h);
        // Across the line at the end: on the mark's rim, and halfway in.
        const float len = std::hypot(end.x - from.x, end.y - from.y);
        const Vector2 across{-(end.y - from.y) / len, (end.x - from.x) / len};
        const uint32_t colour = WagonWheel::LineColour(c.runs);
        // Whether the pixel d across from the end is (about) the line's colour.
        auto coloured = [&](float d) {
            const int x = int(std::floor(end.x + across.x * d)), y = int(std::floor(end.y + across.y * d));
            const uint32_t p = pic->pixels()[size_t(y) * size_t(w) + size_t(x)];
            int diff = 0;
            for (int s : {16, 8, 0}) diff = std::max(diff, std::abs(int(p >> s & 0xFF) - int(colour >> s & 0xFF)));
            return diff < 40;
        };
        if (c.onRim >= 0) EXPECT_EQ(coloured(r), c.onRim == 1);
        EXPECT_EQ(coloured(r / 2), c.halfwayIn == 1);
    }
    // Let go (a graphics device holds it), the wheel is drawn again the same.
    const std::vector<uint32_t> drawn = pic->pixels();
    ASSERT_TRUE(pic->LetGoOfPixels());
    EXPECT_EQ(pic->pixels(), drawn);
}
