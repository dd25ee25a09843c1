/*
 * Plays the part of a store's billing service: a purchase dialog, and a ledger file of paid orders
 * that the game has not acknowledged yet. Show builds the dialog, and Confirm or Cancel goes to
 * Answered, which stores a purchase before anyone is told and hides the dialog. The next Update
 * delivers the answer, or OnDestroy does if the dialog goes first. A paid order stays in the
 * ledger until Acknowledge removes it, and Unacknowledged lists what is still there. The flags
 * answered_ and delivered_ keep both steps from happening twice.
 */
#include "platform/DemoBilling.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Application.h"
#include "engine/BackKey.h"
#include "engine/FaultPoint.h"
#include "engine/FileRead.h"
#include "engine/FileWrite.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"

namespace {

Image* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color colour) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    auto* img = go->AddComponent<Image>();
    img->size = size;
    img->color = colour;
    img->sortingOrder = DemoBilling::SORTING_ORDER;
    return img;
}

Text* Line(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos, Vector2 box, int size,
           Color colour, bool bold) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->size = box;
    t->fontSize = size;
    t->color = colour;
    t->bold = bold;
    t->sortingOrder = DemoBilling::SORTING_ORDER + 1;
    return t;
}

Button* DialogButton(const std::string& name, GameObject* parent, const std::string& caption, Vector2 pos,
                     Color colour, Color ink, std::function<void()> onClick) {
    Image* face = Box(name, parent, pos, {170, 64}, colour);
    face->sortingOrder = DemoBilling::SORTING_ORDER + 1;
    auto* b = face->gameObject->AddComponent<Button>();
    b->targetGraphic = face;
    b->onClick = std::move(onClick);
    // The caption must sort above its own face, which is already one step above the card, so it is
    // raised to two.
    Line(name + "Text", face->gameObject, caption, {}, {170, 64}, 26, ink, true)->sortingOrder =
        DemoBilling::SORTING_ORDER + 2;
    return b;
}

using json = nlohmann::json;

// In the data folder; "" when the game has none (then nothing is kept, and nothing can be paid).
std::string LedgerPath() {
    const std::string& dir = Application::persistentDataPath();
    return dir.empty() ? std::string() : dir + "/" + DemoBilling::LEDGER_FILE;
}

// The purchases the service remembers; a file it cannot read is said once and counts as none.
std::vector<DemoBilling::Purchase> ReadLedger() {
    std::vector<DemoBilling::Purchase> out;
    std::string text, why;
    const std::string path = LedgerPath();
    if (path.empty()) return out;
    switch (FileRead::Regular(path, 1 << 20, text, why)) {
        case FileRead::Result::OK: break;
        // Normal before the first purchase, so nothing is logged.
        case FileRead::Result::MISSING: return out;
        default:
            Debug::LogError("Demo billing: " + path + " " + why + "; no purchases waiting");
            return out;
    }
    // With exceptions turned off, broken text gives a discarded value, which the check below
    // catches, instead of throwing.
    const json root = json::parse(text, nullptr, false);
    const auto list = root.is_object() ? root.find("purchases") : root.end();
    if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
        Debug::LogError("Demo billing: " + path + " is not a list of purchases; no purchases waiting");
        return out;
    }
    for (const json& p : *list) {
        // The order of the tests matters: value() throws on anything but an object. For a missing
        // key it returns the null default, which is not a string, so the entry is skipped.
        if (p.is_object() && p.value("orderId", json()).is_string() && p.value("productId", json()).is_string())
            out.push_back({p["orderId"].get<std::string>(), p["productId"].get<std::string>()});
        else
            Debug::LogWarning("Demo billing: skipped an entry of " + path + " that is not a purchase");
    }
    return out;
}

// Replaces the whole list, so callers read the ledger first and pass back the entries to keep. The
// version and state fields are written but not checked by ReadLedger.
bool WriteLedger(const std::vector<DemoBilling::Purchase>& purchases) {
    json list = json::array();
    for (const DemoBilling::Purchase& p : purchases)
        list.push_back({{"orderId", p.orderId}, {"productId", p.productId}, {"state", "PURCHASED"}});
    const json root = {{"version", 1}, {"purchases", list}};
    if (LedgerPath().empty()) {
        Debug::LogError("Demo billing: no data folder to keep purchases in");
        return false;
    }
    FileWrite::Failure failure;
    if (FileWrite::Replace(LedgerPath(), root.dump(2) + "\n", failure)) return true;
    Debug::LogError("Demo billing: could not write " + LedgerPath() + " (" + failure.step + ": " + failure.why + ")");
    return false;
}

// An order id as the phone's service makes them: its own prefix, the time, a random part.
std::string NewOrderId() {
    static std::mt19937_64 rng{std::random_device{}()};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Sixteen hex digits and the closing zero byte. A random value of 255 at 1700000000000 ms
    // gives "DEMO-1700000000000-00000000000000ff".
    char tail[17];
    std::snprintf(tail, sizeof tail, "%016llx", static_cast<unsigned long long>(rng()));
    return "DEMO-" + std::to_string(ms) + "-" + tail;
}

}  // namespace

// Listing does not acknowledge: the same orders come back on the next call until Acknowledge
// removes them.
std::vector<DemoBilling::Purchase> DemoBilling::Unacknowledged() {
    const std::string& dir = Application::persistentDataPath();
    if (!dir.empty()) FileWrite::RemoveStaleTemporaries(dir, LEDGER_FILE);
    return ReadLedger();
}

bool DemoBilling::Acknowledge(const std::string& orderId) {
    std::vector<Purchase> purchases = ReadLedger();
    const auto before = purchases.size();
    std::erase_if(purchases, [&](const Purchase& p) { return p.orderId == orderId; });
    // An order that is not in the ledger counts as acknowledged, so repeating the call does no
    // harm and writes nothing.
    if (purchases.size() == before) return true;
    // False means the removal was not stored, so the caller should not treat the order as settled.
    if (!WriteLedger(purchases)) return false;
    Debug::Log("Demo billing: acknowledged " + orderId);
    return true;
}

bool DemoBilling::Show(const std::string& item, const std::string& price, const std::string& productId,
                       Answer done) {
    // One dialog at a time. When this returns false, done is dropped without being called.
    if (_open) {
        Debug::LogWarning("Demo billing: a dialog is already open (" + _open->question + ")");
        return false;
    }
    GameObject* root = GameObject::Create(OBJECT_NAME);
    auto* dialog = root->AddComponent<DemoBilling>();
    dialog->done_ = std::move(done);
    dialog->productId_ = productId;
    dialog->question = "Buy " + item + " for " + price + "?";
    _open = dialog;

    // Looks like the phone's own sheet: white card, store-green button, over a dimmed game.
    Image* dim = Box("BillingDim", root, {}, {Canvas::WIDTH, Canvas::HEIGHT}, Color{0, 0, 0, 0.55f});
    dim->raycastTarget = true;  // the game behind takes no presses
    Image* card = Box("BillingCard", root, {0, -250}, {500, 330}, Color::rgb(250, 250, 250));
    card->raycastTarget = true;
    GameObject* c = card->gameObject;
    // Back is Cancel, as on the phone's sheet; the card hides with the answer and so leaves.
    auto* back = c->AddComponent<BackKey>();
    back->layer = BackKey::LAYER_OVERLAY;
    // The raw pointer is enough here and in the buttons: they sit under the dialog's own object
    // and go with it.
    back->onBack = [dialog] { dialog->Cancel(); };
    // Positions are centres: the card is 330 high, so its top edge is at 165, and a 48 high band
    // at 141 ends exactly there (141 + 24).
    Box("BillingBand", c, {0, 141}, {500, 48}, Color::rgb(1, 135, 95))->sortingOrder = SORTING_ORDER + 1;
    Line("BillingHeader", c, "Demo store (no payment is taken)", {0, 141}, {480, 40}, 20, Color::white(), true);
    Line("BillingQuestion", c, dialog->question, {0, 40}, {460, 110}, 30, Color::rgb(32, 33, 36), true);
    DialogButton("BillingCancel", c, "Cancel", {-110, -100}, Color::rgb(224, 226, 230), Color::rgb(1, 110, 78),
                 [dialog] { dialog->Cancel(); });
    DialogButton("BillingBuy", c, "Buy", {110, -100}, Color::rgb(1, 135, 95), Color::white(),
                 [dialog] { dialog->Confirm(); });
    Debug::Log("Demo billing: " + dialog->question);
    return true;
}

void DemoBilling::Confirm() { Answered(true); }

void DemoBilling::Cancel() { Answered(false); }

void DemoBilling::Answered(bool bought) {
    // The first answer wins: a second press, or Back after Buy, cannot make another order or
    // change the result.
    if (answered_) return;
    answered_ = true;
    answer_ = bought;
    if (bought) {
        // Paid: the service keeps the order until the game acknowledges it. A payment it could
        // not keep is no payment.
        purchase_ = {NewOrderId(), productId_};
        std::vector<Purchase> purchases = ReadLedger();
        purchases.push_back(purchase_);
        // The order is stored before the game hears of it. If the game stops between here and the
        // callback, Unacknowledged still returns the order at the next start. A failed write turns
        // the answer into false.
        answer_ = WriteLedger(purchases);
        if (answer_) FaultPoint::Reach("paid, not yet told");
    }
    // Out of sight at once; the answer follows on the next frame.
    for (GameObject* child : gameObject->children()) child->SetActive(false);
}

void DemoBilling::Update() {
    if (!answered_ || delivered_) return;
    // Set before the object is destroyed and the callback runs, so that OnDestroy does not deliver
    // a second time.
    delivered_ = true;
    Debug::Log(std::string("Demo billing: ") + (answer_ ? "bought" : "cancelled"));
    // Cleared before the callback, which may therefore open the next dialog.
    if (_open == this) _open = nullptr;
    GameObject::Destroy(gameObject);
    // Runs after Destroy, so it relies on the object outliving this call. The flag alone decides:
    // after a failed write it is false although purchase_ holds an order id, and after Cancel
    // purchase_ was never filled.
    if (done_) done_(answer_, purchase_);
}

void DemoBilling::OnDestroy() {
    // Checked against this, because a newer dialog may already have taken the place.
    if (_open == this) _open = nullptr;
    if (delivered_) return;
    delivered_ = true;
    if (answered_) {
        // Answered on the frame its scene went: the answer still goes out (and a payment stays
        // remembered for the next start either way).
        Debug::Log(std::string("Demo billing: ") + (answer_ ? "bought" : "cancelled"));
    } else {
        Debug::LogWarning("Demo billing: the dialog closed without an answer");
    }
    // A dialog destroyed unanswered reports false, so a caller waiting for done is not left
    // hanging.
    if (done_) done_(answered_ && answer_, purchase_);
}
