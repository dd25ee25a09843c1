/*
 * Assembles one action's animations under a single object, slot by facing, and later initialises
 * whichever slots were filled.
 */
#include "match/actors/FielderActionAnim.h"

#include "animation/AnimationManager.h"
#include "art/FigureAnim.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void FielderActionAnim::InitAnims() {
    // No listener is set here because Fielder registers itself on an animation just before playing
    // it.
    for (AnimationManager* anim : AnimationList)
        if (anim) anim->Init(nullptr, {});
}

FielderActionAnim* FielderActionAnim::Build(GameObject* parent, const std::string& name,
                                            const std::array<FigureAnim, FACINGS>& anims) {
    GameObject::BuildScope scope;
    GameObject* root = GameObject::Create(name, parent);
    auto* set = root->AddComponent<FielderActionAnim>();
    for (int f = 0; f < FACINGS; ++f) {
        const FigureAnim& drawn = anims[size_t(f)];
        if (drawn.frames.empty()) {
            Debug::LogError(Debug::Str("Fielder action \"", name, "\": facing ", f, " has no frames"));
            // The slot stays null, so later facings keep their index; InitAnims skips it and
            // Fielder logs an error when it needs it.
            continue;
        }
        set->AnimationList[size_t(f)] = AnimationManager::Build(root, drawn, name + "_" + std::to_string(f));
    }
    return set;
}
