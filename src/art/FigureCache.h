#pragma once
// FigureCache: keeps the assembled animations of a figure set per key (usually per team), next
// to the drawn sprites that ArtCache keeps under the same key. If ArtCache has been cleared the
// animations are assembled (and drawn) again, and what was handed out before stays valid. When
// ArtCache releases the key (a scene that does not need it has loaded) the animations are
// forgotten with it, so their sprites go once the objects showing them are gone: a reference from
// Get is for building a scene, not for keeping.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "art/ArtCache.h"

template <class T>
class FigureCache {
public:
    FigureCache() {
        listener_ = ArtCache::AddReleaseListener([this](const std::string& key) {
            std::lock_guard<std::mutex> lock(mu_);
            live_.erase(key);
        });
    }
    ~FigureCache() { ArtCache::RemoveReleaseListener(listener_); }
    FigureCache(const FigureCache&) = delete;
    FigureCache& operator=(const FigureCache&) = delete;

    const T& Get(const std::string& key, const std::function<T()>& make) {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = live_.find(key);
        // Touch marks the drawn set as used by the scene being prepared.
        if (it != live_.end() && ArtCache::Touch(key)) return *it->second;
        auto made = std::make_shared<T>(make());
        if (it != live_.end()) retired_.push_back(it->second);
        live_[key] = made;
        return *made;
    }

private:
    std::mutex mu_;
    int listener_ = 0;
    std::map<std::string, std::shared_ptr<T>> live_;
    std::vector<std::shared_ptr<T>> retired_;  // assembled before a Clear(): kept valid
};
