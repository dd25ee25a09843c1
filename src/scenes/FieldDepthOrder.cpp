#include "scenes/FieldDepthOrder.h"

#include <algorithm>

#include "engine/GameObject.h"

void FieldDepthOrder::Register(GameObject* figure, std::function<float()> depthY) {
    if (!figure) return;
    entries_.push_back({figure, std::move(depthY)});
    orderStale_ = true;
    seenChildChanges_ = ~0ul;  // looked for among the children at the next sort
}

void FieldDepthOrder::Register(GameObject* figure) {
    if (!figure) return;
    Register(figure, [figure] { return figure->transform.localPosition.y; });
}

void FieldDepthOrder::Update() { Sort(); }

void FieldDepthOrder::Prune() {
    // A figure that was destroyed (or moved off the ground) is forgotten. It is looked up among
    // the ground's children by address only, never touched, since a freed figure can't be read;
    // that is needed only when a child has come or gone since the last look.
    if (gameObject->childListChanges() == seenChildChanges_) return;
    seenChildChanges_ = gameObject->childListChanges();
    const auto& children = gameObject->children();
    const size_t before = entries_.size();
    std::erase_if(entries_, [&](Entry& e) {
        // Where it was last seen first: the trail dots come and go after the figures.
        if (e.at < children.size() && children[e.at] == e.figure) return false;
        const auto it = std::find(children.begin(), children.end(), e.figure);
        if (it == children.end()) return true;
        e.at = size_t(it - children.begin());
        return false;
    });
    if (entries_.size() != before) orderStale_ = true;
}

void FieldDepthOrder::Sort() {
    Prune();
    if (orderStale_) {
        order_.clear();
        for (unsigned i = 0; i < entries_.size(); ++i) order_.push_back({0.f, i});
        orderStale_ = false;
    }
    // Far first; equal depths keep the order they were registered in. Insertion sort on last
    // frame's order: stable, and next to no work when nobody changed places.
    auto before = [](const Placed& a, const Placed& b) { return a.y > b.y || (!(b.y > a.y) && a.entry < b.entry); };
    size_t count = 0;
    for (size_t k = 0; k < order_.size(); ++k) {
        const Entry& e = entries_[order_[k].entry];
        if (!e.figure || e.figure->isDestroyed()) continue;
        Placed p{e.depthY ? e.depthY() : 0.f, order_[k].entry};
        size_t i = count++;
        for (; i > 0 && before(p, order_[i - 1]); --i) order_[i] = order_[i - 1];
        order_[i] = p;
    }
    // A figure being destroyed this frame was left out (its place in the list is reused); the
    // list is made again next time, when the pruning will have dropped it.
    if (count < order_.size()) orderStale_ = true;
    int index = fixedCount;
    for (size_t k = 0; k < count; ++k) {
        Entry& e = entries_[order_[k].entry];
        // Moved only when out of place (a move makes the engine list the ground's updates anew).
        const auto& children = gameObject->children();
        if (size_t(index) >= children.size() || children[size_t(index)] != e.figure) e.figure->SetSiblingIndex(index);
        e.at = size_t(index);
        ++index;
    }
}
