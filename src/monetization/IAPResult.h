#pragma once
// The three purchase pop-ups of the menu (in progress, success, failure). A success grants the
// item: five of a power-up into the inventory, or the ad removal.
//
// Each state change leaves exactly one of the three pop-ups active. The in-progress state also
// opens the billing dialog for the item (IAPHelper::PurchaseItem), whose answer comes back
// here as SUCCESS or FAILED; the failure pop-up's retry button asks again for the same item.
#include <cstdint>

#include "engine/Component.h"
#include "monetization/IapItems.h"

class Image;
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

    IapItems::IAP_ITEMS_ID ItemPurchasing = IapItems::REMOVE_ADS;

    static constexpr const char* REMOVE_ADS_KEY = "iap_state_qx_tf_dw_no_add";
    // The ad layer's switch: 1 turns interstitials and rewarded videos off.
    static constexpr const char* ADS_OFF_KEY = "productPurchased";
    static constexpr int GRANT_COUNT = 5;

    // The pop-ups of the loaded menu (null when none is loaded).
    static IAPResult* Current() { return _current; }

    void SetPurchaseState(STATE state, IapItems::IAP_ITEMS_ID item);
    void OnRetryPurchase();
    // What a bought item gives, without any pop-up: the ad removal (both switches, saved at
    // once) or five of a power-up. The packages give nothing.
    static void GrantItem(IapItems::IAP_ITEMS_ID item);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline IAPResult* _current = nullptr;
};
