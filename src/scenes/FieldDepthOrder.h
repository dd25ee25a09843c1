#pragma once
// Keeps the figures on the field ground drawn in depth order: whatever stands further up the
// field (larger ground y) is drawn behind whatever stands nearer the camera. Sits on the field
// ground object; the scene registers each figure (a direct child of the ground) with the
// ground y it should be sorted by, read every frame, so running fielders, the ball and the
// batsmen pass in front of and behind each other as they move.
//
// The first `fixedCount` children (the ground pictures and what lies flat on them) keep their
// places at the back; children that are not registered (the ball's trail dots, made during
// play) stay after the sorted figures, on top.
#include <functional>
#include <vector>

#include "engine/Component.h"

class GameObject;

class FieldDepthOrder : public Component {
public:
    int fixedCount = 0;

    // Sorts `figure` by depthY() (ground y); the figure must be a child of this object.
    void Register(GameObject* figure, std::function<float()> depthY);
    // Sorts `figure` by its own local y.
    void Register(GameObject* figure);

    // Puts the registered children in depth order now (also done every frame).
    void Sort();

    void Update() override;

private:
    struct Entry {
        GameObject* figure = nullptr;
        std::function<float()> depthY;
        size_t at = 0;  // its place among the ground's children when last seen
    };
    // Forgets the figures no longer among the ground's children.
    void Prune();
    std::vector<Entry> entries_;
    // The figures with their depth, far first (ties in the order registered), as last sorted:
    // figures move a little from one frame to the next, so the order is nearly right already.
    struct Placed {
        float y;
        unsigned entry;  // index into entries_
    };
    std::vector<Placed> order_;
    bool orderStale_ = true;                 // entries_ changed since order_ was made
    unsigned long seenChildChanges_ = ~0ul;  // the ground's child list when last pruned
};
