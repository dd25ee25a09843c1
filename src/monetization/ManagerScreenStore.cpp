#include "monetization/ManagerScreenStore.h"

#include "engine/Log.h"
#include "engine/UI.h"

SpritePtr ManagerScreenStore::GetItemPackageSpriteIcon(IAPHelper::IAP_ITEMS_ID itemId) const {
    const int index = int(itemId) - int(IAPHelper::GOLDEN_PACKAGE);
    if (index < 0 || index >= static_cast<int>(ItemPackIcons.size()) || !ItemPackIcons[size_t(index)]) {
        Debug::LogWarning(Debug::Str("Store: item ", int(itemId), " has no package icon"));
        return nullptr;
    }
    return ItemPackIcons[size_t(index)]->sprite;
}

void ManagerScreenStore::OnBuyButtonClick(IAPHelper::IAP_ITEMS_ID) {}
