#pragma once
// The player's notice that progress is at risk: the first time a save of the preferences fails
// in a run, "Progress could not be saved" shows at the top of the screen for a few seconds,
// over every scene (the log says why). It is shown once a run, however many saves fail after.
#include "engine/Component.h"

class Text;

class SaveFailureNotice : public Component {
public:
    static constexpr const char* MESSAGE = "Progress could not be saved";
    static constexpr const char* OBJECT_NAME = "SaveFailureNotice";
    static constexpr float SHOW_SECONDS = 4.f;
    static constexpr int SORT_ORDER = 31000;  // above the demo ads

    // Makes the run's one notice watcher (kept through scene changes); later calls find it.
    static SaveFailureNotice* Install();

    void Update() override;

    bool shown() const { return shown_; }

private:
    GameObject* banner_ = nullptr;
    float left_ = 0;
    bool shown_ = false;
};
