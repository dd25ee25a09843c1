#pragma once
// The rotating cross-promotion header panel: the promoted app's wide header picture on a
// button that opens its store page.
#include "monetization/CrossPromoRotation.h"

class crossPromo_pannel : public CrossPromoRotation {
public:
    static constexpr float HEADER_PIXELS_PER_UNIT = 100;

protected:
    const std::string& PictureOf(const inappmodel& app) const override { return app.HeaderImage; }
    float PixelsPerUnit() const override { return HEADER_PIXELS_PER_UNIT; }
};
