#pragma once
// A flip-book animation: the frames are the FrameManager components on this object and its
// descendants, in hierarchy order. Exactly one frame is shown while it plays (and after a
// single play has ended, its last frame stays). The frames advance by their stay times in a
// routine that holds still while the match is paused, and report the end of every cycle and
// every frame event to the attached listener.
//
// Build() makes such an object tree from drawn frames (one child object per frame). The object
// of a hidden frame made that way is switched off too (FrameManager::ShowInAnimation), so a
// figure with hundreds of frames costs the frame loop only the one on screen.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"

class AnimEventListener;
class FrameManager;
class GameObject;
struct FigureAnim;

class AnimationManager : public Component {
public:
    // A frame event set up by code: frame `frame_id` raises `event_key` when shown.
    struct EventData {
        int frame_id = 0;
        std::string event_key;
        EventData() = default;
        EventData(int id, std::string key) : frame_id(id), event_key(std::move(key)) {}
    };

    AnimEventListener* attachedListener = nullptr;
    bool isListenerAttached = false;
    std::vector<FrameManager*> FrameList;
    int curIndex = 0;
    int totalFrames = 0;
    float totalTime = 0;
    bool Loop = false;
    bool playing = false;

    float PlayingTime() const { return totalTime; }
    bool PlayingAnim() const { return playing; }

    // Hides every frame, sets the given frame events (an empty list sets none) and attaches
    // the listener (with none, the listener attached before, if any, stays).
    void Init(AnimEventListener* listener = nullptr, const std::vector<EventData>& events = {});
    // Attaches the listener; null detaches.
    void SetListener(AnimEventListener* listener);
    // Starts again from frame 0, once or in a loop.
    void PlayAnim(bool loop);
    // Frame 0, stopped, every frame hidden.
    void Reset();
    // Stops where it is; the frame on screen stays visible.
    void PauseAnim();

    int GetTotalFrameCount() const { return totalFrames; }
    int GetActiveFrameIndex() const { return curIndex; }
    // Seconds from the start of a play to the end of frame fid (0 when fid < 0).
    float GetTimeTillFrame(int fid) const;
    // Seconds from the start of a play until the first frame raising `evnt` is shown.
    float GetTimeTillEvent(const std::string& evnt) const;

    // The frames were collected when the component was made; a scene that adds frames later
    // calls this to collect them again (and recount the total time).
    void CollectFrames();

    void Awake() override;

    // Every player holds its frame while this answers true. The match scene sets it to "the
    // match is paused"; unset (as in the menus) nothing holds.
    static inline std::function<bool()> HoldStill;
    static bool HoldingStill();

    // Builds an animation object named `name` under `parent`: one child object per frame
    // (named name_00, name_01, ...) with its picture, stay time and event key. The pictures
    // keep their own pivots, so the animation's object sits on the figure's ground point.
    static AnimationManager* Build(GameObject* parent, const std::string& name, const std::vector<SpritePtr>& frames,
                                   const std::vector<float>& stayTimes,
                                   const std::vector<std::pair<int, std::string>>& events = {});
    static AnimationManager* Build(GameObject* parent, const FigureAnim& anim);
    static AnimationManager* Build(GameObject* parent, const FigureAnim& anim, const std::string& name);

private:
    Routine FrameRoutine();
    void ShowFrame(int index, bool shown);

    int routineId_ = 0;
    unsigned playSerial_ = 0;  // bumped by every Reset / PauseAnim / PlayAnim
};
