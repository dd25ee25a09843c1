#pragma once
// A small HTTP server on 127.0.0.1 for tests of web features: a thread with a plain socket
// that serves one connection at a time from a table of routes, and can hold a request open
// without answering (a server that hangs). Stopped and joined by its destructor.
//
//   LoopbackHttpServer server;
//   server.Route("/list", 200, "[1, 2]", "application/json");
//   server.Hang("/slow");
//   WebRequest::Get(server.url("/list"));
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::string headers;
        bool withLength = true;
    };

    LoopbackHttpServer() {
        listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listenFd_, 32) != 0)
            return;
        socklen_t len = sizeof addr;
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : held_) close(fd);
        if (listenFd_ >= 0) close(listenFd_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

    // contentType "" sends no Content-Type; headers are more header lines, each ending in \r\n;
    // without a length the body ends when the connection closes.
    void Route(const std::string& path, int status, const std::string& body,
               const std::string& contentType = "application/json", const std::string& headers = "",
               bool withLength = true) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = Response{status, body, contentType, headers, withLength};
    }
    // Accepted and never answered.
    void Hang(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        hang_.insert(path);
    }
    // How many requests asked for this path so far.
    int Hits(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            if (poll(&p, 1, 20) != 1) continue;
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) Serve(fd);
        }
    }

    static void Send(int fd, const std::string& data) {
        size_t off = 0;
        while (off < data.size()) {
            ssize_t n = send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client hung up (it may stop reading on purpose)
            off += static_cast<size_t>(n);
        }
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
        Response r{404, "not found", "text/plain", "", true};
        bool hang = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++hits_[path];
            hang = hang_.count(path) > 0;
            auto it = routes_.find(path);
            if (it != routes_.end()) r = it->second;
        }
        if (hang) {
            held_.push_back(fd);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\nConnection: close\r\n";
        if (!r.contentType.empty()) head += "Content-Type: " + r.contentType + "\r\n";
        if (r.withLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        Send(fd, head + r.headers + "\r\n" + r.body);
        close(fd);
    }

    static const char* Reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 302: return "Found";
            case 400: return "Bad Request";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;  // only the server thread touches it until the destructor joins
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::set<std::string> hang_;
    std::map<std::string, int> hits_;
};
