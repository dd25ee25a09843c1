#include "art/ArtCache.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "art/ArtCanvas.h"
#include "art/ArtDiskCache.h"
#include "art/DrawingBehind.h"
#include "engine/Log.h"
#include "engine/Threads.h"

namespace {
struct Entry {
    std::unique_ptr<SpriteSet> set;
    unsigned lastRound = 0;
};

// A part of a set put off (PutOff) until its scene's preparation has finished: it is drawn behind
// the frame loop then by reading one of its textures (its painter draws the part and hands every
// texture of it its pixels), and the set it belongs to is kept on disk if whole by then.
struct PutOffPart {
    std::string key;
    std::weak_ptr<Texture> texture;
};

struct State {
    std::mutex mu;
    std::map<std::string, Entry> store;
    unsigned round = 0;
    std::mutex listenersMu;
    std::map<int, std::function<void(const std::string&)>> listeners;
    int nextListener = 1;
    std::atomic<bool> keepAll{false};
    std::mutex diskMu;
    std::string diskFolder;
    std::mutex putOffMu;
    std::vector<PutOffPart> putOff;
};

std::atomic<size_t> gBuilds{0};
std::atomic<size_t> gDiskLoads{0};
std::atomic<ArtCache::Pictures> gPictures{ArtCache::Pictures::DRAWN};

// Each texture of a set once, in the order its sprites first use it.
std::vector<std::shared_ptr<Texture>> TexturesOf(const SpriteSet& set) {
    std::vector<std::shared_ptr<Texture>> out;
    std::unordered_set<const Texture*> seen;
    for (const SpritePtr& f : set.frames)
        if (f && f->texture && seen.insert(f->texture.get()).second) out.push_back(f->texture);
    return out;
}

// Draws a sketched set the first time one of its pictures is read, and hands every picture of
// the sketch that is still about its pixels: the same maker drawn to the sketch's sizes lays
// the same pictures out in the same textures, in the same order.
class SetPainter {
public:
    SetPainter(std::string key, std::function<SpriteSet()> make, const std::vector<std::shared_ptr<Texture>>& textures)
        : key_(std::move(key)), make_(std::move(make)), textures_(textures.begin(), textures.end()) {}

    void Paint() {
        std::call_once(once_, [this] {
            SpriteSet drawn;
            {
                ArtCanvas::PassScope pass(ArtCanvas::Pass::FILL_SKETCH);
                if (make_) drawn = make_();
            }
            make_ = nullptr;
            const std::vector<std::shared_ptr<Texture>> got = TexturesOf(drawn);
            if (got.size() != textures_.size())
                Debug::LogError(Debug::Str("art: the pictures of ", key_, " came out as ", got.size(),
                                           " textures where their sketch has ", textures_.size()));
            for (size_t i = 0; i < textures_.size() && i < got.size(); ++i) {
                const std::shared_ptr<Texture> t = textures_[i].lock();
                if (!t) continue;
                if (got[i]->width != t->width || got[i]->height != t->height) {
                    Debug::LogError(Debug::Str("art: picture ", t->name, " of ", key_, " came out ", got[i]->width,
                                               "x", got[i]->height, " where its sketch is ", t->width, "x", t->height));
                    continue;
                }
                t->Deliver(got[i]->TakePixels());
            }
        });
    }

private:
    std::string key_;
    std::function<SpriteSet()> make_;
    std::vector<std::weak_ptr<Texture>> textures_;
    std::once_flag once_;
};

// Whether every picture of a set is drawn and final (only such a set is kept on disk).
bool Whole(const SpriteSet& set) {
    for (const SpritePtr& f : set.frames)
        if (f && (!f->settled() || (f->texture && !f->texture->painted()))) return false;
    return true;
}

// How a thread makes its sets while it draws one again (see SetRedraw); kAsTheProgramSays: as
// SetPictures says.
constexpr int kAsTheProgramSays = -1;
thread_local int tRedrawnAs = kAsTheProgramSays;

// Draws a whole set again for any of its pictures whose memory copy was let go (a renderer that
// keeps them on a graphics device lets them go): the same maker, in the same pass and the same
// way of making pictures as at first, draws the same pictures in the same textures, and each
// picture of the set still waiting for its pixels is handed them on the way.
class SetRedraw {
public:
    SetRedraw(std::string key, std::function<SpriteSet()> make, ArtCache::Pictures pictures,
              const std::vector<std::shared_ptr<Texture>>& textures)
        : key_(std::move(key)), make_(std::move(make)), pictures_(pictures),
          textures_(textures.begin(), textures.end()) {}

    std::vector<uint32_t> Draw(size_t index) {
        std::lock_guard<std::mutex> lock(mu_);  // one redraw of the set at a time
        const std::shared_ptr<Texture> asked = textures_[index].lock();
        if (!asked || asked->painted()) return {};  // handed its pixels meanwhile
        SpriteSet drawn;
        {
            ArtCanvas::PassScope pass(ArtCanvas::Pass::DRAW);
            const int before = tRedrawnAs;
            tRedrawnAs = int(pictures_);
            drawn = make_();
            tRedrawnAs = before;
        }
        const std::vector<std::shared_ptr<Texture>> got = TexturesOf(drawn);
        if (got.size() != textures_.size()) {
            Debug::LogError(Debug::Str("art: ", key_, " drawn again came out as ", got.size(), " textures, not ",
                                       textures_.size()));
            return {};
        }
        std::vector<uint32_t> out;
        for (size_t i = 0; i < textures_.size(); ++i) {
            const std::shared_ptr<Texture> t = textures_[i].lock();
            if (!t) continue;
            if (got[i] == t) {  // a maker that hands out what it made before draws nothing again
                Debug::LogError(Debug::Str("art: ", key_, " drawn again gave back its own picture ", t->name));
                return {};
            }
            if (got[i]->width != t->width || got[i]->height != t->height) {
                Debug::LogError(Debug::Str("art: picture ", t->name, " of ", key_, " drawn again came out ",
                                           got[i]->width, "x", got[i]->height, ", not ", t->width, "x", t->height));
                continue;
            }
            if (i == index) out = got[i]->TakePixels();
            else if (!t->painted()) t->Deliver(got[i]->TakePixels());
        }
        return out;
    }

private:
    std::string key_;
    std::function<SpriteSet()> make_;
    ArtCache::Pictures pictures_;
    std::vector<std::weak_ptr<Texture>> textures_;
    std::mutex mu_;
};

// Lets a whole set's pictures be drawn again once their memory copies are let go.
void CanBeDrawnAgain(const std::string& key, const std::function<SpriteSet()>& make, ArtCache::Pictures pictures,
                     const SpriteSet& set) {
    if (!make) return;
    const std::vector<std::shared_ptr<Texture>> textures = TexturesOf(set);
    auto redraw = std::make_shared<SetRedraw>(key, make, pictures, textures);
    for (size_t i = 0; i < textures.size(); ++i) textures[i]->SetRedraw([redraw, i] { return redraw->Draw(i); });
}

// The geometry of a set, its pixels drawn when first read.
SpriteSet Sketch(const std::string& key, const std::function<SpriteSet()>& make) {
    SpriteSet set;
    {
        ArtCanvas::PassScope pass(ArtCanvas::Pass::SKETCH);
        if (make) set = make();
    }
    const std::vector<std::shared_ptr<Texture>> textures = TexturesOf(set);
    auto painter = std::make_shared<SetPainter>(key, make, textures);
    for (const std::shared_ptr<Texture>& t : textures)
        if (!t->painted()) t->SetPainter([painter] {
            painter->Paint();
            return std::vector<uint32_t>{};
        });
    return set;
}

// Never freed: the figure caches (function statics) may unregister while the program exits.
State& S() {
    static auto* s = new State();
    return *s;
}

void KeepIfWhole(const std::string& key) {
    State& s = S();
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(s.diskMu);
        folder = s.diskFolder;
    }
    if (folder.empty()) return;
    SpriteSet set;
    {
        std::lock_guard<std::mutex> lock(s.mu);
        auto it = s.store.find(key);
        if (it == s.store.end()) return;
        set = *it->second.set;  // the sprites are shared, not copied
    }
    if (!set.empty() && Whole(set)) ArtDiskCache::Save(folder, key, set);
}
}  // namespace

// What a set's drawing makes, without drawing it: the labels of its sketch (see ArtCanvas::Pass).
static std::vector<std::string> SketchedLabels(const std::function<SpriteSet()>& make) {
    if (!make) return {};
    ArtCanvas::PassScope pass(ArtCanvas::Pass::SKETCH);
    return make().labels;
}

const SpriteSet& ArtCache::Get(const std::string& key, const std::function<SpriteSet()>& make) {
    return Get(key, make, {});
}

const SpriteSet& ArtCache::Get(const std::string& key, const std::function<SpriteSet()>& make,
                               const std::vector<std::string>& labels) {
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.mu);
        auto it = s.store.find(key);
        if (it != s.store.end()) {
            it->second.lastRound = s.round;
            return *it->second.set;
        }
    }
    // (A set asked for while another is being sketched on this thread is sketched too.)
    const Pictures pictures = GetPictures();
    const bool sketched = pictures == Pictures::SKETCHED || ArtCanvas::Sketching();
    std::string folder;
    if (!sketched) {
        std::lock_guard<std::mutex> lock(s.diskMu);
        folder = s.diskFolder;
    }
    auto built = std::make_unique<SpriteSet>();
    if (sketched) {
        ++gBuilds;
        *built = Sketch(key, make);
        if (built->name.empty()) built->name = key;
    } else if (!folder.empty() && ArtDiskCache::Load(folder, key, *built, labels.empty() ? SketchedLabels(make) : labels)) {
        // Kept by this very build (the file's fingerprint says so): drawn again, it is the same.
        ++gDiskLoads;
        CanBeDrawnAgain(key, make, pictures, *built);
    } else {
        ++gBuilds;
        *built = make ? make() : SpriteSet{};
        if (built->name.empty()) built->name = key;
        if (!built->empty() && Whole(*built)) {
            if (!folder.empty()) ArtDiskCache::Save(folder, key, *built);
            CanBeDrawnAgain(key, make, pictures, *built);
        }
    }
    std::lock_guard<std::mutex> lock(s.mu);
    auto [it, inserted] = s.store.try_emplace(key);
    if (inserted) it->second.set = std::move(built);
    it->second.lastRound = s.round;
    return *it->second.set;
}

SpriteSet ArtCache::PutOff(const std::string& key, const std::function<SpriteSet()>& make) {
    if (!Threads::kAvailable || GetPictures() != Pictures::WHEN_SHOWN || ArtCanvas::CurrentPass() != ArtCanvas::Pass::DRAW)
        return make ? make() : SpriteSet{};
    SpriteSet part = Sketch(key, make);
    const std::vector<std::shared_ptr<Texture>> textures = TexturesOf(part);
    if (!textures.empty()) {
        std::lock_guard<std::mutex> lock(S().putOffMu);
        S().putOff.push_back({key, textures.front()});
    }
    return part;
}

void ArtCache::DrawPutOff() {
    std::vector<PutOffPart> parts;
    {
        std::lock_guard<std::mutex> lock(S().putOffMu);
        parts.swap(S().putOff);
    }
    for (PutOffPart& p : parts)
        DrawingBehind::Queue(DrawingBehind::When::LATER, [p = std::move(p)] {
            if (const std::shared_ptr<Texture> t = p.texture.lock()) {
                t->Paint();  // drawn already (read since) returns at once
                KeepIfWhole(p.key);
            }
        });
}

void ArtCache::WaitForPutOff() {
    DrawPutOff();
    DrawingBehind::WaitIdle();
}

bool ArtCache::Has(const std::string& key) {
    std::lock_guard<std::mutex> lock(S().mu);
    return S().store.count(key) != 0;
}

bool ArtCache::Touch(const std::string& key) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mu);
    auto it = s.store.find(key);
    if (it == s.store.end()) return false;
    it->second.lastRound = s.round;
    return true;
}

unsigned ArtCache::BeginRound() {
    std::lock_guard<std::mutex> lock(S().mu);
    return ++S().round;
}

void ArtCache::SetKeepAll(bool keep) { S().keepAll = keep; }

// Drops entries last used before the given round. If BeginRound returned 5, a set touched since
// then has 5 and stays, while one left at 4 goes.
size_t ArtCache::ReleaseUnused(unsigned round) {
    State& s = S();
    if (s.keepAll) return 0;
    std::vector<std::string> dropped;
    std::vector<std::unique_ptr<SpriteSet>> sets;  // freed after the lock is let go
    {
        std::lock_guard<std::mutex> lock(s.mu);
        for (auto it = s.store.begin(); it != s.store.end();) {
            if (it->second.lastRound < round) {
                dropped.push_back(it->first);
                sets.push_back(std::move(it->second.set));
                it = s.store.erase(it);
            } else {
                ++it;
            }
        }
    }
    sets.clear();
    // Listeners are called from a copy with no lock held, so a callback can use the cache or add
    // and remove listeners without deadlock.
    std::vector<std::function<void(const std::string&)>> listeners;
    {
        std::lock_guard<std::mutex> lock(s.listenersMu);
        for (auto& [id, f] : s.listeners) listeners.push_back(f);
    }
    for (const std::string& key : dropped)
        for (auto& f : listeners) f(key);
    return dropped.size();
}

int ArtCache::AddReleaseListener(std::function<void(const std::string&)> onRelease) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.listenersMu);
    const int id = s.nextListener++;
    s.listeners.emplace(id, std::move(onRelease));
    return id;
}

void ArtCache::RemoveReleaseListener(int id) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.listenersMu);
    s.listeners.erase(id);
}

void ArtCache::Clear() {
    std::map<std::string, Entry> old;
    {
        std::lock_guard<std::mutex> lock(S().mu);
        // The swap empties the store under the lock; the sets themselves are freed when old goes
        // out of scope, after it.
        old.swap(S().store);
    }
}

size_t ArtCache::Count() {
    std::lock_guard<std::mutex> lock(S().mu);
    return S().store.size();
}

std::vector<std::string> ArtCache::Keys() {
    std::lock_guard<std::mutex> lock(S().mu);
    std::vector<std::string> out;
    for (const auto& [k, e] : S().store) out.push_back(k);
    return out;
}

size_t ArtCache::PixelBytes() {
    std::lock_guard<std::mutex> lock(S().mu);
    std::unordered_set<const Texture*> seen;
    size_t bytes = 0;
    for (const auto& [k, e] : S().store)
        for (const SpritePtr& f : e.set->frames)
            if (f && f->texture && seen.insert(f->texture.get()).second) bytes += f->texture->heldBytes();
    return bytes;
}

size_t ArtCache::Builds() { return gBuilds.load(); }
void ArtCache::SetPictures(Pictures pictures) { gPictures = pictures; }
ArtCache::Pictures ArtCache::GetPictures() {
    return tRedrawnAs == kAsTheProgramSays ? gPictures.load() : Pictures(tRedrawnAs);
}
size_t ArtCache::DiskLoads() { return gDiskLoads.load(); }

void ArtCache::SetDiskFolder(const std::string& folder) {
    if (!folder.empty() && folder != DiskFolder()) ArtDiskCache::Tidy(folder);
    std::lock_guard<std::mutex> lock(S().diskMu);
    S().diskFolder = folder;
}

std::string ArtCache::DiskFolder() {
    std::lock_guard<std::mutex> lock(S().diskMu);
    return S().diskFolder;
}
