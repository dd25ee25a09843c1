#pragma once
// Time as frames of a shot. A shot's frames each stay their own time (short around the frame
// that meets the ball, longer in the follow-through), so "50 ms late" is turned into frames by
// walking the stays from the perfect frame: a swipe late by the stays of the k frames before the
// perfect one is k frames late; early by the stays of the perfect frame and the k - 1 after it,
// k frames early. Before the first frame and past the last the frames go on with the stay of
// that first or last one.
#include <vector>

class ShotTime {
public:
    // Frames late (fractional; negative: early) of a swipe `seconds` late.
    static double FramesOff(const std::vector<float>& stays, int perfectFrame, double seconds);
};
