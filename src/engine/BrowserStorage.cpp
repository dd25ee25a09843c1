#include "engine/BrowserStorage.h"

#include <map>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {
uint64_t gAsked = 0;
uint64_t gStored = 0;
std::multimap<uint64_t, std::function<void()>>& Waiting() {
    static auto* w = new std::multimap<uint64_t, std::function<void()>>;
    return *w;
}
}  // namespace

uint64_t BrowserStorage::WriteThrough() {
    const uint64_t ticket = ++gAsked;
#ifdef __EMSCRIPTEN__
    // The page's script (web/page/crease-page.js) copies the folder and answers with Confirmed(ticket).
    EM_ASM({ if (Module.creaseWriteThrough) Module.creaseWriteThrough($0); }, double(ticket));
#else
    if (ticket > gStored) gStored = ticket;  // written to disk already
#endif
    return ticket;
}

bool BrowserStorage::Stored(uint64_t ticket) { return gStored >= ticket; }

void BrowserStorage::WhenStored(uint64_t ticket, std::function<void()> then) {
    if (!then) return;
    if (Stored(ticket)) then();
    else Waiting().emplace(ticket, std::move(then));
}

void BrowserStorage::Confirmed(uint64_t ticket) {
    if (ticket <= gStored) return;
    gStored = ticket;
    // Taken out first: a callback may save again and wait for a later copy.
    std::vector<std::function<void()>> due;
    auto& w = Waiting();
    for (auto it = w.begin(); it != w.end() && it->first <= ticket; it = w.erase(it)) due.push_back(std::move(it->second));
    for (auto& f : due) f();
}
