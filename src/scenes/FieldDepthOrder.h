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
    };
    std::vector<Entry> entries_;
    std::vector<std::pair<float, GameObject*>> scratch_;
};
