#pragma once
// The store catalog: for every item the product identifier used with the app store and its
// default price (plain digits, no currency). It lives on the scene object "IAPHelper", made on
// first use, which survives scene changes; a second copy placed in a scene destroys itself.
//
// It also carries a purchase to the billing dialog: PurchaseItem keeps the product identifier
// in purchaseQueue while the dialog is open and hands the answer to the purchase pop-ups.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "monetization/IapItems.h"

class IAPHelper : public Component {
public:
    using IAP_ITEMS_ID = IapItems::IAP_ITEMS_ID;
    using enum IapItems::IAP_ITEMS_ID;

    // A price supplied at run time in place of the default.
    struct StoreItemData {
        IAP_ITEMS_ID id = TOTAL_ITEMS;
        std::string itemName;
        std::string price;
        std::string SKU;
    };

    static IAPHelper* GetInstance();
    // The instance if there is one (never makes it).
    static IAPHelper* Existing() { return _instance; }

    static bool IsValid(int item) { return IapItems::IsValid(item); }

    const std::array<std::string, TOTAL_ITEMS> StoreSKUList = {
        "qx_tf_dw_no_add",          "qx_tf_dw_gold_strength",   "qx_tf_dw_gold_accuracy",  "qx_tf_dw_gold_timing",
        "qx_tf_dw_silver_strength", "qx_tf_dw_silver_accuracy", "qx_tf_dw_silver_timing",  "qx_tf_dw_bronze_strength",
        "qx_tf_dw_bronze_accuracy", "qx_tf_dw_bronze_timing",   "qx_tf_dw_pw_super_shot",  "qx_tf_dw_pw_reverse_ball",
        "qx_tf_dw_gold_pack",       "qx_tf_dw_silver_pack",     "qx_tf_dw_bronze_pack",    "qx_tf_dw_pw_bat_pack",
        "qx_tf_dw_pw_up_all_single"};
    const std::array<std::string, TOTAL_ITEMS> ItemPriceList = {"30", "100", "100", "100", "60", "60",
                                                                "60", "45",  "45",  "45",  "30", "25",
                                                                "100", "60", "45", "50", "120"};
    std::vector<StoreItemData> RemoteConfigItemList;
    bool initialized = false;
    bool purchaseInProgress = false;
    std::string purchaseQueue;

    // The item whose product identifier is exactly sku (case matters); TOTAL_ITEMS if none.
    IAP_ITEMS_ID GetItemId(const std::string& sku) const;
    // The run-time price of the item if one was supplied, else its default ("" out of range).
    std::string GetPriceString(IAP_ITEMS_ID itemId) const;
    // What the player reads for the item (billing dialog, store page).
    static std::string GetItemTitle(IAP_ITEMS_ID itemId);

    void InitDefault();
    Routine TryInititializeAgain();

    // Opens the billing dialog for the item. False (logged) when the item is not in the
    // catalog, a purchase is already under way or the dialog could not open. The answer
    // reaches the purchase pop-ups of the scene: SUCCESS or FAILED for the item.
    bool PurchaseItem(IAP_ITEMS_ID itemId);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnBillingAnswer(bool bought);
    static inline IAPHelper* _instance = nullptr;
};
