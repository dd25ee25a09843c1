// Scene switching, surviving objects, background loads and named messages.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {
// A global, because the components that Menu's builder creates have no link to the fixture; SetUp
// empties it since it outlives each test.
std::vector<std::string> gEvents;

class Tracked : public Component {
public:
    void OnDisable() override { gEvents.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { gEvents.push_back(name() + ".OnDestroy"); }
};

class SceneTest : public EngineTest {
protected:
    std::vector<long> jobFrames;
    // Stays -1 until Match's builder has run, which lets a test show that a replaced load built
    // nothing.
    long builtAt = -1;
    std::string seenActiveName;

    void SetUp() override {
        EngineTest::SetUp();
        gEvents.clear();
        // The entries are name, build index, an optional function giving the preparation jobs, and
        // the builder that creates the scene's objects.
        SceneManager::Register({"Menu", 2, nullptr, [] { GameObject::Create("MenuRoot")->AddComponent<Tracked>(); }});
        // The lambdas hold this fixture, which lives for one test, so the scenes are registered
        // anew in each SetUp.
        SceneManager::Register({"Match", 4,
                                [this] {
                                    std::vector<std::function<void()>> jobs;
                                    for (int i = 0; i < 3; ++i) jobs.push_back([this] { jobFrames.push_back(Time::frameCount); });
                                    return jobs;
                                },
                                [this] {
                                    builtAt = Time::frameCount;
                                    // Read inside the builder to show that the active scene has
                                    // already changed when its objects are created.
                                    seenActiveName = SceneManager::ActiveScene().name;
                                    GameObject::Create("MatchRoot");
                                }});
    }
};
}  // namespace

TEST_F(SceneTest, LoadReplacesEverythingButSurvivorsAtTheEndOfTheFrame) {
    GameObject* keeper = MakeObject("SoundManager");
    MakeObject("Child", keeper);
    GameObject::DontDestroyOnLoad(keeper->GetChild(0));  // the root above it survives
    MakeObject("Old")->AddComponent<Tracked>();

    EXPECT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_NE(GameObject::Find("Old"), nullptr) << "nothing changes before the end of the frame";
    StepFrames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Old.OnDisable", "Old.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("SoundManager"), keeper);
    EXPECT_TRUE(keeper->isPersistent());
    EXPECT_EQ(SceneManager::ActiveScene().name, "Menu");
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 2);

    gEvents.clear();
    // Loading by index destroys what Menu's builder made, while the keeper has to outlast a second
    // switch as well.
    EXPECT_TRUE(SceneManager::LoadScene(4));
    StepFrames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"MenuRoot.OnDisable", "MenuRoot.OnDestroy"}));
    EXPECT_EQ(jobFrames.size(), 3u) << "a direct load runs every preparation job in the switch";
    EXPECT_EQ(seenActiveName, "Match");
    EXPECT_EQ(GameObject::Find("SoundManager"), keeper);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    Debug::SetQuiet(true);
    EXPECT_FALSE(SceneManager::LoadScene(9));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // An unknown index yields no operation at all, so callers must check for null before reading
    // progress or isDone.
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    Debug::SetQuiet(false);
    EXPECT_NE(Debug::Captured().find("no scene with build index 9"), std::string::npos);
    EXPECT_NE(Debug::Captured().find("no scene named \"Nowhere\""), std::string::npos);
}

TEST_F(SceneTest, BackgroundLoadRunsOneJobPerFrameThenSwitches) {
    // Uses up frame 1, so the three jobs fall in frames 2, 3 and 4.
    StepFrames(1);
    auto op = SceneManager::LoadSceneAsync(4);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->buildIndex, 4);
    std::vector<float> progress;
    for (int i = 0; i < 3; ++i) {
        StepFrames(1);
        progress.push_back(op->progress);
        if (i < 2) {
            EXPECT_FALSE(op->isDone);
        }
    }
    EXPECT_EQ(jobFrames, (std::vector<long>{2, 3, 4}));
    // Three jobs and the switch make four equal parts: one job gives 1/4, two give 2/4. The third
    // reading skips 3/4 because the switch follows in the same frame.
    EXPECT_FLOAT_EQ(progress[0], 0.25f);
    EXPECT_FLOAT_EQ(progress[1], 0.5f);
    EXPECT_FLOAT_EQ(progress[2], 1.f);  // last job ran, the switch came at the end of that frame
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(builtAt, 4);
    EXPECT_NE(GameObject::Find("MatchRoot"), nullptr);
}

TEST_F(SceneTest, NewerRequestReplacesAPendingBackgroundLoad) {
    auto op = SceneManager::LoadSceneAsync("Match");
    StepFrames(1);
    // Comes after one job in frame 1. The five frames below would be ample for the other two, so a
    // count of 1 shows they were dropped; isDone stays false, and code waiting for it alone would
    // not be released.
    EXPECT_TRUE(SceneManager::LoadScene("Menu"));
    StepFrames(5);
    EXPECT_EQ(SceneManager::ActiveScene().name, "Menu");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(builtAt, -1);
    EXPECT_EQ(jobFrames.size(), 1u);
}

namespace {
class Receiver : public Component {
public:
    int loads = 0;
    // Registered in Awake, which has to run within AddComponent, as the message is sent with no
    // frame in between.
    void Awake() override { RegisterMessage("LoadAd", [this] { ++loads; }); }
};
}  // namespace

TEST_F(SceneTest, NamedMessagesReachEveryReceiverOrLogAnError) {
    GameObject* ads = MakeObject("AdsController");
    auto* a = ads->AddComponent<Receiver>();
    auto* b = ads->AddComponent<Receiver>();
    ads->SendMessage("LoadAd");
    EXPECT_EQ(a->loads, 1);
    EXPECT_EQ(b->loads, 1);

    Debug::SetQuiet(true);
    ads->SendMessage("ShowAd");
    Debug::SetQuiet(false);
    EXPECT_NE(Debug::Captured().find("[error] SendMessage \"ShowAd\" has no receiver on \"AdsController\""),
              std::string::npos);
    EXPECT_EQ(a->loads, 1);
}
