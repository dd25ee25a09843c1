#pragma once
// How early or late a swipe was, in milliseconds: the swipe's moment against the ideal one, the
// moment that would bring up the shot's perfect frame just as the ball comes into the bat's
// reach (where the hit is judged). Negative: early. The hit's grade (EARLY .. LATE) is judged on the
// shot's frames as before; this is only what the player reads, so a swipe one 1/60 s frame
// sooner always reads about 17 ms earlier.
//
// This header includes nothing of the game, so any part of the match may use it.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

struct SwipeTiming {
    // Seconds from a shot's start to its perfect frame coming up, by its frames' stays.
    static double PerfectMoment(const std::vector<float>& stays, int perfectFrame) {
        double t = 0;
        for (int i = 0; i < perfectFrame && i < static_cast<int>(stays.size()); ++i) t += stays[size_t(i)];
        return t;
    }

    // The swipe at swipeTime against a ball coming into reach at ballAtBatTime, for a shot whose
    // perfect frame comes up perfectMoment seconds after it starts.
    static int OffsetMs(double swipeTime, double ballAtBatTime, double perfectMoment) {
        const double ms = (swipeTime - (ballAtBatTime - perfectMoment)) * 1000.0;
        if (!std::isfinite(ms)) return 0;
        return static_cast<int>(std::lround(std::fmax(-99999.0, std::fmin(99999.0, ms))));
    }

    // "17 ms early", "8 ms late", "on time".
    static std::string Text(int ms) {
        if (ms == 0) return "on time";
        return std::to_string(std::abs(ms)) + (ms < 0 ? " ms early" : " ms late");
    }
};
