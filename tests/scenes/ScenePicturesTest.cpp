// Which pictures each scene keeps: a scene's preparation draws every set its objects use, and a
// scene that loads lets go of the sets only the scenes before it used.
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "audio/Commentry.h"
#include "modes/ChallengeManager.h"
#include "modes/PowerUpData.h"
#include "modes/ProfileManager.h"
#include "modes/TeamData.h"
#include "scenes/LogoScene.h"
#include "scenes/MatchLoadingScene.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"
#include "shell/RootGameController.h"
#include "support/EngineFixture.h"

namespace {

// Each test starts with only the five scenes registered here and an empty art cache, so the keys
// it reads come from its own preparation jobs and scene loads.
class ScenePicturesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RootGameController::ResetForTests();
        ChallengeManager::ResetForTests();
        PowerUpData::ResetForTests();
        ProfileManager::ResetForTests();
        TeamData::ResetForTests();
        Commentry::ResetForTests();
        SceneManager::ClearRegistry();
        // The registry has just been cleared, so a test that loads a further scene by name needs
        // that scene's definition added to this list.
        for (const SceneDefinition& d : {SplashScene::Definition(), LogoScene::Definition(), MenuScene::Definition(),
                                         MatchLoadingScene::Definition(), MatchScene::Definition()})
            SceneManager::Register(d);
        ArtCache::Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        RootGameController::ResetForTests();
        ChallengeManager::ResetForTests();
        ArtCache::Clear();
    }

    // A failed ASSERT here returns from this helper only; the calling test carries on with its
    // next line.
    void Load(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        StepFrames(2);
        ASSERT_EQ(SceneManager::ActiveScene().name, scene);
    }

    void Challenge(TeamData::TEAM_IDS batting, TeamData::TEAM_IDS bowling) {
        ChallengeManager* cm = ChallengeManager::GetInstance();
        cm->SetCurActiveChallenge(
            cm->CreateNewChallenge(0.5f, batting, bowling, ChallengeManager::QUICK_CHALLENGE, batting));
    }

    // Searching backwards from position 0 can match only at the start, so "batsman_" is found in
    // "batsman_2" but not in "old_batsman_2". An empty list gives false.
    static bool HasPrefix(const std::vector<std::string>& keys, const std::string& prefix) {
        for (const std::string& k : keys)
            if (k.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(ScenePicturesTest, EachScenesPreparationDrawsEverySetItsObjectsUse) {
    // Set once before the loop, so that a scene's preparation and its load work from the same pair
    // of teams.
    Challenge(TeamData::INDIA, TeamData::AUSTRALIA);
    for (const char* name : {"Splash", "Logo", "Menu", "MatchLoading", "Match"}) {
        SCOPED_TRACE(name);
        const SceneDefinition* d = SceneManager::Definition(name);
        ASSERT_TRUE(d && d->prepare);
        // Without this, sets from the previous scene in the list would be counted as drawn by this
        // one's jobs.
        ArtCache::Clear();
        for (auto& job : d->prepare()) job();
        const std::vector<std::string> prepared = ArtCache::Keys();
        EXPECT_FALSE(prepared.empty());
        Load(name);
        // The cache is not cleared between the jobs and the load, so an extra key was drawn by the
        // build, and a missing one was prepared but dropped by the load. The order of the keys
        // must match too.
        EXPECT_EQ(ArtCache::Keys(), prepared) << "the build drew a set its preparation left out";
    }
    EXPECT_EQ(Debug::Captured().find("[error]"), std::string::npos) << Debug::Captured();
}

TEST_F(ScenePicturesTest, TheMenuAndTheMatchLetGoOfEachOthersPicturesAndKeepWhatBothUse) {
    Load("Menu");
    const std::vector<std::string> menu = ArtCache::Keys();
    const size_t menuBytes = ArtCache::PixelBytes();
    ASSERT_FALSE(menu.empty());

    Challenge(TeamData::INDIA, TeamData::AUSTRALIA);
    Load("Match");
    const std::vector<std::string> match = ArtCache::Keys();
    EXPECT_TRUE(HasPrefix(match, "batsman_")) << "the figures are drawn for the teams that play";
    // The match uses every set of the menu but the backdrop behind the menu and loading screens.
    ASSERT_TRUE(HasPrefix(menu, "backdrop"));
    // Both sides are booleans: for "backdrop" the cache must answer false, for any other menu key
    // true.
    for (const std::string& k : menu)
        EXPECT_EQ(ArtCache::Has(k), k != "backdrop") << k;
    EXPECT_GT(ArtCache::PixelBytes(), menuBytes);

    Load("Menu");
    // Coming back must redraw the backdrop and drop what only the match used, giving the same keys
    // and byte count as the first visit.
    EXPECT_EQ(ArtCache::Keys(), menu);
    EXPECT_EQ(ArtCache::PixelBytes(), menuBytes);

    // Another pair of teams: only their figures are drawn, the first pair's are gone.
    Challenge(TeamData::ENGLAND, TeamData::PAKISTAN);
    Load("Match");
    const std::string england = "batsman_" + std::to_string(int(TeamData::ENGLAND));
    const std::string india = "batsman_" + std::to_string(int(TeamData::INDIA));
    EXPECT_TRUE(ArtCache::Has(england));
    EXPECT_FALSE(ArtCache::Has(india));
    // The names differ but the count must not: a figure set left over from the first pair would
    // raise it.
    EXPECT_EQ(ArtCache::Keys().size(), match.size());
    EXPECT_EQ(Debug::Captured().find("[error]"), std::string::npos) << Debug::Captured();
}

}  // namespace
