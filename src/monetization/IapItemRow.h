#pragma once
// One row of the store page: the item and the text that shows its price. The price is written
// when the page is made; showing the row again leaves it as it is. BUY starts the purchase of
// the row's item, the same way the home page's remove-ads button starts the ad removal's. An
// item the player owns for good (the ad removal, once bought) says OWNED_TEXT where its price
// was, and its BUY is gone.
#include "engine/Component.h"
#include "monetization/IAPHelper.h"

class Text;

class IapItemRow : public Component {
public:
    // Set in the scene.
    IAPHelper::IAP_ITEMS_ID ItemId = IAPHelper::TOTAL_ITEMS;
    Text* PriceText = nullptr;
    GameObject* BuyButton = nullptr;

    static constexpr const char* OWNED_TEXT = "Owned";

    void OnBuyClick();
    // Shows whether the item is owned (each time the row is shown, and each frame: a purchase
    // may end while it is on screen).
    void RefreshOwned();
    void OnEnable() override;
    void Update() override;
};
