// The back stack: what is open joins while shown, the back key acts on the top entry only.
#include <string>
#include <vector>

#include "engine/BackKey.h"
#include "engine/Input.h"
#include "support/EngineFixture.h"

namespace {

class BackKeyTest : public EngineTest {
protected:
    std::vector<std::string> heard;

    BackKey* Open(const std::string& name, GameObject* parent = nullptr, int layer = BackKey::LAYER_GAME) {
        GameObject* go = MakeObject(name, parent);
        auto* key = go->AddComponent<BackKey>();
        key->layer = layer;
        key->onBack = [this, name] { heard.push_back(name); };
        return key;
    }
    void Back() {
        Input::PressBack();
        StepFrames(1);
    }
};

// A component that is itself the open thing joins and leaves on its own.
class Page : public Component {
public:
    std::vector<std::string>* heard = nullptr;
    void OnEnable() override {
        BackKey::Join(this, [this] { heard->push_back("page"); });
    }
    void OnDisable() override { BackKey::Leave(this); }
};

}  // namespace

TEST_F(BackKeyTest, OnlyTheTopEntryHearsTheKeyAndHidingUncoversTheOneBelow) {
    GameObject* pageObj = MakeObject("Page");
    pageObj->AddComponent<Page>()->heard = &heard;
    BackKey* popup = Open("popup");
    BackKey* dialog = Open("dialog", popup->gameObject);  // a box inside the pop-up

    Back();
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog"}));
    dialog->gameObject->SetActive(false);
    Back();
    popup->gameObject->SetActive(false);  // hiding the pop-up takes its box off as well
    dialog->gameObject->SetActive(true);
    Back();
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog", "popup", "page"}));

    // Shown again, an entry is on top again; one press is one action, however many frames.
    popup->gameObject->SetActive(true);
    Input::PressBack();
    StepFrames(4);
    EXPECT_EQ(heard.back(), "dialog");
    EXPECT_EQ(heard.size(), 4u);
    GameObject::Destroy(popup->gameObject);
    StepFrames(1);
    EXPECT_EQ(BackKey::Stack().size(), 1u);
    Back();
    EXPECT_EQ(heard.back(), "page");
}

TEST_F(BackKeyTest, AnOverlayStaysOnTopOfWhatOpensUnderItAndAnEmptyActionStillCovers) {
    Open("page");
    Open("ad", nullptr, BackKey::LAYER_OVERLAY);
    Open("popup opened under the ad");
    EXPECT_EQ(BackKey::Top()->gameObject->name, "ad");
    Back();
    EXPECT_EQ(heard, (std::vector<std::string>{"ad"}));

    // An entry with no action swallows the key: what is below never hears it.
    MakeObject("loading")->AddComponent<BackKey>()->layer = BackKey::LAYER_OVERLAY;
    Back();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(BackKeyTest, AnActionMayCloseItselfAndOpenTheNextThing) {
    BackKey* page = Open("page");
    GameObject* box = MakeObject("box");
    box->SetActive(false);
    box->AddComponent<BackKey>()->onBack = [box] { box->SetActive(false); };
    page->onBack = [box] { box->SetActive(true); };  // back on the page opens the box
    Back();
    EXPECT_TRUE(box->activeSelf());
    Back();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(BackKey::Stack().size(), 1u);
}
