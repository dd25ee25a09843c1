// Order of the component callbacks through activation, frames and destruction.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {
// Checks the order of component callbacks: Recorder appends its tag and the callback's name to
// gCalls, and the tests compare that list after each action. The list is shared by all tests here,
// so the fixture empties it and the tests clear it between steps to see one action's calls alone.
// Steps of 0.02 seconds are used where exactly one FixedUpdate per frame is expected.
std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    std::string tag = "R";
    // The tag tells several recorders apart in the one list: AddComponent<Recorder>("V") yields
    // entries such as V.OnDisable.
    explicit Recorder(std::string t = "R") : tag(std::move(t)) {}
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(tag + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

using Calls = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    // The list is global and may still hold an earlier test's calls, so it is cleared once the
    // base fixture is ready.
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, AddedToActiveObjectRunsInOrderAndDestroysAtEndOfFrame) {
    GameObject* go = MakeObject("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (Calls{"R.Awake", "R.OnEnable"}));
    gCalls.clear();
    StepFrames(1, 0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.Start", "R.FixedUpdate", "R.Update"}));
    gCalls.clear();
    // Destroy works in two stages: Find misses the object at once, while its callbacks and its
    // removal from the scene roots wait for the next step. In that step it gets no FixedUpdate or
    // Update.
    GameObject::Destroy(go);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    StepFrames(1, 0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.OnDisable", "R.OnDestroy"}));
    EXPECT_TRUE(SceneManager::ActiveScene().roots.empty());
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivationAndReEnablesWithoutAwake) {
    GameObject* parent = MakeObject("P");
    GameObject* child = MakeObject("C", parent);
    parent->SetActive(false);
    // The child is switched on itself but sits under an inactive parent, so even Awake is held
    // back.
    child->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_TRUE(gCalls.empty());

    parent->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"R.Awake", "R.OnEnable"}));
    gCalls.clear();
    StepFrames(1, 0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.Start", "R.FixedUpdate", "R.Update"}));
    gCalls.clear();

    parent->SetActive(false);
    EXPECT_EQ(gCalls, (Calls{"R.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    gCalls.clear();
    // A second activation repeats OnEnable only; Awake and Start have had their single run.
    parent->SetActive(true);
    StepFrames(1, 0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.OnEnable", "R.FixedUpdate", "R.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButWaitsForEnableBeforeStart) {
    GameObject* go = MakeObject("A");
    auto* r = go->AddComponent<Recorder>();
    gCalls.clear();
    // Disabled before its first frame, the component has had Awake but not Start. Start stays owed
    // and comes in the first frame after it is enabled again.
    r->SetEnabled(false);
    EXPECT_EQ(gCalls, (Calls{"R.OnDisable"}));
    gCalls.clear();
    StepFrames(1, 0.02f);
    EXPECT_TRUE(gCalls.empty());
    r->SetEnabled(true);
    StepFrames(1, 0.02f);
    EXPECT_EQ(gCalls, (Calls{"R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update"}));
}

TEST_F(LifecycleTest, BuildScopeHoldsAwakeUntilTheTreeIsMade) {
    // Copies value when Awake runs, so seenInAwake tells whether the field was set before or
    // after; -1 means Awake has not run.
    struct Reader : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Reader* r = nullptr;
    {
        // Awake calls wait until this scope ends at the closing brace. By then value is 7 and
        // Hidden is inactive, so Reader sees 7 and the Recorder is passed over.
        GameObject::BuildScope scope;
        GameObject* go = MakeObject("A");
        r = go->AddComponent<Reader>();
        r->value = 7;
        GameObject* hidden = MakeObject("Hidden", go);
        hidden->AddComponent<Recorder>();
        hidden->SetActive(false);
        EXPECT_EQ(r->seenInAwake, -1);
    }
    EXPECT_EQ(r->seenInAwake, 7);
    EXPECT_TRUE(gCalls.empty()) << "an object switched off during the build never awoke";

    // A template builds under the same rule.
    Template dot([](GameObject* parent) {
        GameObject* go = GameObject::Create("Dot", parent);
        // The value is set after AddComponent returns, so an Awake run straight away would see 0,
        // not 3.
        go->AddComponent<Reader>()->value = 3;
        return go;
    });
    GameObject* made = dot.Instantiate(r->gameObject);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Reader>()->seenInAwake, 3);
    EXPECT_EQ(made->parent(), r->gameObject);
}

namespace {
// Makes, destroys and deactivates others from inside Update.
class Meddler : public Component {
public:
    GameObject* victim = nullptr;
    GameObject* sleeper = nullptr;
    int updates = 0;
    void Update() override {
        // Acts in the second Update only, so the victim and the sleeper have a complete first
        // frame, Start included, behind them.
        if (++updates != 2) return;
        GameObject::Create("Spawned")->AddComponent<Recorder>("S");
        GameObject::Destroy(victim);
        sleeper->SetActive(false);
    }
};
}  // namespace

TEST_F(LifecycleTest, ChangesDuringUpdateAreSafeAndNewComponentsStartNextFrame) {
    // A is made before Victim and Sleeper; the expected list, with no V.Update or Z.Update,
    // depends on the Meddler updating ahead of them.
    GameObject* a = MakeObject("A");
    auto* m = a->AddComponent<Meddler>();
    m->victim = MakeObject("Victim");
    m->victim->AddComponent<Recorder>("V");
    m->sleeper = MakeObject("Sleeper");
    m->sleeper->AddComponent<Recorder>("Z");
    StepFrames(1, 0.02f);
    gCalls.clear();
    StepFrames(1, 0.02f);  // A meddles in its Update; V and Z get none after that
    // Fixed updates come before Update. Inside it, creating S and switching off Z call back
    // immediately, while V, though destroyed before Z is switched off, gets its calls last, at the
    // end of the frame.
    EXPECT_EQ(gCalls, (Calls{"V.FixedUpdate", "Z.FixedUpdate", "S.Awake", "S.OnEnable", "Z.OnDisable",
                             "V.OnDisable", "V.OnDestroy"}));
    gCalls.clear();
    StepFrames(1, 0.02f);
    EXPECT_EQ(gCalls, (Calls{"S.Start", "S.FixedUpdate", "S.Update"}));
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* go = MakeObject("A");
    auto* r = go->AddComponent<Recorder>();
    StepFrames(1, 0.01f);
    gCalls.clear();
    GameObject::Destroy(r);
    // The component is hidden from GetComponent at once, although OnDisable and OnDestroy follow
    // in the next step.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    StepFrames(1, 0.01f);
    EXPECT_EQ(gCalls, (Calls{"R.OnDisable", "R.OnDestroy"}));
    EXPECT_TRUE(go->components().empty());
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndFindChildSeesAll) {
    GameObject* root = MakeObject("Root");
    GameObject* panel = MakeObject("Panel", root);
    GameObject* label = MakeObject("Label", panel);
    GameObject* other = MakeObject("Label");
    panel->SetActive(false);
    // Two objects are named Label. The one under the inactive Panel is skipped here; once both are
    // active, the one under Root is found.
    EXPECT_EQ(GameObject::Find("Label"), other);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(root->FindChild("Panel/Label"), label);
    // A bare name also finds a grandchild, so the search goes below the direct children.
    EXPECT_EQ(root->FindChild("Label"), label);
    EXPECT_EQ(root->FindChild("Panel/Nope"), nullptr);
    panel->SetActive(true);
    EXPECT_EQ(GameObject::Find("Label"), label);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject* off = MakeObject("Off");
    off->SetActive(false);
    GameObject* go = MakeObject("A");
    go->AddComponent<Recorder>();
    gCalls.clear();
    // The callbacks run inside SetParent, with no frame in between. The list is not cleared before
    // the move back, so the second check holds both calls.
    go->SetParent(off);
    EXPECT_EQ(gCalls, (Calls{"R.OnDisable"}));
    EXPECT_EQ(off->GetChild(0), go);
    go->SetParent(nullptr);
    EXPECT_EQ(gCalls, (Calls{"R.OnDisable", "R.OnEnable"}));
    EXPECT_EQ(off->childCount(), 0);
}
