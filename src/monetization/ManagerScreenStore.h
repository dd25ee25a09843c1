#pragma once
// The store page: the catalog's rows with their prices, and the chests of the five packages.
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "monetization/IAPHelper.h"

class Image;

class ManagerScreenStore : public Component {
public:
    // Set in the scene: the package icons in item order from GOLDEN_PACKAGE.
    std::vector<Image*> ItemPackIcons;

    // The icon of a package item (GOLDEN_PACKAGE .. ALL_SINGLE_UNIT); null for any other item.
    SpritePtr GetItemPackageSpriteIcon(IAPHelper::IAP_ITEMS_ID itemId) const;
    // Buying from the store page is not open in this version: nothing happens.
    void OnBuyButtonClick(IAPHelper::IAP_ITEMS_ID item);
};
