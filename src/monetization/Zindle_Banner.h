#pragma once
// The banner of the network Zindle: when its scene starts it loads an SDK banner view and,
// once loaded, shows it at the top of the screen. Survives scene changes; disposing the view
// when it goes.
#include <memory>

#include "engine/Component.h"
#include "platform/ZindleAdView.h"

class GameObject;

class Zindle_Banner : public Component {
public:
    enum class ScreenOrientation { PORTRAIT, LANDSCAPE };

    std::unique_ptr<ZindleAdView> bannerView;
    ZindleAdView::AdPosition currentAdViewPosition = ZindleAdView::AdPosition::BOTTOM;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::PORTRAIT;
    bool showingad = false;

    void Load(GameObject* gameobject);
    void HideBanner();
    void tryToDispose();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
