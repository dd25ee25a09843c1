/*
 * Checks how settings are read from and written to settings.json: defaults fill the gaps, an
 * owner's values win when they have the right type, and a file that can't be used is left
 * untouched. Each test puts something at the path, calls Reload() to make the settings read it,
 * then compares the values in memory with what is on disk. Changes made after a bad file still
 * work, but only in memory.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/PlatformSettings.h"
#include "support/EngineFixture.h"

class PlatformSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the engine's set-up so that the settings are read from this test's own data
        // folder.
        PlatformSettings::Reload();
    }
    std::string Path() const { return dataDir + "/settings.json"; }
    nlohmann::json OnDisk() const {
        std::ifstream in(Path());
        std::stringstream s;
        s << in.rdbuf();
        // With exceptions turned off, broken JSON gives a discarded value, which then fails
        // is_object() instead of throwing out of the test.
        return nlohmann::json::parse(s.str(), nullptr, false);
    }
    // Replaces the whole file. The stream closes on return, so the text is on disk before the
    // Reload() that follows.
    void Write(const std::string& text) const {
        std::ofstream out(Path());
        out << text;
    }
};

TEST_F(PlatformSettingsTest, FirstStartWritesEveryDefaultAndKeepsWhatTheOwnerWrote) {
    EXPECT_EQ(PlatformSettings::FilePath(), Path());
    EXPECT_EQ(PlatformSettings::GetString("ads.vexaad.game_id").size(), 7u);
    nlohmann::json file = OnDisk();
    ASSERT_TRUE(file.is_object());
    EXPECT_TRUE(file.contains("ads.zindle.interstitial_placement"));
    EXPECT_TRUE(file.contains("demo.tesk.fill_rate"));

    // An owner's edits stay; a key added to the game later joins the existing file.
    Write(R"({"ads.tesk.app_key": "1234abcd", "demo.zindle.fill_rate": 0.25, "custom": "kept"})");
    PlatformSettings::Reload();
    EXPECT_EQ(PlatformSettings::GetString("ads.tesk.app_key"), "1234abcd");
    EXPECT_FLOAT_EQ(PlatformSettings::GetFloat("demo.zindle.fill_rate"), 0.25f);
    // Registering a new key writes the file straight away; it is read back on the next line
    // without another reload.
    PlatformSettings::Register("test.server", "https://example.org/");
    file = OnDisk();
    EXPECT_EQ(file["test.server"], "https://example.org/");
    EXPECT_EQ(file["custom"], "kept");
    EXPECT_EQ(file["ads.tesk.app_key"], "1234abcd");
    EXPECT_TRUE(file.contains("ads.privacy_link")) << "missing defaults were added";
    EXPECT_EQ(PlatformSettings::GetString("test.server"), "https://example.org/");
}

TEST_F(PlatformSettingsTest, BadValuesAndBrokenFilesFallBackToDefaultsWithALogLine) {
    // Each value has the wrong type: text where a number belongs, and a number where text belongs.
    // The number is not turned into text, so the default id comes back and not 1234567.
    Write(R"({"demo.pellar.load_delay": "soon", "ads.vexaad.game_id": 1234567})");
    PlatformSettings::Reload();
    EXPECT_FLOAT_EQ(PlatformSettings::GetFloat("demo.pellar.load_delay"), 2.5f);
    EXPECT_EQ(PlatformSettings::GetString("ads.vexaad.game_id"), "1000001");
    EXPECT_NE(Debug::Captured().find("demo.pellar.load_delay should be a number"), std::string::npos);

    Debug::ClearCapture();
    Write("{not json");
    PlatformSettings::Reload();
    EXPECT_EQ(PlatformSettings::GetString("ads.privacy_link"), "https://example.com/privacy");
    EXPECT_NE(Debug::Captured().find("is not a JSON object"), std::string::npos);
    // On a good file this would add the key to disk. Here it must not, since writing would destroy
    // whatever the owner was trying to fix.
    PlatformSettings::Register("test.other", 1.5);
    std::ifstream in(Path());
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "{not json") << "the owner's file is left as it is";
    EXPECT_EQ(PlatformSettings::GetString("no.such.key"), "");
}

// Whatever is at the settings path, the game starts on the defaults it can keep and the
// owner's file is never rewritten or lost.
TEST_F(PlatformSettingsTest, DeepHugeAndOddFilesNeverStopTheGame) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool keepsOwnerValue;  // the file is read and its good value used
    };
    // The text is captured by value, so it lives as long as the stored function. The temporary
    // stream closes at the end of its statement, which flushes the file.
    auto text = [](std::string t) { return [t](const std::string& p) { std::ofstream(p, std::ios::binary) << t; }; };
    // Each entry defeats a plain read in its own way: deep nesting can exhaust the stack of a
    // recursive parser, a FIFO with no writer blocks on open, /dev/zero never ends, and a folder
    // can't be read as a file.
    const Case cases[] = {
        {"a value nested 100,000 deep",
         text("{\"ads.tesk.app_key\": \"1234abcd\", \"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
         true},
        {"larger than allowed", text("{\"pad\": \"" + std::string(2 * 1024 * 1024, ' ') + "\"}"), false},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        {"a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, false},
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Clears whatever the previous case left, be it a file, FIFO, link or folder. A link is
        // removed without touching its target, and the error code keeps a missing path from
        // throwing.
        std::filesystem::remove_all(Path(), ec);
        c.make(Path());
        struct stat before {};
        // lstat looks at the link itself, so the device case compares the symlink and not
        // /dev/zero.
        ASSERT_EQ(lstat(Path().c_str(), &before), 0);
        Debug::ClearCapture();
        PlatformSettings::Reload();
        EXPECT_EQ(PlatformSettings::GetString("ads.tesk.app_key"), c.keepsOwnerValue ? "1234abcd" : "0000abcd");
        PlatformSettings::Set("demo.rewarded.seconds", 4.0);  // a write asked for later
        EXPECT_FLOAT_EQ(PlatformSettings::GetFloat("demo.rewarded.seconds"), 4.f);
        EXPECT_NE(Debug::Captured().find("Settings: " + Path()), std::string::npos) << Debug::Captured();
        // Keeps the log from echoing the contents: the nested value alone is 200,000 brackets.
        EXPECT_LT(Debug::Captured().size(), 2000u);
        struct stat after {};
        ASSERT_EQ(lstat(Path().c_str(), &after), 0);
        // Replacing the file by renaming a new one over it would change the inode, and most
        // rewrites in place would change the size, so the two checks together cover both ways of
        // saving.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the owner's file is left as it is";
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
    }
}
