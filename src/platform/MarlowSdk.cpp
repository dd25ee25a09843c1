/*
 * Tracks, for each location, whether an interstitial or a rewarded video is loading or cached, and
 * turns the ad network's load answers into the static events. A location moves from the loading
 * set to the cached set when its load is filled, and leaves the cached set when a show is asked
 * for. The two kinds of ad use separate sets, so one location can hold one of each.
 */
#include "platform/MarlowSdk.h"

#include <set>

#include "engine/Log.h"
#include "platform/DemoAdNetwork.h"

namespace {
struct Cache {
    std::set<std::string> interstitials, videos, loadingInterstitials, loadingVideos;
};
Cache& State() {
    static Cache c;
    return c;
}
DemoAdNetwork& Net() { return DemoAdNetwork::Get("Marlow"); }
}  // namespace

void MarlowSdk::cacheInterstitial(const std::string& location) {
    Cache& c = State();
    // The insert both checks and marks: it fails when this location is already loading, and is not
    // reached when an ad is cached.
    if (c.interstitials.count(location) || !c.loadingInterstitials.insert(location).second) return;
    Net().Load([location](bool filled) {
        // Unmarked before the events fire, so a failure handler can call cacheInterstitial again
        // and start a new load.
        State().loadingInterstitials.erase(location);
        if (filled) {
            State().interstitials.insert(location);
            didCacheInterstitial(location);
        } else {
            didFailToLoadInterstitial(location, NO_AD_FOUND);
        }
    });
}

void MarlowSdk::showInterstitial(const std::string& location) {
    if (!State().interstitials.erase(location)) {
        Debug::Log("Marlow: no interstitial cached at " + location);
        return;
    }
    Net().Show(DemoAdNetwork::Format::INTERSTITIAL, {});
}

bool MarlowSdk::hasInterstitial(const std::string& location) { return State().interstitials.count(location) > 0; }

void MarlowSdk::cacheRewardedVideo(const std::string& location) {
    Cache& c = State();
    if (c.videos.count(location) || !c.loadingVideos.insert(location).second) return;
    Net().Load([location](bool filled) {
        State().loadingVideos.erase(location);
        if (filled) {
            State().videos.insert(location);
            didCacheRewardedVideo(location);
        } else {
            didFailToLoadRewardedVideo(location, NO_AD_FOUND);
        }
    });
}

void MarlowSdk::showRewardedVideo(const std::string& location) {
    // The erase tests for the ad and uses it up in one step; it returns 0 when nothing was cached.
    if (!State().videos.erase(location)) {
        Debug::Log("Marlow: no rewarded video cached at " + location);
        return;
    }
    DemoAdNetwork::ShowCallbacks cb;
    cb.onCompleted = [location] { didCompleteRewardedVideo(location, 1); };
    Net().Show(DemoAdNetwork::Format::REWARDED, std::move(cb));
}

bool MarlowSdk::hasRewardedVideo(const std::string& location) { return State().videos.count(location) > 0; }

void MarlowSdk::ResetForTests() {
    State() = Cache{};
    didCacheInterstitial.Clear();
    didFailToLoadInterstitial.Clear();
    didCacheRewardedVideo.Clear();
    didFailToLoadRewardedVideo.Clear();
    didCompleteRewardedVideo.Clear();
}
