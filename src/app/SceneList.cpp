#include "app/SceneList.h"

#include "app/TitleCard.h"
#include "engine/SceneManager.h"
#include "scenes/MatchScene.h"

void RegisterScenes() {
    SceneManager::ClearRegistry();
    // Until each scene has its own builder it shows the title card, captioned with what it
    // is, so the program starts, draws and can be driven by scripts.
    const char* names[] = {"Splash", "Logo", "Menu", "MatchLoading"};
    for (int i = 0; i < 4; ++i) {
        std::string caption = i == 0 ? "Loading..." : names[i];
        SceneManager::Register(SceneDefinition{names[i], i, nullptr, [caption] { TitleCard::Build(caption); }});
    }
    SceneManager::Register(MatchScene::Definition());
}
