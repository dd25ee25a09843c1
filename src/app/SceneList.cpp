#include "app/SceneList.h"

#include "app/TitleCard.h"
#include "engine/SceneManager.h"
#include "match/GamePlayController.h"
#include "scenes/LogoScene.h"
#include "scenes/MatchLoadingScene.h"
#include "scenes/MatchScene.h"
#include "scenes/SplashScene.h"
#include "shell/RootGameController.h"

void RegisterScenes() {
    SceneManager::ClearRegistry();
    SceneManager::Register(SplashScene::Definition());
    SceneManager::Register(LogoScene::Definition());
    // Until the menu has its own builder it shows the title card, captioned with its name, so
    // the program starts, draws and can be driven by scripts.
    SceneManager::Register(SceneDefinition{"Menu", 2, nullptr, [] { TitleCard::Build("Menu"); }});
    SceneManager::Register(MatchLoadingScene::Definition());
    SceneManager::Register(MatchScene::Definition());
    // A match is left through the root controller: it stops the match's sound and loads "Menu".
    GamePlayController::ReturnToMenuHook = [] {
        RootGameController::GetController()->ChangeState(RootGameController::MENU);
    };
}
