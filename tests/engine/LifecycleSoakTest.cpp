// Many objects making, moving, switching off and destroying each other from every callback
// and routine, for many frames. Run under the sanitizers it shows any use after free.
#include <random>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TreeCheck.h"
#include "support/EngineFixture.h"

namespace {
std::mt19937 gRng;
std::vector<GameObject*> gLive;  // objects whose Chaos component is alive
int gDepth = 0;                  // how deep callbacks are nested in chaos right now
long gOps = 0;

int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gRng); }
GameObject* Any() { return gLive.empty() ? nullptr : gLive[static_cast<size_t>(Pick(static_cast<int>(gLive.size())))]; }

class Chaos : public Component {
public:
    int awakes = 0, enables = 0, disables = 0, starts = 0, destroys = 0;
    ~Chaos() override { gLive.erase(std::remove(gLive.begin(), gLive.end(), gameObject), gLive.end()); }
    void Awake() override {
        ++awakes;
        gLive.push_back(gameObject);
        RegisterMessage("Poke", [this] { Meddle(); });
    }
    void OnEnable() override { ++enables; if (Pick(4) == 0) Meddle(); }
    void Start() override { ++starts; Meddle(); }
    void Update() override { Meddle(); }
    void FixedUpdate() override { if (Pick(3) == 0) Meddle(); }
    void OnDisable() override { ++disables; if (Pick(4) == 0) Meddle(); }
    void OnDestroy() override { ++destroys; if (Pick(4) == 0) Meddle(); }

    Routine Wander(int depth) {
        for (int i = 0; i < 4; ++i) {
            switch (Pick(4)) {
                case 0: co_await NextFrame(); break;
                case 1: co_await WaitSeconds(0.01 * Pick(5)); break;
                case 2: co_await NextFixedStep(); break;
                default:
                    if (depth < 3) co_await Wander(depth + 1);
                    else co_await NextFrame();
            }
            Meddle();
        }
    }

    void Meddle() {
        if (gDepth > 3) return;
        ++gDepth;
        ++gOps;
        GameObject* other = Any();
        switch (Pick(12)) {
            case 0:
            case 1:
                if (gLive.size() < 60) {
                    GameObject* parent = Pick(2) ? other : nullptr;
                    GameObject::Create("Made", parent)->AddComponent<Chaos>();
                }
                break;
            case 2: GameObject::Destroy(other); break;
            case 3: if (other) other->SetActive(!other->activeSelf()); break;
            case 4: if (other) other->SetParent(Pick(3) ? Any() : nullptr); break;
            case 5: if (gameObject->activeInHierarchy()) StartRoutine(Wander(0)); break;
            case 6: if (other) if (auto* c = other->GetComponent<Chaos>()) c->StopAllRoutines(); break;
            case 7: if (other) other->SendMessage("Poke"); break;
            case 8: if (other) if (auto* c = other->GetComponent<Chaos>()) c->SetEnabled(!c->enabled()); break;
            case 9: if (other && Pick(6) == 0) GameObject::Destroy(other->GetComponent<Chaos>()); break;
            case 10: if (other && Pick(20) == 0) GameObject::DontDestroyOnLoad(other); break;
            default:
                if (Pick(40) == 0) SceneManager::LoadScene("Field");
                break;
        }
        --gDepth;
    }
};

class LifecycleSoakTest : public EngineTest {
protected:
    // Runs the chaos for many frames. With `reorder`, siblings are also moved about every frame
    // (from a stream of their own, so without it a seed plays exactly as it always has). After
    // every frame the engine's kept bookkeeping must match the tree worked out from scratch.
    void Soak(unsigned seed, bool reorder) {
        Debug::SetQuiet(true);  // SetParent refusals and the like
        gRng.seed(seed);
        std::mt19937 reorderRng(seed + 1);
        gLive.clear();
        gOps = 0;
        int loads = 0;
        SceneManager::Register({"Field", 1, nullptr, [&loads] {
                                    ++loads;
                                    for (int i = 0; i < 5; ++i) GameObject::Create("Seed")->AddComponent<Chaos>();
                                }});
        for (int i = 0; i < 10; ++i) MakeObject("Seed")->AddComponent<Chaos>();
        const float dts[] = {1.f / 60, 0.02f, 0.035f, 0.001f, 0.3f};
        for (int f = 0; f < 1500; ++f) {
            Engine::Step(dts[Pick(5)]);
            if (gLive.size() < 3) MakeObject("Seed")->AddComponent<Chaos>();
            // Wake some up again, so switched-off trees keep taking part.
            for (int k = 0; k < 3; ++k)
                if (GameObject* o = Any()) {
                    o->SetActive(true);
                    if (auto* c = o->GetComponent<Chaos>()) c->SetEnabled(true);
                    if (o->parent() && Pick(4) == 0) o->SetParent(nullptr);
                }
            if (reorder && !gLive.empty())
                for (int k = 0; k < 2; ++k)
                    gLive[reorderRng() % gLive.size()]->SetSiblingIndex(static_cast<int>(reorderRng() % 5));
            // Every object still listed is whole and reachable from a scene.
            for (GameObject* o : gLive) ASSERT_NE(o->scene, nullptr);
            ASSERT_TRUE(enginecheck::TreeIsConsistent()) << "after frame " << f;
        }
        EXPECT_GT(gOps, 10000);
        EXPECT_GT(loads, 2);
        // Every component's calls pair up: OnEnable/OnDisable differ by at most the one running.
        for (GameObject* o : gLive)
            for (auto& c : o->components())
                if (auto* ch = dynamic_cast<Chaos*>(c.get())) {
                    EXPECT_EQ(ch->awakes, 1);
                    EXPECT_LE(ch->starts, 1);
                    EXPECT_GE(ch->enables - ch->disables, 0);
                    EXPECT_LE(ch->enables - ch->disables, 1);
                    EXPECT_EQ(ch->enables - ch->disables == 1, ch->isActiveAndEnabled() || ch->internal.destroyed);
                }
        Engine::Shutdown();
        EXPECT_TRUE(gLive.empty());
        Engine::Init(config);
    }
};
}  // namespace

// Seeds 6 and 34 once caught a component queued for destruction outliving its object, and
// objects made during shutdown staying behind.
class LifecycleSoakSeeds : public LifecycleSoakTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(LifecycleSoakSeeds, EverythingChangingAtOnceStaysConsistent) { Soak(GetParam(), false); }

TEST_P(LifecycleSoakSeeds, SiblingsReorderedEveryFrameKeepTheBookkeepingExact) { Soak(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Seeds, LifecycleSoakSeeds, ::testing::Values(12345u, 6u, 34u));
