#pragma once
// Keeps a layer of the menu clear of the banner. While a banner is on screen (a strip across
// the top of the screen) the layer is set a little smaller and lower, so everything on it (the
// pages' titles, the back arrow, the home page's corner buttons) stands below the strip and
// still reaches the bottom of the screen; with no banner it fills the whole canvas again.
// Sits on the layer's root object, whose children are laid out for the whole canvas.
#include "engine/Component.h"

class BannerClearance : public Component {
public:
    // The height of the banner's strip, in canvas units (set in the scene).
    float StripHeight = 50;
    // Whether a banner is on screen now (set in the scene; unset: never).
    bool (*BannerShown)() = nullptr;

    // The layer's scale and vertical offset for a banner shown or not.
    float ScaleFor(bool banner) const;
    float OffsetFor(bool banner) const;

    // Follows the banner now (also done every frame).
    void Apply();

    void Update() override;
    void Start() override;
};
