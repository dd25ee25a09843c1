#pragma once
// The store catalog: for every item the product identifier used with the app store, its
// default price (plain digits, in Indian rupees) and what it puts into the power-up inventory:
// five of one power-up for the single items; for the packs
//   Gold Pack        2 each of Gold Strength, Accuracy and Timing
//   Silver Pack      2 each of Silver Strength, Accuracy and Timing
//   Iron Pack        2 each of Iron Strength, Accuracy and Timing
//   Action Pack      5 Super Shots and 5 Reverse Balls
//   All-in-one Pack  1 of each of the 11 power-ups
// (each a little cheaper than its parts bought as single items). The ad removal puts nothing
// into the inventory. It lives on the scene object "IAPHelper", made on
// first use, which survives scene changes; a second copy placed in a scene destroys itself.
//
// It also runs a purchase: StartPurchase shows the in-progress pop-up and opens the billing
// dialog (PurchaseItem keeps the product identifier in purchaseQueue while it is open); a paid
// answer is recorded and given by StorePurchases, and the pop-ups then show what happened.
// When the catalog is made (at start) it gives what an earlier run was paid for and did not give.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "modes/PowerUpData.h"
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

    // The product identifiers, by item; the same list without a catalog made (the purchase flow
    // runs while the catalog is being made).
    static const std::array<std::string, TOTAL_ITEMS>& ProductIds();
    const std::array<std::string, TOTAL_ITEMS> StoreSKUList = ProductIds();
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
    // The price as the player reads it: a bare amount gets the currency sign in front
    // ("₹100", "₹49.50"); a run-time price that carries its own currency is shown as it is.
    std::string GetPriceText(IAP_ITEMS_ID itemId) const;
    static constexpr const char* CURRENCY_SIGN = "\u20B9";  // the default prices are rupees
    // What the player reads for the item (billing dialog, store page).
    static std::string GetItemTitle(IAP_ITEMS_ID itemId);

    // What a purchase of the item puts into the power-up inventory (empty for the ad removal
    // and out of range), and the line that says so ("2 Gold Strength, 2 Gold Accuracy ...", the names
    // those of the power-ups' own table).
    struct Content {
        PowerUpData::PW_ID power;
        int count;
    };
    static std::vector<Content> GetItemContents(IAP_ITEMS_ID itemId);
    static std::string GetContentsText(IAP_ITEMS_ID itemId);  // the ad removal: REMOVE_ADS_CONTENTS
    static constexpr const char* REMOVE_ADS_CONTENTS = "No more ads, not even the banner";
    static bool IsPackage(int itemId) { return itemId >= GOLDEN_PACKAGE && itemId <= ALL_SINGLE_UNIT; }

    void InitDefault();
    Routine TryInititializeAgain();

    // Opens the billing dialog for the item. False (logged) when the item is not in the
    // catalog, a purchase is already under way or the dialog could not open. The answer
    // reaches the purchase pop-ups of the scene: SUCCESS or FAILED for the item.
    bool PurchaseItem(IAP_ITEMS_ID itemId);
    // Every purchase starts here (the home page's remove-ads button, each BUY of the store
    // page, the failure pop-up's retry): the in-progress pop-up, then the billing dialog. False
    // (logged) for an item not in the catalog, one the player owns already (the ad removal is
    // sold once) or when no menu with purchase pop-ups is loaded.
    bool StartPurchase(IAP_ITEMS_ID itemId);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnBillingAnswer(bool bought, const std::string& orderId, const std::string& productId);
    static inline IAPHelper* _instance = nullptr;
};
