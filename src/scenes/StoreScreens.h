#pragma once
// The menu's store pieces: the store page with the five packages, the three purchase pop-ups
// (in progress, success, failure) and a cross-promotion icon, drawn with the UI art. The menu
// scene calls AddToMenu once, after its pages and pop-ups are made.
#include "engine/Math.h"

class GameObject;
class IAPResult;
class ManagerScreenStore;
class PopupTransform;
class crossPromo_IconAd;

class StoreScreens {
public:
    struct Parts {
        ManagerScreenStore* store = nullptr;  // on the store page's pop-up object
        PopupTransform* storePopup = nullptr;
        IAPResult* result = nullptr;          // the purchase pop-ups
        crossPromo_IconAd* promo = nullptr;
    };

    // The store page, hidden until opened.
    static ManagerScreenStore* BuildStorePage(GameObject* parent);
    // The three purchase pop-ups, all hidden.
    static IAPResult* BuildPurchasePopups(GameObject* parent);
    // The rotating cross-promotion icon; it shows once the server's list has come.
    static crossPromo_IconAd* BuildCrossPromoIcon(GameObject* parent, Vector2 pos);

    // Everything above in the menu: the store button and the promotion icon on the home page,
    // the store page and purchase pop-ups over the pages, and the remove-ads button's purchase.
    static Parts AddToMenu(GameObject* homePage, GameObject* popups);

    // Where the home page's pieces stand.
    static constexpr Vector2 STORE_BUTTON_POS{150, -392};
    static constexpr Vector2 PROMO_ICON_POS{-196, -392};
};
