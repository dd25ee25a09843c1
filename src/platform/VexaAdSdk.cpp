/*
 * Keeps an ad loading or ready for each placement without the caller asking. Initialize starts the
 * first loads through Prepare, a load without an ad calls Prepare again, and so does the closing
 * of a shown ad. Show reports its outcome through the optional callback.
 */
#include "platform/VexaAdSdk.h"

#include <map>

#include "engine/Log.h"
#include "platform/DemoAdNetwork.h"

namespace {
struct Placement {
    bool ready = false;
    bool loading = false;
};
struct State {
    bool initialized = false;
    std::map<std::string, Placement> placements;
};
State& S() {
    static State s;
    return s;
}
DemoAdNetwork& Net() { return DemoAdNetwork::Get("VexaAd"); }

// Does nothing while the placement is ready or loading, so repeated calls never start a second
// load; an unknown id gets a fresh entry.
void Prepare(const std::string& id) {
    Placement& p = S().placements[id];
    if (p.ready || p.loading) return;
    p.loading = true;
    Net().Load([id](bool filled) {
        // Looked up again by id because ResetForTests replaces the map, which would leave a
        // captured reference dangling.
        Placement& q = S().placements[id];
        q.loading = false;
        if (filled) q.ready = true;
        else Prepare(id);  // no ad this time: ask again
    });
}
}  // namespace

void VexaAdSdk::Initialize(const std::string& gameId, bool testMode) {
    if (S().initialized) return;
    if (gameId.empty()) {
        Debug::LogError("VexaAd: no game id; ads stay off");
        return;
    }
    S().initialized = true;
    Debug::Log(std::string("VexaAd: initialised") + (testMode ? " in test mode" : ""));
    Prepare(DEFAULT_PLACEMENT);
    Prepare(REWARDED_PLACEMENT);
}

bool VexaAdSdk::IsInitialized() { return S().initialized; }

bool VexaAdSdk::IsReady(const std::string& placementId) {
    // Uses find rather than [], so asking about an unknown placement does not add it.
    auto it = S().placements.find(placementId);
    return S().initialized && it != S().placements.end() && it->second.ready;
}

void VexaAdSdk::Show(const std::string& placementId) { Show(placementId, nullptr); }

void VexaAdSdk::Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) {
    if (!IsReady(placementId)) {
        if (resultCallback) resultCallback(ShowResult::Failed);
        return;
    }
    DemoAdNetwork::ShowCallbacks cb;
    const bool rewarded = placementId == REWARDED_PLACEMENT;
    cb.onClosed = [placementId, resultCallback, rewarded](bool completed) {
        Prepare(placementId);
        if (resultCallback)
            resultCallback(!rewarded || completed ? ShowResult::Finished : ShowResult::Skipped);
    };
    if (!Net().Show(rewarded ? DemoAdNetwork::Format::REWARDED : DemoAdNetwork::Format::INTERSTITIAL, std::move(cb))) {
        if (resultCallback) resultCallback(ShowResult::Failed);
        return;
    }
    // Cleared once the show is accepted; otherwise the Prepare made on closing would see a ready
    // ad and load nothing.
    S().placements[placementId].ready = false;
}

void VexaAdSdk::ResetForTests() { S() = State{}; }
