#pragma once
// The back key (Escape on a desktop, the Android back key) acts on what is on top, and only on
// that: the topmost pop-up, panel or overlay closes; with nothing over it, the page acts.
//
// Everything that can be open joins one stack while it is shown. Once per frame, when the back
// key went down, the frame loop runs the action of the entry on top, and of no other: a page
// under a pop-up never hears the key. An entry's action may close it, open something new (which
// then joins on top) or do nothing at all; an entry with no action still covers what is below
// (a loading overlay swallows the key).
//
// Two ways to join, one stack:
//   - a BackKey component on the object that is open (a dialog box with no component of its
//     own): on the stack while its object is active in the hierarchy;
//       auto* back = exitBox->AddComponent<BackKey>();
//       back->onBack = [home] { home->OnExitBack(); };
//   - a component that is itself the open thing (a page, a pop-up, the pause menu) calls
//     BackKey::Join(this, action) in its OnEnable and BackKey::Leave(this) in its OnDisable.
//
// Order: the entry that joined last is on top, within its layer; an entry of a higher layer is
// above every lower one whenever it joined (the ad overlays and the billing dialog use
// LAYER_OVERLAY, so nothing the game opens beneath them gets over them). Joining again (an
// object shown again) puts the entry on top of its layer.
#include <functional>
#include <vector>

#include "engine/Component.h"

class BackKey : public Component {
public:
    static constexpr int LAYER_GAME = 0;
    static constexpr int LAYER_OVERLAY = 100;

    // What back does while this is on top, and its layer; both may be set after AddComponent.
    std::function<void()> onBack;
    int layer = LAYER_GAME;

    // A component that is itself the open thing joins (again: to the top) or leaves.
    static void Join(Component* owner, std::function<void()> action, int layer = LAYER_GAME);
    static void Leave(Component* owner);

    // The entry on top (null when nothing is open) and the whole stack, bottom first.
    static Component* Top();
    static std::vector<Component*> Stack();
    // The frame loop calls this when the back key went down: runs the top entry's action.
    // False when nothing is open.
    static bool Press();
    static void Clear();  // engine start and shutdown

    void OnEnable() override;
    void OnDisable() override;
};
