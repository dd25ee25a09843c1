/*
 * Keeps the tree of objects: who owns whom, what is active, the order of siblings, which
 * components need work, and destruction. Parents own their children and scenes own the roots;
 * childView_ and childActive_ mirror children_ index by index and must change along with it.
 * needCount_ sums the needs of a whole subtree, so collecting can skip branches and keep its
 * result until a change marks it stale. Activation first brings the cached flags up to date, then
 * runs callbacks. Destroy only marks and queues; ProcessDestroyQueue runs the callbacks later and
 * frees the memory.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"

namespace {
// Made on first use and never freed, so it can still be used while other static objects are torn
// down at exit.
std::vector<GameObject*>& ObjectQueue() {
    static auto* v = new std::vector<GameObject*>();
    return *v;
}
std::vector<Component*>& ComponentQueue() {
    static auto* v = new std::vector<Component*>();
    return *v;
}

// The list that owns the object. Reordering a parent's list here leaves its two views behind, so
// the caller has to move those as well.
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject* o) {
    return o->parent() ? o->parent()->ownedChildren() : o->scene->roots;
}

// The scene is stored in each object, not looked up through the root, so a move between scenes has
// to visit the whole subtree.
void SetSceneRecursive(GameObject* o, Scene* s) {
    o->scene = s;
    for (GameObject* ch : o->children()) SetSceneRecursive(ch, s);
}

// Calls f(child) for the children whose activeSelf is on, in order, until f returns true.
template <class F>
bool ForActiveChildren(const GameObject* o, F&& f) {
    const auto& kids = o->children();
    const auto& on = o->childActiveFlags();
    for (size_t i = 0; i < kids.size(); ++i)
        if (on[i] && f(kids[i])) return true;
    return false;
}

// Adds a parent's components before those of its children, and siblings in order. If a
// switched-off child holds part of the count, `left` stays above zero and the walk ends with the
// last child instead.
void CollectNeedingFrom(GameObject* o, Component::Need n, std::vector<Component*>& out) {
    if (o->isDestroyed() || o->NeedCount(n) == 0) return;
    // The count covers the whole subtree: once the components and children looked at hold all
    // of it, the children left (a figure's parked frames, the ball's trail) have none.
    int left = o->NeedCount(n);
    for (auto& c : o->components())
        if (c->HasNeed(n)) {
            out.push_back(c.get());
            --left;
        }
    if (left <= 0) return;
    ForActiveChildren(o, [&](GameObject* ch) {
        const int held = ch->NeedCount(n);
        if (held == 0) return false;
        CollectNeedingFrom(ch, n, out);
        // With 5 left, a child holding 3 leaves 2 and the walk goes on; a next one holding 2
        // brings it to 0, and true stops ForActiveChildren.
        return (left -= held) <= 0;
    });
}

// A destroyed object hides everything below it.
void CollectFrom(GameObject* o, std::vector<GameObject*>& out) {
    if (o->isDestroyed()) return;
    out.push_back(o);
    ForActiveChildren(o, [&](GameObject* ch) {
        CollectFrom(ch, out);
        return false;
    });
}

// The object itself is tried before its children, depth first. The caller checks the activeSelf of
// the object it starts from, as only the children are filtered here.
GameObject* FindActive(GameObject* o, const std::string& name) {
    if (o->isDestroyed()) return nullptr;
    if (o->name == name) return o;
    GameObject* found = nullptr;
    ForActiveChildren(o, [&](GameObject* ch) { return (found = FindActive(ch, name)) != nullptr; });
    return found;
}

// Finds switched-off objects too, unlike FindActive. The search goes deep before it goes on: with
// children A and X, an X somewhere under A is returned before the direct child X.
GameObject* FindDescendant(const GameObject* o, const std::string& name) {
    for (GameObject* ch : o->children()) {
        if (ch->isDestroyed()) continue;
        if (ch->name == name) return ch;
        if (GameObject* f = FindDescendant(ch, name)) return f;
    }
    return nullptr;
}

GameObject* DirectChild(const GameObject* o, const std::string& name) {
    for (GameObject* ch : o->children())
        if (!ch->isDestroyed() && ch->name == name) return ch;
    return nullptr;
}

// A copy to walk over, because a callback may attach a component and so make components_ move its
// storage. What is attached during the walk is not visited.
std::vector<Component*> ComponentList(const GameObject* o) {
    std::vector<Component*> v;
    v.reserve(o->components().size());
    for (auto& c : o->components()) v.push_back(c.get());
    return v;
}

bool gCallbacks = true;  // false: destruction only frees (see ProcessDestroyQueue)

void Disable(Component* c) {
    if (gCallbacks) Component::Deactivate(c);
    else c->internal.enabledCalled = false;
}

// OnDisable for every component of the tree that had OnEnable, parents first.
void DisableTree(GameObject* o) {
    for (Component* c : ComponentList(o)) Disable(c);
    for (GameObject* ch : std::vector<GameObject*>(o->children())) DisableTree(ch);
}

// OnDestroy for every component of the tree that had Awake, parents first.
void DestroyTree(GameObject* o) {
    for (Component* c : ComponentList(o)) {
        // A component that already went through the component queue must not get a second
        // OnDestroy when its object goes.
        if (c->internal.destroyDone) continue;
        c->internal.destroyDone = true;
        c->internal.destroyed = true;
        if (c->internal.awoken && gCallbacks) c->OnDestroy();
    }
    for (GameObject* ch : std::vector<GameObject*>(o->children())) DestroyTree(ch);
}
}  // namespace

// ---- making and finding ----------------------------------------------------------------

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    // The parent or the active scene owns the new object; the caller gets a plain pointer and must
    // not delete it.
    auto obj = std::make_unique<GameObject>();
    GameObject* raw = obj.get();
    raw->name = name;
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        raw->scene = parent->scene;
        // A child made under an object that is being destroyed goes with it.
        if (parent->isDestroyed()) raw->destroyed_ = true;
        parent->children_.push_back(std::move(obj));
        parent->ChildAppended();
    } else {
        Scene& s = SceneManager::ActiveScene();
        raw->scene = &s;
        s.roots.push_back(std::move(obj));
    }
    return raw;
}

// The active scene is searched before the persistent one, so it wins when both have the name.
GameObject* GameObject::Find(const std::string& name) {
    for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (auto& r : s->roots)
            if (r->activeSelf())
                if (GameObject* f = FindActive(r.get(), name)) return f;
    return nullptr;
}

void GameObject::CollectActive(std::vector<GameObject*>& out) {
    for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (auto& r : s->roots)
            if (r->activeSelf()) CollectFrom(r.get(), out);
}

namespace {
// The collected components of one need, kept between calls; it starts stale so that the first
// request fills it.
struct NeedList {
    std::vector<Component*> list;
    bool stale = true;
};
NeedList& KeptList(int n) {
    static auto* lists = new NeedList[Component::NEED_COUNT];
    return lists[n];
}
}  // namespace

// Adds to `out` without clearing it. The kept list holds plain pointers in tree order, so whatever
// removes, hides or reorders a needing component must mark it stale before the next call. The
// caller gets a copy, which stays whole if the kept list is rebuilt meanwhile.
void GameObject::CollectNeeding(Component::Need n, std::vector<Component*>& out) {
    NeedList& kept = KeptList(n);
    if (kept.stale) {
        kept.list.clear();
        for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
            for (auto& r : s->roots)
                if (r->activeSelf()) CollectNeedingFrom(r.get(), n, kept.list);
        kept.stale = false;
    }
    out.insert(out.end(), kept.list.begin(), kept.list.end());
}

// Every ancestor changes by the same amount, which keeps each count the sum of its subtree: a
// component that starts to need updates adds 1 to its object, to the parent and so on up to the
// root.
void GameObject::AdjustNeedCount(int n, int delta) {
    KeptList(n).stale = true;
    for (GameObject* p = this; p; p = p->parent_) p->needCount_[n] += delta;
}

// A subtree with none of a need cannot change that list, so hiding or moving it costs no new
// collection.
void GameObject::InvalidateNeedLists() const {
    for (int n = 0; n < Component::NEED_COUNT; ++n)
        if (needCount_[n] > 0) KeptList(n).stale = true;
}

void GameObject::InvalidateAllNeedLists() {
    for (int n = 0; n < Component::NEED_COUNT; ++n) KeptList(n).stale = true;
}

// Only the first part may lie at any depth, and a direct child is preferred even then; each later
// part must be a direct child of the one before. "Arm/Hand" takes the first Arm found and does not
// try another if that one has no Hand.
GameObject* GameObject::FindChild(const std::string& pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    const GameObject* cur = this;
    size_t start = 0;
    bool first = true;
    while (start <= pathOrName.size()) {
        size_t slash = pathOrName.find('/', start);
        std::string part = pathOrName.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // "/A", "A//B" and "A/" all end here. The loop's <= lets the last one in: its start is
        // then 2, equal to the size, and the part is empty.
        if (part.empty()) return nullptr;
        GameObject* next = DirectChild(cur, part);
        if (!next && first) next = FindDescendant(cur, part);
        if (!next) return nullptr;
        cur = next;
        first = false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError(Debug::Str("GetChild(", index, ") out of range on \"", name, "\" with ", childCount(),
                                   " children"));
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

bool GameObject::isPersistent() const { return scene == &SceneManager::PersistentScene(); }

// ---- components ------------------------------------------------------------------------

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner and isGraphic are set before the needs are registered, and Activate comes last, so
    // its callbacks find the component fully in place.
    Component* raw = c.get();
    raw->gameObject = this;
    raw->internal.isGraphic = dynamic_cast<Graphic*>(raw) != nullptr;
    components_.push_back(std::move(c));
    if (raw->internal.callsUpdate) raw->SetNeed(Component::NEED_UPDATE, true);
    if (raw->internal.callsFixedUpdate) raw->SetNeed(Component::NEED_FIXED_UPDATE, true);
    if (raw->internal.isGraphic && raw->enabled()) raw->SetNeed(Component::NEED_DRAW, true);
    Component::Activate(raw);
}

// Reaches this object's own components only, switched-off ones included. The receivers are
// gathered before the first call, since a handler may attach components and so disturb the loop
// over components_.
void GameObject::SendMessage(const std::string& message) {
    std::vector<std::function<void()>> receivers;
    for (auto& c : components_) {
        if (c->internal.destroyed) continue;
        for (auto& m : c->internal.messages)
            if (m.first == message) receivers.push_back(m.second);
    }
    if (receivers.empty()) {
        Debug::LogError(Debug::Str("SendMessage \"", message, "\" has no receiver on \"", name, "\""));
        return;
    }
    for (auto& f : receivers) f();
}

// Tied to a scope, so the build is also ended by an early return or an exception.
GameObject::BuildScope::BuildScope() { Component::BeginBuild(); }
GameObject::BuildScope::~BuildScope() { Component::EndBuild(); }
bool GameObject::InBuildScope() { return Component::BuildDepth() > 0; }

// ---- activation ------------------------------------------------------------------------

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // The object's own flag does not settle it: under a switched-off parent active_ flips while
    // the effective state stays off, and then no callbacks run.
    bool was = activeInHierarchy_;
    active_ = active;
    InvalidateNeedLists();
    if (parent_) {
        // ForActiveChildren reads the parent's copy of the flag, not the child, so the copy has to
        // follow.
        const auto& sib = parent_->childView_;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i] == this) {
                parent_->childActive_[i] = active;
                break;
            }
    }
    RefreshHierarchyActive();
    bool now = activeInHierarchy_;
    if (was != now) PropagateActive(now);
}

// The cached flag follows active_ and the parents' at once, for the whole subtree, before any
// OnEnable / OnDisable runs: a callback sees every object below as it now is.
void GameObject::RefreshHierarchyActive() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // What lies below depends on this flag, so if it stays the same the descent can end here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& ch : children_) ch->RefreshHierarchyActive();
}

// Parents get their callbacks before their children. Both lists are walked as copies, as a
// callback may change either. Switching off also stops the routines of each component.
void GameObject::PropagateActive(bool becameActive) {
    for (Component* c : ComponentList(this)) {
        if (becameActive) {
            if (!activeInHierarchy()) return;  // a callback turned it off again
            Component::Activate(c);
        } else {
            Component::Deactivate(c);
            c->StopAllRoutines();
        }
    }
    if (childView_.empty()) return;
    for (GameObject* ch : std::vector<GameObject*>(childView_)) {
        // A callback may have moved the child elsewhere or switched it off. A child that is off by
        // itself was not active before either, so nothing changed for it.
        if (ch->parent_ != this || !ch->active_) continue;
        if (becameActive && !ch->activeInHierarchy()) continue;
        ch->PropagateActive(becameActive);
    }
}

// ---- hierarchy -------------------------------------------------------------------------

// The views follow the child list step by step (the ball's trail adds and drops a dot to the field
// ground every few steps, which has dozens of children).
void GameObject::ChildAppended() {
    // The child must already be at the end of children_, as both views take their new entry from
    // there.
    ++childListChanges_;
    childView_.push_back(children_.back().get());
    childActive_.push_back(children_.back()->active_);
}

// Hands the child over to the caller, or returns null if it is not in the list. With 3 draw needs
// in the child's subtree, this object and each ancestor lose 3, while the child keeps its own 3
// for SetParent to add at the new place.
std::unique_ptr<GameObject> GameObject::Detach(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<GameObject> out = std::move(*it);
        // Taken before the erase, which makes the iterator invalid; the views need the same
        // position.
        const auto at = it - children_.begin();
        children_.erase(it);
        ++childListChanges_;
        childView_.erase(childView_.begin() + at);
        childActive_.erase(childActive_.begin() + at);
        out->InvalidateNeedLists();
        for (int n = 0; n < Component::NEED_COUNT; ++n)
            if (out->needCount_[n]) AdjustNeedCount(n, -out->needCount_[n]);
        out->parent_ = nullptr;
        // The cached activeInHierarchy is left as it was: the caller frees the object or
        // gives it a new place (SetParent), which sets it again.
        return out;
    }
    return nullptr;
}

namespace {
// For objects without a parent only. There are no ancestors' counts or views to correct, so
// marking the lists is enough.
std::unique_ptr<GameObject> DetachRoot(GameObject* o) {
    auto& roots = o->scene->roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != o) continue;
        std::unique_ptr<GameObject> out = std::move(*it);
        roots.erase(it);
        out->InvalidateNeedLists();
        return out;
    }
    return nullptr;
}
}  // namespace

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    if (destroyed_) return;
    if (newParent && newParent->destroyed_) {
        Debug::LogError(Debug::Str("SetParent: \"", newParent->name, "\" is being destroyed; \"", name,
                                   "\" keeps its parent"));
        return;
    }
    // Going up from the new parent must not meet this object, or the two would own each other in a
    // ring cut off from the scene.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError(Debug::Str("SetParent: \"", name, "\" cannot go under its own child \"",
                                       newParent->name, "\""));
            return;
        }
    }
    bool was = activeInHierarchy();
    // Until it is pushed into its new list, `self` is the object's only owner.
    std::unique_ptr<GameObject> self = parent_ ? parent_->Detach(this) : DetachRoot(this);
    if (!self) return;
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        newParent->ChildAppended();
        // The counterpart of the subtraction in Detach; it also marks the lists stale, since the
        // order of the tree has changed.
        for (int n = 0; n < Component::NEED_COUNT; ++n)
            if (needCount_[n]) newParent->AdjustNeedCount(n, needCount_[n]);
        if (scene != newParent->scene) SetSceneRecursive(this, newParent->scene);
    } else {
        scene->roots.push_back(std::move(self));
    }
    // The flags depend on the new parent, so they wait until the object is in place. Callbacks
    // come last and only if the effective state changed.
    RefreshHierarchyActive();
    bool now = activeInHierarchy_;
    if (was != now) PropagateActive(now);
}

int GameObject::GetSiblingIndex() const {
    auto& sib = Siblings(const_cast<GameObject*>(this));
    // Where it was found last time, checked; the field asks for its figures' places every frame.
    if (siblingHint_ < sib.size() && sib[siblingHint_].get() == this) return static_cast<int>(siblingHint_);
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) {
            siblingHint_ = i;
            return static_cast<int>(i);
        }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& sib = Siblings(this);
    if (sib.empty()) return;
    int from = GetSiblingIndex();
    // Any index is accepted: -1 means the first place, one past the end the last.
    int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    InvalidateNeedLists();
    // The same move in the child list and its views (the field reorders its figures by depth
    // every frame, so this stays cheap).
    auto move = [from, to](auto& v) {
        // For A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D; entries
        // outside that range keep their places.
        auto f = v.begin() + from, t = v.begin() + to;
        if (from < to) std::rotate(f, f + 1, t + 1);
        else std::rotate(t, f, f + 1);
    };
    move(sib);
    siblingHint_ = static_cast<size_t>(to);
    // Roots have no views. For a child all three lists must make the same move, or an active flag
    // would end up with a neighbour.
    if (parent_) {
        move(parent_->childView_);
        move(parent_->childActive_);
    }
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings(this).size()) - 1); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only roots belong to a scene's list, so naming any object in a tree moves the whole tree.
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    Scene* persistent = &SceneManager::PersistentScene();
    if (root->scene == persistent || root->destroyed_) return;
    // Must come before the scene is changed, because DetachRoot finds the list through the
    // object's scene.
    std::unique_ptr<GameObject> self = DetachRoot(root);
    if (!self) return;
    persistent->roots.push_back(std::move(self));
    SetSceneRecursive(root, persistent);
}

// ---- destruction -----------------------------------------------------------------------

void GameObject::MarkDestroyed() {
    // The whole subtree is marked at once, so searches pass it over from now on, though its memory
    // lasts until the queue is processed.
    if (destroyed_) return;
    destroyed_ = true;
    InvalidateNeedLists();
    for (Component* c : ComponentList(this)) c->StopAllRoutines();
    for (GameObject* ch : std::vector<GameObject*>(childView_)) ch->MarkDestroyed();
}

void GameObject::Destroy(GameObject* obj) {
    // Marked children return here too, so an object already going with its parent is not queued
    // again.
    if (!obj || obj->destroyed_) return;
    obj->MarkDestroyed();
    ObjectQueue().push_back(obj);
}

void GameObject::Destroy(Component* c) {
    if (!c || c->internal.destroyed) return;
    // Set at once, so SendMessage skips the component even before it is freed.
    c->internal.destroyed = true;
    c->StopAllRoutines();
    // On an object that is going anyway, the object's destruction takes care of it.
    if (!c->gameObject || c->gameObject->isDestroyed()) return;
    ComponentQueue().push_back(c);
}

void GameObject::RemoveDestroyedComponents() {
    // The dead are moved out first, so components_ is already in order when their destructors run.
    // A component marked destroyed but not yet through its OnDestroy stays for a later round.
    std::vector<std::unique_ptr<Component>> dead;
    auto keep = std::stable_partition(components_.begin(), components_.end(), [](const std::unique_ptr<Component>& c) {
        return !(c->internal.destroyed && c->internal.destroyDone);
    });
    for (auto it = keep; it != components_.end(); ++it) dead.push_back(std::move(*it));
    components_.erase(keep, components_.end());
    dead.clear();
}

void GameObject::ProcessDestroyQueue(bool callbacks) {
    // Puts the switch back on every way out. Because the old value is part of the new one, a
    // nested call cannot turn callbacks on again while an outer call has them off.
    struct Mode {
        bool saved = gCallbacks;
        explicit Mode(bool on) { gCallbacks = on; }
        ~Mode() { gCallbacks = saved; }
    } mode(callbacks && gCallbacks);
    // Callbacks may destroy more; keep going until nothing is left (bounded, in case some
    // OnDestroy keeps making and destroying objects).
    for (int round = 0; round < 64; ++round) {
        if (ComponentQueue().empty() && ObjectQueue().empty()) return;

        std::vector<Component*> comps;
        // Leaves the queue empty, so whatever the callbacks destroy is gathered for the next round
        // and not added to the list being walked.
        comps.swap(ComponentQueue());
        std::vector<GameObject*> owners;
        for (Component* c : comps) {
            // Components of a destroyed object go with the object below.
            if (c->gameObject->isDestroyed()) continue;
            Disable(c);
            if (!c->internal.destroyDone) {
                c->internal.destroyDone = true;
                if (c->internal.awoken && gCallbacks) c->OnDestroy();
            }
            // Freeing waits until every queued component has had its callbacks, so the pointers
            // still ahead in `comps` stay valid. Each owner is noted once, however many components
            // it loses.
            if (std::find(owners.begin(), owners.end(), c->gameObject) == owners.end()) owners.push_back(c->gameObject);
        }
        for (GameObject* o : owners)
            if (!o->isDestroyed()) o->RemoveDestroyedComponents();

        std::vector<GameObject*> objs;
        objs.swap(ObjectQueue());
        // Only the top of each destroyed tree; its children go with it.
        std::vector<GameObject*> tops;
        // If a child was destroyed first and its parent later, both are queued; only the parent is
        // kept, as freeing it frees the child.
        for (GameObject* o : objs)
            if (!o->parent_ || !o->parent_->destroyed_) tops.push_back(o);
        // Every tree gets its callbacks before the first one is freed, so an OnDestroy can still
        // look at an object in another tree.
        for (GameObject* t : tops) {
            DisableTree(t);
            DestroyTree(t);
        }
        // Components queued meanwhile on objects about to go are taken care of by their object.
        auto& later = ComponentQueue();
        // Freeing the trees below would leave these pointers dangling in the queue.
        later.erase(std::remove_if(later.begin(), later.end(), [](Component* c) { return c->gameObject->isDestroyed(); }),
                    later.end());
        for (GameObject* t : tops) {
            // Detach also takes the tree's needs off its ancestors, which live on.
            std::unique_ptr<GameObject> owned = t->parent_ ? t->parent_->Detach(t) : DetachRoot(t);
            owned.reset();
        }
    }
    Debug::LogError("Destruction kept making more objects to destroy; the rest waits for the next frame");
}

GameObject::~GameObject() {
    // Components first (their destructors may still look at the object), then the children.
    tearingDown_ = true;
    components_.clear();
    // The view holds plain pointers, so it is emptied before the children they point to are freed.
    childView_.clear();
    childActive_.clear();
    children_.clear();
}
