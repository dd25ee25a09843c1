#pragma once
// The wagon wheel of a match: a small picture of the ground (the rope's oval, the inner ring,
// the pitch) with a line for every scoring ball from the striker's end to where the ball got,
// coloured by its runs; a four's line ends in a ring and a six's in a filled disc, so the two
// are told apart without their colours too. Drawn pixel by pixel from the ball-by-ball marks,
// so it needs no art.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "modes/BallByBall.h"

class Texture;

struct WagonWheel {
    // The ground as the match lays it out: the rope's semi-axes and where the striker stands,
    // in ground units (the boundary's centre at 0, 0).
    Vector2 groundSize{1700, 1400};
    Vector2 striker{0, -250};

    // Straight-alpha ARGB of a line for a ball of so many runs: pale for 1-3 (and 5), gold for
    // a four, red for a six.
    static uint32_t LineColour(int runs);
    // The mark at the end of a line: none for 1-3 (and 5), a ring for a four, a disc for a six.
    enum class End { NONE, RING, DISC };
    static End EndOf(int runs) { return runs >= 6 ? End::DISC : runs == 4 ? End::RING : End::NONE; }
    // The radius of that mark, in pixels of a picture w wide.
    static float EndRadius(int w);
    // Whether a mark gets a line: it scored off the bat.
    static bool Drawn(const BallMark& m) { return m.hit && m.runs > 0 && m.kind != BallMark::OUT; }
    // The picture's point (pixels, y down) where a mark's line ends, in a w x h picture.
    Vector2 LineEnd(const BallMark& m, int w, int h) const;
    Vector2 StrikerPoint(int w, int h) const;
    // The picture, its pixels drawn when something first reads them.
    std::shared_ptr<Texture> Draw(const BallByBall& balls, int w, int h) const;
    std::vector<uint32_t> Pixels(const BallByBall& balls, int w, int h) const;
};
