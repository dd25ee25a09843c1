#pragma once
// The store page: the catalog's rows with their prices and what each holds, the chests of the
// five packages, and what the player owns (the count of every power-up, kept up to date while
// the page is shown, so a purchase shows up at once).
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "monetization/IAPHelper.h"

class Image;
class Text;

class ManagerScreenStore : public Component {
public:
    // Set in the scene: the package icons in item order from GOLDEN_PACKAGE.
    std::vector<Image*> ItemPackIcons;
    // Set in the scene: the owned count of each power-up, by PowerUpData::PW_ID.
    std::array<Text*, PowerUpData::TOTAL_PW> OwnedCounts{};

    // The icon of a package item (GOLDEN_PACKAGE .. ALL_SINGLE_UNIT); null for any other item.
    SpritePtr GetItemPackageSpriteIcon(IAPHelper::IAP_ITEMS_ID itemId) const;
    // Starts the purchase of the item (as its row's BUY does).
    void OnBuyButtonClick(IAPHelper::IAP_ITEMS_ID item);
    void RefreshOwned();

    void OnEnable() override;
    void Update() override;
};
