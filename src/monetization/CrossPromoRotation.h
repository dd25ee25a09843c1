#pragma once
// What the rotating cross-promotion widgets (icon and header panel) do alike. When the scene
// starts, every child is hidden; once the list of apps is there (fetched if no widget has it
// yet), the widget takes the next app of the shared rotation, downloads its picture onto the
// button, shows its children and moves on to the next app every crosspromoHelper::swipedelay
// seconds. A list that does not come, or does not read, leaves the children hidden.
//
// Pictures are polled once per frame; a newer picture request replaces an older one, so a slow
// download never puts a stale app's picture over the app shown.
//
// Hiding the widget (or the page it stands on) stops its routines; shown again, it goes on
// where it was: a fetch cut short is asked again, a rotation turns on to the next app.
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "monetization/inappmodel.h"

class Button;
class WebRequest;

class CrossPromoRotation : public Component {
public:
    // Set in the scene.
    Button* button = nullptr;  // its image shows the picture

    inappmodel model;  // the app shown

    // Destroys the widget (its close button).
    void close();
    // Opens the store page of the app shown (nothing for an empty or unusable package name).
    virtual void BannerClick();

    void Start() override;
    void OnEnable() override;
    void Update() override;

protected:
    // The picture of the app this widget shows, and the sprite's pixels per unit.
    virtual const std::string& PictureOf(const inappmodel& app) const = 0;
    virtual float PixelsPerUnit() const = 0;

private:
    Routine FetchList();
    void DisplayStart();
    Routine Rotation();
    void ShowNext();
    void StartDownload();
    void ShowChildren(bool on);
    std::shared_ptr<WebRequest> picture_;
    enum class Phase { WAITING, FETCHING, ROTATING, DONE };  // DONE: the list failed
    Phase phase_ = Phase::WAITING;
};
