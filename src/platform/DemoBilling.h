#pragma once
// The billing dialog of this desktop build, in place of the phone's store: a box over the
// whole canvas asking "Buy <item> for <price>?" with Cancel and Buy. The answer is delivered
// on the main thread, on the frame after the press, as the phone's billing service would call
// back: Buy -> bought, with the order's id and product; Cancel -> not bought. A dialog that goes
// away unanswered (its scene unloaded) answers not bought. One dialog at a time.
//
// As the phone's billing service does, it remembers every purchase it was paid for until the
// game acknowledges it (Acknowledge, once the game has given what was bought): a game killed
// between the payment and the grant finds it in Unacknowledged on its next start. Those are
// kept in <data folder>/demo-billing.json:
//   {"version": 1, "purchases": [{"orderId": "DEMO-...", "productId": "qx_tf_dw_...", "state": "PURCHASED"}]}
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

class DemoBilling : public Component {
public:
    struct Purchase {
        std::string orderId;    // the billing service's own, one per payment
        std::string productId;  // the store's product identifier
    };
    using Answer = std::function<void(bool bought, const Purchase& purchase)>;

    // Opens the dialog in the active scene for the product. False (logged) while another one is open.
    static bool Show(const std::string& item, const std::string& price, const std::string& productId, Answer done);
    // The purchases paid for and not yet acknowledged, oldest first.
    static std::vector<Purchase> Unacknowledged();
    // The game has given what the order bought: it is forgotten. False if it could not be written.
    static bool Acknowledge(const std::string& orderId);
    static constexpr const char* LEDGER_FILE = "demo-billing.json";
    // The open dialog (null when none).
    static DemoBilling* Open() { return _open; }

    static constexpr const char* OBJECT_NAME = "DemoBillingDialog";
    static constexpr int SORTING_ORDER = 5000;  // above every pop-up of the game

    std::string question;  // the line the dialog shows
    void Confirm();
    void Cancel();

    void Update() override;
    void OnDestroy() override;

private:
    void Answered(bool bought);
    Answer done_;
    std::string productId_;
    Purchase purchase_;
    bool answered_ = false;
    bool answer_ = false;
    bool delivered_ = false;
    static inline DemoBilling* _open = nullptr;
};
