/*
 * Passes a row's BUY press to the shared purchase start and, while the row is shown, checks each
 * frame whether its item has become owned.
 */
#include "monetization/IapItemRow.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "monetization/StorePurchases.h"

void IapItemRow::OnBuyClick() {
    if (!IAPHelper::IsValid(ItemId)) {
        Debug::LogError(Debug::Str("Store: a row with no item (", int(ItemId), ") was pressed"));
        return;
    }
    IAPHelper::GetInstance()->StartPurchase(ItemId);
}

void IapItemRow::RefreshOwned() {
    // Works one way: nothing here restores the price or the button afterwards.
    if (!StorePurchases::Owns(ItemId)) return;
    if (PriceText && PriceText->text != OWNED_TEXT) PriceText->text = OWNED_TEXT;
    if (BuyButton && BuyButton->activeSelf()) BuyButton->SetActive(false);
}

void IapItemRow::OnEnable() { RefreshOwned(); }

void IapItemRow::Update() { RefreshOwned(); }
