/*
 * Keeps the one controller, made on first use, and turns a state into a scene load: the number is
 * checked, the sound stops, and the name at that index in SceneIds is loaded.
 */
#include "shell/RootGameController.h"

#include "audio/SoundHelper.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

std::unique_ptr<RootGameController> RootGameController::_instance;

RootGameController* RootGameController::GetController() {
    if (!_instance) _instance.reset(new RootGameController());
    return _instance.get();
}

void RootGameController::ChangeState(GAME_STATE next) {
    const int index = static_cast<int>(next);
    // A cast can put any int32_t in the enumeration, so 2 or -1 must be turned away before it
    // indexes SceneIds.
    if (index < 0 || index >= STATE_COUNT) {
        Debug::LogError(Debug::Str("RootGameController: no game state ", index, "; staying where we are"));
        return;
    }
    // The scene being left must fall silent before the next one starts its own music.
    if (SoundHelper* sound = SoundHelper::GetInstance()) sound->StopAllSound();
    const std::string& scene = SceneIds[static_cast<size_t>(index)];
    Debug::Log(Debug::Str("RootGameController: state ", index, ", loading scene \"", scene, "\""));
    if (!SceneManager::LoadSceneAsync(scene))
        Debug::LogError("RootGameController: the scene \"" + scene + "\" could not be loaded");
}

void RootGameController::ResetForTests() { _instance.reset(); }
