// What the app asks of the phone: opening addresses, its identity, quitting, saving on pause.
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// Calls Application's static functions and checks the answers, partly through the text that Debug
// captures from the log. The state lives in those statics and not in the fixture, so it outlasts a
// test: SetUp turns real opening of addresses off and empties the capture, and TearDown clears the
// quit flag. The last test also goes through PlayerPrefs and a temporary folder, to see a pause
// reach the disk.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetOpenURLEnabled(false);
        Debug::ClearCapture();
    }
    void TearDown() override { Application::ClearQuit(); }
};

TEST_F(ApplicationTest, OnlyWebAndStoreAddressesAreAccepted) {
    // The url field is a std::string because one case holds a NUL byte: 20 characters of address,
    // the NUL and an x make the explicit length 22. Taken as a C string it would end at the slash
    // and be a valid address.
    const struct {
        std::string url;
        bool accepted;
    } cases[] = {
        {"market://details?id=com.crease.cricket", true},
        {"https://example.org/apps?id=1&x=%20", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"Market://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:someone@example.org", false},
        {"example.org/no-scheme", false},
        {"://missing", false},
        {"", false},
        {"https:", false},
        {"https:///path-only", false},
        {"market:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nSet-Cookie: x", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"ht tp://example.org", false},
    };
    Debug::SetQuiet(true);
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A known good address goes in first, so a refused case can show that LastOpenedURL was
        // left as it was. The capture is emptied after it, so that a refusal found in the log
        // belongs to this case.
        Application::OpenURL("http://before.example");
        Debug::ClearCapture();
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Application::LastOpenedURL(), c.url);
        } else {
            EXPECT_EQ(Application::LastOpenedURL(), "http://before.example");
            EXPECT_NE(Debug::Captured().find("OpenURL refused"), std::string::npos);
        }
    }
    Debug::SetQuiet(false);
}

TEST_F(ApplicationTest, IdentityAndPlatform) {
    EXPECT_EQ(Application::identifier(), "com.crease.cricket");
    EXPECT_EQ(Application::productName(), "Crease");
#ifdef __ANDROID__
    EXPECT_EQ(Application::platform(), Application::Platform::ANDROID);
#else
    EXPECT_EQ(Application::platform(), Application::Platform::DESKTOP);
#endif
    Application::SetPersistentDataPath("/some/data");
    EXPECT_EQ(Application::persistentDataPath(), "/some/data");
    // The path outlives this test, so it is changed back here. The quit test expects the
    // preferences folder as its answer, which holds only while no other path is set.
    Application::SetPersistentDataPath("");
}

TEST_F(ApplicationTest, QuitFlagAndSavingWhenPaused) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuit();
    EXPECT_FALSE(Application::quitRequested());

    char tmpl[] = "/tmp/crease-app-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(tmpl);
    EXPECT_EQ(Application::persistentDataPath(), tmpl);  // the preferences folder until set
    PlayerPrefs::SetInt("TotalCash", 40);
    Application::OnPause();
    // Resetting and opening the same folder again means that the 40 has to come from disk, so it
    // is found only if OnPause saved it.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(tmpl);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 40);
    PlayerPrefs::ResetForTests();
    fs::remove_all(tmpl);
}

}  // namespace
