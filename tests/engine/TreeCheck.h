/*
 * Gives tests one assertion that the engine's bookkeeping still matches the real tree.
 * TreeIsConsistent takes the needs one at a time and walks the roots of the active and the
 * persistent scene for each; CheckObject recurses downwards, adds mismatches to the shared error
 * list and hands its subtree count back up. After the walks, the kept list for that need is
 * compared with a fresh one.
 */
#pragma once
// Compares what the engine keeps about the object tree (the cached activeInHierarchy, the
// children's activity flags, the need counts and the frame loop's kept lists) with the same
// worked out from scratch, over every loaded object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"

namespace enginecheck {

// Returns the recounted number, not the cached one, so a wrong count in a child does not distort
// the sums of its parents.
inline int CheckObject(const GameObject* o, bool parentActive, std::vector<std::string>& errors, int need) {
    const bool live = o->activeSelf() && parentActive;
    // Only the first pass makes the checks that do not depend on the need; otherwise each would be
    // reported once per need.
    if (need == 0 && o->activeInHierarchy() != live)
        errors.push_back("\"" + o->name + "\": activeInHierarchy " + std::to_string(o->activeInHierarchy()));
    if (need == 0) {
        const auto& flags = o->childActiveFlags();
        if (flags.size() != o->children().size()) errors.push_back("\"" + o->name + "\": child flags out of step");
        for (size_t i = 0; i < flags.size() && i < o->children().size(); ++i)
            if (bool(flags[i]) != o->children()[i]->activeSelf())
                errors.push_back("\"" + o->children()[i]->name + "\": flag in its parent is stale");
        for (auto& c : o->components()) {
            const bool drawn = dynamic_cast<const Graphic*>(c.get()) && c->enabled();
            if (c->HasNeed(Component::NEED_DRAW) != drawn) errors.push_back("\"" + o->name + "\": draw mark");
            // One direction only: a mark that outlasts its last routine is not an error.
            if (!c->internal.routines.empty() && !c->HasNeed(Component::NEED_ROUTINES))
                errors.push_back("\"" + o->name + "\": routines without the mark");
        }
    }
    int count = 0;
    // Marks on inactive objects count too; only the kept list leaves them out.
    for (auto& c : o->components()) count += c->HasNeed(static_cast<Component::Need>(need));
    for (const GameObject* ch : o->children()) count += CheckObject(ch, live, errors, need);
    if (count != o->NeedCount(static_cast<Component::Need>(need)))
        errors.push_back("\"" + o->name + "\": need " + std::to_string(need) + " counted " +
                         std::to_string(o->NeedCount(static_cast<Component::Need>(need))) + ", has " +
                         std::to_string(count));
    return count;
}

inline ::testing::AssertionResult TreeIsConsistent() {
    std::vector<std::string> errors;
    for (int n = 0; n < Component::NEED_COUNT; ++n) {
        for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
            for (auto& r : s->roots) CheckObject(r.get(), true, errors, n);
        // The kept list is what a fresh walk of the active objects finds.
        std::vector<GameObject*> active;
        GameObject::CollectActive(active);
        std::vector<Component*> fresh;
        for (GameObject* o : active)
            for (auto& c : o->components())
                if (c->HasNeed(static_cast<Component::Need>(n))) fresh.push_back(c.get());
        std::vector<Component*> kept;
        GameObject::CollectNeeding(static_cast<Component::Need>(n), kept);
        // Vectors compare in order, so the right components in the wrong order also fail.
        if (kept != fresh) errors.push_back("kept list of need " + std::to_string(n) + " is stale");
    }
    if (errors.empty()) return ::testing::AssertionSuccess();
    auto fail = ::testing::AssertionFailure();
    for (size_t i = 0; i < errors.size() && i < 10; ++i) fail << errors[i] << "; ";
    return fail;
}

}  // namespace enginecheck
