#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, in order:
//   Awake      once, when the component is added (or when its object is first active in the
//              hierarchy, if it starts inactive)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update or FixedUpdate
//   FixedUpdate once per physics step (Time::fixedDeltaTime)
//   Update     once per drawn frame
//   OnDisable  when deactivated, disabled or destroyed while active
//   OnDestroy  when destroyed (at the end of the frame Destroy was asked in), if Awake ran
//
// While a scene is being built (or a Template instantiated) Awake and OnEnable wait until the
// whole tree is made, so they see the values the builder set after AddComponent; see
// GameObject::BuildScope. Disabling a component (SetEnabled(false)) keeps its routines running;
// deactivating or destroying its object stops them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject = nullptr;
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Timed routines (see Routine.h). A routine can only start while the component is active.
    // Returns an id for StopRoutine, or 0 when it could not start or finished at once.
    int StartRoutine(Routine r);
    void StopRoutine(int id);
    void StopAllRoutines();
    int RunningRoutineCount() const;
    // Frame loop: advances this component's routines by one drawn frame / after a physics step.
    void TickRoutines(double dt, long frame);
    void TickFixedRoutines(long step);

    // Named messages: GameObject::SendMessage(name) runs every receiver of that name
    // registered by the object's components.
    void RegisterMessage(const std::string& message, std::function<void()> receiver);

    // Engine bookkeeping (not for game code).
    static void Activate(Component* c);    // Awake once, then OnEnable if enabled (object active)
    static void Deactivate(Component* c);  // OnDisable if OnEnable ran
    static void RunPendingStarts();        // Start for components enabled since the last call
    static void BeginBuild();
    static void EndBuild();
    static int BuildDepth();
    static void ResetLifecycle();          // forgets pending work (engine shutdown)

    // What a component asks of the frame loop. Each object counts the needs of the components
    // in its whole subtree, so the loop walks only down to where there is something to call
    // (see GameObject::CollectNeeding); thousands of idle pictures cost it nothing.
    enum Need {
        NEED_UPDATE,        // its class has an Update
        NEED_FIXED_UPDATE,  // its class has a FixedUpdate
        NEED_ROUTINES,      // it holds routines, or did once
        NEED_DRAW,          // an enabled Graphic
        NEED_COUNT
    };
    bool HasNeed(Need n) const { return (internal.needs & (1u << n)) != 0; }
    void SetNeed(Need n, bool on);
    // Lists being worked through by the frame loop: a component freed meanwhile is blanked
    // out (set to null) in them.
    struct TrackedList {
        explicit TrackedList(std::vector<Component*>* list);
        ~TrackedList();
        TrackedList(const TrackedList&) = delete;
        TrackedList& operator=(const TrackedList&) = delete;
    };

    struct Internal {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
        bool destroyed = false;       // Destroy() was asked for this component (or it is being freed)
        bool destroyDone = false;     // the end-of-frame destruction ran its callbacks
        std::vector<std::unique_ptr<RoutineState>> routines;
        std::vector<std::pair<std::string, std::function<void()>>> messages;
        int nextRoutineId = 1;
        // Whether the class overrides Update / FixedUpdate (AddComponent finds out; a component
        // attached some other way is assumed to have both).
        bool callsUpdate = true;
        bool callsFixedUpdate = true;
        bool isGraphic = false;
        unsigned char needs = 0;  // bits of Need, counted in the objects above
    } internal;

private:
    // Once a component has held a routine it stays on the frame loop's routine list (which
    // skips it while it holds none), so starting and ending routines does not remake the list.
    void SyncRoutineNeed() {
        if (!internal.routines.empty()) SetNeed(NEED_ROUTINES, true);
    }
    bool enabled_ = true;
};
