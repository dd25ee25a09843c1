#include "scenes/FieldDepthOrder.h"

#include <algorithm>

#include "engine/GameObject.h"

void FieldDepthOrder::Register(GameObject* figure, std::function<float()> depthY) {
    if (!figure) return;
    entries_.push_back({figure, std::move(depthY)});
}

void FieldDepthOrder::Register(GameObject* figure) {
    if (!figure) return;
    entries_.push_back({figure, [figure] { return figure->transform.localPosition.y; }});
}

void FieldDepthOrder::Update() { Sort(); }

void FieldDepthOrder::Sort() {
    // A figure that was destroyed (or moved off the ground) is forgotten. It is looked up among
    // the ground's children by address only, never touched, since a freed figure can't be read.
    const auto& children = gameObject->children();
    std::erase_if(entries_, [&](const Entry& e) {
        return std::find(children.begin(), children.end(), e.figure) == children.end();
    });
    scratch_.clear();
    for (const Entry& e : entries_)
        if (e.figure && !e.figure->isDestroyed())
            scratch_.push_back({e.depthY ? e.depthY() : 0.f, e.figure});
    // Far first; equal depths keep the order they were registered in.
    std::stable_sort(scratch_.begin(), scratch_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    int index = fixedCount;
    for (const auto& [y, figure] : scratch_) {
        if (figure->GetSiblingIndex() != index) figure->SetSiblingIndex(index);
        ++index;
    }
}
