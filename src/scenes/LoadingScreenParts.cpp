/*
 * Creates named objects carrying a picture or a text, and puts them together into the larger
 * pieces the scenes use. Each piece is placed relative to its parent, so moving the parent moves
 * the whole piece. No state is kept here: callers get pointers to the parts they change later.
 */
#include "scenes/LoadingScreenParts.h"

#include "art/UiArt.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "shell/LoadingRotator.h"

namespace {

GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    return go;
}

}  // namespace

// The sprite's native size is applied here, so a caller wanting another size sets it afterwards.
Image* LoadingScreenParts::Picture(const std::string& name, GameObject* parent, const std::string& uiLabel, Vector2 pos) {
    auto* img = Node(name, parent, pos)->AddComponent<Image>();
    img->SetSprite(UiArt::Get().Get(uiLabel), true);
    return img;
}

Text* LoadingScreenParts::Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos,
                                Vector2 box, int fontSize, bool bold, Color colour) {
    auto* t = Node(name, parent, pos)->AddComponent<Text>();
    t->text = text;
    t->size = box;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = colour;
    // Every label gets this outline; callers wanting another, or none, change it on the returned
    // text.
    t->outline = 2;
    t->outlineColor = Color::rgb(8, 16, 30, 210);
    return t;
}

GameObject* LoadingScreenParts::Backdrop(GameObject* parent, float veil) {
    auto* bg = Node("Backdrop", parent, {0, 0})->AddComponent<Image>();
    bg->SetSprite(UiArt::Backdrop().Get("menu_bg"), true);
    // Set after the sprite, whose native size would otherwise replace it.
    bg->size = {Canvas::WIDTH, Canvas::HEIGHT};
    if (veil > 0) {
        // A child of the picture, so it is drawn over it and goes wherever it goes.
        auto* dark = Node("BackdropVeil", bg->gameObject, {0, 0})->AddComponent<Image>();
        dark->size = {Canvas::WIDTH, Canvas::HEIGHT};
        dark->color = Color{0.03f, 0.05f, 0.10f, veil};
    }
    return bg->gameObject;
}

LoadingScreenParts::Bar LoadingScreenParts::ProgressBar(GameObject* parent, Vector2 pos) {
    Bar bar;
    Image* frame = Picture("ProgressFrame", parent, "progress_frame", pos);
    bar.fill = Picture("ProgressFill", frame->gameObject, "progress_fill", {0, 0});
    bar.fill->fillMethod = Image::FillMethod::HORIZONTAL;
    // Matches the "0%" below; amount and text are separate, so the caller updates both.
    bar.fill->fillAmount = 0;
    bar.percent = Label("ProgressText", frame->gameObject, "0%", {0, 1}, {200, 36}, 22, true, Color::white());
    return bar;
}

LoadingRotator* LoadingScreenParts::Spinner(GameObject* parent, Vector2 pos, const std::string& label) {
    GameObject* root = Node("LoadingRotator", parent, pos);
    Image* spin = Picture("Spinner", root, "spinner", {-78, 0});
    spin->transform().localScale = {0.62f, 0.62f, 1};
    // Left-aligned from a fixed start, so the growing dots do not shift the word.
    Text* text = Label("LoadingText", root, label, {30, 0}, {150, 40}, 26, true, Color::rgb(245, 240, 220));
    text->align = Text::Align::LEFT;
    auto* rot = root->AddComponent<LoadingRotator>();
    rot->RotaeImage = spin;
    rot->LoadingText = text;
    return rot;
}
