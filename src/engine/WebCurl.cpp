// Web requests on the desktop: libcurl's multi interface, advanced once per frame.
#include <curl/curl.h>

#include <map>
#include <utility>

#include "engine/Web.h"
#include "engine/WebTransport.h"

namespace {

// One download in flight. It shares ownership of the request, so a caller may drop its own pointer
// before the answer arrives.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

struct CurlState {
    CURLM* multi = nullptr;
    bool globalInit = false;
    std::map<CURL*, Transfer> transfers;
};

CurlState& C() {
    static CurlState* s = new CurlState;  // never destroyed: transfers end in CancelAll()
    return *s;
}

// libcurl calls this for each chunk of body. Returning less than n makes it abort, and tooLarge
// lets Complete tell that from other write errors. With a cap of 1000 and 900 bytes held, a chunk
// of 200 is refused whole, while one of 100 just fits.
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

// The entry leaves the map before done runs, so the callback may start another request. The
// response code must be read before curl_easy_cleanup frees the handle.
void Complete(CURL* easy, CURLcode result, const WebTransport::Done& done) {
    CurlState& c = C();
    auto it = c.transfers.find(easy);
    if (it == c.transfers.end()) return;
    Transfer t = std::move(it->second);
    c.transfers.erase(it);
    curl_multi_remove_handle(c.multi, easy);
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(easy);
    WebRequest& r = *t.request;
    r.easy = nullptr;
    r.responseCode = code;
    // The status is tested first: a 404 whose body also passed the cap is reported as "HTTP 404".
    // Code 0 means no answer came, and the cause is then in result.
    if (code != 0 && (code < 200 || code > 299)) done(t.request, "HTTP " + std::to_string(code));
    else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) done(t.request, "response too large");
    else if (result != CURLE_OK)
        done(t.request, result == CURLE_OPERATION_TIMEDOUT ? std::string("timed out") : curl_easy_strerror(result));
    else done(t.request, "");
}

}  // namespace

bool WebTransport::Start(const std::shared_ptr<WebRequest>& req, size_t maxBytes, long timeoutMs,
                         std::string& error) {
    CurlState& c = C();
    // Set up front for the early returns and cleared on success.
    error = "network unavailable";
    if (!c.globalInit) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
        c.globalInit = true;
    }
    if (!c.multi) c.multi = curl_multi_init();
    CURL* easy = c.multi ? curl_easy_init() : nullptr;
    if (!easy) return false;
    // OnBody gets a pointer to this entry; a std::map does not move its elements, so it stays
    // valid as other transfers come and go.
    Transfer& t = c.transfers[easy];
    t.request = req;
    t.maxBytes = maxBytes;

    curl_easy_setopt(easy, CURLOPT_URL, req->url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Refuses early a body whose announced size is over the cap; OnBody covers those that announce
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Crease/1.0");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    if (curl_multi_add_handle(c.multi, easy) != CURLM_OK) {
        c.transfers.erase(easy);
        curl_easy_cleanup(easy);
        return false;
    }
    req->easy = easy;
    error.clear();
    return true;
}

void WebTransport::Poll(const Done& done) {
    CurlState& c = C();
    if (!c.multi || c.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
        // Handle and result are passed by value, since removing the handle inside Complete
        // invalidates msg.
        if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result, done);
    }
}

void WebTransport::CancelAll(const Done& done) {
    CurlState& c = C();
    auto transfers = std::move(c.transfers);
    c.transfers.clear();
    for (auto& [easy, t] : transfers) {
        curl_multi_remove_handle(c.multi, easy);
        curl_easy_cleanup(easy);
        t.request->easy = nullptr;
        done(t.request, "cancelled");
    }
    // The multi handle goes last, after its easy handles are removed. Nulling it makes a later
    // Start create a new one; the global init is kept.
    if (c.multi) curl_multi_cleanup(c.multi);
    c.multi = nullptr;
}

int WebTransport::Pending() { return static_cast<int>(C().transfers.size()); }
