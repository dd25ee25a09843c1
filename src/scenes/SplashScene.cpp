/*
 * Lays out the first scene's screen and gives its Splash component the bar fill and percent label
 * to drive. PrepareJobs touches the pictures beforehand, and Definition passes both functions to
 * the scene manager.
 */
#include "scenes/SplashScene.h"

#include "art/ArtCatalog.h"
#include "art/UiArt.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "scenes/LoadingScreenParts.h"
#include "shell/Splash.h"

using P = LoadingScreenParts;

std::vector<std::function<void()>> SplashScene::PrepareJobs() {
    // The results are dropped on purpose: the calls are made for the pictures they leave ready.
    return ArtCatalog::SceneJobs({[] { UiArt::Get(); UiArt::Backdrop(); }});
}

void SplashScene::Build() {
    GameObject* root = GameObject::Create("SplashScreen");
    P::Backdrop(root, 0.45f);

    // Where the menu has it, so the emblem stays put from here to the home page.
    P::Picture("Emblem", root, "splash_logo", {0, 238})->transform().localScale = {0.95f, 0.95f, 1};
    P::Label("Tagline", root, "SWIPE  \xC2\xB7  TIME IT  \xC2\xB7  HIT IT", {0, 50}, {500, 44}, 26, true,
             Color::rgb(255, 214, 90));

    LoadingScreenParts::Bar bar = P::ProgressBar(root, {0, -300});
    P::Spinner(root, {0, -372}, "Loading");

    // Needs the bar built above; the spinner is not handed over.
    auto* splash = root->AddComponent<Splash>();
    splash->slider = bar.fill;
    splash->progressText = bar.percent;
}

SceneDefinition SplashScene::Definition() {
    return SceneDefinition{NAME, BUILD_INDEX, &SplashScene::PrepareJobs, &SplashScene::Build};
}
