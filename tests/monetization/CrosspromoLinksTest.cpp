// Store links, sharing, the native plug-in's entry, and the checks on what the server sends.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "monetization/ZindleLogger.h"
#include "monetization/crosspromoHelper.h"
#include "monetization/crosspromo_native.h"
#include "platform/NativePlugin.h"
#include "platform/PlatformSettings.h"
#include "support/EngineFixture.h"

namespace {

// The settings and the helper's fields are static and outlive a test, so they are put back both
// before and after each one. A host set by one test would otherwise turn up in the addresses the
// next one expects.
class CrosspromoLinksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlatformSettings::Reload();
        crosspromoHelper::ResetForTests();
        NativePlugin::ResetForTests();
    }
    void TearDown() override {
        crosspromoHelper::ResetForTests();
        PlatformSettings::Reload();
        EngineTest::TearDown();
    }
};

TEST_F(CrosspromoLinksTest, PackageNamesAndPictureAddressesAreCheckedBeforeUse) {
    const struct {
        const char* package;
        bool valid;
    } packages[] = {
        {"com.maker.game", true}, {"com_maker.Game2", true}, {"a", true},
        {"", false}, {"com.maker/../x", false}, {"com.maker?id=x", false}, {"com maker", false},
        {"com.maker&id=other", false}, {"com.m\xc3\xa9ker", false}, {"com.maker%2Fx", false}, {"com-maker", false},
    };
    for (auto& p : packages) {
        SCOPED_TRACE(p.package);
        EXPECT_EQ(crosspromoHelper::IsValidPackageName(p.package), p.valid);
        // StoreAddress gives an empty string for exactly the names IsValidPackageName refuses, so
        // a caller can test the address alone.
        EXPECT_EQ(crosspromoHelper::StoreAddress(p.package).empty(), !p.valid);
    }
    // Each character is a legal one, so the length alone is the reason for this refusal.
    EXPECT_FALSE(crosspromoHelper::IsValidPackageName(std::string(256, 'a')));
    EXPECT_EQ(crosspromoHelper::StoreAddress("com.maker.game"),
              "https://play.google.com/store/apps/details?id=com.maker.game");

    const struct {
        const char* address;
        bool web;
    } pictures[] = {
        {"http://cdn.test/a.png", true}, {"HTTPS://cdn.test/a.png", true}, {"https://cdn.test", true},
        {"file:///etc/passwd", false}, {"ftp://cdn.test/a.png", false}, {"javascript:alert(1)", false},
        {"//cdn.test/a.png", false}, {"http:///a.png", false}, {"https://cdn.test/a b.png", false},
        {"https://cdn.test/\n.png", false}, {"", false},
    };
    for (auto& p : pictures) EXPECT_EQ(crosspromoHelper::IsWebAddress(p.address), p.web) << p.address;
}

TEST_F(CrosspromoLinksTest, TheStoreHostAndServerComeFromTheSettings) {
    PlatformSettings::Set(crosspromoHelper::STORE_HOST_SETTING, "https://store.example.test/");
    PlatformSettings::Set(crosspromoHelper::API_SETTING, "https://promo.example.test/");
    EXPECT_EQ(crosspromoHelper::StoreAddress("com.maker.game"),
              "https://store.example.test/store/apps/details?id=com.maker.game");
    // The slash at the end of the setting is dropped, since the paths joined to it begin with
    // their own; the store host above is treated alike.
    EXPECT_EQ(crosspromoHelper::Api, "https://promo.example.test");

    ZindleLogger* logger = ZindleLogger::Instance();
    ASSERT_EQ(ZindleLogger::Instance(), logger);
    EXPECT_TRUE(logger->gameObject->isPersistent());
    logger->RateUS();
    EXPECT_EQ(Application::LastOpenedURL(),
              "https://store.example.test/store/apps/details?id=" + Application::identifier());
    // RateUS and MoreApps open the same address. Another one is opened in between, so the check
    // below can't pass on what RateUS left behind.
    Application::OpenURL("https://before.test/");
    logger->MoreApps();
    EXPECT_EQ(Application::LastOpenedURL(),
              "https://store.example.test/store/apps/details?id=" + Application::identifier());
    PlatformSettings::Set("ads.privacy_link", "https://maker.example.test/privacy");
    logger->PrivacyPolicy();
    EXPECT_EQ(Application::LastOpenedURL(), "https://maker.example.test/privacy");
}

TEST_F(CrosspromoLinksTest, SharingIsForAndroidOnly) {
    EXPECT_EQ(ZindleLogger::ShareText(), "Check out " + Application::productName() + "? \n" +
                                             "https://play.google.com/store/apps/details?id=" +
                                             Application::identifier());
    // The rest of the test holds for the desktop only, so it stops here on another platform.
    ASSERT_EQ(Application::platform(), Application::Platform::DESKTOP);
    // A known address to compare with: if it is still the last one opened after ShareAapp, sharing
    // opened nothing.
    Application::OpenURL("https://before.test/");
    Debug::ClearCapture();
    ZindleLogger::Instance()->ShareAapp();
    EXPECT_EQ(Application::LastOpenedURL(), "https://before.test/");
    EXPECT_EQ(Debug::Captured().find("Share"), std::string::npos);
}

TEST_F(CrosspromoLinksTest, TheNativeWidgetCallsThePluginOnceWhenItsSceneStarts) {
    MakeObject("NativePromo")->AddComponent<crosspromo_native>();
    // Adding the component makes no call yet; the call belongs to its start, in the first frame.
    // The two further frames show that it is not repeated.
    EXPECT_EQ(NativePlugin::CallCount(), 0);
    StepFrames(3);
    EXPECT_EQ(NativePlugin::CallCount(), 1);
    EXPECT_NE(Debug::Captured().find("NativePlugin.Call(" + Application::identifier() + ".MainActivity)"),
              std::string::npos);
}

}  // namespace
