/*
 * Carries a web request from its address to a finished text or picture. Start checks the address
 * and limits and hands the request to WebTransport; Poll then brings finished transfers back
 * through Complete. A text ends there, while a picture waits in the Decoding table until a later
 * Poll collects it from PictureDecoder. Success and failure both end in Finish, which sets isDone,
 * so a waiting caller is released either way.
 */
#include "engine/Web.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/PictureDecoder.h"
#include "engine/WebTransport.h"

namespace {

// Pictures downloaded whole and being decoded off the frame, by decoder job.
std::map<uint64_t, std::shared_ptr<WebRequest>>& Decoding() {
    static auto* d = new std::map<uint64_t, std::shared_ptr<WebRequest>>;  // never destroyed
    return *d;
}

void Finish(WebRequest& r, const std::string& error) {
    r.error = error;
    r.isDone = true;
    if (!error.empty()) Debug::LogWarning("Web: " + r.url + ": " + error);
}

bool WebScheme(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

std::shared_ptr<WebRequest> Start(const std::string& url, WebRequest::Kind kind) {
    auto req = std::make_shared<WebRequest>();
    req->url = url;
    req->kind = kind;
    // Refuses control characters, spaces and DEL. The unsigned char matters: bytes from 0x80 up
    // could be negative as plain char and be refused too.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) {
            Finish(*req, "unsupported address");
            return req;
        }
    if (!WebScheme(url)) {
        Finish(*req, "unsupported address (only http and https)");
        return req;
    }
    // Written as !(timeout > 0) so that NaN is caught along with zero and negatives.
    double timeout = WebRequest::timeoutSeconds;
    if (!(timeout > 0) || timeout > 86400) {
        Debug::LogWarning(Debug::Str("Web: time-out of ", timeout, " s makes no sense; using 10 s"));
        timeout = 10;
    }
    // At least 1 ms: 0.0004 s would be cut to 0, which libcurl takes as no time-out at all.
    const long timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0));
    std::string error;
    if (!WebTransport::Start(req, WebRequest::maxBytes, timeoutMs, error)) Finish(*req, error);
    return req;
}

void Complete(const std::shared_ptr<WebRequest>& request, const std::string& error) {
    WebRequest& r = *request;
    if (!error.empty()) {
        r.body.clear();
        Finish(r, error);
        return;
    }
    if (r.kind == WebRequest::Kind::TEXTURE) {
        // Done once the picture is decoded; see CollectPictures.
        Decoding()[PictureDecoder::Submit(r.body, r.url)] = request;
        return;
    }
    Finish(r, "");
}

void CollectPictures() {
    // Take the decoded pictures out of the table first and finish them after: a request's
    // callback may start or cancel requests, and the table may hold a request's last reference.
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::shared_ptr<Texture>>> done;
    auto& decoding = Decoding();
    for (auto it = decoding.begin(); it != decoding.end();) {
        std::shared_ptr<Texture> picture;
        if (!PictureDecoder::Take(it->first, picture)) {
            ++it;
            continue;
        }
        done.emplace_back(std::move(it->second), std::move(picture));
        it = decoding.erase(it);
    }
    for (auto& [request, picture] : done) {
        request->texture = std::move(picture);
        Finish(*request, request->texture ? "" : "not an image");
    }
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Start(url, Kind::TEXT); }

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) { return Start(url, Kind::TEXTURE); }

void WebRequest::Poll() {
    // Pictures are collected before the transport is polled, so one submitted by Complete here is
    // picked up in the next Poll at the earliest.
    CollectPictures();
    WebTransport::Poll(Complete);
}

void WebRequest::Shutdown() {
    WebTransport::CancelAll(Complete);
    // CancelAll reports an error to Complete, so it adds nothing to the table. What was already
    // decoding is moved out first, and the local map keeps those requests alive through the loop.
    auto decoding = std::move(Decoding());
    Decoding().clear();
    for (auto& [job, request] : decoding) {
        PictureDecoder::Cancel(job);
        request->body.clear();
        Finish(*request, "cancelled");
    }
    PictureDecoder::Shutdown();
}

int WebRequest::Pending() { return WebTransport::Pending() + static_cast<int>(Decoding().size()); }
