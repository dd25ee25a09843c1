#include "match/ShotTime.h"

#include <cmath>

namespace {
// The stay of frame i, the edge frames' stays going on beyond the list; 0 for an empty list.
double StayOf(const std::vector<float>& stays, long i) {
    if (stays.empty()) return 0;
    if (i < 0) i = 0;
    if (i >= long(stays.size())) i = long(stays.size()) - 1;
    return stays[size_t(i)] > 0 ? stays[size_t(i)] : 0;
}
}  // namespace

double ShotTime::FramesOff(const std::vector<float>& stays, int perfectFrame, double seconds) {
    const double sign = seconds < 0 ? -1 : 1;
    double left = std::fabs(seconds), frames = 0;
    for (long i = seconds < 0 ? perfectFrame : perfectFrame - 1; left > 0; i += seconds < 0 ? 1 : -1) {
        const double stay = StayOf(stays, i);
        if (stay <= 0) break;  // no time in the frames: nothing to count
        if (left < stay) {
            frames += left / stay;
            break;
        }
        frames += 1;
        left -= stay;
    }
    return sign * frames;
}
