#pragma once
// The three purchase pop-ups of the menu (in progress, success, failure). They only show what
// happened; the purchase itself is run by the store's catalog (IAPHelper::StartPurchase) and
// given by StorePurchases. The success pop-up shows what was bought: the power-up's icon or the
// pack's chest and what it added, or that the ads are gone.
//
// Each state change leaves exactly one of the three pop-ups active; the failure pop-up's retry
// button starts the purchase of the same item again.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "monetization/IapItems.h"

class Image;
class ManagerScreenStore;
class PopupTransform;
class Text;

class IAPResult : public Component {
public:
    enum STATE : int32_t { PURCHASING = 0, SUCCESS = 1, FAILED = 2 };

    // Set in the scene.
    PopupTransform* Purchasing = nullptr;
    PopupTransform* PurchaseSucess = nullptr;
    PopupTransform* PurchaseFail = nullptr;
    Image* ItemImage = nullptr;  // on the success pop-up: the item bought
    Text* ItemInfo = nullptr;    // on the success pop-up: what was added
    Text* ItemTag = nullptr;     // on the success pop-up: what it does
    SpritePtr RemoveAdsSprite;             // the ad removal's picture on the success pop-up
    ManagerScreenStore* Store = nullptr;   // where the packs' chests are

    IapItems::IAP_ITEMS_ID ItemPurchasing = IapItems::REMOVE_ADS;

    static constexpr const char* REMOVE_ADS_KEY = "iap_state_qx_tf_dw_no_add";
    // The ad layer's switch: 1 turns interstitials and rewarded videos off.
    static constexpr const char* ADS_OFF_KEY = "productPurchased";
    static constexpr const char* REMOVE_ADS_INFO = "The ads are gone from your game";
    static constexpr const char* REMOVE_ADS_TAG = "Not even the banner !!";

    // The pop-ups of the loaded menu (null when none is loaded).
    static IAPResult* Current() { return _current; }

    void SetPurchaseState(STATE state, IapItems::IAP_ITEMS_ID item);
    void OnRetryPurchase();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowWhatWasBought(IapItems::IAP_ITEMS_ID item);
    static inline IAPResult* _current = nullptr;
};
