#pragma once
// The rotating cross-promotion icon: the promoted app's icon on a button that opens its store
// page.
#include "monetization/CrossPromoRotation.h"

class crossPromo_IconAd : public CrossPromoRotation {
public:
    static constexpr float ICON_PIXELS_PER_UNIT = 200;
    void BannerClick() override;

protected:
    const std::string& PictureOf(const inappmodel& app) const override { return app.icon; }
    float PixelsPerUnit() const override { return ICON_PIXELS_PER_UNIT; }
};
