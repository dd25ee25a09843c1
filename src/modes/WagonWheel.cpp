#include "modes/WagonWheel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Texture.h"

namespace {
constexpr float kPi = 3.14159265358979f;

struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
    // Lays colour c over the pixel with coverage a (0..1), straight alpha.
    void Blend(int x, int y, uint32_t c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        a = std::min(a, 1.f) * float(c >> 24) / 255.f;
        uint32_t& d = px[size_t(y) * size_t(w) + size_t(x)];
        const float da = float(d >> 24) / 255.f;
        const float oa = a + da * (1 - a);
        if (oa <= 0) return;
        auto ch = [&](int s) {
            const float v = (float((c >> s) & 0xFF) * a + float((d >> s) & 0xFF) * da * (1 - a)) / oa;
            return uint32_t(std::lround(std::clamp(v, 0.f, 255.f))) << s;
        };
        d = (uint32_t(std::lround(oa * 255)) << 24) | ch(16) | ch(8) | ch(0);
    }
    // An ellipse (centre cx, cy; semi-axes rx, ry) filled with c, its edge smoothed.
    void Oval(float cx, float cy, float rx, float ry, uint32_t c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Distance to the edge in pixels, roughly.
                Blend(x, y, c, (1 - r) * std::min(rx, ry) + 0.5f);
            }
    }
    // A ring round (cx, cy): radius r, `width` wide, its edges smoothed.
    void Ring(float cx, float cy, float r, float width, uint32_t c) {
        for (int y = int(cy - r - width) - 1; y <= int(cy + r + width) + 1; ++y)
            for (int x = int(cx - r - width) - 1; x <= int(cx + r + width) + 1; ++x) {
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                Blend(x, y, c, width / 2 + 0.5f - std::fabs(std::sqrt(dx * dx + dy * dy) - r));
            }
    }
    void Box(float x0, float y0, float x1, float y1, uint32_t c) {
        for (int y = int(y0); y <= int(y1); ++y)
            for (int x = int(x0); x <= int(x1); ++x) Blend(x, y, c, 1);
    }
    // A line of width `width` from a to b, its sides smoothed.
    void Line(Vector2 a, Vector2 b, float width, uint32_t c) {
        const float half = width / 2;
        const int x0 = int(std::floor(std::min(a.x, b.x) - half - 1)), x1 = int(std::ceil(std::max(a.x, b.x) + half + 1));
        const int y0 = int(std::floor(std::min(a.y, b.y) - half - 1)), y1 = int(std::ceil(std::max(a.y, b.y) + half + 1));
        const float vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px_ = float(x) + 0.5f, py_ = float(y) + 0.5f;
                float t = len2 > 0 ? ((px_ - a.x) * vx + (py_ - a.y) * vy) / len2 : 0;
                t = std::clamp(t, 0.f, 1.f);
                const float dx = px_ - (a.x + t * vx), dy = py_ - (a.y + t * vy);
                Blend(x, y, c, half + 0.5f - std::sqrt(dx * dx + dy * dy));
            }
    }
};
}  // namespace

uint32_t WagonWheel::LineColour(int runs) {
    if (runs >= 6) return 0xFFFF4A5Au;  // six: red
    if (runs == 4) return 0xFFFFD23Cu;  // four: gold
    return 0xFFF2F6FFu;                 // run runs: pale
}

float WagonWheel::EndRadius(int w) { return std::max(3.f, float(w) / 40); }

Vector2 WagonWheel::StrikerPoint(int w, int h) const {
    const float sx = (float(w) / 2 - 2) / groundSize.x, sy = (float(h) / 2 - 2) / groundSize.y;
    return {float(w) / 2 + striker.x * sx, float(h) / 2 - striker.y * sy};
}

Vector2 WagonWheel::LineEnd(const BallMark& m, int w, int h) const {
    // On the ground: from the striker along the angle, reach of the way to the rope.
    const float a = m.angle * kPi / 180;
    const float ux = std::cos(a), uy = std::sin(a);
    const float px = striker.x / groundSize.x, py = striker.y / groundSize.y;
    const float qx = ux / groundSize.x, qy = uy / groundSize.y;
    const float A = qx * qx + qy * qy, B = 2 * (px * qx + py * qy), C = px * px + py * py - 1;
    const float disc = std::max(B * B - 4 * A * C, 0.f);
    const float rope = A > 0 ? (-B + std::sqrt(disc)) / (2 * A) : 0;
    const float d = std::clamp(m.reach, 0.f, 1.f) * rope;
    const float gx = striker.x + ux * d, gy = striker.y + uy * d;
    const float sx = (float(w) / 2 - 2) / groundSize.x, sy = (float(h) / 2 - 2) / groundSize.y;
    return {float(w) / 2 + gx * sx, float(h) / 2 - gy * sy};
}

std::shared_ptr<Texture> WagonWheel::Draw(const BallByBall& balls, int w, int h) const {
    // Drawn when first shown (a sim's result pages never are), and drawn the same again if its
    // memory copy was let go (on a graphics device).
    Texture::Painter paint = [wheel = *this, balls, w, h] { return wheel.Pixels(balls, w, h); };
    auto tex = std::make_shared<Texture>(w, h, paint, "wagon_wheel");
    tex->SetRedraw(std::move(paint));
    return tex;
}

std::vector<uint32_t> WagonWheel::Pixels(const BallByBall& balls, int w, int h) const {
    Canvas c{w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0u)};
    const float cx = float(w) / 2, cy = float(h) / 2;
    c.Oval(cx, cy, cx - 1, cy - 1, 0xFFEAF2E0u);        // the rope, a pale rim
    c.Oval(cx, cy, cx - 4, cy - 4, 0xFF3E9A48u);        // the outfield
    c.Oval(cx, cy, (cx - 4) * 0.55f, (cy - 4) * 0.55f, 0xFF4BAA54u);  // inside the ring
    // The pitch, from the striker's end to the bowler's (as far the other side of the middle).
    const Vector2 from = StrikerPoint(w, h);
    const float pitchW = float(w) * 0.03f, pitchH = std::max(std::fabs(from.y - cy) + 3, 4.f);
    c.Box(cx - pitchW, cy - pitchH, cx + pitchW, cy + pitchH, 0xFFD9C08Au);
    const float width = std::max(1.5f, float(w) / 110);
    // Sixes last, so the biggest hits are on top.
    for (int pass = 0; pass < 3; ++pass)
        for (const BallMark& m : balls.balls) {
            if (!Drawn(m)) continue;
            const int order = m.runs >= 6 ? 2 : m.runs == 4 ? 1 : 0;
            if (order != pass) continue;
            const Vector2 end = LineEnd(m, w, h);
            c.Line(from, end, width, LineColour(m.runs));
            const float r = EndRadius(w);
            switch (EndOf(m.runs)) {
                case End::RING:  // hollow, over a dark rim so it reads on the grass
                    c.Ring(end.x, end.y, r, width * 1.6f + 1.5f, 0xFF1B2A4Au);
                    c.Ring(end.x, end.y, r, width * 1.6f, LineColour(m.runs));
                    break;
                case End::DISC:
                    c.Oval(end.x, end.y, r + 1.5f, r + 1.5f, 0xFF1B2A4Au);
                    c.Oval(end.x, end.y, r, r, LineColour(m.runs));
                    break;
                case End::NONE: break;
            }
        }
    c.Oval(from.x, from.y, width * 1.4f, width * 1.4f, 0xFF1B2A4Au);
    return std::move(c.px);
}
