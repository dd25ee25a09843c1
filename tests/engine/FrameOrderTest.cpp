// The frame loop calls components in hierarchy order (active scene first, then the surviving
// objects; parents before children, siblings in order, components in the order added), however
// the tree was rearranged since the last frame, and only calls what a class has.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"
#include "engine/TreeCheck.h"

namespace {
std::vector<std::string> gCalls;

// Writes down its Update, its FixedUpdate and each resume of its routine.
class Tagged : public Component {
public:
    std::string tag;
    explicit Tagged(std::string t) : tag(std::move(t)) {}
    void Start() override { StartRoutine(Tick()); }
    void Update() override { gCalls.push_back("U" + tag); }
    void FixedUpdate() override { gCalls.push_back("F" + tag); }
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            gCalls.push_back("R" + tag);
        }
    }
};

// No Update or FixedUpdate of its own.
class Quiet : public Component {
public:
    void Start() override {}
};
class QuietGraphic : public Image {};
// Has them through the class it derives from.
class PressableQuiet : public Button {};
class FixedOnly : public Quiet {
public:
    void FixedUpdate() override {}
};

class FrameOrderTest : public EngineTest {
protected:
    // The calls of one frame that has exactly one physics step.
    std::vector<std::string> OneFrame() {
        gCalls.clear();
        StepFrames(1, 0.02f);
        EXPECT_TRUE(enginecheck::TreeIsConsistent());
        return gCalls;
    }
    // FixedUpdates, then Updates, then routine resumes, each in the order of the tags given.
    static std::vector<std::string> Calls(const std::string& fixed, const std::string& update,
                                          const std::string& routines) {
        std::vector<std::string> out;
        for (char t : fixed) out.push_back(std::string("F") + t);
        for (char t : update) out.push_back(std::string("U") + t);
        for (char t : routines) out.push_back(std::string("R") + t);
        return out;
    }
};
}  // namespace

TEST_F(FrameOrderTest, CallsFollowTheHierarchyThroughEveryRearrangement) {
    GameObject* a = MakeObject("A");
    GameObject* b = MakeObject("B");
    GameObject* c = MakeObject("C", a);
    a->AddComponent<Tagged>("a");
    a->AddComponent<Quiet>();
    a->AddComponent<Tagged>("x");  // after a component with nothing to call, on the same object
    b->AddComponent<Tagged>("b");
    c->AddComponent<Tagged>("c");
    StepFrames(1, 0.02f);  // Start; the routines begin
    EXPECT_EQ(OneFrame(), Calls("axcb", "axcb", "axcb"));

    struct Case {
        const char* what;
        std::function<void()> change;
        const char *fixed, *update, *routines;
    } cases[] = {
        {"child moved to the other root", [&] { c->SetParent(b); }, "axbc", "axbc", "axbc"},
        {"roots swapped", [&] { b->SetSiblingIndex(0); }, "bcax", "bcax", "bcax"},
        // Started at the top of the frame, its routine waits for the next one.
        {"new child, after its elder sibling", [&] { MakeObject("D", b)->AddComponent<Tagged>("d"); }, "bcdax",
         "bcdax", "bcax"},
        {"younger sibling first", [&] { GameObject::Find("D")->SetAsFirstSibling(); }, "bdcax", "bdcax", "bdcax"},
        {"kept over scene changes: after the scene", [&] { GameObject::DontDestroyOnLoad(b); }, "axbdc", "axbdc",
         "axbdc"},
        {"switched off (its routine ends)", [&] { c->SetActive(false); }, "axbd", "axbd", "axbd"},
        {"switched on again", [&] { c->SetActive(true); }, "axbdc", "axbdc", "axbd"},
        {"disabled (its routine goes on)", [&] { a->GetComponent<Tagged>()->SetEnabled(false); }, "xbdc", "xbdc",
         "axbd"},
        {"a tree destroyed", [&] { GameObject::Destroy(b); }, "x", "x", "ax"},
    };
    for (const Case& k : cases) {
        k.change();
        EXPECT_EQ(OneFrame(), Calls(k.fixed, k.update, k.routines)) << k.what;
    }
}

TEST_F(FrameOrderTest, OnlyClassesWithAnUpdateOrFixedUpdateAreOnTheirLists) {
    GameObject* go = MakeObject("Widgets");
    struct Case {
        Component* c;
        bool update, fixed;
        const char* what;
    } cases[] = {
        {go->AddComponent<Quiet>(), false, false, "plain component"},
        {go->AddComponent<QuietGraphic>(), false, false, "picture"},
        {go->AddComponent<PressableQuiet>(), true, false, "button subclass (Button has an Update)"},
        {go->AddComponent<FixedOnly>(), false, true, "FixedUpdate of its own"},
        {go->AddComponent<Tagged>("t"), true, true, "both"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.c->HasNeed(Component::NEED_UPDATE), k.update) << k.what;
        EXPECT_EQ(k.c->HasNeed(Component::NEED_FIXED_UPDATE), k.fixed) << k.what;
    }
    EXPECT_EQ(go->NeedCount(Component::NEED_UPDATE), 2);
    EXPECT_EQ(go->NeedCount(Component::NEED_FIXED_UPDATE), 2);
    EXPECT_EQ(go->NeedCount(Component::NEED_DRAW), 1);
    cases[1].c->SetEnabled(false);
    EXPECT_EQ(go->NeedCount(Component::NEED_DRAW), 0);
    EXPECT_TRUE(UI::GraphicsInDrawOrder().empty());
    EXPECT_TRUE(enginecheck::TreeIsConsistent());
}

TEST_F(FrameOrderTest, CountsFollowASubtreeThatMovesOrGoes) {
    GameObject* root = MakeObject("Root");
    GameObject* mid = MakeObject("Mid", root);
    GameObject* leaf = MakeObject("Leaf", mid);
    leaf->AddComponent<Tagged>("l");
    auto* lone = mid->AddComponent<Tagged>("m");
    StepFrames(1);
    EXPECT_EQ(root->NeedCount(Component::NEED_UPDATE), 2);
    EXPECT_EQ(root->NeedCount(Component::NEED_ROUTINES), 2);

    GameObject* other = MakeObject("Other");
    mid->SetParent(other);
    EXPECT_EQ(root->NeedCount(Component::NEED_UPDATE), 0);
    EXPECT_EQ(other->NeedCount(Component::NEED_UPDATE), 2);
    GameObject::Destroy(lone);
    StepFrames(1);
    EXPECT_EQ(other->NeedCount(Component::NEED_UPDATE), 1);
    GameObject::Destroy(leaf);
    StepFrames(1);
    EXPECT_EQ(other->NeedCount(Component::NEED_UPDATE), 0);
    EXPECT_EQ(other->NeedCount(Component::NEED_ROUTINES), 0);
    EXPECT_TRUE(enginecheck::TreeIsConsistent());
}

TEST_F(FrameOrderTest, CachedActivityFollowsParentsAndIsSeenByCallbacksAtOnce) {
    // A child's OnEnable sees its whole tree switched on, as the flags say.
    struct Looker : Component {
        GameObject* other = nullptr;
        bool sawOtherActive = false;
        void OnEnable() override { sawOtherActive = other && other->activeInHierarchy(); }
    };
    GameObject* top = MakeObject("Top");
    GameObject* left = MakeObject("Left", top);
    GameObject* right = MakeObject("Right", top);
    GameObject* deep = MakeObject("Deep", right);
    auto* look = left->AddComponent<Looker>();
    look->other = deep;
    top->SetActive(false);
    EXPECT_FALSE(deep->activeInHierarchy());
    top->SetActive(true);
    EXPECT_TRUE(look->sawOtherActive) << "a later sibling's subtree is already on";

    right->SetActive(false);
    deep->SetParent(left);
    EXPECT_TRUE(deep->activeInHierarchy());
    deep->SetParent(right);
    EXPECT_FALSE(deep->activeInHierarchy());
    deep->SetActive(false);
    right->SetActive(true);
    EXPECT_FALSE(deep->activeInHierarchy()) << "its own flag is still off";
    EXPECT_TRUE(enginecheck::TreeIsConsistent());
}
