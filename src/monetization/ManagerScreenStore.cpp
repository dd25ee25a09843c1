/*
 * Finds the chest picture for a package, forwards purchases to the catalog after checking the
 * item, and keeps the owned counts in step with the power-up inventory.
 */
#include "monetization/ManagerScreenStore.h"

#include "engine/Log.h"
#include "engine/UI.h"
#include "monetization/IAPResult.h"

SpritePtr ManagerScreenStore::GetItemPackageSpriteIcon(IAPHelper::IAP_ITEMS_ID itemId) const {
    // The icons start at GOLDEN_PACKAGE (12), so IRON_PACKAGE (14) reads slot 2, while REMOVE_ADS
    // (0) gives -12 and is turned away before the vector is indexed.
    const int index = int(itemId) - int(IAPHelper::GOLDEN_PACKAGE);
    if (index < 0 || index >= static_cast<int>(ItemPackIcons.size()) || !ItemPackIcons[size_t(index)]) {
        Debug::LogWarning(Debug::Str("Store: item ", int(itemId), " has no package icon"));
        return nullptr;
    }
    return ItemPackIcons[size_t(index)]->sprite;
}

void ManagerScreenStore::OnBuyButtonClick(IAPHelper::IAP_ITEMS_ID item) {
    if (!IAPHelper::IsValid(item)) {
        Debug::LogError(Debug::Str("Store: no item ", int(item), " to buy"));
        return;
    }
    IAPHelper::GetInstance()->StartPurchase(item);
}

void ManagerScreenStore::RefreshOwned() {
    PowerUpData* data = PowerUpData::GetInstance();
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id) {
        Text* t = OwnedCounts[size_t(id)];
        if (!t) continue;
        const std::string count = std::to_string(data->GetPowerUpCount(static_cast<PowerUpData::PW_ID>(id)));
        // This runs every frame, so the text is assigned only when the count differs.
        if (t->text != count) t->text = count;
    }
}

void ManagerScreenStore::OnEnable() { RefreshOwned(); }

void ManagerScreenStore::Update() { RefreshOwned(); }
