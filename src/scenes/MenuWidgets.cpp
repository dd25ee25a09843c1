/*
 * Gives the menu pages their shared building blocks, layered on LoadingScreenParts, so that
 * placement, ink and the click sound are set in one place.
 */
#include "scenes/MenuWidgets.h"

#include <utility>

#include "audio/SoundHelper.h"
#include "engine/GameObject.h"
#include "scenes/LoadingScreenParts.h"

namespace {
const Color kInk = Color::rgb(62, 48, 36);  // text on the cream panels
}  // namespace

GameObject* MenuWidgets::Node(const std::string& name, GameObject* parent, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    return go;
}

Text* MenuWidgets::Ink(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos, Vector2 box,
                       int size, bool bold, Text::Align align) {
    // The outline and alignment go on after Label returns, so they override what it chose.
    Text* t = LoadingScreenParts::Label(name, parent, text, pos, box, size, bold, kInk);
    t->outline = 0;
    t->align = align;
    return t;
}

Button* MenuWidgets::UiButton(const std::string& name, GameObject* parent, const std::string& label, Vector2 pos,
                              std::function<void()> onClick, float scale) {
    Image* img = LoadingScreenParts::Picture(name, parent, label, pos);
    img->transform().localScale = {scale, scale, 1};
    auto* b = img->gameObject->AddComponent<Button>();
    b->targetGraphic = img;
    // The click comes before the handler, and an empty handler is allowed: such a button only
    // clicks, until its onClick is replaced as a whole.
    b->onClick = [handler = std::move(onClick)] {
        SoundHelper::GetInstance()->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
        if (handler) handler();
    };
    return b;
}
