#pragma once
// What the store was paid for and what it has given: the purchase flow between the billing
// service's answer and the player's inventory. A purchase is recorded before it is given, given
// whole in one save together with the mark that it was given, and only then acknowledged to the
// billing service, so whatever moment the game is killed at, the next start gives it once:
//
//   paid (billing answers)  ->  recorded (saved)  ->  given (contents + mark, one save)  ->  acknowledged
//
// The record lives in the preferences, one pair of keys an order:
//   "iap_order_" + order id + "_product"   string   the product identifier ("qx_tf_dw_gold_pack")
//   "iap_order_" + order id + "_state"     integer  1 paid and recorded, not yet given; 2 given
// Given orders stay recorded, so an order the billing service hands over again (not yet
// acknowledged when the game was killed) is acknowledged without being given twice. Order ids
// are the billing service's: letters, digits, '.', '_', '-' and at most 64 of them; any other
// is refused (logged) and nothing is given for it.
//
// The ad removal is owned once ("iap_state_qx_tf_dw_no_add" = 1, and the ad layer's
// "productPurchased" = 1): it is not sold again.
#include <string>

#include "monetization/IapItems.h"

class StorePurchases {
public:
    enum STATE : int { NONE = 0, PAID = 1, GIVEN = 2 };
    enum class Outcome {
        GIVEN,          // given now
        ALREADY_GIVEN,  // given before: nothing added
        REFUSED,        // not an order of this store (bad id or product): nothing added
    };

    static std::string ProductKey(const std::string& orderId) { return "iap_order_" + orderId + "_product"; }
    static std::string StateKey(const std::string& orderId) { return "iap_order_" + orderId + "_state"; }
    static bool IsValidOrderId(const std::string& orderId);

    // The billing service says the order was paid: records it, gives it (once), and
    // acknowledges it once the grant is committed. `item` is what the order bought.
    static Outcome Paid(const std::string& orderId, const std::string& productId, IapItems::IAP_ITEMS_ID& item);
    // At start: gives every purchase that was paid for and not yet given (the billing service's
    // unacknowledged ones and the recorded ones), and acknowledges the ones already given.
    // Returns how many were given now.
    static int GiveUnfinished();

    static STATE StateOf(const std::string& orderId);
    // Whether the player owns the item for good (only the ad removal is owned; power-ups are
    // spent).
    static bool Owns(IapItems::IAP_ITEMS_ID item);
};
