#pragma once
// The cross-promotion splash advertisement: one app, asked of the server when the scene
// starts, with its header picture on a button that opens its store page, its icon and its
// name. An answer that does not come or does not read leaves every child hidden.
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "monetization/AdModel.h"

class Button;
class Image;
class Text;

class crossPromo_splashAd : public Component {
public:
    static constexpr float HEADER_PIXELS_PER_UNIT = 100;
    static constexpr float ICON_PIXELS_PER_UNIT = 100;

    // Set in the scene.
    Button* button = nullptr;  // shows the header
    Image* Game_Icon = nullptr;
    Text* Game_Name = nullptr;

    AdModel model;

    void close();
    void BannerClick();

    void Start() override;

private:
    Routine Fetch();
    Routine DownloadPictures();
    void ShowChildren(bool on);
};
