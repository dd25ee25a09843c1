// Web GET against a small HTTP server that the test runs on the loopback address.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Web.h"

namespace {

// A 2 x 2 picture: red, green / blue, half-transparent white.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
    0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Serves one connection at a time on 127.0.0.1; "/hang" is accepted and never answered.
class LoopbackServer {
public:
    LoopbackServer() {
        listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 32) != 0)
            return;
        socklen_t len = sizeof addr;
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : held_) close(fd);
        close(listenFd_);
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            if (poll(&p, 1, 20) != 1) continue;
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) Serve(fd);
        }
    }

    void Send(int fd, const std::string& data) {
        size_t off = 0;
        while (off < data.size()) {
            ssize_t n = send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client hung up (it may stop reading on purpose)
            off += static_cast<size_t>(n);
        }
    }

    void Respond(int fd, const std::string& status, const std::string& extraHeaders, const std::string& body,
                 bool withLength = true) {
        std::string head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + extraHeaders;
        if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        Send(fd, head + "\r\n" + body);
    }

    void Serve(int fd) {
        std::string req;
        char buf[2048];
        while (req.find("\r\n\r\n") == std::string::npos && req.size() < 16384) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) != 1) break;
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        std::string path;
        if (req.rfind("GET ", 0) == 0) path = req.substr(4, req.find(' ', 4) - 4);
        const std::string big(100000, 'a');
        if (path == "/hang") {
            held_.push_back(fd);
            return;
        }
        if (path == "/hello") Respond(fd, "200 OK", "Content-Type: text/plain\r\n", "hello from the nets");
        else if (path == "/missing") Respond(fd, "404 Not Found", "", "nothing here");
        else if (path == "/error") Respond(fd, "500 Internal Server Error", "", "");
        else if (path == "/big") Respond(fd, "200 OK", "", big);
        else if (path == "/big-unsized") Respond(fd, "200 OK", "", big, false);
        else if (path == "/text") Respond(fd, "200 OK", "Content-Type: image/png\r\n", "this is not a picture");
        else if (path == "/png") Respond(fd, "200 OK", "Content-Type: image/png\r\n", std::string(kPng.begin(), kPng.end()));
        else if (path.rfind("/hop/", 0) == 0) {
            int left = std::stoi(path.substr(5));
            Respond(fd, "302 Found", "Location: " + (left > 0 ? "/hop/" + std::to_string(left - 1) : "/hello") + "\r\n", "");
        } else if (path == "/to-file") Respond(fd, "302 Found", "Location: file:///etc/hostname\r\n", "");
        else Respond(fd, "400 Bad Request", "", "");
        close(fd);
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
};

class WebTest : public ::testing::Test {
protected:
    LoopbackServer server;
    double savedTimeout = WebRequest::timeoutSeconds;
    size_t savedMax = WebRequest::maxBytes;

    void SetUp() override {
        ASSERT_NE(server.port(), 0);
        Debug::SetQuiet(true);
    }
    void TearDown() override {
        WebRequest::Shutdown();
        WebRequest::timeoutSeconds = savedTimeout;
        WebRequest::maxBytes = savedMax;
        Debug::SetQuiet(false);
    }
    // Polls as the frame loop does until every request is done, within a wall-clock bound.
    static bool PollUntilDone(const std::vector<std::shared_ptr<WebRequest>>& reqs) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto allDone = [&] {
            for (auto& r : reqs)
                if (!r->isDone) return false;
            return true;
        };
        while (!allDone() && std::chrono::steady_clock::now() < limit) {
            WebRequest::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return allDone();
    }
};

TEST_F(WebTest, RequestsEndWithTheRightResult) {
    WebRequest::timeoutSeconds = 0.5;
    WebRequest::maxBytes = 1000;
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
        {"/hop/2", false, 200, ""},  // three redirects in all
        {"/hop/3", false, 302, "HTTP 302"},
        {"/to-file", false, 302, "HTTP 302"},
    };
    // All at once, as the game's frame loop would carry them.
    std::vector<std::shared_ptr<WebRequest>> reqs;
    for (auto& c : cases)
        reqs.push_back(c.texture ? WebRequest::GetTexture(server.url(c.path)) : WebRequest::Get(server.url(c.path)));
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
        EXPECT_EQ(r.easy, nullptr);
        if (!r.ok()) {
            EXPECT_EQ(r.texture, nullptr);
        }
        if (std::string(c.error) == "response too large") {
            EXPECT_TRUE(r.body.empty());
        }
    }
    EXPECT_EQ(reqs[0]->text(), "hello from the nets");
    EXPECT_EQ(reqs[8]->text(), "hello from the nets");

    auto& png = reqs[7]->texture;
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->width, 2);
    ASSERT_EQ(png->height, 2);
    EXPECT_EQ(png->pixels(), (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu}));

    // Done once: later polls change nothing.
    std::vector<std::string> errors;
    for (auto& r : reqs) errors.push_back(r->error);
    for (int i = 0; i < 5; ++i) WebRequest::Poll();
    for (size_t i = 0; i < reqs.size(); ++i) EXPECT_EQ(reqs[i]->error, errors[i]);
}

TEST_F(WebTest, OtherSchemesAreRefusedAtOnce) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/hello",
                            "", "http://127.0.0.1/a b"}) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        EXPECT_TRUE(r->isDone);
        EXPECT_FALSE(r->ok());
        EXPECT_NE(r->error.find("unsupported address"), std::string::npos);
    }
    EXPECT_EQ(WebRequest::Pending(), 0);
}

TEST_F(WebTest, ShutdownEndsWhatIsStillRunning) {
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
    ASSERT_TRUE(PollUntilDone({again}));
    EXPECT_TRUE(again->ok());
}

}  // namespace
