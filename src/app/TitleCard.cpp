/*
 * Builds a small tree of game objects: a root whose Image covers the whole canvas, and under it
 * the pitch strip, the fixed title and the caller's caption. Nothing is remembered between calls,
 * so each call makes a new tree, and the returned root is the handle to all of it.
 */
#include "app/TitleCard.h"

#include "engine/GameObject.h"
#include "engine/UI.h"

GameObject* TitleCard::Build(const std::string& caption) {
    GameObject* root = GameObject::Create("TitleCard");
    auto* ground = root->AddComponent<Image>();
    ground->size = {Canvas::WIDTH, Canvas::HEIGHT};
    ground->color = Color::rgb(34, 110, 58);

    // A strip of pitch down the middle, as seen from behind the bowler.
    GameObject* pitch = GameObject::Create("Pitch", root);
    auto* strip = pitch->AddComponent<Image>();
    strip->size = {110, Canvas::HEIGHT};
    strip->color = Color::rgb(205, 182, 128);

    GameObject* title = GameObject::Create("Title", root);
    title->transform.localPosition = {0, 140, 0};
    auto* name = title->AddComponent<Text>();
    name->text = "Crease";
    name->fontSize = 104;
    name->bold = true;
    name->size = {520, 140};
    name->color = Color::white();
    name->outline = 4;
    name->outlineColor = Color::rgb(16, 52, 28);

    GameObject* line = GameObject::Create("Caption", root);
    // Both texts are placed relative to the root: 140 for the title and -320 here leave 460 units
    // between them.
    line->transform.localPosition = {0, -320, 0};
    auto* text = line->AddComponent<Text>();
    text->text = caption;
    text->fontSize = 34;
    text->size = {500, 60};
    text->color = Color::rgb(240, 240, 225);
    text->outline = 2;
    text->outlineColor = Color::rgb(16, 52, 28, 200);
    return root;
}
