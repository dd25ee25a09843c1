#include "monetization/IAPResult.h"

#include "effects/PopupTransform.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"
#include "monetization/IAPHelper.h"

namespace {

// What a bought single item adds, and the two lines the success pop-up shows for it.
struct Grant {
    PowerUpData::PW_ID power;
    const char* info;
    const char* tag;
};

// Indexed by item; REMOVE_ADS and the packages have no power-up.
const Grant kGrants[IAPHelper::TOTAL_ITEMS] = {
    {PowerUpData::NONE, nullptr, nullptr},
    {PowerUpData::GOLD_STRENGTH, "You added 5 Golden Strength to your inventory", "+50% Hitting Strenth !!"},
    {PowerUpData::GOLD_ACCURACY, "You added 5 Golden Accuracy to your inventory", "+50% Hit Accuracy !!"},
    {PowerUpData::GOLD_TIMING, "You added 5 Golden Timing to your inventory", "+50% Hit Timing !!"},
    {PowerUpData::SILVER_STRENGTH, "You added 5 Silver Strength to your inventory", "+20% Hitting Strength !!"},
    {PowerUpData::SILVER_ACCURACY, "You added 5 Silver Accuracy to your inventory", "+20% Hit Accuracy !!"},
    {PowerUpData::SILVER_TIMING, "You added 5 Silver Timing to your inventory", "+20% Hit Timing !!"},
    {PowerUpData::IRON_STRENGTH, "You added 5 Iron Strength to your inventory", "+10% Hitting Strength !!"},
    {PowerUpData::IRON_ACCURACY, "You added 5 Iron Accuracy to your inventory", "+10% Hit Accuracy !!"},
    {PowerUpData::IRON_TIMING, "You added 5 Iron Timing to your inventory", "+10% Hit Timing !!"},
    {PowerUpData::SUPER_SHOT, "You added 5 Super Shots to your inventory", "Hit for a Super Shot"},
    {PowerUpData::REVERSE_BALL, "You added 5 Ball Reverses to your inventory", "Undo last ball result !"},
    {PowerUpData::NONE, nullptr, nullptr},
    {PowerUpData::NONE, nullptr, nullptr},
    {PowerUpData::NONE, nullptr, nullptr},
    {PowerUpData::NONE, nullptr, nullptr},
    {PowerUpData::NONE, nullptr, nullptr},
};

void Show(PopupTransform* popup, bool on) {
    if (popup) popup->gameObject->SetActive(on);
}

}  // namespace

void IAPResult::Awake() {
    _current = this;
    Show(Purchasing, false);
    Show(PurchaseSucess, false);
    Show(PurchaseFail, false);
}

void IAPResult::OnDestroy() {
    if (_current == this) _current = nullptr;
}

void IAPResult::SetPurchaseState(STATE state, IapItems::IAP_ITEMS_ID item) {
    ItemPurchasing = item;
    switch (state) {
        case PURCHASING:
            Debug::Log("Purchasing ...");
            Show(Purchasing, true);
            Show(PurchaseFail, false);
            Show(PurchaseSucess, false);
            IAPHelper::GetInstance()->PurchaseItem(item);
            break;
        case FAILED:
            Debug::Log("Purchase FAILED ...");
            Show(Purchasing, false);
            Show(PurchaseFail, true);
            Show(PurchaseSucess, false);
            break;
        case SUCCESS: {
            Debug::Log("Purchase SUCCESS ...");
            Show(Purchasing, false);
            Show(PurchaseFail, false);
            Show(PurchaseSucess, true);
            if (ItemImage) ItemImage->transform().localRotation = 0;
            if (IAPHelper::IsValid(item)) {
                const Grant& g = kGrants[item];
                if (g.power != PowerUpData::NONE) {
                    if (ItemImage) ItemImage->sprite = PowerUpData::GetInstance()->GetIconSprite(g.power);
                    if (ItemInfo) ItemInfo->text = g.info;
                    if (ItemTag) ItemTag->text = g.tag;
                }
            }
            GrantItem(item);
            if (ItemImage) ItemImage->SetNativeSize();
            break;
        }
        default:
            break;
    }
}

void IAPResult::OnRetryPurchase() { SetPurchaseState(PURCHASING, ItemPurchasing); }

void IAPResult::GrantItem(IapItems::IAP_ITEMS_ID item) {
    if (item == IAPHelper::REMOVE_ADS) {
        PlayerPrefs::SetInt(REMOVE_ADS_KEY, 1);
        // Without this the ad layer would go on showing ads to a player who paid to lose them.
        PlayerPrefs::SetInt(ADS_OFF_KEY, 1);
        PlayerPrefs::Save();
        return;
    }
    if (!IAPHelper::IsValid(item)) {
        Debug::LogError(Debug::Str("Store: no item ", int(item), " to give"));
        return;
    }
    const Grant& g = kGrants[item];
    if (g.power != PowerUpData::NONE) PowerUpData::GetInstance()->IncreasedPowerUp(g.power, GRANT_COUNT);
}
