// The purchase pop-ups: one shown per state, what a paid purchase gives and shows, the billing
// dialog's answers and the retry after a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "effects/PopupTransform.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/PowerUpData.h"
#include "monetization/IAPHelper.h"
#include "monetization/IAPResult.h"
#include "platform/DemoBilling.h"
#include "support/EngineFixture.h"

namespace {

// Runs purchases from the request to the pop-up and checks the stock, the texts and the
// preferences file along the way. StartPurchase opens the DemoBilling dialog and marks the
// purchase as in progress; the dialog's answer is acted on in the next frame, when the goods are
// given and IAPResult shows success or failure. A test must therefore step a frame between
// answering and checking. SetPurchaseState called directly skips the billing and changes only what
// is shown. PowerUpData is shared by the whole process, so it is reset both before and after each
// test.
class IAPResultTest : public EngineTest {
protected:
    // Belongs to the game object made in SetUp. A test that loads another scene asks
    // IAPResult::Current() instead of using this pointer.
    IAPResult* result = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        PowerUpData::ResetForTests();
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("PurchaseResult");
        result = root->AddComponent<IAPResult>();
        result->Purchasing = Popup("Purchasing", root);
        result->PurchaseFail = Popup("PurchaseFail", root);
        result->PurchaseSucess = Popup("PurchaseSucess", root);
        GameObject* panel = result->PurchaseSucess->ContentPanel;
        result->ItemImage = MakeObject("ItemImage", panel)->AddComponent<Image>();
        // Differs from the 4 by 6 icon used below, so that a size left untouched shows up in the
        // native size check.
        result->ItemImage->size = {10, 10};
        result->ItemInfo = MakeObject("ItemInfo", panel)->AddComponent<Text>();
        result->ItemTag = MakeObject("ItemTag", panel)->AddComponent<Text>();
        // A filler text, so that a purchase which fails to write its own lines is noticed.
        result->ItemInfo->text = "as the scene wrote it";
        result->ItemTag->text = "as the scene wrote it";
    }
    void TearDown() override {
        EngineTest::TearDown();
        PowerUpData::ResetForTests();
    }
    PopupTransform* Popup(const std::string& name, GameObject* parent) {
        GameObject* go = MakeObject(name, parent);
        auto* p = go->AddComponent<PopupTransform>();
        p->ContentPanel = MakeObject(name + "Content", go);
        return p;
    }
    // Which pop-ups are active, as "P", "S", "F" letters.
    std::string Shown() const {
        // The letters come in a fixed order and add up when several pop-ups are active, so
        // comparing with "S" also proves that the other two are closed.
        std::string s;
        if (result->Purchasing->gameObject->activeSelf()) s += "P";
        if (result->PurchaseSucess->gameObject->activeSelf()) s += "S";
        if (result->PurchaseFail->gameObject->activeSelf()) s += "F";
        return s;
    }
    // A purchase as the player makes it: started, the billing dialog's Buy, its answer.
    void Buy(IAPHelper::IAP_ITEMS_ID item) {
        // A failed ASSERT returns from Buy alone; the test that called it carries on with its next
        // line.
        ASSERT_TRUE(IAPHelper::GetInstance()->StartPurchase(item));
        ASSERT_NE(DemoBilling::Open(), nullptr);
        DemoBilling::Open()->Confirm();
        // Confirm only leaves the answer. Without this frame the caller would still see the old
        // stock and the purchasing pop-up.
        StepFrames(1);
    }
    static int Count(PowerUpData::PW_ID id) { return PowerUpData::GetInstance()->GetPowerUpCount(id); }
    // The preference as the file on disk has it (-1 when absent).
    int SavedInt(const std::string& key) const {
        // Read from the file and not through PlayerPrefs, which would also return a value that is
        // set in memory but not yet saved.
        std::ifstream in(std::filesystem::path(dataDir) / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // The quotes and the colon make the whole key match, so a longer key that merely contains
        // this one is not taken for it.
        const std::string needle = "\"" + key + "\":";
        size_t at = s.find(needle);
        if (at == std::string::npos) return -1;
        // Skips the spaces after the colon, and stoi stops at the first character that is not a
        // digit: from "key": 12, it returns 12. A value that is not a number makes stoi throw.
        return std::stoi(s.substr(s.find_first_not_of(" ", at + needle.size())));
    }
};

TEST_F(IAPResultTest, StartsWithEveryPopupClosedAndShowsOneForEachState) {
    EXPECT_EQ(Shown(), "");
    const struct {
        IAPResult::STATE state;
        const char* shown;
        const char* log;
    } steps[] = {
        {IAPResult::FAILED, "F", "Purchase FAILED ..."},
        {IAPResult::PURCHASING, "P", "Purchasing ..."},
        {IAPResult::SUCCESS, "S", "Purchase SUCCESS ..."},
        {IAPResult::FAILED, "F", "Purchase FAILED ..."},
        {IAPResult::SUCCESS, "S", "Purchase SUCCESS ..."},
    };
    for (auto& s : steps) {
        // FAILED and SUCCESS both come twice in the list, so without clearing, a line logged by an
        // earlier step could satisfy the check.
        Debug::ClearCapture();
        result->SetPurchaseState(s.state, IAPHelper::GOLDEN_PACKAGE);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_NE(Debug::Captured().find(s.log), std::string::npos) << s.log;
        StepFrames(1);
        // A dialog left open would carry over into the next step. It is cancelled only after the
        // checks above, because its answer changes the pop-up a frame later.
        if (DemoBilling* open = DemoBilling::Open()) {
            open->Cancel();
            StepFrames(1);
        }
    }
    // Any other state only records the item.
    result->SetPurchaseState(static_cast<IAPResult::STATE>(7), IAPHelper::SILVER_PACKAGE);
    EXPECT_EQ(result->ItemPurchasing, IAPHelper::SILVER_PACKAGE);
}

TEST_F(IAPResultTest, EverySingleItemGrantsFiveOfItsPowerUpWithItsTexts) {
    const struct {
        IAPHelper::IAP_ITEMS_ID item;
        PowerUpData::PW_ID power;
        const char* info;
        const char* tag;
    } cases[] = {
        {IAPHelper::GOLDEN_STRENGTH_5, PowerUpData::GOLD_STRENGTH, "You added 5 Gold Strength to your inventory", "+50% Hitting Strength !!"},
        {IAPHelper::GOLDEN_ACCURACY_5, PowerUpData::GOLD_ACCURACY, "You added 5 Gold Accuracy to your inventory", "+50% Hit Accuracy !!"},
        {IAPHelper::GOLDEN_TIMING_5, PowerUpData::GOLD_TIMING, "You added 5 Gold Timing to your inventory", "+50% Hit Timing !!"},
        {IAPHelper::SILVER_STRENGTH_5, PowerUpData::SILVER_STRENGTH, "You added 5 Silver Strength to your inventory", "+20% Hitting Strength !!"},
        {IAPHelper::SILVER_ACCURACY_5, PowerUpData::SILVER_ACCURACY, "You added 5 Silver Accuracy to your inventory", "+20% Hit Accuracy !!"},
        {IAPHelper::SILVER_TIMING_5, PowerUpData::SILVER_TIMING, "You added 5 Silver Timing to your inventory", "+20% Hit Timing !!"},
        {IAPHelper::IRON_STRENGTH_5, PowerUpData::IRON_STRENGTH, "You added 5 Iron Strength to your inventory", "+10% Hitting Strength !!"},
        {IAPHelper::IRON_ACCURACY_5, PowerUpData::IRON_ACCURACY, "You added 5 Iron Accuracy to your inventory", "+10% Hit Accuracy !!"},
        {IAPHelper::IRON_TIMING_5, PowerUpData::IRON_TIMING, "You added 5 Iron Timing to your inventory", "+10% Hit Timing !!"},
        {IAPHelper::SUPER_SHOT, PowerUpData::SUPER_SHOT, "You added 5 Super Shots to your inventory", "Hit for a Super Shot"},
        {IAPHelper::BALL_REVERSE, PowerUpData::REVERSE_BALL, "You added 5 Reverse Balls to your inventory", "Undo last ball result !"},
    };
    PowerUpData* data = PowerUpData::GetInstance();
    for (auto& c : cases) {
        SCOPED_TRACE(c.info);
        // The 24 pixels fill the 4 by 6 texture. Each case makes a new sprite, so the picture of
        // the case before cannot pass the comparison below.
        auto icon = Sprite::Whole(std::make_shared<Texture>(4, 6, std::vector<uint32_t>(24, 0xFFFFFFFFu)));
        data->ConnectPowerUpSprite(c.power, icon);
        // The starting stock need not be zero, so the checks go by the difference.
        const int before = Count(c.power);
        // Tilted on purpose: only a purchase that sets the rotation back passes the check for 0.
        result->ItemImage->transform().localRotation = 30;
        Buy(c.item);
        EXPECT_EQ(Count(c.power), before + 5);
        EXPECT_EQ(SavedInt(PowerUpData::KeyFor(c.power)), before + 5) << "saved at once";
        EXPECT_EQ(result->ItemImage->sprite, icon);
        // In the first case the width goes from the 10 of SetUp to the icon's 4. Later cases
        // already start at 4.
        EXPECT_EQ(result->ItemImage->size.x, icon->size().x) << "native size";
        EXPECT_EQ(result->ItemImage->transform().localRotation, 0);
        EXPECT_EQ(result->ItemInfo->text, c.info);
        EXPECT_EQ(result->ItemTag->text, c.tag);
        EXPECT_EQ(Shown(), "S");
    }
}

// Power-ups can be bought again and again, unlike the removal of ads: a stock of 3 would become 8
// and then 13. The success pop-up still open from the first purchase does not stop the second.
TEST_F(IAPResultTest, TwoSuperShotPurchasesAddTenWithTheSameTexts) {
    const int before = Count(PowerUpData::SUPER_SHOT);
    Buy(IAPHelper::SUPER_SHOT);
    // Copied by value, because the second purchase writes to the same two Text components.
    const std::string info = result->ItemInfo->text, tag = result->ItemTag->text;
    Buy(IAPHelper::SUPER_SHOT);
    EXPECT_EQ(Count(PowerUpData::SUPER_SHOT), before + 10);
    EXPECT_EQ(result->ItemInfo->text, info);
    EXPECT_EQ(result->ItemTag->text, tag);
}

// The pop-up shows; it gives nothing of itself.
TEST_F(IAPResultTest, TheSuccessPopUpOnlyShowsWhatWasBought) {
    // A copy of the whole array, so a change to a power-up other than the one shown is caught too.
    const auto counts = PowerUpData::GetInstance()->Pw_upCounts;
    result->SetPurchaseState(IAPResult::SUCCESS, IAPHelper::SUPER_SHOT);
    EXPECT_EQ(Shown(), "S");
    EXPECT_EQ(result->ItemInfo->text, "You added 5 Super Shots to your inventory");
    result->SetPurchaseState(IAPResult::SUCCESS, IAPHelper::REMOVE_ADS);
    EXPECT_EQ(PowerUpData::GetInstance()->Pw_upCounts, counts);
    EXPECT_FALSE(PlayerPrefs::HasKey("iap_state_qx_tf_dw_no_add"));
    EXPECT_EQ(DemoBilling::Open(), nullptr);
}

TEST_F(IAPResultTest, RemovingAdsSetsBothSwitchesSavedAndSaysTheAdsAreGone) {
    // Bought first so that the pop-up holds another item's texts, which the removal of ads then
    // has to replace.
    Buy(IAPHelper::BALL_REVERSE);
    const SpritePtr lastIcon = result->ItemImage->sprite;
    const int reverses = Count(PowerUpData::REVERSE_BALL);
    Buy(IAPHelper::REMOVE_ADS);
    EXPECT_EQ(Shown(), "S");
    // Both keys are checked twice, here in memory and below in the file, so a value that was set
    // but never saved fails.
    EXPECT_EQ(PlayerPrefs::GetInt("iap_state_qx_tf_dw_no_add"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("productPurchased"), 1) << "the ads really go";
    EXPECT_EQ(SavedInt("iap_state_qx_tf_dw_no_add"), 1);
    EXPECT_EQ(SavedInt("productPurchased"), 1);
    // Its own lines, not what the last purchase left (the scene gives it no picture here).
    EXPECT_EQ(result->ItemImage->sprite, lastIcon);
    EXPECT_EQ(result->ItemInfo->text, IAPResult::REMOVE_ADS_INFO);
    EXPECT_EQ(result->ItemTag->text, IAPResult::REMOVE_ADS_TAG);
    EXPECT_EQ(Count(PowerUpData::REVERSE_BALL), reverses);

    // Owned once: it is not offered again, by any way in.
    result->PurchaseSucess->gameObject->SetActive(false);
    // The success pop-up was closed by hand just above, so an empty Shown() at the end proves that
    // none of the three refused attempts opened a pop-up.
    EXPECT_FALSE(IAPHelper::GetInstance()->StartPurchase(IAPHelper::REMOVE_ADS));
    EXPECT_FALSE(IAPHelper::GetInstance()->PurchaseItem(IAPHelper::REMOVE_ADS));
    // OnRetryPurchase takes no item of its own and goes by this field, so it is set by hand to try
    // the third way in.
    result->ItemPurchasing = IAPHelper::REMOVE_ADS;
    result->OnRetryPurchase();
    EXPECT_EQ(DemoBilling::Open(), nullptr);
    EXPECT_EQ(Shown(), "");
}

TEST_F(IAPResultTest, EveryPackGrantsWhatItsRowSays) {
    using P = PowerUpData;
    // One pack: the power-ups it adds with their numbers, and the contents line that both the
    // helper and the pop-up must give.
    struct Case {
        IAPHelper::IAP_ITEMS_ID item;
        std::vector<std::pair<P::PW_ID, int>> adds;
        const char* line;
    };
    const Case cases[] = {
        {IAPHelper::GOLDEN_PACKAGE, {{P::GOLD_STRENGTH, 2}, {P::GOLD_ACCURACY, 2}, {P::GOLD_TIMING, 2}},
         "2 Gold Strength, 2 Gold Accuracy, 2 Gold Timing"},
        {IAPHelper::SILVER_PACKAGE, {{P::SILVER_STRENGTH, 2}, {P::SILVER_ACCURACY, 2}, {P::SILVER_TIMING, 2}},
         "2 Silver Strength, 2 Silver Accuracy, 2 Silver Timing"},
        {IAPHelper::IRON_PACKAGE, {{P::IRON_STRENGTH, 2}, {P::IRON_ACCURACY, 2}, {P::IRON_TIMING, 2}},
         "2 Iron Strength, 2 Iron Accuracy, 2 Iron Timing"},
        {IAPHelper::BALL_ACTION_PACKAGE, {{P::SUPER_SHOT, 5}, {P::REVERSE_BALL, 5}}, "5 Super Shots, 5 Reverse Balls"},
        {IAPHelper::ALL_SINGLE_UNIT,
         {{P::GOLD_STRENGTH, 1}, {P::GOLD_ACCURACY, 1}, {P::GOLD_TIMING, 1}, {P::SILVER_STRENGTH, 1},
          {P::SILVER_ACCURACY, 1}, {P::SILVER_TIMING, 1}, {P::IRON_STRENGTH, 1}, {P::IRON_ACCURACY, 1},
          {P::IRON_TIMING, 1}, {P::SUPER_SHOT, 1}, {P::REVERSE_BALL, 1}},
         "1 of each of the 11 power-ups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IAPHelper::GetItemTitle(c.item));
        // A copy of the stock before the purchase. The whole array is compared afterwards, so a
        // pack that also gave something outside its row would fail.
        auto expected = PowerUpData::GetInstance()->Pw_upCounts;
        // The gold pack, for example, raises three entries by 2 each and leaves the other eight as
        // they were. Stock from earlier packs is already in the copy.
        for (const auto& [pw, n] : c.adds) expected[size_t(pw)] += n;
        Buy(c.item);
        EXPECT_EQ(Shown(), "S");
        EXPECT_EQ(PowerUpData::GetInstance()->Pw_upCounts, expected);
        EXPECT_EQ(IAPHelper::GetContentsText(c.item), c.line);
        EXPECT_EQ(result->ItemTag->text, c.line);
        EXPECT_EQ(result->ItemInfo->text, "You added the " + IAPHelper::GetItemTitle(c.item) + " to your inventory");
        // Every name in the line is one the power-ups' own table gives.
        for (const auto& [pw, n] : c.adds)
            if (c.item != IAPHelper::ALL_SINGLE_UNIT)
                EXPECT_NE(std::string(c.line).find(PowerUpData::DisplayName(pw)), std::string::npos);
    }
    // Checked once after the loop, which is enough to show that none of the packs bought above set
    // the switch for removing ads.
    EXPECT_FALSE(PlayerPrefs::HasKey("iap_state_qx_tf_dw_no_add"));
}

TEST_F(IAPResultTest, AFailureGrantsNothingAndRetryAsksAgainForTheSameItem) {
    // Copied before the state changes, to compare with afterwards.
    auto counts = PowerUpData::GetInstance()->Pw_upCounts;
    // No purchase was started here, so the retry below can know its item only from what this call
    // recorded.
    result->SetPurchaseState(IAPResult::FAILED, IAPHelper::SUPER_SHOT);
    EXPECT_EQ(Shown(), "F");
    EXPECT_EQ(PowerUpData::GetInstance()->Pw_upCounts, counts);
    EXPECT_FALSE(PlayerPrefs::HasKey("iap_state_qx_tf_dw_no_add"));
    EXPECT_EQ(DemoBilling::Open(), nullptr);

    result->OnRetryPurchase();
    EXPECT_EQ(Shown(), "P");
    EXPECT_EQ(result->ItemPurchasing, IAPHelper::SUPER_SHOT);
    ASSERT_NE(DemoBilling::Open(), nullptr);
    EXPECT_EQ(DemoBilling::Open()->question, "Buy 5 Super Shots for \u20B930?");
    // Holds the product id, not the enum value, for as long as the purchase waits for its answer.
    EXPECT_EQ(IAPHelper::GetInstance()->purchaseQueue, "qx_tf_dw_pw_super_shot");
}

TEST_F(IAPResultTest, TheBillingDialogsAnswerComesBackOnTheNextFrame) {
    const int before = Count(PowerUpData::GOLD_TIMING);
    IAPHelper* helper = IAPHelper::GetInstance();

    // Cancelled: the failure pop-up, nothing given.
    ASSERT_TRUE(helper->StartPurchase(IAPHelper::GOLDEN_TIMING_5));
    ASSERT_NE(DemoBilling::Open(), nullptr);
    EXPECT_EQ(DemoBilling::Open()->question, "Buy 5 Gold Timing for \u20B9100?");
    EXPECT_TRUE(helper->purchaseInProgress);
    // Presses the real button, found by its object's name, so the wiring from button to answer is
    // tested as well, which calling Cancel() would not do.
    GameObject::Find("BillingCancel")->GetComponent<Button>()->Press();
    EXPECT_EQ(Shown(), "P") << "not inside the press";
    StepFrames(1);
    EXPECT_EQ(Shown(), "F");
    // The flag and the queue must both be cleared on a failure too, or the purchase would still
    // count as under way when the retry starts.
    EXPECT_FALSE(helper->purchaseInProgress);
    EXPECT_EQ(helper->purchaseQueue, "");
    EXPECT_EQ(Count(PowerUpData::GOLD_TIMING), before);
    // One more frame before looking for the dialog's object, as the frame that delivered the
    // answer is not required to have removed it.
    StepFrames(1);
    EXPECT_EQ(GameObject::Find(DemoBilling::OBJECT_NAME), nullptr);

    // Retried and bought: the success pop-up with the grant.
    result->OnRetryPurchase();
    // A second request while the dialog is open opens no second dialog.
    EXPECT_FALSE(helper->StartPurchase(IAPHelper::GOLDEN_TIMING_5));
    // The refused request leaves the first one's product in the queue, so the answer still finds
    // its item.
    EXPECT_EQ(helper->purchaseQueue, "qx_tf_dw_gold_timing");
    GameObject::Find("BillingBuy")->GetComponent<Button>()->Press();
    StepFrames(1);
    EXPECT_EQ(Shown(), "S");
    // Exactly 5 more than at the start: the cancelled attempt and the refused second request added
    // nothing.
    EXPECT_EQ(Count(PowerUpData::GOLD_TIMING), before + 5);
    EXPECT_EQ(DemoBilling::Open(), nullptr);
}

TEST_F(IAPResultTest, ADialogLeftUnansweredByASceneChangeEndsThePurchase) {
    // Empties the registry first, so that the scene below is the only one registered and has index
    // 0 to itself.
    SceneManager::ClearRegistry();
    // The new scene has no IAPResult, so the purchase has to end without a pop-up to report to.
    SceneManager::Register(SceneDefinition{"Elsewhere", 0, nullptr, [] { GameObject::Create("Thing"); }});
    ASSERT_TRUE(IAPHelper::GetInstance()->StartPurchase(IAPHelper::REMOVE_ADS));
    ASSERT_NE(DemoBilling::Open(), nullptr);
    SceneManager::LoadScene("Elsewhere");
    // The dialog gets no answer from the player. These frames let the scene change happen and the
    // purchase end with it.
    StepFrames(2);
    IAPHelper* helper = IAPHelper::GetInstance();
    EXPECT_EQ(DemoBilling::Open(), nullptr);
    // Fetched after the load; the flag must be down although neither Buy nor Cancel was pressed,
    // because the last check starts another purchase.
    EXPECT_FALSE(helper->purchaseInProgress);
    EXPECT_EQ(IAPResult::Current(), nullptr);
    // An unanswered dialog counts as not paid, so the ads stay, and the same item can still be
    // asked for below.
    EXPECT_FALSE(PlayerPrefs::HasKey("iap_state_qx_tf_dw_no_add"));
    // The next purchase can start.
    EXPECT_TRUE(helper->PurchaseItem(IAPHelper::REMOVE_ADS));
}

}  // namespace

namespace {
// Needs no engine fixture, since titles come from static calls. The enum says GOLDEN where the
// player reads "Gold", and TOTAL_ITEMS, which is not an item for sale, gives an empty title.
TEST(StoreTitles, NamePowerUpsAsTheMatchDoes) {
    const std::pair<IAPHelper::IAP_ITEMS_ID, const char*> cases[] = {
        {IAPHelper::GOLDEN_STRENGTH_5, "5 Gold Strength"}, {IAPHelper::IRON_TIMING_5, "5 Iron Timing"},
        {IAPHelper::SUPER_SHOT, "5 Super Shots"},          {IAPHelper::BALL_REVERSE, "5 Reverse Balls"},
        {IAPHelper::GOLDEN_PACKAGE, "Gold Pack"},          {IAPHelper::IRON_PACKAGE, "Iron Pack"},
        {IAPHelper::REMOVE_ADS, "Remove Ads"},             {IAPHelper::TOTAL_ITEMS, ""},
    };
    for (auto [item, title] : cases) EXPECT_EQ(IAPHelper::GetItemTitle(item), title);
    // With a count of 1 the name is singular, while the title above for five ends in "Balls".
    EXPECT_EQ(PowerUpData::CountedName(PowerUpData::REVERSE_BALL, 1), "1 Reverse Ball");
}
}  // namespace
