#pragma once
// FigureCache: keeps the assembled animations of a figure set per key (usually per team), next
// to the drawn sprites that ArtCache keeps under the same key. If ArtCache has been cleared the
// animations are assembled (and drawn) again; references handed out earlier stay valid for the
// life of the process.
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
    const T& Get(const std::string& key, const std::function<T()>& make) {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = live_.find(key);
        if (it != live_.end() && ArtCache::Has(key)) return *it->second;
        auto made = std::make_shared<T>(make());
        if (it != live_.end()) retired_.push_back(it->second);
        live_[key] = made;
        return *made;
    }

private:
    std::mutex mu_;
    std::map<std::string, std::shared_ptr<T>> live_;
    std::vector<std::shared_ptr<T>> retired_;
};
