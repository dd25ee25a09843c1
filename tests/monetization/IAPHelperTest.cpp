// The store catalog: one copy for the whole run, product identifiers and prices.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "monetization/IAPHelper.h"
#include "support/EngineFixture.h"

namespace {

class IAPHelperTest : public EngineTest {};

TEST_F(IAPHelperTest, OneCatalogSurvivesSceneChangesAndASecondCopyGoes) {
    // Scenes registered by earlier tests are dropped, so A and B are the ones that can be loaded
    // here.
    SceneManager::ClearRegistry();
    SceneManager::Register(SceneDefinition{"A", 0, nullptr, [] { GameObject::Create("Thing"); }});
    // A catalog placed in a scene is a second copy next to the running one. It has to give way,
    // because the first may hold run-time prices and a purchase in progress.
    SceneManager::Register(SceneDefinition{"B", 1, nullptr, [] {
        // A scene that carries its own copy of the catalog.
        GameObject::Create("IAPHelper")->AddComponent<IAPHelper>();
    }});
    // The first call makes the object when there is none. It is persistent, so scene changes leave
    // it in place, and later calls return the same pointer.
    IAPHelper* helper = IAPHelper::GetInstance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(IAPHelper::GetInstance(), helper);
    EXPECT_EQ(helper->gameObject->name, "IAPHelper");
    EXPECT_TRUE(helper->gameObject->isPersistent());
    EXPECT_FALSE(helper->initialized);
    EXPECT_TRUE(helper->RemoteConfigItemList.empty());
    EXPECT_FALSE(helper->purchaseInProgress);
    EXPECT_EQ(helper->purchaseQueue, "");

    SceneManager::LoadScene("A");
    StepFrames(1);
    SceneManager::LoadScene("B");
    StepFrames(2);
    EXPECT_EQ(IAPHelper::GetInstance(), helper);
    EXPECT_EQ(GameObject::Find("IAPHelper"), helper->gameObject);
    int copies = 0;
    // The surviving catalog is persistent and not among the scene's roots, so the right count is 0
    // and not 1.
    for (auto& root : SceneManager::ActiveScene().roots)
        if (root->GetComponent<IAPHelper>()) ++copies;
    EXPECT_EQ(copies, 0) << "the scene's copy destroyed itself";
}

TEST_F(IAPHelperTest, ProductIdentifiersMapToTheirItemsExactly) {
    IAPHelper* helper = IAPHelper::GetInstance();
    // An identifier's place in StoreSKUList is its item's value in IAP_ITEMS_ID. GetItemId is the
    // way back, so a new item has to go into both at the same position.
    for (int i = 0; i < IAPHelper::TOTAL_ITEMS; ++i) {
        const std::string& sku = helper->StoreSKUList[size_t(i)];
        SCOPED_TRACE(sku);
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // the prefix.
        EXPECT_EQ(sku.rfind("qx_tf_dw", 0), 0u);
        EXPECT_EQ(helper->GetItemId(sku), i);
    }
    // The match is exact: other capitals or a trailing space find nothing. TOTAL_ITEMS, one past
    // the last item, is the answer for "no such item", so callers must test for it before using
    // the result as an index.
    const struct {
        const char* sku;
        IAPHelper::IAP_ITEMS_ID item;
    } cases[] = {
        {"qx_tf_dw_no_add", IAPHelper::REMOVE_ADS},
        {"qx_tf_dw_bronze_timing", IAPHelper::IRON_TIMING_5},  // the iron items sell as "bronze"
        {"qx_tf_dw_pw_up_all_single", IAPHelper::ALL_SINGLE_UNIT},
        {"QX_TF_DW_NO_ADD", IAPHelper::TOTAL_ITEMS},
        {"qx_tf_dw_No_Add", IAPHelper::TOTAL_ITEMS},
        {"qx_tf_dw_no_add ", IAPHelper::TOTAL_ITEMS},
        {"qx_tf_dw_iron_timing", IAPHelper::TOTAL_ITEMS},
        {"", IAPHelper::TOTAL_ITEMS},
    };
    for (auto& c : cases) EXPECT_EQ(helper->GetItemId(c.sku), c.item) << c.sku;
}

TEST_F(IAPHelperTest, RunTimePricesOverrideTheDefaults) {
    IAPHelper* helper = IAPHelper::GetInstance();
    // The defaults are bare digits, with no currency sign; GetPriceText adds that for display.
    EXPECT_EQ(helper->GetPriceString(IAPHelper::BALL_REVERSE), "25");
    EXPECT_EQ(helper->GetPriceString(IAPHelper::REMOVE_ADS), "30");
    EXPECT_EQ(helper->GetPriceString(IAPHelper::GOLDEN_STRENGTH_5), "100");
    EXPECT_EQ(helper->GetPriceString(IAPHelper::IRON_PACKAGE), "45");
    EXPECT_EQ(helper->GetPriceString(IAPHelper::ALL_SINGLE_UNIT), "120");

    // Two entries for one item. The search runs from the front, so the later 99 has no effect.
    helper->RemoteConfigItemList.push_back({IAPHelper::BALL_REVERSE, "Ball Reverse", "19", "qx_tf_dw_pw_reverse_ball"});
    helper->RemoteConfigItemList.push_back({IAPHelper::BALL_REVERSE, "Ball Reverse", "99", "qx_tf_dw_pw_reverse_ball"});
    EXPECT_EQ(helper->GetPriceString(IAPHelper::BALL_REVERSE), "19") << "the first entry for the item counts";
    EXPECT_EQ(helper->GetPriceString(IAPHelper::SUPER_SHOT), "30") << "other items keep their default";
    EXPECT_EQ(helper->GetPriceString(IAPHelper::TOTAL_ITEMS), "");

    // As the player reads them: the default digits with the currency sign, a store's own
    // price text as it came.
    EXPECT_EQ(helper->GetPriceText(IAPHelper::SUPER_SHOT), "\u20B930");
    // Put at the front because the first entry wins. The next one goes in front of this in turn,
    // so 49.50 then hides $0.99.
    helper->RemoteConfigItemList.insert(helper->RemoteConfigItemList.begin(),
                                        {IAPHelper::SUPER_SHOT, "Super Shot", "$0.99", "qx_tf_dw_pw_super_shot"});
    EXPECT_EQ(helper->GetPriceText(IAPHelper::SUPER_SHOT), "$0.99");
    helper->RemoteConfigItemList.insert(helper->RemoteConfigItemList.begin(),
                                        {IAPHelper::SUPER_SHOT, "Super Shot", "49.50", "qx_tf_dw_pw_super_shot"});
    // The sign is added to text that is just an amount, so "49.50" gets it, while "$0.99" already
    // has one and stays as it is.
    EXPECT_EQ(helper->GetPriceText(IAPHelper::SUPER_SHOT), "\u20B949.50") << "a bare amount, decimals and all";
    EXPECT_EQ(helper->GetPriceText(IAPHelper::TOTAL_ITEMS), "");
}

TEST_F(IAPHelperTest, TryingAgainClearsTheFlagTwoSecondsLater) {
    IAPHelper* helper = IAPHelper::GetInstance();
    helper->purchaseInProgress = true;
    // The routine runs on the helper itself and waits two seconds of game time. At 60 frames a
    // second that is 120 frames, so the flag still stands after 119 and falls on the next.
    helper->StartRoutine(helper->TryInititializeAgain());
    StepFrames(119);
    EXPECT_TRUE(helper->purchaseInProgress);
    StepFrames(1);
    EXPECT_FALSE(helper->purchaseInProgress);
    helper->purchaseInProgress = true;
    // InitDefault clears the flag at once, with no frame in between.
    helper->InitDefault();
    EXPECT_FALSE(helper->purchaseInProgress);
}

}  // namespace
