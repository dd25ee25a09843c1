#include "engine/BackKey.h"

#include <algorithm>
#include <utility>

namespace {

struct Entry {
    Component* owner;
    std::function<void()> action;
    int layer;
    const BackKey* key;  // a BackKey component: its layer is read from it
    int Layer() const { return key ? key->layer : layer; }
};

// In the order they joined.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The entry on top: the last to join among those of the highest layer.
const Entry* TopEntry() {
    const Entry* top = nullptr;
    for (const Entry& e : Entries())
        if (!top || e.Layer() >= top->Layer()) top = &e;
    return top;
}

void Add(Entry e) {
    BackKey::Leave(e.owner);
    Entries().push_back(std::move(e));
}

}  // namespace

void BackKey::Join(Component* owner, std::function<void()> action, int layer) {
    if (owner) Add(Entry{owner, std::move(action), layer, nullptr});
}

void BackKey::Leave(Component* owner) {
    std::vector<Entry>& v = Entries();
    v.erase(std::remove_if(v.begin(), v.end(), [owner](const Entry& e) { return e.owner == owner; }), v.end());
}

Component* BackKey::Top() {
    const Entry* e = TopEntry();
    return e ? e->owner : nullptr;
}

std::vector<Component*> BackKey::Stack() {
    std::vector<const Entry*> order;
    for (const Entry& e : Entries()) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->Layer() < b->Layer(); });
    std::vector<Component*> out;
    for (const Entry* e : order) out.push_back(e->owner);
    return out;
}

bool BackKey::Press() {
    const Entry* top = TopEntry();
    if (!top) return false;
    // A copy: the action may close its own entry, or open another.
    std::function<void()> action = top->action;
    if (action) action();
    return true;
}

void BackKey::Clear() { Entries().clear(); }

void BackKey::OnEnable() {
    // Read at the press, so an action set after the component was added still counts.
    Add(Entry{this, [this] {
                  if (onBack) onBack();
              },
              LAYER_GAME, this});
}

void BackKey::OnDisable() { Leave(this); }
