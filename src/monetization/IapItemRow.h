#pragma once
// One row of the store page: the item and the text that shows its price. The price is written
// when the page is made; showing the row again leaves it as it is. BUY starts the purchase of
// the row's item, the same way the home page's remove-ads button starts the ad removal's.
#include "engine/Component.h"
#include "monetization/IAPHelper.h"

class Text;

class IapItemRow : public Component {
public:
    // Set in the scene.
    IAPHelper::IAP_ITEMS_ID ItemId = IAPHelper::TOTAL_ITEMS;
    Text* PriceText = nullptr;

    void OnBuyClick();
};
