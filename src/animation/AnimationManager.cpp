/*
 * Steps through a list of frame pictures by their stay times. Build makes the objects, Awake
 * collects their frames, and PlayAnim shows frame 0 and starts FrameRoutine, which does the timing
 * and calls the listener. The routine shares curIndex, routineId_ and playSerial_ with the calls
 * that stop it, so a change to one side must suit the other. Frames have to be collected before
 * Init or PlayAnim, since both work on FrameList.
 */
#include "animation/AnimationManager.h"

#include <string>

#include "animation/AnimEventListener.h"
#include "animation/FrameManager.h"
#include "art/FigureAnim.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"

void AnimationManager::Awake() {
    totalTime = 0;
    CollectFrames();
    curIndex = 0;
    isListenerAttached = false;
    Reset();
}

// The total starts from 0 again, so a repeated call recounts and does not add up: three frames of
// 0.15 s give 0.45 s each time. curIndex and a running routine are left alone.
void AnimationManager::CollectFrames() {
    FrameList = gameObject->GetComponentsInChildren<FrameManager>(true);
    totalFrames = static_cast<int>(FrameList.size());
    totalTime = 0;
    for (FrameManager* f : FrameList) totalTime += f->StayTime;
}

// Calling an empty std::function throws, so an unset HoldStill is tested first.
bool AnimationManager::HoldingStill() { return HoldStill && HoldStill(); }

void AnimationManager::Init(AnimEventListener* listener, const std::vector<EventData>& events) {
    for (FrameManager* f : FrameList) {
        f->LoadFrameData();
        f->ShowInAnimation(false, gameObject);
    }
    // A key set here replaces the one the frame had, and with two events on one frame the later
    // wins. Frames not listed keep their keys, including those from Build.
    for (const EventData& e : events) {
        if (e.frame_id < 0 || e.frame_id >= totalFrames) {
            Debug::LogError(Debug::Str("Animation \"", gameObject->name, "\": event \"", e.event_key, "\" on frame ",
                                       e.frame_id, " but it has ", totalFrames, " frames; event ignored"));
            continue;
        }
        FrameList[static_cast<size_t>(e.frame_id)]->SetEvent(e.event_key);
    }
    if (listener) {
        attachedListener = listener;
        isListenerAttached = true;
    }
}

void AnimationManager::SetListener(AnimEventListener* listener) {
    attachedListener = listener;
    isListenerAttached = listener != nullptr;
}

void AnimationManager::ShowFrame(int index, bool shown) {
    if (index >= 0 && index < totalFrames) FrameList[static_cast<size_t>(index)]->ShowInAnimation(shown, gameObject);
}

void AnimationManager::Reset() {
    ++playSerial_;
    curIndex = 0;
    playing = false;
    for (FrameManager* f : FrameList) f->ShowInAnimation(false, gameObject);
    if (routineId_) StopRoutine(routineId_);
    routineId_ = 0;
}

// curIndex is kept, but PlayAnim goes through Reset, so the next play starts at frame 0 and does
// not resume here.
void AnimationManager::PauseAnim() {
    ++playSerial_;
    playing = false;
    if (routineId_) StopRoutine(routineId_);
    routineId_ = 0;
}

void AnimationManager::PlayAnim(bool loop) {
    Reset();
    // Has to return before the routine starts, because FrameRoutine reads FrameList[curIndex] at
    // once.
    if (totalFrames == 0) {
        Debug::LogError(Debug::Str("Animation \"", gameObject->name, "\" has no frames to play"));
        return;
    }
    Loop = loop;
    ShowFrame(curIndex, true);
    playing = true;
    routineId_ = StartRoutine(FrameRoutine());
}

Routine AnimationManager::FrameRoutine() {
    // Every Reset / PauseAnim / PlayAnim bumps the serial: a listener that restarts or stops
    // this animation from inside a callback leaves this pass with nothing more to do.
    const unsigned serial = playSerial_;
    // Frames change on drawn frames, so a frame's stay usually ends a little before the drawn
    // frame that shows the next one. That overshoot is taken off the next stay, so the frames
    // keep to the sum of their stay times (GetTimeTillFrame) at any frame rate instead of
    // drifting later by a part of a drawn frame per animation frame.
    double ahead = 0;
    FrameManager* shown = FrameList[static_cast<size_t>(curIndex)];
    for (;;) {
        const double stay = shown->StayTime;
        if (stay <= 1e-6) {
            co_await NextFrame();  // a frame with no stay is still shown for one drawn frame
            ahead = 0;
        } else {
            // With a stay of 0.15 s and drawn frames of 0.04 s, left falls to -0.01 after four, so
            // the next 0.15 s stay counts from 0.14. When ahead exceeds a whole stay, the wait is
            // skipped and several frames pass in one drawn frame, their events still raised.
            double left = stay - ahead;
            while (left > 1e-6) {
                co_await NextFrame();
                left -= Time::deltaTime;
            }
            ahead = left < 0 ? -left : 0;
        }
        // Held while the match is paused; the frame shown after the pause gets its full stay.
        bool held = false;
        // Tested only once the stay has run out, so while held the picture stays and no event or
        // cycle end is reported.
        while (HoldingStill()) {
            held = true;
            co_await NextFrame();
        }
        if (held) ahead = 0;

        ShowFrame(curIndex, false);
        ++curIndex;
        if (curIndex >= totalFrames) {
            if (!Loop) {
                curIndex = totalFrames - 1;
                ShowFrame(curIndex, true);
                // Cleared before the call: a listener that replays from here keeps its new
                // routine's id, and its Reset does not try to stop the routine making the call.
                routineId_ = 0;
                if (isListenerAttached && attachedListener) attachedListener->OnAnimCycleEnd(this);
                co_return;
            }
            curIndex = 0;
            // The last frame is already hidden and frame 0 not yet shown when a looping cycle end
            // is reported.
            if (isListenerAttached && attachedListener) {
                attachedListener->OnAnimCycleEnd(this);
                if (serial != playSerial_) co_return;
            }
        }
        shown = FrameList[static_cast<size_t>(curIndex)];
        shown->ShowInAnimation(true, gameObject);
        if (!shown->EventKey.empty() && isListenerAttached && attachedListener) {
            attachedListener->OnFrameEventTrigger(this, shown);
            if (serial != playSerial_) co_return;
        }
    }
}

// Counts frame fid's own stay: with stays 0.1, 0.2 and 0.3, fid 1 gives 0.3. A fid past the end
// gives the whole length.
float AnimationManager::GetTimeTillFrame(int fid) const {
    float t = 0;
    for (int i = 0; i <= fid && i < totalFrames; ++i) t += FrameList[static_cast<size_t>(i)]->StayTime;
    return t;
}

// Leaves out the stay of the frame found, so an event on frame 2 of those stays also gives 0.3. An
// unknown event is logged and gives the whole length.
float AnimationManager::GetTimeTillEvent(const std::string& evnt) const {
    float t = 0;
    for (FrameManager* f : FrameList) {
        if (!f->EventKey.empty() && f->EventKey == evnt) return t;
        t += f->StayTime;
    }
    Debug::LogError(Debug::Str("Animation \"", gameObject->name, "\" has no frame raising \"", evnt, "\""));
    return t;
}

AnimationManager* AnimationManager::Build(GameObject* parent, const std::string& name,
                                          const std::vector<SpritePtr>& frames, const std::vector<float>& stayTimes,
                                          const std::vector<std::pair<int, std::string>>& events) {
    GameObject::BuildScope scope;
    GameObject* root = GameObject::Create(name, parent);
    for (size_t i = 0; i < frames.size(); ++i) {
        std::string label = std::to_string(i);
        if (label.size() < 2) label.insert(0, 1, '0');
        GameObject* fo = GameObject::Create(name + "_" + label, root);
        auto* img = fo->AddComponent<Image>();
        img->SetSprite(frames[i], true);
        if (frames[i]) img->pivot = frames[i]->pivot;
        auto* fm = fo->AddComponent<FrameManager>();
        fm->Frame = img;
        if (i < stayTimes.size()) fm->StayTime = stayTimes[i];
    }
    if (stayTimes.size() != frames.size())
        Debug::LogError(Debug::Str("Animation \"", name, "\": ", frames.size(), " frames but ", stayTimes.size(),
                                   " stay times; missing ones stay 0.15 s"));
    for (const auto& [fid, key] : events) {
        if (fid < 0 || fid >= static_cast<int>(frames.size())) {
            Debug::LogError(Debug::Str("Animation \"", name, "\": event \"", key, "\" on frame ", fid, " but it has ",
                                       frames.size(), " frames; event ignored"));
            continue;
        }
        // Child number equals frame number only because the loop above made one child per frame,
        // in order; another child put before them would shift the events.
        root->GetChild(fid)->GetComponent<FrameManager>()->EventKey = key;
    }
    // Added last, so the frames are in place when Awake collects them.
    return root->AddComponent<AnimationManager>();
}

AnimationManager* AnimationManager::Build(GameObject* parent, const FigureAnim& anim) {
    return Build(parent, anim.name, anim.frames, anim.stayTimes, anim.events);
}

AnimationManager* AnimationManager::Build(GameObject* parent, const FigureAnim& anim, const std::string& name) {
    return Build(parent, name, anim.frames, anim.stayTimes, anim.events);
}
