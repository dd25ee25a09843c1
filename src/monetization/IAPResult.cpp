/*
 * Switches the three purchase pop-ups to match the state the purchase flow reports and fills the
 * success one with a picture and two texts for the item bought. Awake makes this object reachable
 * through Current() and hides all three; SetPurchaseState then shows one and remembers the item,
 * which OnRetryPurchase hands back to StartPurchase. Scene references left null are skipped.
 */
#include "monetization/IAPResult.h"

#include "effects/PopupTransform.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"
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

// Clears the pointer only while it still names this object: if another menu's Awake has already
// replaced it, Current() goes on returning the newer one.
void IAPResult::OnDestroy() {
    if (_current == this) _current = nullptr;
}

void IAPResult::SetPurchaseState(STATE state, IapItems::IAP_ITEMS_ID item) {
    // Stored before the switch, so a retry after FAILED buys the same item; an unknown state also
    // replaces it but leaves the pop-ups as they were.
    ItemPurchasing = item;
    switch (state) {
        case PURCHASING:
            Debug::Log("Purchasing ...");
            Show(Purchasing, true);
            Show(PurchaseFail, false);
            Show(PurchaseSucess, false);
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
            // Has to follow ShowWhatWasBought, so that the size comes from the sprite just
            // assigned and not from an earlier purchase's.
            if (ItemImage) ItemImage->SetNativeSize();
            break;
        }
        default:
            break;
    }
}

void IAPResult::ShowWhatWasBought(IapItems::IAP_ITEMS_ID item) {
    auto show = [this](SpritePtr sprite, const std::string& info, const std::string& tag) {
        // A null sprite leaves the previous picture in place, while both texts still change.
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
        // A single item holds one kind of power-up, so the first entry is enough for the icon.
        // SUPER_SHOT (10), for example, is no pack and takes its tag from kSingleTags[10], "Hit
        // for a Super Shot".
        const std::vector<IAPHelper::Content> contents = IAPHelper::GetItemContents(item);
        const SpritePtr icon =
            contents.empty() ? nullptr : PowerUpData::GetInstance()->GetIconSprite(contents.front().power);
        show(icon, "You added " + IAPHelper::GetContentsText(item) + " to your inventory", kSingleTags[item]);
    }
}

void IAPResult::OnRetryPurchase() { IAPHelper::GetInstance()->StartPurchase(ItemPurchasing); }
