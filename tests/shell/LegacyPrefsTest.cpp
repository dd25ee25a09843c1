// The logo screen: its timing, and carrying the previous version's preferences file over once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "shell/LogoSplashController.h"
#include "shell/RootGameController.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class LegacyPrefsTest : public EngineTest {
protected:
    LogoSplashController* logo = nullptr;
    GameObject* logoScreen = nullptr;
    Text* debug = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        RootGameController::ResetForTests();
        // The menu the logo leads to.
        SceneManager::Register(SceneDefinition{"Menu", 2, nullptr, [] { GameObject::Create("MenuRoot"); }});
    }
    void TearDown() override {
        RootGameController::ResetForTests();
        SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }

    std::string LegacyPath() const { return dataDir + "/shared_prefs/Cocos2dxPrefsFile.xml"; }

    void WriteLegacy(const std::string& text) {
        fs::create_directories(dataDir + "/shared_prefs");
        std::ofstream(LegacyPath(), std::ios::binary) << text;
    }

    // The logo scene as the game builds it; its Start (and so the migration) runs in the first frame.
    void StartLogo(float splashTime = 1.f) {
        {
            GameObject::BuildScope scope;
            GameObject* root = MakeObject("LogoScene");
            logoScreen = MakeObject("LogoScreen", root);
            debug = MakeObject("DebugPref", root)->AddComponent<Text>();
            logo = root->AddComponent<LogoSplashController>();
            logo->SplashTime = splashTime;
            logo->LogoScreen = logoScreen;
            logo->DebugPref = debug;
        }
        StepFrames(1, 0.25f);
    }

    // The preferences as a fresh start of the program finds them on disk.
    static void ReloadFromDisk() {
        std::string dir = PlayerPrefs::DataDir();
        PlayerPrefs::ResetForTests();
        PlayerPrefs::Open(dir);
    }

    bool Failed() const { return debug->color == LogoSplashController::ERROR_COLOR; }
    std::string ErrorLine() const { return "\nERROR: Native Exception for path = " + LegacyPath(); }
    static bool EndsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

const char* const kHeader = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

TEST_F(LegacyPrefsTest, EveryEntryIsCarriedOverByItsType) {
    WriteLegacy(std::string(kHeader) +
                "<map>\n"
                "    <boolean name=\"musicOn\" value=\"true\" />\n"
                "    <boolean name=\"sfxOn\" value=\"false\" />\n"
                "    <boolean name=\"wrapped\" value=\"is-true-here\" />\n"
                "    <boolean name=\"shouty\" value=\"TRUE\" />\n"
                "    <boolean name=\"unknown\" value=\"yes\" />\n"
                "    <int name=\"TotalCash\" value=\"1250\" />\n"
                "    <int name=\"negative\" value=\"-7\" />\n"
                "    <int name=\"padded\" value=\" 12 \" />\n"
                "    <int name=\"letters\" value=\"12abc\" />\n"
                "    <int name=\"decimal\" value=\"3.5\" />\n"
                "    <int name=\"huge\" value=\"99999999999\" />\n"
                "    <int name=\"blank\" value=\"\" />\n"
                "    <float name=\"avg\" value=\"7.25\" />\n"
                "    <float name=\"tiny\" value=\"-1e-2\" />\n"
                "    <float name=\"word\" value=\"fast\" />\n"
                "    <long name=\"since\" value=\"1467012345678\" />\n"
                "    <string name=\"team\" value=\" Mumbai &amp; co \" />\n"
                "</map>\n");
    StartLogo();

    struct IntCase { const char* key; int value; };
    for (IntCase c : {IntCase{"musicOn", 1}, {"sfxOn", 0}, {"wrapped", 1}, {"TotalCash", 1250}, {"negative", -7},
                      {"padded", 12}, {"letters", 0}, {"decimal", 0}, {"huge", 0}, {"blank", 0}}) {
        ASSERT_EQ(PlayerPrefs::Ints().count(c.key), 1u) << c.key;
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.value) << c.key;
    }
    // A boolean that says neither "true" nor "false" (the check is case-sensitive) writes nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("shouty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unknown"));
    ASSERT_EQ(PlayerPrefs::Floats().count("avg"), 1u);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("avg"), 7.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("tiny"), -0.01f);
    ASSERT_EQ(PlayerPrefs::Floats().count("word"), 1u);
    EXPECT_EQ(PlayerPrefs::GetFloat("word", -1.f), 0.f);
    // Any other type keeps its text unchanged, as a string.
    EXPECT_EQ(PlayerPrefs::GetString("since"), "1467012345678");
    EXPECT_EQ(PlayerPrefs::GetString("team"), " Mumbai & co ");
    EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);

    const std::string& t = debug->text;
    EXPECT_EQ(t.rfind("Checking Old pref ...\nText Fetched...Data:\n<map>\n", 0), 0u) << t;
    EXPECT_NE(t.find("\nXML Loaded ...Data Count:\n17\nType: boolean   Key: musicOn   value: true"), std::string::npos) << t;
    EXPECT_NE(t.find("\nType: long   Key: since   value: 1467012345678"), std::string::npos);
    EXPECT_TRUE(EndsWith(t, "\nType: string   Key: team   value:  Mumbai & co \nSucessfully Applied ...")) << t;
    EXPECT_FALSE(Failed());
}

TEST_F(LegacyPrefsTest, CarriedOverValuesAreOnDiskAtOnce) {
    WriteLegacy(std::string(kHeader) + "<map><int name=\"TotalCash\" value=\"300\" /><float name=\"rr\" value=\"1.5\" /></map>");
    StartLogo();
    ReloadFromDisk();  // as if the program were killed right after the logo appeared
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 300);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("rr"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);
}

TEST_F(LegacyPrefsTest, AFileWithoutDeclarationKeepsItsFirstCharacter) {
    WriteLegacy("<map>\n    <int name=\"TotalCash\" value=\"640\" />\n</map>\n");
    StartLogo();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 640);
    EXPECT_FALSE(Failed()) << debug->text;
    EXPECT_NE(debug->text.find("Text Fetched...Data:\n<map>"), std::string::npos) << debug->text;
}

TEST_F(LegacyPrefsTest, HeaderRemoval) {
    struct Case { std::string in, out; };
    for (const Case& c : {Case{std::string(kHeader) + "<map/>", "<map/>"},
                          Case{"<?xml version='1.0'?>\r\n<map/>", "\n<map/>"},
                          Case{"<map/>", "<map/>"},                              // nothing to take off
                          Case{"<?xml version='1.0' <map/>", "<?xml version='1.0' <map/>"},  // unfinished
                          Case{"<?xml version='1.0'?>", ""},
                          // Right after the declaration comes the line break it skips; without one
                          // the root's first character goes with it.
                          Case{"<?xml version='1.0'?><map/>", "map/>"}})
        EXPECT_EQ(LogoSplashController::RemoveHeader(c.in), c.out) << c.in;
}

TEST_F(LegacyPrefsTest, FailuresStopWithTheRedErrorLine) {
    struct Case {
        const char* what;
        bool write;
        std::string text;
        const char* tailBeforeError;   // the debug text just before the error line
    };
    const std::string entries = "<int name=\"first\" value=\"1\" /><int name=\"second\" value=\"2\" />";
    const Case cases[] = {
        {"missing file", false, "", "Checking Old pref ..."},
        {"broken XML", true, std::string(kHeader) + "<map><int name=\"first\" value=\"1\" ></map>",
         "Text Fetched...Data:\n<map><int name=\"first\" value=\"1\" ></map>"},
        {"empty file", true, "", "Text Fetched...Data:\n"},
        {"no name", true, std::string(kHeader) + "<map>" + entries + "<int value=\"3\" /><int name=\"fourth\" value=\"4\" /></map>",
         "Type: int   Key: second   value: 2"},
        {"string as element text", true,
         std::string(kHeader) + "<map>" + entries + "<string name=\"team\">KKR</string><int name=\"fourth\" value=\"4\" /></map>",
         "Type: int   Key: second   value: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0]) {  // a fresh install for each case
            TearDown();
            config.dataDir.clear();  // a new data folder too
            SetUp();
        }
        if (c.write) WriteLegacy(c.text);
        StartLogo();
        EXPECT_TRUE(Failed());
        EXPECT_TRUE(EndsWith(debug->text, std::string(c.tailBeforeError) + ErrorLine())) << debug->text;
        EXPECT_EQ(debug->text.find("Sucessfully Applied"), std::string::npos);
        EXPECT_NE(Debug::Captured().find("Legacy preferences: " + LegacyPath()), std::string::npos);
        // Entries before the bad one stay written, the ones after it are not.
        const bool reachedEntries = std::string(c.what) == "no name" || std::string(c.what) == "string as element text";
        EXPECT_EQ(PlayerPrefs::HasKey("first"), reachedEntries);
        EXPECT_EQ(PlayerPrefs::HasKey("second"), reachedEntries);
        EXPECT_FALSE(PlayerPrefs::HasKey("fourth"));
        EXPECT_FALSE(PlayerPrefs::HasKey("team"));
        // The attempt counts: the next start does not try again.
        ReloadFromDisk();
        EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);
    }
}

TEST_F(LegacyPrefsTest, ABrokenFileLeavesWhatWasSavedIntact) {
    PlayerPrefs::SetInt("TotalCash", 900);
    PlayerPrefs::SetString("lastSelectedTeam", "3");
    ASSERT_TRUE(PlayerPrefs::Save());
    WriteLegacy(std::string(kHeader) + "<map><int name=\"TotalCash\" value=\"5\"");
    StartLogo();
    ASSERT_TRUE(Failed());
    ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 900);
    EXPECT_EQ(PlayerPrefs::GetString("lastSelectedTeam"), "3");
}

TEST_F(LegacyPrefsTest, RunsOnceAndASecondStartSaysSo) {
    WriteLegacy(std::string(kHeader) + "<map><int name=\"TotalCash\" value=\"10\" /></map>");
    StartLogo();
    ASSERT_EQ(PlayerPrefs::GetInt("TotalCash"), 10);
    PlayerPrefs::SetInt("TotalCash", 75);  // played on since
    ASSERT_TRUE(PlayerPrefs::Save());

    // The next start of the program, with the legacy file still there.
    GameObject::Destroy(logo->gameObject);
    StepFrames(1, 0.25f);
    ReloadFromDisk();
    Debug::ClearCapture();
    StartLogo();
    EXPECT_EQ(debug->text, "Old data already applied");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 75);
    EXPECT_EQ(Debug::Captured().find("Legacy preferences"), std::string::npos) << "no file is read";
}

TEST_F(LegacyPrefsTest, LogoHidesAfterOneAndAHalfSplashTimesAndTheMenuFollows) {
    StartLogo(2.f);  // frame 1 (0.25 s frames); the logo routine starts here
    auto menuRequested = [] { return Debug::Captured().find("loading scene \"Menu\"") != std::string::npos; };
    StepFrames(11, 0.25f);  // 2.75 s after it
    EXPECT_TRUE(logoScreen->activeSelf());
    StepFrames(1, 0.25f);   // 3 s
    EXPECT_FALSE(logoScreen->activeSelf());
    StepFrames(3, 0.25f);   // 3.75 s
    EXPECT_FALSE(menuRequested());
    EXPECT_EQ(SceneManager::ActiveScene().name, "");
    StepFrames(1, 0.25f);   // 4 s: the menu starts loading in the background
    EXPECT_TRUE(menuRequested());
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    StepFrames(1, 0.25f);   // and replaces the logo scene
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("LogoScene"), nullptr);
}

}  // namespace
