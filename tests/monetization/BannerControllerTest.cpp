/*
 * Drives the ad banner through the calls the game makes, Monotization's show and hide, and watches
 * the controller's newBanner and the static showingbanner as frames pass. A banner object exists
 * from the show call on, but it counts as showing only once the demo load delay has run out. The
 * tests place further calls before, during and after that delay to pin what each one does.
 */
#include "monetization/AdsFixture.h"
#include "monetization/Monotization.h"
#include "monetization/Zindle_Banner.h"

class BannerControllerTest : public AdsTest {
protected:
    BannerController* Make() {
        GameObject* go = BannerController::CreateSceneObject();
        // The component is handed out after a frame has passed, so no test calls into a controller
        // that has not yet run.
        StepFrames(1);
        return go->GetComponent<BannerController>();
    }
};

TEST_F(BannerControllerTest, ShowTwiceMakesOneBannerThatLoadsAtTheTop) {
    PlayerPrefs::SetInt("productPurchased", 1);  // the banner is not switched off by it
    BannerController* bc = Make();
    EXPECT_TRUE(bc->gameObject->isPersistent());
    Monotization::ShowBannerAd();
    GameObject* first = bc->newBanner;
    ASSERT_NE(first, nullptr);
    Monotization::ShowBannerAd();
    // The first banner is still loading here, so the second call has to go by newBanner and not by
    // showingbanner.
    EXPECT_EQ(bc->newBanner, first);
    StepFrames(1);
    EXPECT_FALSE(BannerController::showingbanner);
    StepSeconds(1.05);  // the demo banner's load delay
    EXPECT_TRUE(BannerController::showingbanner);
    auto* zb = first->GetComponent<Zindle_Banner>();
    ASSERT_NE(zb, nullptr);
    EXPECT_TRUE(zb->showingad);
    ASSERT_TRUE(zb->bannerView->Showing());
    GameObject* strip = zb->bannerView->Strip()->FindChild("DemoBannerStrip");
    // The strip's centre lies half its height below a top edge at 480, so y is 455.
    EXPECT_FLOAT_EQ(strip->transform.localPosition.y, 480 - 25) << "a 50-high strip at the top";
    EXPECT_EQ(zb->currentScreenOrientation, Zindle_Banner::ScreenOrientation::PORTRAIT);
    EXPECT_NE(Debug::Captured().find("Banner logged impression."), std::string::npos);

    Monotization::HideBannerAd();
    EXPECT_EQ(bc->newBanner, nullptr);
    EXPECT_FALSE(BannerController::showingbanner);
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("DemoBanner"), nullptr) << "the view went with the banner";
    Monotization::ShowBannerAd();
    EXPECT_NE(bc->newBanner, nullptr) << "a new banner after a hide";
    EXPECT_EQ(BannerController::CreateSceneObject(), bc->gameObject) << "one controller";
}

TEST_F(BannerControllerTest, HideWhileLoadingIsIgnoredAndTheBannerShowsWhenLoaded) {
    BannerController* bc = Make();
    Monotization::ShowBannerAd();
    StepFrames(2);
    // Hiding acts on a banner that shows; showingbanner is still false two frames into the load,
    // so newBanner stays.
    Monotization::HideBannerAd();
    GameObject* banner = bc->newBanner;
    ASSERT_NE(banner, nullptr);
    StepSeconds(1.1);
    EXPECT_EQ(bc->newBanner, banner);
    EXPECT_TRUE(BannerController::showingbanner);
    EXPECT_NE(GameObject::Find("DemoBanner"), nullptr);
}

TEST_F(BannerControllerTest, AFailedBannerStaysAndNoSecondIsMade) {
    // This setting makes the banner request end in "No fill".
    Network("banner", 0);
    BannerController* bc = Make();
    Monotization::ShowBannerAd();
    GameObject* banner = bc->newBanner;
    StepSeconds(1.1);
    EXPECT_NE(Debug::Captured().find("Banner failed to load with error: No fill"), std::string::npos);
    EXPECT_FALSE(BannerController::showingbanner);
    Monotization::ShowBannerAd();
    EXPECT_EQ(bc->newBanner, banner);
    Monotization::HideBannerAd();
    EXPECT_EQ(bc->newBanner, banner) << "not shown, so not hidden";
}
