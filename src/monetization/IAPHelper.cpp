/*
 * Runs the in-app store: one catalog object answers with item names, prices and contents, and
 * takes one purchase at a time through the demo billing dialog. StartPurchase shows the purchasing
 * pop-up and hands over to PurchaseItem, which notes the SKU in purchaseQueue and opens the
 * dialog. The answer comes back to OnBillingAnswer, which has StorePurchases give the goods and
 * then updates the pop-up if there is one. purchaseInProgress bars a second purchase until the
 * answer, a failed opening or one of the two reset methods clears it.
 */
#include "monetization/IAPHelper.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "monetization/IAPResult.h"
#include "monetization/StorePurchases.h"
#include "platform/DemoBilling.h"

// Creates the catalog on first use. _instance is set before the unfinished purchases are given, so
// a call back into GetInstance from there would find this object instead of making a second.
IAPHelper* IAPHelper::GetInstance() {
    if (_instance == nullptr) {
        GameObject* obj = GameObject::Create("IAPHelper");
        IAPHelper* made = obj->AddComponent<IAPHelper>();
        // Asked for while a scene is being built, Awake waits for the build to end; the catalog
        // has to answer at once, so it registers itself now.
        if (_instance == nullptr) {
            _instance = made;
            GameObject::DontDestroyOnLoad(obj);
        }
        // What an earlier run was paid for and was killed before giving.
        StorePurchases::GiveUnfinished();
    }
    return _instance;
}

void IAPHelper::Awake() {
    if (_instance != nullptr && _instance != this) {
        // The catalog of the run is already there: this copy goes.
        GameObject::Destroy(gameObject);
        return;
    }
    initialized = false;
    RemoteConfigItemList.clear();
    _instance = this;
    GameObject::DontDestroyOnLoad(gameObject);
}

void IAPHelper::OnDestroy() {
    // Only the registered catalog clears the pointer; without the test, a surplus copy being
    // destroyed would unregister the live one.
    if (_instance == this) _instance = nullptr;
}

// Built on the first call and shared by reference afterwards. A list shorter than TOTAL_ITEMS
// would still compile and leave empty ids at its end, so a new item needs its id here too.
const std::array<std::string, IAPHelper::TOTAL_ITEMS>& IAPHelper::ProductIds() {
    static const std::array<std::string, TOTAL_ITEMS> ids = {
        "qx_tf_dw_no_add",          "qx_tf_dw_gold_strength",   "qx_tf_dw_gold_accuracy",  "qx_tf_dw_gold_timing",
        "qx_tf_dw_silver_strength", "qx_tf_dw_silver_accuracy", "qx_tf_dw_silver_timing",  "qx_tf_dw_bronze_strength",
        "qx_tf_dw_bronze_accuracy", "qx_tf_dw_bronze_timing",   "qx_tf_dw_pw_super_shot",  "qx_tf_dw_pw_reverse_ball",
        "qx_tf_dw_gold_pack",       "qx_tf_dw_silver_pack",     "qx_tf_dw_bronze_pack",    "qx_tf_dw_pw_bat_pack",
        "qx_tf_dw_pw_up_all_single"};
    return ids;
}

IAPHelper::IAP_ITEMS_ID IAPHelper::GetItemId(const std::string& sku) const {
    for (int i = 0; i < TOTAL_ITEMS; ++i)
        if (StoreSKUList[size_t(i)] == sku) return static_cast<IAP_ITEMS_ID>(i);
    // TOTAL_ITEMS doubles as the not-found answer. It is one past the last index, so it must be
    // checked before it is used to index a list.
    return TOTAL_ITEMS;
}

std::string IAPHelper::GetPriceString(IAP_ITEMS_ID itemId) const {
    // A price in RemoteConfigItemList wins over the built-in one in ItemPriceList, which is only
    // the fallback.
    for (const StoreItemData& d : RemoteConfigItemList)
        if (d.id == itemId) return d.price;
    if (!IsValid(itemId)) return "";
    return ItemPriceList[size_t(itemId)];
}

std::string IAPHelper::GetItemTitle(IAP_ITEMS_ID itemId) {
    // Names come from the power-ups' own table, so the store calls them what the match does.
    switch (itemId) {
        case REMOVE_ADS: return "Remove Ads";
        case GOLDEN_PACKAGE: return PowerUpData::GradeName(0) + " Pack";
        case SILVER_PACKAGE: return PowerUpData::GradeName(1) + " Pack";
        case IRON_PACKAGE: return PowerUpData::GradeName(2) + " Pack";
        case BALL_ACTION_PACKAGE: return "Action Pack";
        case ALL_SINGLE_UNIT: return "All-in-one Pack";
        default: break;
    }
    // Items not named above take their name from their single content: GOLDEN_TIMING_5 becomes the
    // counted name of five GOLD_TIMING. A new item with several contents needs its own case, or
    // its title is empty.
    const std::vector<Content> contents = GetItemContents(itemId);
    if (contents.size() != 1) return "";
    return PowerUpData::CountedName(contents.front().power, contents.front().count);
}

std::string IAPHelper::GetPriceText(IAP_ITEMS_ID itemId) const {
    const std::string price = GetPriceString(itemId);
    // An empty price would pass the character test below and come out as a lone currency sign.
    if (price.empty()) return price;
    // A bare amount ("30", "49.50") gets the sign; anything else is the store's own text,
    // currency and all.
    for (char c : price)
        if ((c < '0' || c > '9') && c != '.' && c != ',') return price;
    return CURRENCY_SIGN + price;
}

std::vector<IAPHelper::Content> IAPHelper::GetItemContents(IAP_ITEMS_ID itemId) {
    using P = PowerUpData;
    constexpr int SINGLE = 5;
    switch (itemId) {
        case GOLDEN_STRENGTH_5: return {{P::GOLD_STRENGTH, SINGLE}};
        case GOLDEN_ACCURACY_5: return {{P::GOLD_ACCURACY, SINGLE}};
        case GOLDEN_TIMING_5: return {{P::GOLD_TIMING, SINGLE}};
        case SILVER_STRENGTH_5: return {{P::SILVER_STRENGTH, SINGLE}};
        case SILVER_ACCURACY_5: return {{P::SILVER_ACCURACY, SINGLE}};
        case SILVER_TIMING_5: return {{P::SILVER_TIMING, SINGLE}};
        case IRON_STRENGTH_5: return {{P::IRON_STRENGTH, SINGLE}};
        case IRON_ACCURACY_5: return {{P::IRON_ACCURACY, SINGLE}};
        case IRON_TIMING_5: return {{P::IRON_TIMING, SINGLE}};
        case SUPER_SHOT: return {{P::SUPER_SHOT, SINGLE}};
        case BALL_REVERSE: return {{P::REVERSE_BALL, SINGLE}};
        case GOLDEN_PACKAGE: return {{P::GOLD_STRENGTH, 2}, {P::GOLD_ACCURACY, 2}, {P::GOLD_TIMING, 2}};
        case SILVER_PACKAGE: return {{P::SILVER_STRENGTH, 2}, {P::SILVER_ACCURACY, 2}, {P::SILVER_TIMING, 2}};
        case IRON_PACKAGE: return {{P::IRON_STRENGTH, 2}, {P::IRON_ACCURACY, 2}, {P::IRON_TIMING, 2}};
        case BALL_ACTION_PACKAGE: return {{P::SUPER_SHOT, 5}, {P::REVERSE_BALL, 5}};
        case ALL_SINGLE_UNIT: {
            std::vector<Content> all;
            // Relies on the power-up ids running from 0 to TOTAL_PW - 1 without gaps;
            // GetContentsText quotes the same total, so the two stay in step.
            for (int id = 0; id < P::TOTAL_PW; ++id) all.push_back({static_cast<P::PW_ID>(id), 1});
            return all;
        }
        // REMOVE_ADS holds no power-ups and ends here, which is why GetContentsText answers for it
        // before asking for contents.
        default: return {};
    }
}

std::string IAPHelper::GetContentsText(IAP_ITEMS_ID itemId) {
    if (itemId == REMOVE_ADS) return REMOVE_ADS_CONTENTS;
    if (itemId == ALL_SINGLE_UNIT) return "1 of each of the " + std::to_string(PowerUpData::TOTAL_PW) + " power-ups";
    std::string text;
    for (const Content& c : GetItemContents(itemId)) {
        if (!text.empty()) text += ", ";
        text += PowerUpData::CountedName(c.power, c.count);
    }
    return text;
}

void IAPHelper::InitDefault() { purchaseInProgress = false; }

// Suspends for two seconds, then frees only the flag. purchaseQueue is kept, so a late answer can
// still be matched to its item unless a new purchase has replaced it.
Routine IAPHelper::TryInititializeAgain() {
    co_await WaitSeconds(2.0);
    purchaseInProgress = false;
}

// Opens the purchase flow with its pop-up. Unknown and already owned items are turned away before
// the pop-up changes; PurchaseItem repeats both checks because it can also be called directly.
bool IAPHelper::StartPurchase(IAP_ITEMS_ID itemId) {
    if (!IsValid(itemId)) {
        Debug::LogError(Debug::Str("Store: no item ", int(itemId), " to buy"));
        return false;
    }
    if (StorePurchases::Owns(itemId)) {
        Debug::Log("Store: " + GetItemTitle(itemId) + " is owned already; it is not sold again");
        return false;
    }
    IAPResult* result = IAPResult::Current();
    if (!result) {
        Debug::LogWarning("Store: no purchase pop-ups in this scene");
        return false;
    }
    // Must come before PurchaseItem, which sets FAILED when the dialog cannot open; in the other
    // order PURCHASING would cover that result.
    result->SetPurchaseState(IAPResult::PURCHASING, itemId);
    return PurchaseItem(itemId);
}

bool IAPHelper::PurchaseItem(IAP_ITEMS_ID itemId) {
    if (!IsValid(itemId)) {
        Debug::LogError(Debug::Str("Store: no item ", int(itemId), " to buy"));
        return false;
    }
    if (StorePurchases::Owns(itemId)) {
        Debug::Log("Store: " + GetItemTitle(itemId) + " is owned already; it is not sold again");
        return false;
    }
    if (purchaseInProgress) {
        Debug::LogWarning("Store: a purchase of " + purchaseQueue + " is already under way; " +
                          StoreSKUList[size_t(itemId)] + " waits for it to end");
        return false;
    }
    // Flag and SKU are set before the dialog opens, so that even an answer given during the Show
    // call would find its item.
    purchaseInProgress = true;
    purchaseQueue = StoreSKUList[size_t(itemId)];
    const bool shown = DemoBilling::Show(GetItemTitle(itemId), GetPriceText(itemId), purchaseQueue,
                                         [](bool bought, const DemoBilling::Purchase& p) {
                                             // The catalog outlives the dialog, but not a shut-down engine.
                                             if (IAPHelper* helper = IAPHelper::Existing())
                                                 helper->OnBillingAnswer(bought, p.orderId, p.productId);
                                         });
    // Undoes the two settings above so that a later try is not barred. The log line comes first
    // because it still needs the SKU.
    if (!shown) {
        Debug::LogError("Store: the billing dialog could not open for " + purchaseQueue);
        purchaseQueue.clear();
        purchaseInProgress = false;
        if (IAPResult* result = IAPResult::Current()) result->SetPurchaseState(IAPResult::FAILED, itemId);
        return false;
    }
    return true;
}

void IAPHelper::OnBillingAnswer(bool bought, const std::string& orderId, const std::string& productId) {
    // The item is worked out from purchaseQueue, not from the productId in the answer, so it has
    // to be read before the queue is cleared. Clearing comes before the goods are given and the
    // pop-up is told, which leaves the store ready for a new purchase by then.
    const IAP_ITEMS_ID asked = GetItemId(purchaseQueue);
    const std::string sku = purchaseQueue;
    purchaseQueue.clear();
    purchaseInProgress = false;
    if (!IsValid(asked)) {
        Debug::LogError("Store: a billing answer came with no purchase under way");
        return;
    }
    // Paid for: given by the purchase flow, whatever is on screen.
    IAP_ITEMS_ID item = asked;
    // Paid is not called for a declined purchase, and any outcome but REFUSED counts as given. On
    // success the pop-up shows item, on failure what was asked for.
    const bool given = bought && StorePurchases::Paid(orderId, productId, item) != StorePurchases::Outcome::REFUSED;
    // Looked up afresh, since the pop-up that StartPurchase used may be gone by the time the
    // answer comes. Without one the result is only logged, but the goods have been handled
    // already.
    IAPResult* result = IAPResult::Current();
    if (result) {
        result->SetPurchaseState(given ? IAPResult::SUCCESS : IAPResult::FAILED, given ? item : asked);
        return;
    }
    Debug::LogWarning("Store: the purchase of " + sku + (given ? " went through" : " failed") +
                      " with no purchase pop-ups open to show it");
}
