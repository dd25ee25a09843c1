#include "scenes/BannerClearance.h"

#include "engine/GameObject.h"
#include "engine/UI.h"

float BannerClearance::ScaleFor(bool banner) const {
    return banner ? (Canvas::HEIGHT - StripHeight) / Canvas::HEIGHT : 1.f;
}

// The layer's top edge comes down to the strip's lower edge; its bottom edge stays where it is.
float BannerClearance::OffsetFor(bool banner) const { return banner ? -StripHeight / 2 : 0.f; }

void BannerClearance::Apply() {
    const bool banner = BannerShown && BannerShown();
    const float k = ScaleFor(banner);
    Transform& t = gameObject->transform;
    t.localScale = {k, k, t.localScale.z};
    t.localPosition.y = OffsetFor(banner);
}

void BannerClearance::Start() { Apply(); }

void BannerClearance::Update() { Apply(); }
