/*
 * Passes a press on BUY to IAPResult::StartPurchase, after turning away a row whose ItemId is out
 * of range.
 */
#include "monetization/IapItemRow.h"

#include "engine/Log.h"
#include "monetization/IAPResult.h"

void IapItemRow::OnBuyClick() {
    if (!IAPHelper::IsValid(ItemId)) {
        Debug::LogError(Debug::Str("Store: a row with no item (", int(ItemId), ") was pressed"));
        return;
    }
    IAPResult::StartPurchase(ItemId);
}
