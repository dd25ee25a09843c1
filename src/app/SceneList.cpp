#include "app/SceneList.h"

#include "app/TitleCard.h"
#include "engine/SceneManager.h"
#include "match/GamePlayController.h"
#include "scenes/LogoScene.h"
#include "scenes/MatchLoadingScene.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"
#include "shell/RootGameController.h"

void RegisterScenes() {
    SceneManager::ClearRegistry();
    SceneManager::Register(SplashScene::Definition());
    SceneManager::Register(LogoScene::Definition());
    SceneManager::Register(MenuScene::Definition());
    SceneManager::Register(MatchLoadingScene::Definition());
    SceneManager::Register(MatchScene::Definition());
    // A match is left through the root controller: it stops the match's sound and loads "Menu".
    GamePlayController::ReturnToMenuHook = [] {
        RootGameController::GetController()->ChangeState(RootGameController::MENU);
    };
}
