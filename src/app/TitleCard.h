#pragma once
// The title card: the game's name over a ground-green background with a caption below.
#include <string>

class GameObject;

class TitleCard {
public:
    // Makes the card as a root of the active scene; returns its root object.
    static GameObject* Build(const std::string& caption);
};
