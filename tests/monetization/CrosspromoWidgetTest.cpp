// The cross-promotion widgets against a small server on the loopback address: the list and
// the pictures fetched without holding up a frame, the shared rotation, the store links, and
// every kind of bad answer leaving the widget hidden.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/Web.h"
#include "monetization/crossPromo_IconAd.h"
#include "monetization/crossPromo_pannel.h"
#include "monetization/crossPromo_splashAd.h"
#include "monetization/crosspromoHelper.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

// A 2 x 2 picture: red, green / blue, half-transparent white.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
    0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Each test has a server of its own on a free port, and the helper's Api is pointed at it. The
// list and the splash are asked for under the running game's identifier, so the two paths are
// built from it.
class CrosspromoWidgetTest : public EngineTest {
protected:
    LoopbackHttpServer server;
    std::string listPath = "/inapp/" + Application::identifier();
    std::string splashPath = "/scrapee/" + Application::identifier();

    void SetUp() override {
        EngineTest::SetUp();
        // Port 0 means the server is not listening. A fatal failure in SetUp keeps the test body
        // from running against nothing.
        ASSERT_NE(server.port(), 0);
        crosspromoHelper::ResetForTests();
        // Set after the reset, which would otherwise put the usual server address back over it.
        crosspromoHelper::Api = server.base();
        crosspromoHelper::timeoutSeconds = 0.5;  // the hanging server is given up quickly
        server.Route("/pic.png", 200, std::string(kPng.begin(), kPng.end()), "image/png");
    }
    void TearDown() override {
        // Requests still under way are ended first, before the helper's state is reset and before
        // the server, a member, is destroyed with the fixture.
        WebRequest::Shutdown();
        crosspromoHelper::ResetForTests();
        EngineTest::TearDown();
    }

    // An app of the test server's list.
    std::string App(const std::string& package, const std::string& picture = "/pic.png") {
        return R"({"Package":")" + package + R"(","HeaderImage":")" + server.url(picture) + R"(","icon":")" +
               server.url(picture) + R"("})";
    }

    // A widget as the scene makes it: the widget object > its button with an image.
    template <class W>
    W* MakeWidget(const std::string& name) {
        // The component is added before its button and children exist. The scope stays open until
        // the whole tree is connected, so the widget does not start half built.
        GameObject::BuildScope scope;
        GameObject* root = MakeObject(name);
        auto* w = root->AddComponent<W>();
        GameObject* pic = MakeObject(name + "Button", root);
        pic->AddComponent<Image>()->size = {120, 120};
        w->button = pic->AddComponent<Button>();
        MakeObject(name + "Close", root);
        return w;
    }
    static bool ChildrenShown(Component* w) {
        for (GameObject* c : w->gameObject->children())
            if (!c->activeSelf()) return false;
        // A widget without children counts as not shown, though ChildrenHidden is true for it. The
        // two are not opposites: with one child on and another off, both are false.
        return w->gameObject->childCount() > 0;
    }
    static bool ChildrenHidden(Component* w) {
        for (GameObject* c : w->gameObject->children())
            if (c->activeSelf()) return false;
        return true;
    }
    // Frames of no length (the widgets' clocks stand still) until the web has answered
    // everything asked, within a bound of wall time.
    bool UntilWebQuiet() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The step comes before the test because a widget made just now asks for its list in its
        // first frame; tested first, Pending() would be 0 and the wait would end before anything
        // was asked.
        do {
            Engine::Step(0);
        } while (WebRequest::Pending() > 0 && std::chrono::steady_clock::now() < limit);
        Engine::Step(0);  // the frame that reads the last answer
        // False when the ten seconds ran out with a request still open, which is why callers
        // assert the result.
        return WebRequest::Pending() == 0;
    }
    static Image* PictureOf(Button* b) { return b->gameObject->GetComponent<Image>(); }
};

TEST_F(CrosspromoWidgetTest, TheIconFetchesTheListShowsItsPictureAndRotates) {
    server.Route(listPath, 200, "[" + App("com.maker.one") + "," + App("com.maker.two") + "," + App("com.maker.three") + "]");
    auto* icon = MakeWidget<crossPromo_IconAd>("Icon");
    StepFrames(1);
    EXPECT_TRUE(ChildrenHidden(icon)) << "nothing shows before the list";
    EXPECT_NE(Debug::Captured().find("www called"), std::string::npos);
    ASSERT_TRUE(UntilWebQuiet());

    ASSERT_EQ(crosspromoHelper::allapps.size(), 3u);
    EXPECT_TRUE(ChildrenShown(icon));
    // The display start took the first app, the rotation's first pass the second at once.
    EXPECT_EQ(icon->model.Package, "com.maker.two");
    // The counter tells how many apps have been handed out, here two: one at the start of the
    // display and one by the rotation's first pass.
    EXPECT_EQ(crosspromoHelper::counter, 2);
    SpritePtr pic = PictureOf(icon->button)->sprite;
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->texture->width, 2);
    // The icon makes its sprite at 200 pixels per unit with the pivot in a corner; the panel
    // further down uses 100, so the two widgets' settings must not be merged.
    EXPECT_EQ(pic->pixelsPerUnit, 200);
    EXPECT_EQ(pic->pivot.x, 0);
    EXPECT_EQ(pic->pivot.y, 0);
    EXPECT_EQ(server.Hits(listPath), 1);

    // Waiting for the web used frames of no length, so the seven seconds count from the first
    // picture. This stops one frame of 1/60 s short, and the next frame makes the turn.
    StepSeconds(7 - 1.0 / 60);
    EXPECT_EQ(icon->model.Package, "com.maker.two");
    StepFrames(1);
    EXPECT_EQ(icon->model.Package, "com.maker.three");
    StepSeconds(7);
    // The list wraps: the counter stood at 3, and 3 modulo three apps is the first again.
    EXPECT_EQ(icon->model.Package, "com.maker.one");

    // A second widget after the list arrived shows at once, with no new request.
    auto* panel = MakeWidget<crossPromo_pannel>("Panel");
    StepFrames(1);
    EXPECT_TRUE(ChildrenShown(panel));
    // Still one hit: the list is shared through allapps, so a widget that finds it filled goes
    // straight to showing.
    EXPECT_EQ(server.Hits(listPath), 1);
    ASSERT_TRUE(UntilWebQuiet());
    ASSERT_NE(PictureOf(panel->button)->sprite, nullptr);
    EXPECT_EQ(PictureOf(panel->button)->sprite->pixelsPerUnit, 100);
}

TEST_F(CrosspromoWidgetTest, WidgetsStartedTogetherTakeTurnsInTheSharedRotation) {
    // The list is put in place by hand before a widget starts, so none is fetched. The picture
    // addresses are empty, as only the order of turns matters here.
    crosspromoHelper::allapps = {{"com.a", "", ""}, {"com.b", "", ""}, {"com.c", "", ""}};
    auto* first = MakeWidget<crossPromo_IconAd>("First");
    auto* second = MakeWidget<crossPromo_IconAd>("Second");
    StepFrames(1);
    // first: a, then b; second: c, then a.
    EXPECT_EQ(first->model.Package, "com.b");
    EXPECT_EQ(second->model.Package, "com.a");
    // The counter runs on past the size of the list, and the app is taken modulo that size. Four
    // apps were handed out, at 0, 1, 2 and 3 modulo 3, which is a again.
    EXPECT_EQ(crosspromoHelper::counter, 4);
    // Both turn in the same frame, in the order they started: b, then c.
    StepSeconds(7);
    EXPECT_EQ(first->model.Package, "com.b");
    EXPECT_EQ(second->model.Package, "com.c");
    // The turn used 4 modulo 3, which is b, and 5 modulo 3, which is c. Because the counter is
    // shared, a widget does not walk the list in order by itself: the first one shows b twice
    // running.
    EXPECT_EQ(crosspromoHelper::counter, 6);
    EXPECT_EQ(server.Hits(listPath), 0);
}

TEST_F(CrosspromoWidgetTest, AWidgetOnAPageThatIsHiddenAndShownAgainGoesOn) {
    server.Route(listPath, 200, "[" + App("com.maker.one") + "," + App("com.maker.two") + "," + App("com.maker.three") + "]");
    GameObject* page = MakeObject("Page");
    crossPromo_IconAd* icon = nullptr;
    {
        // This outer scope covers the move under the page too. The scope inside MakeWidget ends
        // before SetParent is called, and the widget would otherwise begin outside the page.
        GameObject::BuildScope scope;
        icon = MakeWidget<crossPromo_IconAd>("Icon");
        icon->gameObject->SetParent(page);
    }
    StepFrames(1);
    // Away from the page before the list came: the fetch is cut short...
    page->SetActive(false);
    ASSERT_TRUE(UntilWebQuiet());
    // The request itself runs to its end, but the widget that waited for it was switched off, so
    // nobody reads the answer into allapps.
    EXPECT_TRUE(crosspromoHelper::allapps.empty());
    // ...and asked again when the page is back.
    page->SetActive(true);
    ASSERT_TRUE(UntilWebQuiet());
    // Two hits, as the cut-off fetch reached the server as well. A widget must not take an earlier
    // request as proof that the list is there.
    EXPECT_EQ(server.Hits(listPath), 2);
    ASSERT_TRUE(ChildrenShown(icon));
    EXPECT_EQ(icon->model.Package, "com.maker.two");

    // Hidden while rotating: it stands still, and turns on to the next app when shown.
    page->SetActive(false);
    // Longer than two full turns of seven seconds, so a rotation that ran on while hidden would be
    // seen in the model.
    StepSeconds(20);
    EXPECT_EQ(icon->model.Package, "com.maker.two");
    page->SetActive(true);
    StepFrames(1);
    // The turn comes in the first frame after showing, not after the rest of the old interval;
    // from there a full seven seconds pass again.
    EXPECT_EQ(icon->model.Package, "com.maker.three");
    StepSeconds(7);
    EXPECT_EQ(icon->model.Package, "com.maker.one");
}

TEST_F(CrosspromoWidgetTest, BadAnswersLeaveTheWidgetHiddenWithoutHoldingUpFrames) {
    crosspromoHelper::listMaxBytes = 4096;
    // The 404 answer carries a list that would be usable, so its status alone has to turn it down.
    const struct {
        const char* what;
        int status;
        std::string body;
        bool hang;
    } cases[] = {
        {"garbage", 200, "<html>not json at all", false},
        {"404", 404, "[" + App("com.maker.one") + "]", false},
        {"hang", 200, "", true},
        {"oversized", 200, "[" + std::string(5000, ' ') + App("com.maker.one") + "]", false},
        {"an object, not a list", 200, R"({"apps":[)" + App("com.maker.one") + "]}", false},
        {"wrong member types", 200, R"([{"Package":7,"HeaderImage":"","icon":""}])", false},
        {"not records", 200, R"([1, "two", null])", false},
        {"empty list", 200, "[]", false},
        {"bad package names only", 200,
         "[" + App("com.evil&x=1") + "," + App("../../etc") + "," + App("com evil") + "," + App("com.\\u00e9vil") + "]", false},
        {"pictures that are not web addresses", 200,
         R"([{"Package":"com.ok","HeaderImage":"file:///etc/passwd","icon":"https://x.test/i.png"},)"
         R"J({"Package":"com.ok","HeaderImage":"","icon":"javascript:alert(1)"}])J", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is static; apps kept from an earlier round would let the new widget show
        // without asking the server.
        crosspromoHelper::allapps.clear();
        const std::string path = listPath;
        if (c.hang) server.Hang(path);
        else server.Route(path, c.status, c.body);
        auto* icon = MakeWidget<crossPromo_IconAd>(std::string("Icon ") + c.what);
        const auto before = std::chrono::steady_clock::now();
        StepFrames(3);
        // The bound lies below the helper's timeout of 0.5 s. A frame that waited for the hanging
        // server would last until that timeout and break it.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(400)) << "frames go on";
        ASSERT_TRUE(UntilWebQuiet());
        StepFrames(2);
        EXPECT_TRUE(ChildrenHidden(icon));
        EXPECT_TRUE(crosspromoHelper::allapps.empty());
        // The widget's own model must stay untouched too, since BannerClick builds its address
        // from it.
        EXPECT_EQ(icon->model.Package, "");
        // The widget goes before the next round, so that it can't send a request or take a turn
        // there.
        GameObject::Destroy(icon->gameObject);
        StepFrames(1);
        if (c.hang) break;  // the server now holds the path open; it is the last case
    }
}

TEST_F(CrosspromoWidgetTest, UsableAppsOfAListAreKeptAndTheOthersLeftOut) {
    // Three records: the first has a slash in its package name, the second is good, and the third
    // has a good name but an ftp picture. One bad record costs only itself, not the whole list.
    server.Route(listPath, 200,
                 "[" + App("com.evil/../x") + "," + App("com.maker_good.v2") + R"(,{"Package":"com.ok","icon":"ftp://x/y"}])");
    auto* icon = MakeWidget<crossPromo_IconAd>("Icon");
    // The first step inside this wait also starts the widget, so no frame is needed before it.
    ASSERT_TRUE(UntilWebQuiet());
    ASSERT_EQ(crosspromoHelper::allapps.size(), 1u);
    EXPECT_EQ(crosspromoHelper::allapps[0].Package, "com.maker_good.v2");
    EXPECT_TRUE(ChildrenShown(icon));
    // The log counts the apps from 1, so the third record is "app 3" although its index is 2.
    EXPECT_NE(Debug::Captured().find("app 1 of the list left out"), std::string::npos);
    EXPECT_NE(Debug::Captured().find("app 3 of the list left out"), std::string::npos);
}

TEST_F(CrosspromoWidgetTest, BannerClicksOpenTheShownAppsStorePage) {
    // Written straight into allapps, past the checks a fetched list goes through; that is how an
    // app with no package name gets into the rotation.
    crosspromoHelper::allapps = {{"com.maker.one", "", ""}, {"", "", ""}};
    auto* icon = MakeWidget<crossPromo_IconAd>("Icon");
    StepFrames(1);
    // The rotation's first pass shows the app with no package name: nothing opens.
    ASSERT_EQ(icon->model.Package, "");
    Application::OpenURL("https://before.test/");
    Debug::ClearCapture();
    icon->BannerClick();
    EXPECT_NE(Debug::Captured().find("clicks"), std::string::npos);
    EXPECT_EQ(Application::LastOpenedURL(), "https://before.test/");

    // Two apps have been handed out, and 2 modulo 2 leads back to the first.
    StepSeconds(7);
    ASSERT_EQ(icon->model.Package, "com.maker.one");
    icon->BannerClick();
    EXPECT_EQ(Application::LastOpenedURL(), "https://play.google.com/store/apps/details?id=com.maker.one");

    // A package name that is not one never reaches an address.
    icon->model.Package = "com.x&id=other";
    Application::OpenURL("https://before.test/");  // marks what was open before
    icon->BannerClick();
    EXPECT_EQ(Application::LastOpenedURL(), "https://before.test/");

    // Closing removes the whole widget object, not just its picture; it can no longer be found a
    // frame later.
    icon->close();
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("Icon"), nullptr);
}

TEST_F(CrosspromoWidgetTest, TheSplashShowsHeaderIconAndName) {
    // The splash answer is a single object with keys of its own, "pakagenname" and "header", where
    // the list has "Package" and "HeaderImage". The spelling is what the parser looks for, so it
    // can't be tidied on one side alone.
    server.Route(splashPath, 200,
                 R"({"pakagenname":"com.maker.splash","header":")" + server.url("/pic.png") + R"(","icon":")" +
                     server.url("/pic.png") + R"(","name":"Maker Racing","bit":3})");
    crossPromo_splashAd* splash = nullptr;
    {
        // The header's button and the icon and name fields are filled in after the component is
        // added, so the scope is held over all of it.
        GameObject::BuildScope scope;
        GameObject* root = MakeObject("Splash");
        splash = root->AddComponent<crossPromo_splashAd>();
        GameObject* head = MakeObject("Header", root);
        head->AddComponent<Image>();
        splash->button = head->AddComponent<Button>();
        splash->Game_Icon = MakeObject("GameIcon", root)->AddComponent<Image>();
        splash->Game_Name = MakeObject("GameName", root)->AddComponent<Text>();
    }
    StepFrames(1);
    EXPECT_TRUE(ChildrenHidden(splash));
    EXPECT_NE(Debug::Captured().find(server.url(splashPath)), std::string::npos) << "the address is logged";
    ASSERT_TRUE(UntilWebQuiet());
    ASSERT_TRUE(UntilWebQuiet());  // the icon is asked for after the header
    EXPECT_TRUE(ChildrenShown(splash));
    EXPECT_EQ(splash->model.name, "Maker Racing");
    EXPECT_EQ(splash->model.bit, 3);
    ASSERT_NE(PictureOf(splash->button)->sprite, nullptr);
    ASSERT_NE(splash->Game_Icon->sprite, nullptr);
    EXPECT_EQ(splash->Game_Name->text, "Maker Racing");
    splash->BannerClick();
    EXPECT_EQ(Application::LastOpenedURL(), "https://play.google.com/store/apps/details?id=com.maker.splash");
}

TEST_F(CrosspromoWidgetTest, ABadSplashAnswerLeavesItHidden) {
    // Each body goes wrong in its own way: a list where an object belongs, broken JSON, a package
    // name with forbidden characters, a data address for a picture, and a name that is not a
    // string.
    const std::string cases[] = {
        "[]",
        "{not json",
        R"({"pakagenname":"com.x;rm -rf","header":"","icon":"","name":"X"})",
        R"({"pakagenname":"com.x","header":"data:image/png;base64,AAAA","icon":"","name":"X"})",
        R"({"pakagenname":"com.x","header":"","icon":"","name":["X"]})",
    };
    for (const std::string& body : cases) {
        SCOPED_TRACE(body);
        server.Route(splashPath, 200, body);
        GameObject* root = MakeObject("Splash");
        // Its button, Game_Icon and Game_Name are left unconnected: a refused answer has to leave
        // the widget hidden without needing them.
        auto* splash = root->AddComponent<crossPromo_splashAd>();
        // The check below needs a child to look at; ChildrenHidden is true for a widget that has
        // none.
        MakeObject("Header", root);
        ASSERT_TRUE(UntilWebQuiet());
        StepFrames(1);
        EXPECT_TRUE(ChildrenHidden(splash));
        GameObject::Destroy(root);
        StepFrames(1);
    }
}

}  // namespace
