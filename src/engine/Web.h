#pragma once
// Asynchronous web GET (libcurl on the desktop, the browser's fetch on the web), polled once per frame.
// Certificates are verified, every request has a time-out and a size cap; only http and https.
// A picture (GetTexture) is decoded on a background thread once it has arrived whole, and the
// request is done in a later frame, when its picture is ready.
//
//   auto req = WebRequest::Get(url);
//   while (!req->isDone) co_await NextFrame();   // (see Routine.h on WaitUntil with captures)
//   if (req->ok()) use(req->text());
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

class WebRequest {
public:
    enum class Kind { TEXT, TEXTURE };
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    static std::shared_ptr<WebRequest> GetTexture(const std::string& url);

    std::string url;
    Kind kind = Kind::TEXT;
    bool isDone = false;
    long responseCode = 0;
    // Empty on success; otherwise "HTTP <code>" (non-2xx answer, responseCode set),
    // "response too large", "not an image" (not a PNG or JPEG within Texture::MAX_SIDE), "timed out", "cancelled" (Shutdown),
    // "unsupported address ..." (not http/https; done at once) or libcurl's own message.
    std::string error;
    std::vector<uint8_t> body;
    std::shared_ptr<Texture> texture;  // TEXTURE requests that decoded
    bool ok() const { return isDone && error.empty(); }
    std::string text() const { return std::string(body.begin(), body.end()); }

    // Limits for new requests.
    static inline double timeoutSeconds = 10.0;
    static inline size_t maxBytes = 4 * 1024 * 1024;

    // Frame loop: advances transfers and completes finished ones.
    static void Poll();
    static void Shutdown();
    static int Pending();  // downloading or decoding

    void* easy = nullptr;  // the transfer's own handle (CURL* on the desktop)
};
