/*
 * Runs web requests through one shared curl multi handle without blocking the caller. Start checks
 * the address, registers a Transfer under its easy handle and returns a request that is either
 * already done with an error or still running. Poll moves the transfers on: curl feeds the bytes
 * to OnBody, and Complete deals with each transfer that has ended. Pictures go on to
 * PictureDecoder and are finished by CollectPictures in a later Poll. The tables in WebState have
 * no lock, so calls must come from one thread.
 */
#include "engine/Web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/PictureDecoder.h"

namespace {

// What a transfer needs besides the public request fields.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    size_t maxBytes = 0;
    // Set by OnBody, because curl reports a transfer stopped there only as a write error.
    bool tooLarge = false;
};

struct WebState {
    CURLM* multi = nullptr;
    bool globalInit = false;
    // Nodes of a std::map stay put, so the Transfer pointer given to curl stays valid while other
    // requests come and go.
    std::map<CURL*, Transfer> transfers;
    // Pictures downloaded whole and being decoded off the frame thread, by decoder job.
    std::map<uint64_t, std::shared_ptr<WebRequest>> decoding;
};

WebState& W() {
    static WebState* s = new WebState;  // never destroyed: transfers end in Shutdown()
    return *s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    auto& body = t->request->body;
    if (body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    body.insert(body.end(), data, data + n);
    return n;
}

void Finish(WebRequest& r, const std::string& error) {
    r.error = error;
    r.isDone = true;
    if (!error.empty()) Debug::LogWarning("Web: " + r.url + ": " + error);
}

// Compares the part before the first "://" in lower case, so HTTPS passes, while ftp and an
// address without a scheme fail.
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
    // Rejects spaces, control characters and DEL. As unsigned char, bytes from 0x80 up pass; as
    // signed ones they would be negative and be refused.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) {
            Finish(*req, "unsupported address");
            return req;
        }
    if (!WebScheme(url)) {
        Finish(*req, "unsupported address (only http and https)");
        return req;
    }
    WebState& w = W();
    if (!w.globalInit) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Finish(*req, "network unavailable");
            return req;
        }
        w.globalInit = true;
    }
    if (!w.multi) w.multi = curl_multi_init();
    CURL* easy = w.multi ? curl_easy_init() : nullptr;
    if (!easy) {
        Finish(*req, "network unavailable");
        return req;
    }
    Transfer& t = w.transfers[easy];
    t.request = req;
    t.maxBytes = WebRequest::maxBytes;
    double timeout = WebRequest::timeoutSeconds;
    // Written as a negation so that NaN is caught too.
    if (!(timeout > 0) || timeout > 86400) {
        Debug::LogWarning(Debug::Str("Web: time-out of ", timeout, " s makes no sense; using 10 s"));
        timeout = 10;
    }
    // 0.0004 s would truncate to 0 ms, which curl reads as no time-out at all, so 1 ms is the
    // least.
    long timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0));

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its time-outs, which does not go well with other threads
    // in the program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the server announces a larger size; OnBody catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Crease/1.0");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    if (curl_multi_add_handle(w.multi, easy) != CURLM_OK) {
        w.transfers.erase(easy);
        curl_easy_cleanup(easy);
        Finish(*req, "network unavailable");
        return req;
    }
    req->easy = easy;
    return req;
}

void Complete(CURL* easy, CURLcode result) {
    WebState& w = W();
    auto it = w.transfers.find(easy);
    if (it == w.transfers.end()) return;
    // Moved out so the request lives to the end of this function even if the table held its last
    // reference.
    Transfer t = std::move(it->second);
    w.transfers.erase(it);
    curl_multi_remove_handle(w.multi, easy);
    WebRequest& r = *t.request;
    long code = 0;
    // Has to be read before the cleanup frees the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(easy);
    r.easy = nullptr;
    r.responseCode = code;

    // The status comes before the transfer result: a 404 page that is also too large is reported
    // as HTTP 404. Code 0 means that no answer came, so the result decides.
    if (code != 0 && (code < 200 || code > 299)) {
        Finish(r, "HTTP " + std::to_string(code));
        return;
    }
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        r.body.clear();
        Finish(r, "response too large");
        return;
    }
    if (result != CURLE_OK) {
        r.body.clear();
        Finish(r, result == CURLE_OPERATION_TIMEDOUT ? std::string("timed out") : curl_easy_strerror(result));
        return;
    }
    if (r.kind == WebRequest::Kind::TEXTURE) {
        // Done once the picture is decoded; see CollectPictures.
        w.decoding[PictureDecoder::Submit(r.body, r.url)] = t.request;
        return;
    }
    Finish(r, "");
}

void CollectPictures() {
    WebState& w = W();
    // Take the decoded pictures out of the table first and finish them after: a request's
    // callback may start or cancel requests, and the table may hold a request's last reference.
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::shared_ptr<Texture>>> done;
    for (auto it = w.decoding.begin(); it != w.decoding.end();) {
        std::shared_ptr<Texture> picture;
        if (!PictureDecoder::Take(it->first, picture)) {
            ++it;
            continue;
        }
        done.emplace_back(std::move(it->second), std::move(picture));
        it = w.decoding.erase(it);
    }
    for (auto& [request, picture] : done) {
        request->texture = std::move(picture);
        // A null picture becomes an error; the texture is set before isDone tells the caller to
        // look.
        Finish(*request, request->texture ? "" : "not an image");
    }
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Start(url, Kind::TEXT); }

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) { return Start(url, Kind::TEXTURE); }

void WebRequest::Poll() {
    WebState& w = W();
    // Comes before the early return, so pictures still finish when no download is left.
    CollectPictures();
    if (!w.multi || w.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(w.multi, &running);
    int left = 0;
    // Complete removes the handle, which invalidates msg, so it gets the two fields by value.
    while (CURLMsg* msg = curl_multi_info_read(w.multi, &left)) {
        if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
    }
}

void WebRequest::Shutdown() {
    WebState& w = W();
    auto transfers = std::move(w.transfers);
    w.transfers.clear();
    for (auto& [easy, t] : transfers) {
        curl_multi_remove_handle(w.multi, easy);
        curl_easy_cleanup(easy);
        t.request->easy = nullptr;
        t.request->body.clear();
        Finish(*t.request, "cancelled");
    }
    auto decoding = std::move(w.decoding);
    w.decoding.clear();
    for (auto& [job, request] : decoding) {
        PictureDecoder::Cancel(job);
        request->body.clear();
        Finish(*request, "cancelled");
    }
    PictureDecoder::Shutdown();
    if (w.multi) curl_multi_cleanup(w.multi);
    // With no multi handle Poll returns early, and a later Start makes a new one.
    w.multi = nullptr;
}

int WebRequest::Pending() { return static_cast<int>(W().transfers.size() + W().decoding.size()); }
