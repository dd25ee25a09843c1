#include <filesystem>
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
        PlatformSettings::Reload();
    }
    std::string Path() const { return dataDir + "/settings.json"; }
    nlohmann::json OnDisk() const {
        std::ifstream in(Path());
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str(), nullptr, false);
    }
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
    PlatformSettings::Register("test.server", "https://example.org/");
    file = OnDisk();
    EXPECT_EQ(file["test.server"], "https://example.org/");
    EXPECT_EQ(file["custom"], "kept");
    EXPECT_EQ(file["ads.tesk.app_key"], "1234abcd");
    EXPECT_TRUE(file.contains("ads.privacy_link")) << "missing defaults were added";
    EXPECT_EQ(PlatformSettings::GetString("test.server"), "https://example.org/");
}

TEST_F(PlatformSettingsTest, BadValuesAndBrokenFilesFallBackToDefaultsWithALogLine) {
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
    PlatformSettings::Register("test.other", 1.5);
    std::ifstream in(Path());
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "{not json") << "the owner's file is left as it is";
    EXPECT_EQ(PlatformSettings::GetString("no.such.key"), "");
}
