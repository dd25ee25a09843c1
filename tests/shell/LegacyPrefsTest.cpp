// The logo screen: its timing, and carrying the previous version's preferences file over once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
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

    // A new install in a new data folder, for the next case of a table.
    void FreshInstall() {
        TearDown();
        config.dataDir.clear();
        SetUp();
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

// The file as a phone writes it: strings as element text, a set, a long; and the same entries
// however the file's first line is laid out.
TEST_F(LegacyPrefsTest, AnAndroidWrittenFileCarriesEveryEntryWhateverItsFirstLine) {
    const std::string body =
        "<map>\n"
        "    <string name=\"lastTeam\">Ravi &amp; Co</string>\n"
        "    <string name=\"empty\"></string>\n"
        "    <string name=\"alsoEmpty\" />\n"
        "    <string name=\"spaces\">  </string>\n"
        "    <int name=\"TotalCash\" value=\"1250\" />\n"
        "    <long name=\"LastPlayed\" value=\"1712345678901\" />\n"
        "    <float name=\"BestRate\" value=\"7.25\" />\n"
        "    <boolean name=\"SoundOn\" value=\"true\" />\n"
        "    <set name=\"teams\">\n"
        "        <string>KKR</string>\n"
        "        <string>M&quot;I</string>\n"
        "    </set>\n"
        "    <set name=\"noTeams\" />\n"
        "    <int value=\"3\" />\n"
        "    <int name=\"after\" value=\"4\" />\n"
        "</map>\n";
    const std::string decl = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>";
    struct Case { const char* what; std::string text; };
    std::string crlf;
    for (char ch : decl + "\n" + body) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const Case cases[] = {
        {"line break after the declaration", decl + "\n" + body},
        {"<map> on the declaration's line", decl + body},
        {"CRLF line ends", crlf},
        {"byte-order mark", "\xEF\xBB\xBF" + decl + "\n" + body},
        {"no declaration", body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0]) FreshInstall();
        WriteLegacy(c.text);
        StartLogo();
        EXPECT_FALSE(Failed()) << debug->text;
        EXPECT_EQ(PlayerPrefs::GetString("lastTeam", "?"), "Ravi & Co");
        for (const char* key : {"empty", "alsoEmpty"}) {
            ASSERT_EQ(PlayerPrefs::Strings().count(key), 1u) << key;
            EXPECT_EQ(PlayerPrefs::GetString(key, "?"), "") << key;
        }
        EXPECT_EQ(PlayerPrefs::GetString("spaces", "?"), "  ");
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 1250);
        EXPECT_EQ(PlayerPrefs::GetString("LastPlayed"), "1712345678901");
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BestRate"), 7.25f);
        EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("teams"), "[\"KKR\",\"M\\\"I\"]");
        EXPECT_EQ(PlayerPrefs::GetString("noTeams", "?"), "[]");
        // The entry without a name is skipped; the one after it still comes over.
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 4);
        EXPECT_NE(Debug::Captured().find("entry 11 <int> has no \"name\"; skipped"), std::string::npos);
        EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);
        EXPECT_TRUE(EndsWith(debug->text, "\nSucessfully Applied ...")) << debug->text;
        EXPECT_NE(debug->text.find("Text Fetched...Data:\n<map>"), std::string::npos) << debug->text;
        // The old file is only read.
        std::ifstream in(LegacyPath(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    }
}

TEST_F(LegacyPrefsTest, HeaderRemoval) {
    struct Case { std::string in, out; };
    for (const Case& c : {Case{std::string(kHeader) + "<map/>", "<map/>"},
                          Case{"<?xml version='1.0'?>\r\n<map/>", "<map/>"},
                          Case{"<?xml version='1.0'?><map/>", "<map/>"},
                          Case{"\xEF\xBB\xBF<?xml version='1.0'?>\n<map/>", "<map/>"},
                          Case{"<map/>", "<map/>"},                                          // nothing to take off
                          Case{"<?xml version='1.0' <map/>", "<?xml version='1.0' <map/>"},  // unfinished
                          Case{"<?xml version='1.0'?>", ""}})
        EXPECT_EQ(LogoSplashController::RemoveHeader(c.in), c.out) << c.in;
}

TEST_F(LegacyPrefsTest, AFreshInstallShowsNoError) {
    StartLogo();
    EXPECT_FALSE(Failed());
    EXPECT_EQ(debug->text.find("ERROR"), std::string::npos) << debug->text;
    EXPECT_EQ(Debug::Captured().find("[error]"), std::string::npos) << Debug::Captured();
    EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);
}

// A file that is there but cannot be used: the red error line, nothing of it written, what was
// saved before kept, and the attempt not made again.
TEST_F(LegacyPrefsTest, AnUnusableFileShowsTheRedErrorLineAndKeepsWhatWasSaved) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* tailBeforeError;  // the debug text just before the error line
    };
    auto text = [](std::string t) { return [t](const std::string& path) { std::ofstream(path, std::ios::binary) << t; }; };
    const Case cases[] = {
        {"broken XML", text(std::string(kHeader) + "<map><int name=\"TotalCash\" value=\"1\" ></map>"),
         "Text Fetched...Data:\n<map><int name=\"TotalCash\" value=\"1\" ></map>"},
        {"cut off", text(std::string(kHeader) + "<map><int name=\"TotalCash\" value=\"5\""), nullptr},
        {"empty file", text(""), "Text Fetched...Data:\n"},
        {"only a declaration", text(kHeader), "Text Fetched...Data:\n"},
        {"a folder", [](const std::string& path) { fs::create_directories(path); }, "Checking Old pref ..."},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "Checking Old pref ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0]) FreshInstall();
        PlayerPrefs::SetInt("TotalCash", 900);
        ASSERT_TRUE(PlayerPrefs::Save());
        fs::create_directories(dataDir + "/shared_prefs");
        c.make(LegacyPath());
        StartLogo();
        EXPECT_TRUE(Failed());
        if (c.tailBeforeError) EXPECT_TRUE(EndsWith(debug->text, std::string(c.tailBeforeError) + ErrorLine())) << debug->text;
        else EXPECT_TRUE(EndsWith(debug->text, ErrorLine())) << debug->text;
        EXPECT_EQ(debug->text.find("Sucessfully Applied"), std::string::npos);
        EXPECT_NE(Debug::Captured().find("Legacy preferences: " + LegacyPath()), std::string::npos);
        ReloadFromDisk();
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 900);
        EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);
    }
}

// A file of 20,000 entries comes over whole, and the logo screen shows only the start of it.
TEST_F(LegacyPrefsTest, AHugeFileIsCarriedWholeButShownInShort) {
    std::string text = kHeader;
    text += "<map>\n";
    for (int i = 0; i < 20000; ++i)
        text += "    <string name=\"key" + std::to_string(i) + "\">" + std::string(20, 'v') + "</string>\n";
    text += "</map>\n";
    WriteLegacy(text);
    StartLogo();
    EXPECT_FALSE(Failed());
    EXPECT_EQ(PlayerPrefs::Strings().size(), 20000u);
    EXPECT_EQ(PlayerPrefs::GetString("key19999"), std::string(20, 'v'));
    EXPECT_LT(debug->text.size(), 2000u);
    EXPECT_NE(debug->text.find("\n... and 19980 more\nSucessfully Applied ..."), std::string::npos) << debug->text;
    EXPECT_NE(debug->text.find(Debug::Str("characters in all")), std::string::npos);
}

// Thousands of entries that do not fit their type still come over by the rules, and the log
// gets a few lines about them, not thousands.
TEST_F(LegacyPrefsTest, ManyOddEntriesGetAFewLogLines) {
    std::string text = std::string(kHeader) + "<map>\n";
    for (int i = 0; i < 5000; ++i) text += "<boolean name=\"b" + std::to_string(i) + "\" value=\"maybe\" />\n";
    text += "<int name=\"n\" value=\"many\" /><int name=\"TotalCash\" value=\"9\" /></map>\n";
    WriteLegacy(text);
    StartLogo();
    EXPECT_FALSE(Failed());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("n"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b4999"));
    const std::string& log = Debug::Captured();
    size_t warnings = 0;
    for (size_t at = log.find("[warn]"); at != std::string::npos; at = log.find("[warn]", at + 1)) ++warnings;
    EXPECT_LE(warnings, 21u) << log;
    EXPECT_NE(log.find("4981 more entries did not fit their type or name"), std::string::npos) << log;
}

// Once, even when the old file names the game's own migration flag: that entry is never applied,
// so the player's later progress is not overwritten by the old file on the next start.
TEST_F(LegacyPrefsTest, RunsOnceAndASecondStartSaysSo) {
    WriteLegacy(std::string(kHeader) +
                "<map><int name=\"OldPrefChecked\" value=\"0\" /><string name=\"oldprefchecked\">0</string>"
                "<int name=\"TotalCash\" value=\"10\" /></map>");
    StartLogo();
    ASSERT_EQ(PlayerPrefs::GetInt("TotalCash"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("oldprefchecked"));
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
