/*
 * Takes components through their lifecycle, counts what they ask of the frame loop and steps their
 * timed routines. Activate only queues a component while a build scope is open; otherwise it runs
 * Awake once, puts it down for Start and calls OnEnable, and RunPendingStarts later calls Start.
 * The queues, the build depth and the stack of lists being walked are shared by all components, so
 * the destructor takes the dying one out of them. Routines are looked up again by id before each
 * resume, because the one resumed before may have stopped others.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"

namespace {
// Components waiting for Start, in the order they were enabled.
std::vector<Component*>& PendingStart() {
    // Never freed, so a component destroyed while statics are torn down at exit can still take
    // itself off.
    static auto* v = new std::vector<Component*>();
    return *v;
}
// Components whose Awake/OnEnable wait for the end of the open build scope.
std::vector<Component*>& BuildQueue() {
    static auto* v = new std::vector<Component*>();
    return *v;
}
// Lists being worked through right now; a component freed meanwhile is blanked out in them.
std::vector<std::vector<Component*>*>& ActiveLists() {
    static auto* v = new std::vector<std::vector<Component*>*>();
    return *v;
}
// Scopes nest; only closing the outermost one runs the queue.
int gBuildDepth = 0;

void Erase(std::vector<Component*>& v, const Component* c) {
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// Leaves enabled_ out on purpose: a disabled component still gets Awake, and its routines go on.
bool Usable(const Component* c) {
    return c && !c->internal.destroyed && c->gameObject && !c->gameObject->isDestroyed() &&
           c->gameObject->activeInHierarchy();
}
}  // namespace

// The destructor pops whatever was pushed last, so guards must be scoped locals, declared after
// the list they track.
Component::TrackedList::TrackedList(std::vector<Component*>* list) { ActiveLists().push_back(list); }
Component::TrackedList::~TrackedList() { ActiveLists().pop_back(); }

Component::~Component() {
    // Set first, so a routine local whose destructor calls back in below cannot activate this
    // component or start a routine on it.
    internal.destroyed = true;
    // Off the counts of the objects above, unless the whole tree is being freed with it.
    if (gameObject && !gameObject->isTearingDown())
        for (int n = 0; n < NEED_COUNT; ++n) SetNeed(static_cast<Need>(n), false);
    Erase(PendingStart(), this);
    Erase(BuildQueue(), this);
    // Blanked rather than erased: erasing would shift the elements under the loop that is walking
    // the list.
    for (auto* list : ActiveLists())
        for (auto& c : *list)
            if (c == this) c = nullptr;
    UI::ForgetComponent(this);
    // Destroy the routine frames while the component is still whole.
    auto routines = std::move(internal.routines);
    // A moved-from vector has no promised content; cleared, it gives nothing to a destructor that
    // calls StopRoutine.
    internal.routines.clear();
    routines.clear();
    internal.needs = 0;
}

Transform& Component::transform() const { return gameObject->transform; }

const std::string& Component::name() const { return gameObject->name; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject && gameObject->activeInHierarchy();
}

// Counts change only when the bit does, so asking twice for the same state cannot unbalance them.
// NEED_ROUTINES is 2, its bit 4: needs 1 becomes 5 when on, and 5 & ~4 gives 1 again.
void Component::SetNeed(Need n, bool on) {
    const unsigned char bit = static_cast<unsigned char>(1u << n);
    if (((internal.needs & bit) != 0) == on) return;
    internal.needs = static_cast<unsigned char>(on ? internal.needs | bit : internal.needs & ~bit);
    if (gameObject) gameObject->AdjustNeedCount(n, on ? 1 : -1);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Must precede Activate, which tests enabled_ before calling OnEnable.
    enabled_ = on;
    if (!gameObject) return;
    if (internal.isGraphic) SetNeed(NEED_DRAW, on);
    if (on) Activate(this);
    else Deactivate(this);
}

// ---- lifecycle -------------------------------------------------------------------------

void Component::Activate(Component* c) {
    if (!Usable(c)) return;
    if (gBuildDepth > 0) {
        // The same component may be queued twice; the second Activate then finds both flags set
        // and does nothing.
        BuildQueue().push_back(c);
        return;
    }
    if (!c->internal.awoken) {
        // Marked before the call, so an Awake that switches its component off and on again does
        // not run twice.
        c->internal.awoken = true;
        c->Awake();
        // Awake may have deactivated or destroyed its own object.
        if (!Usable(c)) return;
    }
    if (c->enabled_ && !c->internal.enabledCalled) {
        // Marked before the call, so a SetEnabled(false) inside OnEnable still gets its OnDisable.
        c->internal.enabledCalled = true;
        if (!c->internal.started) PendingStart().push_back(c);
        c->OnEnable();
    }
}

// Goes by enabledCalled alone: SetEnabled has already cleared enabled_ by now, so testing the
// present state would lose the OnDisable.
void Component::Deactivate(Component* c) {
    if (!c || !c->internal.enabledCalled) return;
    c->internal.enabledCalled = false;
    c->OnDisable();
}

void Component::RunPendingStarts() {
    if (PendingStart().empty()) return;
    std::vector<Component*> list;
    // What a Start enables lands in the emptied queue and waits for the next call, without
    // disturbing this loop.
    list.swap(PendingStart());
    TrackedList guard(&list);
    for (Component* c : list) {
        if (!c || c->internal.started || !c->enabled_ || !Usable(c)) continue;
        // One that is inactive now is queued again by its next OnEnable.
        c->internal.started = true;
        c->Start();
    }
}

void Component::BeginBuild() { ++gBuildDepth; }

void Component::EndBuild() {
    if (gBuildDepth <= 0) return;
    if (--gBuildDepth > 0) return;
    std::vector<Component*> list;
    // The depth is 0 by now, so Activate runs instead of queueing again. An Awake that opens its
    // own scope fills a fresh queue.
    list.swap(BuildQueue());
    TrackedList guard(&list);
    for (Component* c : list)
        if (c) Activate(c);
}

int Component::BuildDepth() { return gBuildDepth; }

// The lists being walked are left alone: their guards are still on the call stack and pop them.
void Component::ResetLifecycle() {
    GameObject::InvalidateAllNeedLists();
    PendingStart().clear();
    BuildQueue().clear();
    gBuildDepth = 0;
}

// ---- routines --------------------------------------------------------------------------

namespace {
RoutineState* FindRoutine(std::vector<std::unique_ptr<RoutineState>>& v, int id) {
    for (auto& s : v)
        if (s->id == id) return s.get();
    return nullptr;
}

// Removes the states that can never resume (and are not being resumed right now).
// The frames are destroyed after the list is consistent again, because destroying them runs
// the destructors of the routines' locals.
void Sweep(std::vector<std::unique_ptr<RoutineState>>& v) {
    // A running state is on the call stack now; freeing its frame would pull it from under itself.
    auto gone = [](const std::unique_ptr<RoutineState>& s) { return !s->running && RoutineScheduler::Over(*s); };
    if (std::none_of(v.begin(), v.end(), gone)) return;
    std::vector<std::unique_ptr<RoutineState>> dead;
    // Stable, so the routines left keep resuming in the order they were started.
    auto keep = std::stable_partition(v.begin(), v.end(), [](const std::unique_ptr<RoutineState>& s) {
        return s->running || !RoutineScheduler::Over(*s);
    });
    for (auto it = keep; it != v.end(); ++it) dead.push_back(std::move(*it));
    v.erase(keep, v.end());
    dead.clear();
}
}  // namespace

int Component::StartRoutine(Routine r) {
    if (!r.valid()) return 0;
    // Only the object's state counts here; a disabled component may start a routine.
    if (!gameObject || internal.destroyed || gameObject->isDestroyed() || !gameObject->activeInHierarchy()) {
        Debug::LogError(Debug::Str("Routine not started: object \"", gameObject ? gameObject->name : std::string("?"),
                                   "\" is inactive or destroyed"));
        return 0;
    }
    int id = internal.nextRoutineId++;
    auto state = RoutineScheduler::Make(std::move(r), id);
    if (!state) return 0;
    // Stays valid if the vector grows meanwhile: the pointers move, the states do not.
    RoutineState* raw = state.get();
    internal.routines.push_back(std::move(state));
    SyncRoutineNeed();
    bool alive = RoutineScheduler::Begin(*raw);
    if (!alive) {
        Sweep(internal.routines);
        SyncRoutineNeed();
        return 0;
    }
    return id;
}

void Component::StopRoutine(int id) {
    RoutineState* s = FindRoutine(internal.routines, id);
    if (!s) return;
    s->stopped = true;
    // A routine stopping itself is only marked here; the sweep after its resume frees it.
    if (!s->running) Sweep(internal.routines);
    SyncRoutineNeed();
}

void Component::StopAllRoutines() {
    if (internal.routines.empty()) return;
    for (auto& s : internal.routines) s->stopped = true;
    Sweep(internal.routines);
    SyncRoutineNeed();
}

int Component::RunningRoutineCount() const {
    int n = 0;
    for (auto& s : internal.routines)
        if (!RoutineScheduler::Over(*s)) ++n;
    return n;
}

namespace {
// The ids of the routines to advance, taken before any resumes (a resumed routine may start
// or stop others on the same component). Most components hold one or two.
class IdList {
public:
    void push_back(int id) {
        if (n_ < kSmall) small_[n_] = id;
        else {
            // The ninth id moves the first eight over, so big_ then holds all nine and begin()
            // switches to it.
            if (n_ == kSmall) big_.assign(small_, small_ + kSmall);
            big_.push_back(id);
        }
        ++n_;
    }
    const int* begin() const { return n_ <= kSmall ? small_ : big_.data(); }
    const int* end() const { return begin() + n_; }

private:
    static constexpr size_t kSmall = 8;
    int small_[kSmall] = {};
    std::vector<int> big_;
    size_t n_ = 0;
};
}  // namespace

void Component::TickRoutines(double dt, long frame) {
    if (internal.routines.empty()) return;
    IdList ids;
    for (auto& s : internal.routines)
        if (!RoutineScheduler::Over(*s)) ids.push_back(s->id);
    for (int id : ids) {
        // A resumed routine may have switched off or destroyed the object; the remaining ones are
        // not resumed.
        if (!Usable(this)) break;
        RoutineState* s = FindRoutine(internal.routines, id);
        if (!s || RoutineScheduler::Over(*s)) continue;
        RoutineScheduler::Tick(*s, dt, frame);
    }
    Sweep(internal.routines);
    SyncRoutineNeed();
}

void Component::TickFixedRoutines(long step) {
    // Looks before collecting, so a component with no routine waiting for a physics step costs one
    // short scan.
    bool any = false;
    for (auto& s : internal.routines)
        if (s->wait.kind == RoutineWait::Kind::FIXED && !RoutineScheduler::Over(*s)) any = true;
    if (!any) return;
    IdList ids;
    for (auto& s : internal.routines)
        if (s->wait.kind == RoutineWait::Kind::FIXED && !RoutineScheduler::Over(*s)) ids.push_back(s->id);
    for (int id : ids) {
        if (!Usable(this)) break;
        RoutineState* s = FindRoutine(internal.routines, id);
        if (!s || RoutineScheduler::Over(*s)) continue;
        RoutineScheduler::TickFixed(*s, step);
    }
    Sweep(internal.routines);
    SyncRoutineNeed();
}

// ---- messages --------------------------------------------------------------------------

void Component::RegisterMessage(const std::string& message, std::function<void()> receiver) {
    // Calling an empty std::function throws, so it is never stored.
    if (!receiver) return;
    internal.messages.emplace_back(message, std::move(receiver));
}
