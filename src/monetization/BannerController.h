#pragma once
// The banner, on the scene object "BannerController" that survives scene changes. Receives
// "showBanner" and "hideBanner". At most one banner exists: showing makes one from the
// template if there is none; hiding removes it once it has loaded and is on screen. A hide
// that arrives while the banner is still loading is ignored: the banner appears when it
// loads. The ads switch "productPurchased" alone does not touch the banner; once the player has
// bought the ad removal ("iap_state_qx_tf_dw_no_add") no banner is shown any more, and the one
// on screen (or still loading) goes at once (RemoveForGood).
#include "engine/Component.h"
#include "engine/GameObject.h"

class BannerController : public Component {
public:
    BannerController();

    // Set in the scene: the banner's template (it carries a Zindle_Banner).
    Template Banner;
    // A banner has loaded and is on screen.
    static inline bool showingbanner = false;
    static constexpr const char* REMOVE_ADS_KEY = "iap_state_qx_tf_dw_no_add";
    GameObject* newBanner = nullptr;

    void showBanner();
    void hideBanner();
    // The ads were bought away: the banner goes now, whether it is on screen or still loading.
    static void RemoveForGood();
    // The player owns the ad removal.
    static bool BannerRemoved();

    // The banner object is going away (Zindle_Banner tells its controller).
    static void BannerGone(GameObject* banner);
    // The object "BannerController" with the standard banner template, made once: a second
    // call returns the one that exists.
    static GameObject* CreateSceneObject();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline BannerController* current_ = nullptr;
};
