/*
 * Stands in for a store's purchase sheet: one dialog at a time asks a question and reports yes or
 * no through a callback. Show builds it and records it in _open; the buttons and the back key lead
 * to Answered, which stores the choice and hides the sheet. Update delivers the choice on a later
 * pass and destroys the object. If the object goes away undelivered, OnDestroy reports false, so a
 * caller waiting for the answer is not left hanging.
 */
#include "platform/DemoBilling.h"

#include "engine/BackKey.h"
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
    // Boxes take the base order, texts one above, and button captions two above, because a
    // button's face is itself raised by one to stand over the card.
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
    // The caption is a child of the face, centred on it and of the same size, so the two move
    // together.
    Line(name + "Text", face->gameObject, caption, {}, {170, 64}, 26, ink, true)->sortingOrder =
        DemoBilling::SORTING_ORDER + 2;
    return b;
}

}  // namespace

// Returns false if a dialog is already open; done is then dropped without being called, so the
// caller must handle the refusal itself. After true, the answer comes later through done, not
// during this call.
bool DemoBilling::Show(const std::string& item, const std::string& price, Answer done) {
    if (_open) {
        Debug::LogWarning("Demo billing: a dialog is already open (" + _open->question + ")");
        return false;
    }
    GameObject* root = GameObject::Create(OBJECT_NAME);
    auto* dialog = root->AddComponent<DemoBilling>();
    dialog->done_ = std::move(done);
    dialog->question = "Buy " + item + " for " + price + "?";
    // Holds the single place until the answer is delivered or the object is destroyed, and so
    // refuses a second purchase in between.
    _open = dialog;

    // Looks like the phone's own sheet: white card, store-green button, over a dimmed game.
    Image* dim = Box("BillingDim", root, {}, {Canvas::WIDTH, Canvas::HEIGHT}, Color{0, 0, 0, 0.55f});
    dim->raycastTarget = true;  // the game behind takes no presses
    Image* card = Box("BillingCard", root, {0, -250}, {500, 330}, Color::rgb(250, 250, 250));
    // The card takes presses as well, so a tap beside its buttons stops there.
    card->raycastTarget = true;
    GameObject* c = card->gameObject;
    // Back is Cancel, as on the phone's sheet; the card hides with the answer and so leaves.
    auto* back = c->AddComponent<BackKey>();
    back->layer = BackKey::LAYER_OVERLAY;
    // Captures the raw pointer, which is sound because the key handler sits on a child of the
    // dialog's own object.
    back->onBack = [dialog] { dialog->Cancel(); };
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

// The first answer wins: a second press, or Back after Buy, changes nothing. Only the children are
// switched off; the root stays active because its Update still has to deliver the answer.
void DemoBilling::Answered(bool bought) {
    if (answered_) return;
    answered_ = true;
    answer_ = bought;
    // Out of sight at once; the answer follows on the next frame.
    for (GameObject* child : gameObject->children()) child->SetActive(false);
}

void DemoBilling::Update() {
    if (!answered_ || delivered_) return;
    // Set before anything else, so the OnDestroy that follows from the Destroy call below does not
    // report a second answer.
    delivered_ = true;
    Debug::Log(std::string("Demo billing: ") + (answer_ ? "bought" : "cancelled"));
    // Released before done_ runs, so the handler can open the next dialog straight away.
    if (_open == this) _open = nullptr;
    GameObject::Destroy(gameObject);
    if (done_) done_(answer_);
}

void DemoBilling::OnDestroy() {
    // The comparison protects a newer dialog: one opened from done_ already occupies _open when
    // this older object is destroyed.
    if (_open == this) _open = nullptr;
    if (delivered_) return;
    delivered_ = true;
    Debug::LogWarning("Demo billing: the dialog closed without an answer");
    // Reached when the object is removed from outside, for example with its scene; the caller
    // hears it as a purchase not made.
    if (done_) done_(false);
}
