#pragma once
// FigureAnim: one drawn flip-book animation of a cricketer (or of the stumps), as the match
// scene consumes it: the frames in play order, each frame's stay time in seconds, and the
// frames that raise a named event when shown (the bowler's "release_ball", a fielder's
// "ReleaseBall").
//
// Every frame sprite has its pivot on the ground point the figure stands on, so the scene puts
// the animation's object at the figure's ground position and the feet land there.
#include <string>
#include <utility>
#include <vector>

#include "engine/Texture.h"

struct FigureAnim {
    std::string name;
    std::vector<SpritePtr> frames;
    std::vector<float> stayTimes;                        // one per frame, seconds, all > 0
    std::vector<std::pair<int, std::string>> events;     // {frame index, event key}

    int FrameCount() const { return int(frames.size()); }
    // Seconds from the start of a play to the end of frame f (0 for f < 0).
    float TimeTillFrame(int f) const {
        float t = 0;
        for (int i = 0; i <= f && i < int(stayTimes.size()); ++i) t += stayTimes[size_t(i)];
        return t;
    }
    // Index of the first frame carrying this event key, or -1.
    int EventFrame(const std::string& key) const {
        for (const auto& e : events)
            if (e.second == key) return e.first;
        return -1;
    }
};
