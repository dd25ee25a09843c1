#include "art/ArtCache.h"

#include <map>
#include <memory>
#include <mutex>

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::unique_ptr<SpriteSet>>& Store() {
    static std::map<std::string, std::unique_ptr<SpriteSet>> s;
    return s;
}
}  // namespace

const SpriteSet& ArtCache::Get(const std::string& key, const std::function<SpriteSet()>& make) {
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto it = Store().find(key);
        if (it != Store().end()) return *it->second;
    }
    auto built = std::make_unique<SpriteSet>(make ? make() : SpriteSet{});
    if (built->name.empty()) built->name = key;
    std::lock_guard<std::mutex> lock(Mutex());
    auto [it, inserted] = Store().emplace(key, std::move(built));
    return *it->second;
}

bool ArtCache::Has(const std::string& key) {
    std::lock_guard<std::mutex> lock(Mutex());
    return Store().count(key) != 0;
}

void ArtCache::Clear() {
    std::lock_guard<std::mutex> lock(Mutex());
    Store().clear();
}

size_t ArtCache::Count() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Store().size();
}
