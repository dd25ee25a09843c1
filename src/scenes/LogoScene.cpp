#include "scenes/LogoScene.h"

#include "art/ArtCatalog.h"
#include "art/EffectsArt.h"
#include "art/UiArt.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "scenes/DebugTextDock.h"
#include "scenes/LoadingScreenParts.h"
#include "shell/LogoSplashController.h"

using P = LoadingScreenParts;

std::vector<std::function<void()>> LogoScene::PrepareJobs() {
    return ArtCatalog::SceneJobs({[] { UiArt::Get(); UiArt::Backdrop(); }, [] { EffectsArt::Get(); }});
}

void LogoScene::Build() {
    GameObject* root = GameObject::Create("LogoScene");
    // Under the logo: what shows while the menu loads once the logo has gone.
    P::Backdrop(root, 0.45f);
    // Where the menu has it, so the emblem stays put as the menu comes in.
    P::Picture("Emblem", root, "splash_logo", {0, 238})->transform().localScale = {0.95f, 0.95f, 1};
    P::Spinner(root, {0, -300}, "Loading");

    // The logo card covers the whole screen.
    GameObject* logo = GameObject::Create("LogoScreen", root);
    auto* card = logo->AddComponent<Image>();
    card->size = {Canvas::WIDTH, Canvas::HEIGHT};
    card->color = Color::rgb(14, 24, 44);
    // A soft light behind the icon.
    auto* glow = GameObject::Create("LogoGlow", logo)->AddComponent<Image>();
    glow->SetSprite(EffectsArt::Get().Get("ring_soft"), true);
    glow->color = Color::rgb(110, 160, 255, 170);
    glow->transform().localPosition = {0, 110, 0};
    glow->transform().localScale = {1.55f, 1.55f, 1};
    P::Picture("AppIcon", logo, "app_icon", {0, 110});
    P::Label("Studio", logo, "CREASE CRICKET", {0, -60}, {500, 56}, 38, true, Color::white());
    P::Label("Motto", logo, "a batting game, one swipe at a time", {0, -108}, {500, 36}, 20, false,
             Color::rgb(190, 205, 230));

    // The migration's log, small and out of the way at the foot of the screen, on a dark strip
    // so it reads on any picture; it grows upwards as lines are added.
    auto* strip = GameObject::Create("DebugStrip", root)->AddComponent<Image>();
    strip->size = {Canvas::WIDTH, 0};
    strip->color = Color{0, 0, 0, 0.5f};
    Text* debug = P::Label("DebugPref", root, "", {0, 0}, {520, 16}, 13, false, Color::rgb(215, 222, 235, 220));
    debug->outline = 0;
    auto* dock = root->AddComponent<DebugTextDock>();
    dock->text = debug;
    dock->strip = strip;
    dock->bottom = -Canvas::HEIGHT / 2 + 14;

    auto* controller = root->AddComponent<LogoSplashController>();
    controller->SplashTime = SPLASH_TIME;
    controller->LogoScreen = logo;
    controller->DebugPref = debug;
}

SceneDefinition LogoScene::Definition() {
    return SceneDefinition{NAME, BUILD_INDEX, &LogoScene::PrepareJobs, &LogoScene::Build};
}
