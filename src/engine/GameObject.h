#pragma once
// A scene object: a name, an active flag, a transform, ordered children and components.
// Objects belong to the scene that was active when they were made, unless marked to survive
// scene changes. Destroy() takes effect at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class Scene;

class GameObject {
public:
    // Makes a new, active object: a child of parent, or a root of the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // First active object with this name, in every loaded scene and the surviving objects.
    static GameObject* Find(const std::string& name);
    // Destroys the object and its children at the end of this frame.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* c);
    // Keeps a root object (or the root above it) through scene changes.
    static void DontDestroyOnLoad(GameObject* obj);

    std::string name;
    Transform transform{this};

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return destroyed_; }
    bool isPersistent() const;

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return childView_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Changes whenever a child is added or taken away (not when children only change places):
    // whoever keeps a list of some children can tell cheaply whether one of them may be gone.
    unsigned long childListChanges() const { return childListChanges_; }
    GameObject* GetChild(int index) const;
    // Re-parents (null: becomes a root of its scene). Keeps the local transform.
    void SetParent(GameObject* newParent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by name or by path "A/B/C" (inactive ones too).
    GameObject* FindChild(const std::string& pathOrName) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // A class that leaves Update / FixedUpdate to the base never needs the call.
        c->internal.callsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        c->internal.callsFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->internal.destroyed) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf())
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs every receiver named `message` on this object's components; none logs an error.
    void SendMessage(const std::string& message);

    // While one of these is alive, Awake/OnEnable of added components (and of objects that
    // become active) are held back; when the outermost one ends they run in the order the
    // components were added, for those still active. Scene builds and Template::Instantiate
    // open one, so a builder can set a component's fields after AddComponent, before Awake.
    struct BuildScope {
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool InBuildScope();

    ~GameObject();

    // Engine bookkeeping.
    Scene* scene = nullptr;
    void Attach(std::unique_ptr<Component> c);
    std::vector<std::unique_ptr<GameObject>>& ownedChildren() { return children_; }
    void MarkDestroyed();
    std::unique_ptr<GameObject> Detach(GameObject* child);
    void ChildAppended();  // the views take the child just added at the end
    void PropagateActive(bool becameActive);
    void RemoveDestroyedComponents();
    // Frame loop: deferred destruction (OnDisable, OnDestroy, then freed), until none is left.
    // Without callbacks (last resort of an unload that keeps making objects) they are only freed.
    static void ProcessDestroyQueue(bool callbacks = true);
    // Every object active in the hierarchy and not destroyed, active scene first, then the
    // surviving objects, each tree depth first (parents before children, siblings in order).
    static void CollectActive(std::vector<GameObject*>& out);
    // The components with need `n` on those objects, in the same order (components in the
    // order added). The list is kept from one call to the next until something it depends on
    // changes (a need, or the activity, place or destruction of an object whose subtree has
    // that need); then only the subtrees that hold such a component are walked again.
    static void CollectNeeding(Component::Need n, std::vector<Component*>& out);
    // Adds delta to the count of need n here and on every object above.
    void AdjustNeedCount(int n, int delta);
    // The kept lists of the needs this object's subtree has are made again on their next use.
    void InvalidateNeedLists() const;
    static void InvalidateAllNeedLists();
    int NeedCount(Component::Need n) const { return needCount_[n]; }
    // activeSelf of each child, in child order: the tree walks skip switched-off children
    // without touching them (a figure holds dozens of hidden frames).
    const std::vector<unsigned char>& childActiveFlags() const { return childActive_; }
    bool isTearingDown() const { return tearingDown_; }

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->internal.destroyed) out.push_back(t);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf()) ch->CollectInChildren<T>(out, includeInactive);
    }

    void RefreshHierarchyActive();

    bool active_ = true;
    bool activeInHierarchy_ = true;  // active_ here and on every parent, kept up to date
    bool destroyed_ = false;
    bool tearingDown_ = false;       // being freed with its whole tree
    int needCount_[Component::NEED_COUNT] = {};
    unsigned long childListChanges_ = 0;
    mutable size_t siblingHint_ = 0;  // GetSiblingIndex's last answer (checked before use)
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<GameObject*> childView_;
    std::vector<unsigned char> childActive_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A template builds a fresh object tree each time it is instantiated (trail dots, rows).
class Template {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;
    Template() = default;
    explicit Template(Builder b) : build_(std::move(b)) {}
    bool valid() const { return static_cast<bool>(build_); }
    GameObject* Instantiate(GameObject* parent = nullptr) const {
        if (!build_) return nullptr;
        GameObject::BuildScope scope;
        return build_(parent);
    }

private:
    Builder build_;
};
