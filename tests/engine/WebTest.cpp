// Web GET against a small HTTP server that the test runs on the loopback address.
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "engine/Log.h"
#include "engine/Web.h"

namespace {

// A 2 x 2 picture: red, green / blue, half-transparent white.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
    0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Each test gets its own server with a fixed set of routes. The request limits are static and
// shared by all requests, so the fixture saves them when it is constructed and puts them back in
// TearDown.
class WebTest : public ::testing::Test {
protected:
    LoopbackHttpServer server;
    double savedTimeout = WebRequest::timeoutSeconds;
    size_t savedMax = WebRequest::maxBytes;

    void SetUp() override {
        // A failure here skips the test body, since no address could be built without a port;
        // TearDown still runs.
        ASSERT_NE(server.port(), 0);
        Debug::SetQuiet(true);
        // A hundred times the 1000 byte limit that the result test sets.
        const std::string big(100000, 'a');
        server.Route("/hello", 200, "hello from the nets", "text/plain");
        server.Route("/missing", 404, "nothing here", "");
        server.Route("/error", 500, "", "");
        server.Hang("/hang");
        server.Route("/big", 200, big, "");
        server.Route("/big-unsized", 200, big, "", "", false);
        server.Route("/text", 200, "this is not a picture", "image/png");
        // Building the string from a range keeps the zero bytes in the picture; a plain character
        // pointer would end at the first one.
        server.Route("/png", 200, std::string(kPng.begin(), kPng.end()), "image/png");
        // Other formats are not decoded, whatever the server calls them.
        server.Route("/svg", 200, "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>", "image/png");
        // A header without pixels that announces 30000 x 30000 of them: at three bytes each, a
        // decoder that believed it would need 2.7 GB.
        server.Route("/pnm", 200, "P6\n30000 30000\n255\n", "image/png");
        // The hops form a chain, /hop/3 to /hop/2 and so on to /hop/0, which leads to /hello.
        // Starting at /hop/n therefore takes n + 1 redirects.
        for (int left = 0; left <= 3; ++left)
            server.Route("/hop/" + std::to_string(left), 302, "", "",
                         "Location: " + (left > 0 ? "/hop/" + std::to_string(left - 1) : "/hello") + "\r\n");
        server.Route("/to-file", 302, "", "", "Location: file:///etc/hostname\r\n");
    }
    void TearDown() override {
        // Requests still running are ended first, while the server they talk to exists; it is
        // destroyed with the fixture, after TearDown.
        WebRequest::Shutdown();
        WebRequest::timeoutSeconds = savedTimeout;
        WebRequest::maxBytes = savedMax;
        Debug::SetQuiet(false);
    }
    // Polls as the frame loop does until every request is done, within a wall-clock bound.
    static bool PollUntilDone(const std::vector<std::shared_ptr<WebRequest>>& reqs) {
        // The steady clock is not moved by changes to the system time, so the 20 seconds hold.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto allDone = [&] {
            for (auto& r : reqs)
                if (!r->isDone) return false;
            return true;
        };
        while (!allDone() && std::chrono::steady_clock::now() < limit) {
            WebRequest::Poll();
            // The pause leaves the processor to the server instead of spinning. Requests advance
            // through Poll, so the loop must keep calling it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked again after the loop, so that requests finished by the last poll count even if the
        // time is up.
        return allDone();
    }
};

TEST_F(WebTest, RequestsEndWithTheRightResult) {
    // Short enough that /hang does not hold up the test, yet ample for answers from the same
    // machine. Both limits are set before any request is made.
    WebRequest::timeoutSeconds = 0.5;
    WebRequest::maxBytes = 1000;
    // The code is the status received, even when the request fails: /big keeps its 200, and /hang
    // has 0 because no answer came. /error asks for a texture but reports its status, not a bad
    // image. From /hop/3 the three allowed redirects end at /hop/0, whose own 302 becomes the
    // result.
    const struct {
        const char* path;
        bool texture;
        long code;
        const char* error;  // "" for success
    } cases[] = {
        {"/hello", false, 200, ""},
        {"/missing", false, 404, "HTTP 404"},
        {"/error", true, 500, "HTTP 500"},
        {"/hang", false, 0, "timed out"},
        {"/big", false, 200, "response too large"},
        {"/big-unsized", false, 200, "response too large"},
        {"/text", true, 200, "not an image"},
        {"/png", true, 200, ""},
        {"/svg", true, 200, "not an image"},
        {"/pnm", true, 200, "not an image"},
        {"/hop/2", false, 200, ""},  // three redirects in all
        {"/hop/3", false, 302, "HTTP 302"},
        {"/to-file", false, 302, "HTTP 302"},
    };
    // All at once, as the game's frame loop would carry them.
    std::vector<std::shared_ptr<WebRequest>> reqs;
    // Requests are stored in table order, so reqs[i] belongs to cases[i] in the checks below.
    for (auto& c : cases)
        reqs.push_back(c.texture ? WebRequest::GetTexture(server.url(c.path)) : WebRequest::Get(server.url(c.path)));
    // None of these may finish or be refused inside the Get calls, or the count would fall short.
    EXPECT_EQ(WebRequest::Pending(), static_cast<int>(std::size(cases)));
    ASSERT_TRUE(PollUntilDone(reqs));
    EXPECT_EQ(WebRequest::Pending(), 0);

    for (size_t i = 0; i < std::size(cases); ++i) {
        auto& c = cases[i];
        auto& r = *reqs[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.ok(), std::string(c.error).empty());
        EXPECT_EQ(r.responseCode, c.code);
        // The field is cleared for failed requests as well as successful ones.
        EXPECT_EQ(r.easy, nullptr);
        if (!r.ok()) {
            EXPECT_EQ(r.texture, nullptr);
        }
        // The part that arrived before the limit was hit is not kept.
        if (std::string(c.error) == "response too large") {
            EXPECT_TRUE(r.body.empty());
        }
    }
    // The fixed indexes follow the table: 0 is /hello, 7 is /png and 10 is /hop/2. A row inserted
    // before them shifts them.
    EXPECT_EQ(reqs[0]->text(), "hello from the nets");
    EXPECT_EQ(reqs[10]->text(), "hello from the nets");

    auto& png = reqs[7]->texture;
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->width, 2);
    ASSERT_EQ(png->height, 2);
    // Rows run from the top, each pixel as 0xAARRGGBB; the 0x80 in the last one is its half alpha.
    EXPECT_EQ(png->pixels(), (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu}));

    // Done once: later polls change nothing.
    std::vector<std::string> errors;
    for (auto& r : reqs) errors.push_back(r->error);
    for (int i = 0; i < 5; ++i) WebRequest::Poll();
    for (size_t i = 0; i < reqs.size(); ++i) EXPECT_EQ(reqs[i]->error, errors[i]);
}

TEST_F(WebTest, OtherSchemesAreRefusedAtOnce) {
    // Not only other schemes: one address has no scheme, and the last has the right one but
    // contains a space.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/hello",
                            "", "http://127.0.0.1/a b"}) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        // Poll has not been called, so the refusal must happen inside Get itself.
        EXPECT_TRUE(r->isDone);
        EXPECT_FALSE(r->ok());
        EXPECT_NE(r->error.find("unsupported address"), std::string::npos);
    }
    EXPECT_EQ(WebRequest::Pending(), 0);
}

TEST_F(WebTest, ShutdownEndsWhatIsStillRunning) {
    // Long enough that a timeout cannot end the request before Shutdown does.
    WebRequest::timeoutSeconds = 30;
    auto r = WebRequest::Get(server.url("/hang"));
    WebRequest::Poll();
    EXPECT_EQ(WebRequest::Pending(), 1);
    EXPECT_FALSE(r->isDone);
    WebRequest::Shutdown();
    EXPECT_TRUE(r->isDone);
    EXPECT_EQ(r->error, "cancelled");
    EXPECT_EQ(WebRequest::Pending(), 0);
    // The web still works afterwards.
    auto again = WebRequest::Get(server.url("/hello"));
    // The request timeout is still 30 seconds here, so a request that got stuck would fail at the
    // helper's 20 second bound.
    ASSERT_TRUE(PollUntilDone({again}));
    EXPECT_TRUE(again->ok());
}

}  // namespace
