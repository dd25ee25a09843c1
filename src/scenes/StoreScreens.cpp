/*
 * Builds the store page, the three purchase pop-ups and the cross-promotion icon, and joins them
 * to the menu. Each pop-up shares one shape from MakePopup: a root carrying the PopupTransform, a
 * full-screen patch and a content node that holds the panel. The builders fill in the public
 * fields of the components that run the screens, and button lambdas call back into those
 * components. AddToMenu is the entry that ties it together: it builds the store before linking the
 * purchase result to it, then adds the home page's button and icon if there is a home page. The
 * pop-ups are built switched off.
 */
#include "scenes/StoreScreens.h"

#include <string>

#include "art/PowerUpArt.h"
#include "art/UiArt.h"
#include "audio/SoundHelper.h"
#include "effects/PopupTransform.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "monetization/IAPHelper.h"
#include "monetization/IAPResult.h"
#include "monetization/IapItemRow.h"
#include "monetization/ManagerScreenStore.h"
#include "monetization/crossPromo_IconAd.h"
#include "scenes/LoadingScreenParts.h"
#include "scenes/MenuWidgets.h"
#include "shell/LoadingRotator.h"
#include "shell/MenuController.h"

namespace {

using P = LoadingScreenParts;
using W = MenuWidgets;

const Color kGold = Color::rgb(255, 222, 110);

// A pop-up that rises over a darkening patch: root (with the motion) > patch, content.
PopupTransform* MakePopup(const std::string& name, GameObject* parent, Vector2 restingPos, GameObject** content) {
    // The motion goes on this root, so switching the root off hides patch and content together,
    // and a caller can add its own component beside the motion.
    GameObject* root = W::Node(name, parent);
    auto* patch = W::Node(name + "Patch", root)->AddComponent<Image>();
    patch->size = {Canvas::WIDTH, Canvas::HEIGHT};
    // Alpha starts at 0, so the patch is unseen until its darkening begins.
    patch->color = Color{0.02f, 0.03f, 0.06f, 0};
    patch->raycastTarget = true;  // the page behind takes no presses
    *content = W::Node(name + "Content", root, restingPos);
    auto* motion = root->AddComponent<PopupTransform>();
    motion->ContentPanel = *content;
    motion->BgPatch = patch;
    return motion;
}

// The small panel with its title in the header band.
Image* SmallPanel(const std::string& name, GameObject* parent, const std::string& title) {
    // The title is placed from the picture's own height, 32 below the top edge: a panel 300 tall
    // would put it at 118. It follows if the picture's size changes.
    Image* panel = P::Picture(name + "Panel", parent, "popup", {});
    P::Label(name + "Title", panel->gameObject, title, {0, panel->size.y / 2 - 32}, {400, 56}, 30, true,
             Color::white());
    return panel;
}

// One line of the store: the catalogue item and the name of the picture shown for it. The order of
// the table is the order of the rows on the page.
struct PackRow {
    IAPHelper::IAP_ITEMS_ID item;
    const char* chest;
};
// The ad removal first, then the packs.
const PackRow kPacks[] = {
    {IAPHelper::REMOVE_ADS, "icon_remove_ads"},
    {IAPHelper::GOLDEN_PACKAGE, "pack_gold"},       {IAPHelper::SILVER_PACKAGE, "pack_silver"},
    {IAPHelper::IRON_PACKAGE, "pack_iron"},         {IAPHelper::BALL_ACTION_PACKAGE, "pack_ball_action"},
    {IAPHelper::ALL_SINGLE_UNIT, "pack_all"},
};

}  // namespace

// Returns the store component, which shares its object with the PopupTransform; AddToMenu relies
// on that when it looks the pop-up up from the store.
ManagerScreenStore* StoreScreens::BuildStorePage(GameObject* parent) {
    GameObject* content = nullptr;
    PopupTransform* motion = MakePopup("StoreScreen", parent, {0, -10}, &content);
    auto* store = motion->gameObject->AddComponent<ManagerScreenStore>();
    Image* panel = P::Picture("StorePanel", content, "panel_large", {});
    GameObject* c = panel->gameObject;
    P::Picture("StoreRibbon", c, "header_ribbon", {0, 336});
    P::Label("StoreTitle", c, "STORE", {0, 340}, {360, 56}, 30, true, Color::white());
    // Closing goes through the motion component instead of switching the object off directly.
    W::UiButton("StoreCloseButton", c, "icon_close_small", {226, 334}, [motion] { motion->OnClosePopUp(); });

    IAPHelper* catalog = IAPHelper::GetInstance();
    for (size_t i = 0; i < std::size(kPacks); ++i) {
        const PackRow& pack = kPacks[i];
        // Rows step down by 88 with plates 82 tall, leaving gaps of 6. The six rows run from 246
        // to -194, and the last plate ends at -235, just above the heading of the owned strip. A
        // seventh row would land at -282, on top of that strip.
        const float y = 246 - static_cast<float>(i) * 88.f;
        // The item id doubles as the index into the SKU list, so the enum and that list must keep
        // the same order.
        const std::string name = catalog->StoreSKUList[size_t(pack.item)];
        GameObject* rowObj = W::Node("Row_" + name, c, {0, y});
        auto* row = rowObj->AddComponent<IapItemRow>();
        row->ItemId = pack.item;
        P::Picture("Plate", rowObj, i % 2 ? "row_plate_alt" : "row_plate", {})->size = {456, 82};
        // IsPackage decides three things here: the node's name, the picture's scale, and whether
        // the picture joins the store's list of pack icons.
        Image* chest = P::Picture(IAPHelper::IsPackage(pack.item) ? "Chest" : "Icon", rowObj, pack.chest, {-178, 0});
        chest->transform().localScale = IAPHelper::IsPackage(pack.item) ? Vector3{0.5f, 0.5f, 1} : Vector3{0.66f, 0.66f, 1};
        if (IAPHelper::IsPackage(pack.item)) store->ItemPackIcons.push_back(chest);
        // The name, and under it what the pack puts into the inventory.
        W::Ink("Name", rowObj, IAPHelper::GetItemTitle(pack.item), {-4, 20}, {244, 32}, 23, true)->align =
            Text::Align::LEFT;
        W::Ink("Contents", rowObj, IAPHelper::GetContentsText(pack.item), {-4, -16}, {244, 42}, 15)->align =
            Text::Align::LEFT;
        // The price with its currency, over the button that buys it.
        row->PriceText = W::Ink("Price", rowObj, catalog->GetPriceText(pack.item), {170, 20}, {110, 30}, 22, true);
        // The row keeps the button's object, not the Button component. The lambda holds the row
        // pointer, which is sound while both belong to the same row object.
        row->BuyButton =
            W::UiButton("BuyButton", rowObj, "btn_buy", {170, -20}, [row] { row->OnBuyClick(); }, 0.42f)->gameObject;
    }

    // What the player owns: every power-up's icon and count, under the rows, labelled: beside
    // the heading which picture is which kind, then each grade's name over its three kinds and
    // the two specials by name (all from the power-ups' own names).
    W::Ink("OwnedHeading", c, "YOU OWN", {-168, -250}, {110, 22}, 16, true);
    // Centres the strip on 0 with 40 units a cell. With three grades of three kinds and two
    // specials, 11 in all, id 0 falls at -200 and id 10 at 200. The grade names use the middle id
    // of their three: grade 1 takes id 4, at -40.
    const auto cellX = [](float id) { return (id - (PowerUpData::TOTAL_PW - 1) / 2.f) * 40.f; };
    for (int grade = 0; grade < 3; ++grade)
        W::Ink("OwnedGrade", c, PowerUpData::GradeName(grade), {cellX(grade * 3 + 1.f), -269}, {116, 18}, 13, true);
    // A special has a single 40-unit cell under its name, where a grade has three, hence the
    // narrow box and the smaller type.
    W::Ink("OwnedSuper", c, "Super", {cellX(PowerUpData::SUPER_SHOT), -269}, {44, 18}, 11, true)->minFontSize = 9;
    W::Ink("OwnedReverse", c, "Reverse", {cellX(PowerUpData::REVERSE_BALL), -269}, {44, 18}, 11, true)->minFontSize = 9;
    // Counts are stored by power-up id, the same number that picks the icon and the cell, so a
    // count always stands under its own picture.
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id) {
        GameObject* cell = W::Node(std::string("Owned_") + PowerUpArt::Name(id), c, {cellX(float(id)), -292});
        Image* icon = W::Node("Icon", cell)->AddComponent<Image>();
        icon->SetSprite(PowerUpArt::For(id), true);
        icon->transform().localScale = {0.34f, 0.34f, 1};
        store->OwnedCounts[size_t(id)] = W::Ink("Count", cell, "0", {0, -26}, {40, 20}, 15, true);
    }
    // Ids 0 to 2 are the three kinds of the first grade, so their icons serve as the key for the
    // kinds. The columns start from x = -50, 58 and 166, with the icon 38 to the left and the name
    // beside it.
    for (int kind = 0; kind < 3; ++kind) {
        const float x = -50 + kind * 108.f;
        Image* key = W::Node("OwnedKindIcon", c, {x - 38, -250})->AddComponent<Image>();
        key->SetSprite(PowerUpArt::For(kind), true);
        key->transform().localScale = {0.24f, 0.24f, 1};
        W::Ink("OwnedKind", c, PowerUpData::KindName(kind), {x + 14, -250}, {80, 18}, 13)->align = Text::Align::LEFT;
    }
    motion->gameObject->SetActive(false);
    return store;
}

// The result component sits on a root that stays active while its three pop-ups are switched off
// one by one. The content pointer is reused: each MakePopup call overwrites it, so a pop-up's
// panel must be attached before the next pop-up is made.
IAPResult* StoreScreens::BuildPurchasePopups(GameObject* parent) {
    GameObject* root = W::Node("PurchaseResult", parent);
    auto* result = root->AddComponent<IAPResult>();

    // In progress: the store is asked, the ball turns.
    GameObject* content = nullptr;
    result->Purchasing = MakePopup("Purchasing", root, {0, 20}, &content);
    Image* wait = SmallPanel("Purchasing", content, "Purchasing");
    W::Ink("PurchasingText", wait->gameObject, "Waiting for the store", {30, 20}, {300, 40}, 24, true);
    Image* spin = P::Picture("PurchasingSpinner", wait->gameObject, "spinner", {-150, 20});
    spin->transform().localScale = {0.62f, 0.62f, 1};
    // The rotator lives on the panel and is pointed at the spinner picture, so only the picture is
    // given to it to turn.
    auto* rot = wait->gameObject->AddComponent<LoadingRotator>();
    rot->RotaeImage = spin;
    W::Ink("PurchasingHint", wait->gameObject, "Answer the store's window to go on.", {0, -70}, {380, 60}, 19);

    // Success: what was bought and what it does.
    result->PurchaseSucess = MakePopup("PurchaseSucess", root, {0, 20}, &content);
    // A local copy of the pointer, so that the button's lambda can capture the pop-up itself.
    PopupTransform* success = result->PurchaseSucess;
    Image* done = P::Picture("PurchaseSucessPanel", content, "panel_medium", {});
    GameObject* d = done->gameObject;
    P::Picture("SuccessRibbon", d, "header_ribbon", {0, 206});
    P::Label("SuccessTitle", d, "THANK YOU!", {0, 210}, {400, 56}, 30, true, Color::white());
    result->ItemImage = P::Picture("ItemImage", d, "icon_remove_ads", {0, 92});
    // What the scene shows until a power-up is bought: the ad removal's lines.
    result->ItemInfo = W::Ink("ItemInfo", d, IAPResult::REMOVE_ADS_INFO, {0, -10}, {420, 60}, 24, true);
    result->ItemTag = P::Label("ItemTag", d, IAPResult::REMOVE_ADS_TAG, {0, -70}, {440, 44}, 22, true, kGold);
    result->ItemTag->outlineColor = Color::rgb(90, 40, 10, 230);
    W::UiButton("SuccessOkButton", d, "btn_ok", {0, -160}, [success] { success->OnClosePopUp(); }, 0.8f);

    // Failure: try again or leave it.
    result->PurchaseFail = MakePopup("PurchaseFail", root, {0, 20}, &content);
    PopupTransform* fail = result->PurchaseFail;
    Image* failed = SmallPanel("PurchaseFail", content, "Purchase Failed");
    W::Ink("PurchaseFailText", failed->gameObject, "The purchase did not go through. Nothing was charged.", {0, 30},
        {380, 80}, 23);
    // Retry is passed to the result component, which handles the purchase; cancel only closes this
    // pop-up.
    W::UiButton("RetryPurchaseButton", failed->gameObject, "btn_retry", {-100, -84}, [result] { result->OnRetryPurchase(); },
             0.5f);
    W::UiButton("PurchaseFailCancel", failed->gameObject, "btn_cancel", {100, -84}, [fail] { fail->OnClosePopUp(); },
             0.84f);
    for (PopupTransform* p : {result->Purchasing, result->PurchaseSucess, fail}) p->gameObject->SetActive(false);
    return result;
}

// The picture gets a size but no sprite here. The promo component is given only the button, whose
// targetGraphic leads to that picture.
crossPromo_IconAd* StoreScreens::BuildCrossPromoIcon(GameObject* parent, Vector2 pos) {
    GameObject* root = W::Node("CrossPromoIcon", parent, pos);
    auto* promo = root->AddComponent<crossPromo_IconAd>();
    Image* frame = P::Picture("PromoFrame", root, "logo_frame", {});
    frame->transform().localScale = {0.82f, 0.82f, 1};
    auto* picture = W::Node("PromoPicture", root)->AddComponent<Image>();
    picture->size = {84, 84};
    // Keeps a picture that is not square from being stretched to the 84 x 84 box.
    picture->preserveAspect = true;
    picture->color = Color{1, 1, 1, 1};
    auto* button = picture->gameObject->AddComponent<Button>();
    button->targetGraphic = picture;
    button->onClick = [promo] { promo->BannerClick(); };
    promo->button = button;
    P::Label("PromoCaption", root, "More games", {0, -62}, {140, 28}, 17, true, Color::rgb(235, 240, 250));
    return promo;
}

StoreScreens::Parts StoreScreens::AddToMenu(GameObject* homePage, GameObject* popups) {
    Parts parts;
    parts.store = BuildStorePage(popups);
    parts.storePopup = parts.store->gameObject->GetComponent<PopupTransform>();
    parts.result = BuildPurchasePopups(popups);
    parts.result->Store = parts.store;
    parts.result->RemoveAdsSprite = UiArt::Get().Get("icon_remove_ads");
    // Without a home page the button and the promo icon are skipped, and parts.promo keeps its
    // initial value; the pop-ups and the remove-ads hook are still set up.
    if (homePage) {
        GameObject* storePage = parts.store->gameObject;
        // Opening the store is just activating its object. The label below finds this button by
        // name, so the two "StoreButton" strings must match.
        W::UiButton("StoreButton", homePage, "btn_small_orange", STORE_BUTTON_POS,
                 [storePage] { storePage->SetActive(true); }, 0.9f);
        P::Label("StoreButtonText", homePage->FindChild("StoreButton"), "STORE", {0, 2}, {170, 50}, 26, true,
                 Color::white());
        parts.promo = BuildCrossPromoIcon(homePage, PROMO_ICON_POS);
    }
    // The home page's remove-ads button: the in-progress pop-up, which opens the store's window.
    MenuController::RemoveAdsPurchaseHook = [] { IAPHelper::GetInstance()->StartPurchase(IAPHelper::REMOVE_ADS); };
    return parts;
}
