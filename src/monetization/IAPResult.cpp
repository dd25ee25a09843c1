#include "monetization/IAPResult.h"

#include "effects/PopupTransform.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"
#include "monetization/BannerController.h"
#include "monetization/IAPHelper.h"
#include "monetization/ManagerScreenStore.h"

namespace {

// The second line the success pop-up shows for a bought single item, indexed by item (the ad
// removal and the packs have their own, see ShowWhatWasBought); the first line names what was
// added from the power-ups' table of names.
const char* const kSingleTags[IAPHelper::TOTAL_ITEMS] = {
    nullptr,
    "+50% Hitting Strength !!",
    "+50% Hit Accuracy !!",
    "+50% Hit Timing !!",
    "+20% Hitting Strength !!",
    "+20% Hit Accuracy !!",
    "+20% Hit Timing !!",
    "+10% Hitting Strength !!",
    "+10% Hit Accuracy !!",
    "+10% Hit Timing !!",
    "Hit for a Super Shot",
    "Undo last ball result !",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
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
            ShowWhatWasBought(item);
            GrantItem(item);
            if (ItemImage) ItemImage->SetNativeSize();
            break;
        }
        default:
            break;
    }
}

void IAPResult::ShowWhatWasBought(IapItems::IAP_ITEMS_ID item) {
    auto show = [this](SpritePtr sprite, const std::string& info, const std::string& tag) {
        if (ItemImage && sprite) ItemImage->sprite = sprite;
        if (ItemInfo) ItemInfo->text = info;
        if (ItemTag) ItemTag->text = tag;
    };
    if (item == IAPHelper::REMOVE_ADS) {
        show(RemoveAdsSprite, REMOVE_ADS_INFO, REMOVE_ADS_TAG);
    } else if (IAPHelper::IsPackage(item)) {
        const SpritePtr chest = Store ? Store->GetItemPackageSpriteIcon(item) : nullptr;
        show(chest, "You added the " + IAPHelper::GetItemTitle(item) + " to your inventory",
             IAPHelper::GetContentsText(item));
    } else if (IAPHelper::IsValid(item) && kSingleTags[item]) {
        const std::vector<IAPHelper::Content> contents = IAPHelper::GetItemContents(item);
        const SpritePtr icon =
            contents.empty() ? nullptr : PowerUpData::GetInstance()->GetIconSprite(contents.front().power);
        show(icon, "You added " + IAPHelper::GetContentsText(item) + " to your inventory", kSingleTags[item]);
    }
}

void IAPResult::OnRetryPurchase() { SetPurchaseState(PURCHASING, ItemPurchasing); }

bool IAPResult::StartPurchase(IapItems::IAP_ITEMS_ID item) {
    IAPResult* result = Current();
    if (!result) {
        Debug::LogWarning("Store: no purchase pop-ups in this scene");
        return false;
    }
    result->SetPurchaseState(PURCHASING, item);
    return true;
}

void IAPResult::GrantItem(IapItems::IAP_ITEMS_ID item) {
    if (item == IAPHelper::REMOVE_ADS) {
        PlayerPrefs::SetInt(REMOVE_ADS_KEY, 1);
        // Without this the ad layer would go on showing ads to a player who paid to lose them.
        PlayerPrefs::SetInt(ADS_OFF_KEY, 1);
        PlayerPrefs::Save();
        // The banner goes too, now and for good.
        BannerController::RemoveForGood();
        return;
    }
    if (!IAPHelper::IsValid(item)) {
        Debug::LogError(Debug::Str("Store: no item ", int(item), " to give"));
        return;
    }
    // Each addition is stored and saved at once, so a pack survives a restart.
    for (const IAPHelper::Content& c : IAPHelper::GetItemContents(item))
        PowerUpData::GetInstance()->IncreasedPowerUp(c.power, c.count);
}
