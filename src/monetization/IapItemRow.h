#pragma once
// One row of the store page: the item and the text that shows its price. The price is written
// when the page is made; showing the row again leaves it as it is.
#include "engine/Component.h"
#include "monetization/IAPHelper.h"

class Text;

class IapItemRow : public Component {
public:
    // Set in the scene.
    IAPHelper::IAP_ITEMS_ID ItemId = IAPHelper::TOTAL_ITEMS;
    Text* PriceText = nullptr;

    // Buying from a row is not open in this version: nothing happens.
    void OnBuyClick();
};
