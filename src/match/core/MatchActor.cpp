/*
 * Walks the active scene's root objects and their children; binding an actor again replaces its
 * earlier match.
 */
#include "match/core/MatchActor.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

void BindMatchActors(MatchContext& match) {
    for (const std::unique_ptr<GameObject>& root : SceneManager::ActiveScene().roots)
        for (MatchActor* actor : root->GetComponentsInChildren<MatchActor>(true)) actor->Bind(match);
}
