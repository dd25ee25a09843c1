// The store page: the package icons by item, and BUY where there is nothing to buy with.
// (BUY through to the grant, on the real menu, is in the scenes' controls test.)
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"
#include "monetization/IapItemRow.h"
#include "monetization/ManagerScreenStore.h"
#include "platform/DemoBilling.h"
#include "support/EngineFixture.h"

namespace {

// The stock is a shared instance, so it is reset on both sides of a test: before, for known
// counts, and after, so nothing leaks into tests that run later in the same process.
class StorePageTest : public EngineTest {
protected:
    // The page shows the power-up stock: each test starts from the stock of a new player.
    void SetUp() override {
        EngineTest::SetUp();
        PowerUpData::ResetForTests();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PowerUpData::ResetForTests();
    }
};

TEST_F(StorePageTest, PackageIconsAreFoundByItemAndOtherItemsHaveNone) {
    auto* store = MakeObject("Store")->AddComponent<ManagerScreenStore>();
    std::vector<SpritePtr> chests;
    for (int i = 0; i < 5; ++i) {
        auto* img = MakeObject("Pack" + std::to_string(i), store->gameObject)->AddComponent<Image>();
        // Every icon gets a sprite of its own, and the lookups below compare pointers, so an icon
        // from the wrong slot fails even though the images are alike in size.
        chests.push_back(Sprite::Whole(std::make_shared<Texture>(2, 2, std::vector<uint32_t>(4, 0xFF000000u + i))));
        img->sprite = chests.back();
        store->ItemPackIcons.push_back(img);
    }
    // The 12 ties this loop to the enum's values: item 12 must give chests[0] and item 16
    // chests[4]. Moving the packages in the enum means changing the offset too.
    for (int item = IAPHelper::GOLDEN_PACKAGE; item <= IAPHelper::ALL_SINGLE_UNIT; ++item)
        EXPECT_EQ(store->GetItemPackageSpriteIcon(static_cast<IAPHelper::IAP_ITEMS_ID>(item)), chests[size_t(item - 12)]);
    for (IAPHelper::IAP_ITEMS_ID item : {IAPHelper::REMOVE_ADS, IAPHelper::BALL_REVERSE, IAPHelper::TOTAL_ITEMS})
        EXPECT_EQ(store->GetItemPackageSpriteIcon(item), nullptr) << int(item);
}

TEST_F(StorePageTest, BuyWithNoPurchasePopUpsOrNoItemOpensNothingAndSaysWhy) {
    auto* store = MakeObject("Store")->AddComponent<ManagerScreenStore>();
    auto* row = MakeObject("Row", store->gameObject)->AddComponent<IapItemRow>();
    row->ItemId = IAPHelper::SILVER_PACKAGE;
    row->PriceText = MakeObject("Price", row->gameObject)->AddComponent<Text>();
    row->PriceText->text = "60";
    StepFrames(1);
    row->OnBuyClick();
    // Goes straight to the page, past the row, so both ways into a purchase are tried without
    // pop-ups.
    store->OnBuyButtonClick(IAPHelper::REMOVE_ADS);
    // Hiding and showing the row again must neither rewrite its price nor open a dialog.
    row->gameObject->SetActive(false);
    row->gameObject->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(row->PriceText->text, "60");
    EXPECT_EQ(DemoBilling::Open(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("iap_state_qx_tf_dw_no_add"));
    EXPECT_NE(Debug::Captured().find("no purchase pop-ups"), std::string::npos);
    // TOTAL_ITEMS marks the end of the list and is no item. Its log line differs from the earlier
    // one, so the capture needs no clearing in between.
    row->ItemId = IAPHelper::TOTAL_ITEMS;
    row->OnBuyClick();
    EXPECT_NE(Debug::Captured().find("a row with no item"), std::string::npos);
    EXPECT_EQ(DemoBilling::Open(), nullptr);
}

}  // namespace
