#pragma once
// Builds the settings page (the same page on the menu and over the pause menu): a large cream
// panel with three volume rows, the vibration switch and the timing offset. Every control is at
// least 64 units tall, a finger's width on a phone. Built hidden.
#include <string>

class GameObject;
class SettingsPage;

class SettingsScreen {
public:
    static constexpr float MIN_CONTROL_HEIGHT = 64;
    static SettingsPage* Build(GameObject* parent);
};
