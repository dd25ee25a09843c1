#pragma once
// One action of a fielder (running, catching, picking up, throwing) in the nine facings: one
// flip-book animation per FieldingAttribute::DIRECTION_ID.
//
// Build() makes the set from the drawn animations: an object named `name` with this component
// and nine animation children, in facing order. The object must sit in the same frame as the
// fielder (a child of the field ground at its origin, scale 1), because the fielder places
// the action's animations at his own local position.
#include <array>
#include <string>

#include "engine/Component.h"

class AnimationManager;
class GameObject;
struct FigureAnim;

class FielderActionAnim : public Component {
public:
    static constexpr int FACINGS = 9;

    // One animation per facing (set in the scene).
    std::array<AnimationManager*, FACINGS> AnimationList{};

    // Every animation of the list, with no listener and no frame events set by code (frame
    // events drawn into the frames, like the throw's "ReleaseBall", stay).
    void InitAnims();

    // Builds the set under `parent` from nine drawn animations (facing order). Animation f is
    // named `name` + "_" + f, so a set named "..._P" holds pick-ups the fielder knows by the
    // "_P_" in their names, and "..._C" catches ("_C_"). Drawn frame events stay.
    static FielderActionAnim* Build(GameObject* parent, const std::string& name,
                                    const std::array<FigureAnim, FACINGS>& anims);
};
