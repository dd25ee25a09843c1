#pragma once
// Small helpers for the flip-book tests: an animation built from blank frames, the index of
// the frame on screen, and a listener that writes down what it hears.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "animation/AnimEventListener.h"
#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "engine/Texture.h"

namespace animtest {

inline AnimationManager* MakeAnim(GameObject* parent, const std::string& name, const std::vector<float>& stays,
                                  const std::vector<std::pair<int, std::string>>& events = {}) {
    std::vector<SpritePtr> frames(stays.size());
    return AnimationManager::Build(parent, name, frames, stays, events);
}

// Index of the single frame on screen; -1 when none, -2 when more than one.
inline int ShownFrame(const AnimationManager* a) {
    int shown = -1;
    for (size_t i = 0; i < a->FrameList.size(); ++i)
        if (a->FrameList[i]->IsShown()) shown = shown == -1 ? int(i) : -2;
    return shown;
}

struct Recorder : AnimEventListener {
    std::vector<std::string> heard;  // "end" or "event:<key>@<frame index>"
    std::function<void(AnimationManager*)> onEnd;
    std::function<void(AnimationManager*, FrameManager*)> onEvent;

    void OnAnimCycleEnd(AnimationManager* anim) override {
        heard.push_back("end");
        if (onEnd) onEnd(anim);
    }
    void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) override {
        heard.push_back("event:" + frame->EventKey + "@" + std::to_string(anim->curIndex));
        if (onEvent) onEvent(anim, frame);
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& h : heard) n += h == what;
        return n;
    }
};

}  // namespace animtest
