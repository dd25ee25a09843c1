// Web requests in a browser: its fetch (through Emscripten's fetch API), with the desktop's checks.
// The browser calls back between frames; the finished transfers are handed on at the next Poll.
// A request the browser refuses (another origin that does not allow it, plain http from an https
// page) ends like an unreachable server on the desktop: one log line, nothing shown.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/Web.h"
#include "engine/WebTransport.h"

namespace {

struct Transfer {
    std::shared_ptr<WebRequest> request;
    size_t maxBytes = 0;
    double deadline = 0;  // emscripten_get_now() milliseconds
    bool finished = false;
    std::string error;
};

struct FetchState {
    std::map<emscripten_fetch_t*, Transfer> transfers;
};

FetchState& F() {
    static FetchState* s = new FetchState;  // never destroyed: transfers end in CancelAll()
    return *s;
}

Transfer* Find(emscripten_fetch_t* fetch) {
    auto it = F().transfers.find(fetch);
    return it == F().transfers.end() ? nullptr : &it->second;
}

void OnSuccess(emscripten_fetch_t* fetch) {
    Transfer* t = Find(fetch);
    if (!t || t->finished) return;
    t->finished = true;
    t->request->responseCode = fetch->status;
    if (fetch->status < 200 || fetch->status > 299) {
        t->error = "HTTP " + std::to_string(fetch->status);
    } else if (fetch->numBytes > t->maxBytes) {
        t->error = "response too large";
    } else {
        t->request->body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
}

void OnError(emscripten_fetch_t* fetch) {
    Transfer* t = Find(fetch);
    if (!t || t->finished) return;
    t->finished = true;
    t->request->responseCode = fetch->status;
    if (fetch->status != 0) t->error = "HTTP " + std::to_string(fetch->status);
    else if (emscripten_get_now() >= t->deadline) t->error = "timed out";
    else t->error = "network error (the browser refused the request or could not reach the server)";
}

void OnProgress(emscripten_fetch_t* fetch) {
    Transfer* t = Find(fetch);
    if (!t || t->finished) return;
    if (fetch->totalBytes > t->maxBytes || fetch->dataOffset + fetch->numBytes > t->maxBytes) {
        t->finished = true;
        t->error = "response too large";
    }
}

}  // namespace

bool WebTransport::Start(const std::shared_ptr<WebRequest>& req, size_t maxBytes, long timeoutMs,
                         std::string& error) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, req->url.c_str());
    if (!fetch) {
        error = "network unavailable";
        return false;
    }
    Transfer& t = F().transfers[fetch];
    // A callback may already have come (it finds no transfer then): such a transfer ends below.
    t.request = req;
    t.maxBytes = maxBytes;
    t.deadline = emscripten_get_now() + double(timeoutMs);
    req->easy = fetch;
    return true;
}

void WebTransport::Poll(const Done& done) {
    FetchState& f = F();
    const double now = emscripten_get_now();
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> finished;
    for (auto it = f.transfers.begin(); it != f.transfers.end();) {
        Transfer& t = it->second;
        if (!t.finished && now > t.deadline + 1000.0) {  // the browser's own time-out did not come
            t.finished = true;
            t.error = "timed out";
        }
        if (!t.finished) {
            ++it;
            continue;
        }
        if (!t.error.empty()) t.request->body.clear();
        t.request->easy = nullptr;
        finished.emplace_back(std::move(t.request), std::move(t.error));
        emscripten_fetch_close(it->first);
        it = f.transfers.erase(it);
    }
    for (auto& [request, error] : finished) done(request, error);
}

void WebTransport::CancelAll(const Done& done) {
    auto transfers = std::move(F().transfers);
    F().transfers.clear();
    for (auto& [fetch, t] : transfers) {
        emscripten_fetch_close(fetch);
        t.request->easy = nullptr;
        done(t.request, "cancelled");
    }
}

int WebTransport::Pending() { return static_cast<int>(F().transfers.size()); }
