// The loading screens' steps, waits, percentages and ad calls, and the spinner's turn and dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "shell/Loading.h"
#include "shell/Loadinggameplay.h"
#include "shell/LoadingRotator.h"
#include "shell/Splash.h"
#include "support/EngineFixture.h"

namespace {

using AdCall = LoadingProgress::AdCall;

class LoadingScreensTest : public EngineTest {
protected:
    std::vector<AdCall> ads;
    Image* slider = nullptr;
    Text* percent = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        ads.clear();
        LoadingProgress::MonotizationHook = [this](AdCall c) { ads.push_back(c); };
        // Targets of the loading screens: each draws three pictures first, one per frame.
        for (int index : {1, 2, 4}) {
            SceneManager::Register(SceneDefinition{
                "Target" + std::to_string(index), index,
                [] { return std::vector<std::function<void()>>(3, [] {}); },
                [index] { GameObject::Create("TargetRoot" + std::to_string(index)); }});
        }
    }
    void TearDown() override {
        LoadingProgress::MonotizationHook = nullptr;
        SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }

    // A loading screen as a scene makes it: a bar starting at `fill` and its percentage text.
    template <class Screen>
    Screen* Make(float fill = 0.f) {
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("LoadingScreen");
        slider = MakeObject("Fill", root)->AddComponent<Image>();
        slider->fillMethod = Image::FillMethod::HORIZONTAL;
        slider->fillAmount = fill;
        percent = MakeObject("Percent", root)->AddComponent<Text>();
        percent->text = "Loading";
        auto* s = root->AddComponent<Screen>();
        s->slider = slider;
        s->progressText = percent;
        return s;
    }

    static constexpr float kFrame = 0.1f;
};

TEST_F(LoadingScreensTest, PercentIsRoundedToNearestWithHalvesToEven) {
    struct Case { float fill; const char* text; };
    for (Case c : {Case{0.f, "0%"}, {0.2f + 0.2f + 0.2f, "60%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"},
                   {0.875f, "88%"}, {1.f, "100%"}})
        EXPECT_EQ(LoadingProgress::PercentText(c.fill), c.text) << c.fill;
}

// Each screen: "0%" when created, three steps of 0.2 one wait apart, then the load of its target
// shown as 50% to 100%, with its ad calls when created and when the load starts.
TEST_F(LoadingScreensTest, StepsThenLoadsTheTarget) {
    struct Case {
        const char* name;
        float wait;
        int target;
        std::vector<AdCall> whenCreated;
        std::vector<AdCall> whenLoadStarts;
    };
    const Case cases[] = {
        {"Splash", 0.8f, 1, {}, {}},
        {"Loading", 4.f, 2, {AdCall::ShowBannerAd, AdCall::LoadAds}, {AdCall::ShowAds}},
        {"Loadinggameplay", 5.f, 4, {AdCall::LoadAds}, {AdCall::ShowAdsNonZindle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            config.dataDir.clear();  // a new data folder too
            SetUp();
        }
        LoadingProgress* screen = nullptr;
        if (c.target == 1) screen = Make<Splash>();
        else if (c.target == 2) screen = Make<Loading>();
        else screen = Make<Loadinggameplay>();
        EXPECT_FLOAT_EQ(screen->StepWait(), c.wait);
        EXPECT_EQ(screen->TargetScene(), c.target);
        EXPECT_EQ(percent->text, "0%");
        EXPECT_EQ(ads, c.whenCreated);

        // The waits count from the frame after the one the screen was made in.
        const int framesPerWait = static_cast<int>(c.wait / kFrame + 0.5f);
        for (int step = 1; step <= 2; ++step) {
            StepFrames(framesPerWait - 1, kFrame);
            EXPECT_FLOAT_EQ(slider->fillAmount, 0.2f * (step - 1));
            StepFrames(1, kFrame);
            EXPECT_FLOAT_EQ(slider->fillAmount, 0.2f * step);
            EXPECT_EQ(percent->text, std::to_string(20 * step) + "%");
        }
        EXPECT_EQ(ads, c.whenCreated);
        StepFrames(framesPerWait - 1, kFrame);
        EXPECT_FLOAT_EQ(slider->fillAmount, 0.4f);
        // Third step (60%) and, in the same frame, the load starts: the bar drops back to half.
        StepFrames(1, kFrame);
        EXPECT_FLOAT_EQ(slider->fillAmount, 0.5f);
        EXPECT_EQ(percent->text, "50%");
        std::vector<AdCall> all = c.whenCreated;
        all.insert(all.end(), c.whenLoadStarts.begin(), c.whenLoadStarts.end());
        EXPECT_EQ(ads, all);

        // Three pictures to draw: 1/4 and 2/4 of the load shown, then the target replaces the screen.
        StepFrames(1, kFrame);
        EXPECT_FLOAT_EQ(slider->fillAmount, 0.625f);
        EXPECT_EQ(percent->text, "62%");
        StepFrames(1, kFrame);
        EXPECT_EQ(percent->text, "75%");
        StepFrames(1, kFrame);
        EXPECT_EQ(SceneManager::ActiveScene().buildIndex, c.target);
        EXPECT_NE(GameObject::Find("TargetRoot" + std::to_string(c.target)), nullptr);
        EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
        EXPECT_EQ(ads, all) << "no ad call after the load started";
    }
}

TEST_F(LoadingScreensTest, ABarStartingHighStopsAtFull) {
    Make<Splash>(0.5f);
    const int framesPerWait = 8;
    StepFrames(framesPerWait, kFrame);
    EXPECT_EQ(percent->text, "70%");
    StepFrames(framesPerWait, kFrame);
    EXPECT_EQ(percent->text, "90%");
    // The third step would be 110%: the bar is full. Then the load shows 50% and up.
    StepFrames(framesPerWait, kFrame);
    EXPECT_EQ(percent->text, "50%");
}

TEST_F(LoadingScreensTest, AMissingTargetLeavesTheScreenStanding) {
    SceneManager::ClearRegistry();
    Make<Splash>();
    StepFrames(24 + 3, kFrame);
    EXPECT_NE(GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_EQ(percent->text, "60%");
}

class LoadingRotatorTest : public EngineTest {
protected:
    LoadingRotator* rotator = nullptr;
    Image* spinner = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // Steps of 1/32 s and an interval of 1/4 s: exactly 8 steps per dot change.
        Time::fixedDeltaTime = 1.f / 32;
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("LoadingRotator");
        spinner = MakeObject("Spinner", root)->AddComponent<Image>();
        label = MakeObject("Label", root)->AddComponent<Text>();
        label->text = "Loading";
        rotator = root->AddComponent<LoadingRotator>();
        rotator->RotaeImage = spinner;
        rotator->LoadingText = label;
        rotator->interval = 0.25f;
    }
    void Steps(int n) { StepFrames(n, 1.f / 32); }
};

TEST_F(LoadingRotatorTest, TurnsEveryStepAndCyclesTheDots) {
    EXPECT_EQ(rotator->baseText, "Loading");
    EXPECT_EQ(rotator->dots, "");
    Steps(1);
    EXPECT_FLOAT_EQ(spinner->transform().localRotation, 5.f);
    const char* cycle[] = {"Loading.", "Loading..", "Loading...", "Loading", "Loading."};
    Steps(6);
    EXPECT_EQ(label->text, "Loading");
    for (const char* expected : cycle) {
        Steps(1);
        EXPECT_EQ(label->text, expected);
        Steps(7);
        EXPECT_EQ(label->text, expected) << "no change between two dot steps";
    }
    // 47 steps: 235 degrees.
    EXPECT_FLOAT_EQ(spinner->transform().localRotation, 235.f);
}

TEST_F(LoadingRotatorTest, HoldsStillWhileInactiveAndGoesOnFromItsDots) {
    Steps(16);
    ASSERT_EQ(label->text, "Loading..");
    const float angle = spinner->transform().localRotation;
    rotator->gameObject->SetActive(false);
    Steps(40);
    EXPECT_EQ(label->text, "Loading..");
    EXPECT_FLOAT_EQ(spinner->transform().localRotation, angle);
    rotator->gameObject->SetActive(true);
    Steps(8);
    EXPECT_EQ(label->text, "Loading...");
}

TEST_F(LoadingRotatorTest, OtherDotsStayAsTheyAre) {
    EXPECT_EQ(LoadingRotator::NextDots("...."), "....");
    EXPECT_EQ(LoadingRotator::NextDots("x"), "x");
}

}  // namespace
