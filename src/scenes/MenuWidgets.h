#pragma once
// The small pieces every menu page is built from: a placed node, a dark label for the cream
// panels, and a picture that is a button (a press plays the click first).
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/UI.h"

class Button;
class GameObject;

class MenuWidgets {
public:
    // An empty object at pos under parent.
    static GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos = {});
    // A label on a cream panel: dark ink, no outline.
    static Text* Ink(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos, Vector2 box,
                     int size, bool bold = false, Text::Align align = Text::Align::CENTER);
    // The ui picture `label` at pos as a button, scaled; a press plays the click, then onClick.
    static Button* UiButton(const std::string& name, GameObject* parent, const std::string& label, Vector2 pos,
                            std::function<void()> onClick, float scale = 1);
};
