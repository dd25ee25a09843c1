#pragma once
// Who hears an animation's events: the end of a cycle (the last frame has had its stay time)
// and named frame events (a frame carrying an event key has just been shown). The batsman, the
// fielders and the bowler implement it to chain animations and to let go of the ball on the
// right frame. Both calls come from inside the animation's frame routine, so a listener may
// reset or replay the animation that called it.
class AnimationManager;
class FrameManager;

class AnimEventListener {
public:
    virtual ~AnimEventListener() = default;
    virtual void OnAnimCycleEnd(AnimationManager* anim) = 0;
    virtual void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) = 0;
};
