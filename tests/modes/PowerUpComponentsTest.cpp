/*
 * Builds the pre-match power-up list, the HUD slots and an inventory row from bare game objects,
 * then clicks, starts matches and steps frames to check what is selected, shown and spent. A click
 * changes the holder's SelectedList and the item's tick, UpdatePowerUpUsed takes the picks out of
 * stock and fills the slots in list order, and CheckActive answers from the selection whether or
 * not a slot shows it. Stock lives in the preferences store, so a test that needs a special count
 * sets it before building the objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ModesTest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/PowerUpRow.h"
#include "modes/PowerUpSelectElement.h"

namespace {

using PW = PowerUpData;

// Fixture with builders for the HUD. The objects belong to the engine's scene; the tests only keep
// plain pointers to them.
class PowerUpComponentsTest : public ModesTest {
protected:
    static SpritePtr Icon(int w, int h) {
        return Sprite::Whole(std::make_shared<Texture>(w, h, std::vector<uint32_t>(size_t(w) * h, 0xff00ff00u)));
    }

    // The pre-match list (one item per kind listed, the last one inactive), the HUD slots and
    // the holder, built as a scene builder would.
    struct Hud {
        MatchPowerUpSelect* sel = nullptr;
        std::vector<PowerUpSelectElement*> items;
        std::vector<Image*> slots;
        // Returns null for a kind that is not in the list, so tests ask only for kinds they passed
        // to MakeHud.
        PowerUpSelectElement* item(PW::PW_ID id) const {
            for (auto* e : items)
                if (e->PowerUpID == id) return e;
            return nullptr;
        }
        bool shown(int slot) const { return slots[slot]->gameObject->activeSelf(); }
    };

    // An empty list of kinds stands for all of them, in id order. The last item created is
    // switched off, so a test that needs it active has to switch it on.
    Hud MakeHud(int slotCount, std::vector<PW::PW_ID> kinds = {}) {
        if (kinds.empty())
            for (int i = 0; i < PW::TOTAL_PW; ++i) kinds.push_back(static_cast<PW::PW_ID>(i));
        Hud h;
        // Stays open until the function returns, so ids, texts and lists are filled in before the
        // finished HUD is used.
        GameObject::BuildScope build;
        GameObject* root = GameObject::Create("PowerUpHud");
        GameObject* list = GameObject::Create("PwScrollContent", root);
        for (PW::PW_ID k : kinds) {
            GameObject* o = GameObject::Create("Pw_" + std::to_string(k), list);
            auto* e = o->AddComponent<PowerUpSelectElement>();
            e->CountText = GameObject::Create("Count", o)->AddComponent<Text>();
            e->Tick = GameObject::Create("Tick", o)->AddComponent<Image>();
            e->PowerUpID = k;
            h.items.push_back(e);
        }
        h.items.back()->gameObject->SetActive(false);  // inactive items are collected too
        h.sel = root->AddComponent<MatchPowerUpSelect>();
        h.sel->PwScrollContent = list;
        for (int i = 0; i < slotCount; ++i) h.sel->PwHudSlots.push_back(GameObject::Create("Slot", root)->AddComponent<Image>());
        // Each icon has its own size, 40 x 30 for id 0 and 45 x 35 for id 5, so a slot that takes
        // its size from the wrong icon is noticed.
        for (int i = 0; i < PW::TOTAL_PW; ++i) h.sel->PW_Icons[i] = Icon(40 + i, 30 + i);
        h.slots = h.sel->PwHudSlots;
        return h;
    }
};

TEST_F(PowerUpComponentsTest, PreMatchListAtCreation) {
    // Id 4 is SILVER_ACCURACY, which explains the "x12" below; the other counts come from the
    // default stock.
    PlayerPrefs::SetInt("PW_Count_4", 12);
    Hud h = MakeHud(3);
    EXPECT_EQ(h.sel->PwElementList.size(), 11u);
    // The inactive last item is set up when it is first shown.
    h.item(PW::REVERSE_BALL)->gameObject->SetActive(true);
    for (auto* e : h.items) {
        EXPECT_FALSE(e->Selected());
        EXPECT_FALSE(e->Tick->gameObject->activeSelf());
    }
    EXPECT_EQ(h.item(PW::GOLD_STRENGTH)->CountText->text, "x1");
    EXPECT_EQ(h.item(PW::SILVER_ACCURACY)->CountText->text, "x12");
    EXPECT_EQ(h.item(PW::REVERSE_BALL)->CountText->text, "x6");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.shown(i));
    EXPECT_TRUE(h.sel->SelectedList.empty());
    h.item(PW::GOLD_STRENGTH)->SetElementData(9);
    EXPECT_EQ(h.item(PW::GOLD_STRENGTH)->CountText->text, "x9");
}

TEST_F(PowerUpComponentsTest, PickingAndUnpicking) {
    Hud h = MakeHud(3);
    PowerUpSelectElement* e = h.item(PW::IRON_TIMING);
    h.sel->OnPowerUpClick(PW::IRON_TIMING);
    EXPECT_TRUE(e->Selected());
    EXPECT_TRUE(e->Tick->gameObject->activeSelf());
    EXPECT_EQ(e->CountText->color, PowerUpSelectElement::SelectedColor);
    EXPECT_TRUE(h.sel->CheckActive(PW::IRON_TIMING));

    // A second click on the same kind takes the pick back, along with its tick and text colour.
    h.sel->OnPowerUpClick(PW::IRON_TIMING);
    EXPECT_FALSE(e->Selected());
    EXPECT_FALSE(e->Tick->gameObject->activeSelf());
    EXPECT_EQ(e->CountText->color, PowerUpSelectElement::UnselectedColor);
    EXPECT_FALSE(h.sel->CheckActive(PW::IRON_TIMING));
}

TEST_F(PowerUpComponentsTest, NothingToPickWithoutStockOrItem) {
    PlayerPrefs::SetInt("PW_Count_0", 0);
    Hud h = MakeHud(3, {PW::GOLD_STRENGTH, PW::SILVER_STRENGTH, PW::SUPER_SHOT});
    // A click is ignored without stock, without an item in this list, or for an id that is no kind
    // at all. None of these may leave an entry in SelectedList.
    h.sel->OnPowerUpClick(PW::GOLD_STRENGTH);  // none owned
    EXPECT_FALSE(h.item(PW::GOLD_STRENGTH)->Selected());
    h.sel->OnPowerUpClick(PW::GOLD_TIMING);    // owned, but not in this list
    h.sel->OnPowerUpClick(PW::NONE);
    h.sel->OnPowerUpClick(99);
    EXPECT_TRUE(h.sel->SelectedList.empty());
}

TEST_F(PowerUpComponentsTest, OneGradePerEffect) {
    // Every ordered pair of graded kinds: the same effect keeps only the second pick, different
    // effects combine.
    for (int a = 0; a < 9; ++a) {
        for (int b = 0; b < 9; ++b) {
            if (a == b) continue;
            Hud h = MakeHud(3);
            h.sel->OnPowerUpClick(a);
            h.sel->OnPowerUpClick(b);
            // The nine graded kinds repeat three effects, so the remainder by 3 names the effect.
            // SILVER_ACCURACY is 4 and IRON_ACCURACY 7, both with remainder 1, so the second
            // replaces the first; GOLD_STRENGTH, 0, combines with either.
            const bool sameEffect = a % 3 == b % 3;
            std::vector<PW::PW_ID> want;
            if (!sameEffect) want.push_back(static_cast<PW::PW_ID>(a));
            want.push_back(static_cast<PW::PW_ID>(b));
            EXPECT_EQ(h.sel->SelectedList, want) << a << " then " << b;
            EXPECT_EQ(h.item(static_cast<PW::PW_ID>(a))->Selected(), !sameEffect) << a << " then " << b;
            EXPECT_EQ(h.item(static_cast<PW::PW_ID>(a))->Tick->gameObject->activeSelf(), !sameEffect);
            EXPECT_TRUE(h.item(static_cast<PW::PW_ID>(b))->Selected());
            // Earlier picks would disturb the next pair, so the HUD is destroyed and a frame of
            // zero length run before another one is built.
            GameObject::Destroy(h.sel->gameObject);
            Engine::Step(0.f);
        }
    }
    // The specials follow no group rule.
    Hud h = MakeHud(3);
    h.sel->OnPowerUpClick(PW::GOLD_STRENGTH);
    h.sel->OnPowerUpClick(PW::SUPER_SHOT);
    h.sel->OnPowerUpClick(PW::REVERSE_BALL);
    EXPECT_EQ(h.sel->SelectedList.size(), 3u);
}

TEST_F(PowerUpComponentsTest, MatchStartSpendsThePicksAndShowsThemInOrder) {
    Hud h = MakeHud(4);
    // Picked in the order 5, 0, 7, so slots filled by id instead of by pick would fail the checks
    // below.
    h.sel->OnPowerUpClick(PW::SILVER_TIMING);
    h.sel->OnPowerUpClick(PW::GOLD_STRENGTH);
    h.sel->OnPowerUpClick(PW::IRON_ACCURACY);
    h.sel->UpdatePowerUpUsed();

    PowerUpData* p = PowerUpData::GetInstance();
    EXPECT_EQ(p->GetPowerUpCount(PW::SILVER_TIMING), 1);
    EXPECT_EQ(p->GetPowerUpCount(PW::GOLD_STRENGTH), 0);
    EXPECT_EQ(p->GetPowerUpCount(PW::IRON_ACCURACY), 2);
    EXPECT_EQ(p->GetPowerUpCount(PW::GOLD_TIMING), 1);  // not picked, not spent
    ReopenStore();
    // The default of -1 tells a saved 0 from a missing key, which would otherwise hide a count
    // that was not written to disk.
    EXPECT_EQ(PlayerPrefs::GetInt("PW_Count_0", -1), 0);  // saved at once

    const PW::PW_ID order[3] = {PW::SILVER_TIMING, PW::GOLD_STRENGTH, PW::IRON_ACCURACY};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(h.shown(i));
        EXPECT_EQ(h.slots[i]->sprite, h.sel->PW_Icons[order[i]]);
        EXPECT_EQ(h.slots[i]->size, h.sel->PW_Icons[order[i]]->size());
        EXPECT_TRUE(h.sel->CheckActive(order[i]));
    }
    EXPECT_FALSE(h.shown(3));
    // Spending does not empty the selection. It has to last through the match, because CheckActive
    // reads it.
    EXPECT_EQ(h.sel->SelectedList.size(), 3u);
    EXPECT_FALSE(h.sel->CheckActive(PW::GOLD_TIMING));
}

TEST_F(PowerUpComponentsTest, SuperShotForOneDelivery) {
    Hud h = MakeHud(4);
    h.sel->OnPowerUpClick(PW::GOLD_TIMING);
    h.sel->UpdatePowerUpUsed();

    // The second round shows that removing the super shot frees slot 1 for the next delivery.
    // GOLD_TIMING was listed first, so it keeps slot 0 and stays active.
    for (int ball = 0; ball < 2; ++ball) {
        h.sel->EnableHudShow(PW::SUPER_SHOT);
        EXPECT_TRUE(h.sel->CheckActive(PW::SUPER_SHOT));
        EXPECT_TRUE(h.shown(1));
        EXPECT_EQ(h.slots[1]->sprite, h.sel->PW_Icons[PW::SUPER_SHOT]);

        h.sel->HudShowDisableLast();
        EXPECT_FALSE(h.sel->CheckActive(PW::SUPER_SHOT));
        EXPECT_TRUE(h.sel->CheckActive(PW::GOLD_TIMING));
        EXPECT_TRUE(h.shown(0));
        EXPECT_FALSE(h.shown(1));
    }
    // Listed once, however often it is shown.
    h.sel->EnableHudShow(PW::GOLD_TIMING);
    EXPECT_EQ(std::count(h.sel->SelectedList.begin(), h.sel->SelectedList.end(), PW::GOLD_TIMING), 1);
}

TEST_F(PowerUpComponentsTest, MorePowerUpsThanSlots) {
    Hud h = MakeHud(2);
    h.sel->OnPowerUpClick(PW::GOLD_STRENGTH);
    h.sel->OnPowerUpClick(PW::GOLD_ACCURACY);
    h.sel->OnPowerUpClick(PW::GOLD_TIMING);
    // The third pick has no slot but is spent and active like the others: the number of slots
    // limits only what is drawn.
    h.sel->UpdatePowerUpUsed();
    EXPECT_TRUE(h.shown(0) && h.shown(1));
    EXPECT_TRUE(h.sel->CheckActive(PW::GOLD_TIMING));  // active though not shown
    EXPECT_EQ(PowerUpData::GetInstance()->GetPowerUpCount(PW::GOLD_TIMING), 0);

    // A super shot finds no free slot; taking it off again leaves the other icons alone.
    h.sel->EnableHudShow(PW::SUPER_SHOT);
    EXPECT_TRUE(h.sel->CheckActive(PW::SUPER_SHOT));
    // The super shot is fourth in the list while there are two slots, so its removal has no icon
    // to hide. Hiding the last visible slot instead would take away GOLD_ACCURACY.
    h.sel->HudShowDisableLast();
    EXPECT_FALSE(h.sel->CheckActive(PW::SUPER_SHOT));
    EXPECT_TRUE(h.shown(0) && h.shown(1));
    EXPECT_EQ(h.slots[1]->sprite, h.sel->PW_Icons[PW::GOLD_ACCURACY]);
}

TEST_F(PowerUpComponentsTest, InventoryRow) {
    PlayerPrefs::SetInt("PW_Count_7", 5);
    PowerUpRow* row;
    SpritePtr icon = Icon(64, 64);
    {
        // The scope ends with this block, once the row has its id, texts and icon. The checks that
        // follow need the finished row, which has also handed its icon to PowerUpData.
        GameObject::BuildScope build;
        GameObject* o = GameObject::Create("IronAccuracyRow");
        row = o->AddComponent<PowerUpRow>();
        row->PowerId = PW::IRON_ACCURACY;
        row->CountText = GameObject::Create("Count", o)->AddComponent<Text>();
        row->CounterLabel = GameObject::Create("Counter", o)->AddComponent<Text>();
        row->PowerUpIcon = GameObject::Create("Icon", o)->AddComponent<Image>();
        row->PowerUpIcon->sprite = icon;
        row->AdsNeededToShow = 3;
    }
    PowerUpData* p = PowerUpData::GetInstance();
    EXPECT_EQ(p->GetIconSprite(PW::IRON_ACCURACY), icon);
    EXPECT_EQ(row->ID, "IronAccuracyRow");
    EXPECT_EQ(row->CountText->text, "5");
    EXPECT_EQ(row->CounterLabel->text, "3");

    // Shown again after the stock changed.
    p->IncreasedPowerUp(PW::IRON_ACCURACY, 2);
    // Switching the row off and on makes it read the stock again, 5 + 2 = 7.
    row->gameObject->SetActive(false);
    row->gameObject->SetActive(true);
    EXPECT_EQ(row->CountText->text, "7");

    // "Add more" waits half a second and grants nothing.
    row->OnAddMore();
    EXPECT_EQ(row->current, "IronAccuracyRow");
    EXPECT_EQ(row->RunningRoutineCount(), 1);
    // Twenty frames of 0.02 s make 0.4 s, so the wait is still running; six more bring it to 0.52
    // s, just past the half second.
    StepFrames(20, 0.02f);
    EXPECT_EQ(row->RunningRoutineCount(), 1);
    StepFrames(6, 0.02f);
    EXPECT_EQ(row->RunningRoutineCount(), 0);
    row->ShowAd();
    StepFrames(30, 0.02f);
    EXPECT_EQ(row->RunningRoutineCount(), 0);
    // Neither the finished wait nor ShowAd changes the stock, which still holds the 7 from before.
    EXPECT_EQ(p->GetPowerUpCount(PW::IRON_ACCURACY), 7);
}

}  // namespace
