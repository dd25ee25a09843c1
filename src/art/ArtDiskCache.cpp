#include "art/ArtDiskCache.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <string_view>
#include <unordered_map>

#include "art/ArtFingerprint.h"
#include "engine/FileRead.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/MappedFile.h"

namespace fs = std::filesystem;

namespace {
// Written raw, without a length or terminator, and compared first, so a foreign file is refused
// before any length in it is used.
constexpr char kMagic[8] = {'C', 'R', 'S', 'A', 'R', 'T', '0', '1'};
// Bounds no real set comes near; a file claiming more is damaged.
constexpr uint32_t kMaxSide = 16384;
// Checked before the reserve calls in Decode, so a damaged count cannot ask for a huge allocation.
constexpr uint32_t kMaxCount = 1u << 20;
// Enforced on reading only: names, labels, keys and the fingerprint must stay within it for a
// saved file to load again.
constexpr uint32_t kMaxString = 4096;
// The folder is trimmed to this, the sets used longest ago going first: a match needs about
// 70 MB, and every other team met adds about 10 MB of figures.
constexpr uintmax_t kKeepBytes = uintmax_t(256) << 20;


// ---- Writing ---------------------------------------------------------------------------------

class Writer {
public:
    // Numbers go out in the machine's own byte order with no padding, and Reader takes them back
    // the same way.
    void U32(uint32_t v) { Raw(&v, sizeof v); }
    void U64(uint64_t v) { Raw(&v, sizeof v); }
    void F32(float v) { Raw(&v, sizeof v); }
    void Str(const std::string& s) {
        U32(uint32_t(s.size()));
        Raw(s.data(), s.size());
    }
    void Raw(const void* p, size_t n) { small_.append(static_cast<const char*>(p), n); }
    // Pixels are written from where they are, not copied into the writer first.
    void Big(const void* p, size_t n) {
        // Small values written earlier must become a piece of their own first, or they would land
        // after the pixels.
        Flush();
        pieces_.emplace_back(static_cast<const char*>(p), n);
    }
    // Everything written, in order (valid while the writer and the written pixels are).
    const std::vector<std::string_view>& Pieces() {
        Flush();
        return pieces_;
    }
    size_t Size() {
        size_t n = 0;
        for (std::string_view v : Pieces()) n += v.size();
        return n;
    }

private:
    void Flush() {
        if (small_.empty()) return;
        // The string is moved to its final place before a view of it is taken. Short strings keep
        // their characters inside the object, so a container that relocated its elements would
        // leave earlier views dangling.
        owned_.push_back(std::move(small_));
        small_.clear();
        pieces_.emplace_back(owned_.back());
    }
    std::string small_;
    std::deque<std::string> owned_;  // a deque: earlier strings stay where they are
    std::vector<std::string_view> pieces_;
};

// ---- Reading ---------------------------------------------------------------------------------

class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
    bool U32(uint32_t& v) { return Raw(&v, sizeof v); }
    bool U64(uint64_t& v) { return Raw(&v, sizeof v); }
    bool F32(float& v) { return Raw(&v, sizeof v); }
    bool Str(std::string& s) {
        uint32_t n = 0;
        if (!U32(n) || n > kMaxString || size_t(end_ - p_) < n) return false;
        s.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return true;
    }
    bool Raw(void* out, size_t n) {
        if (size_t(end_ - p_) < n) return false;
        std::memcpy(out, p_, n);
        p_ += n;
        return true;
    }
    size_t left() const { return size_t(end_ - p_); }
    const uint8_t* at() const { return p_; }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// A set's pictures and sprites: each texture once (an atlas is shared by many sprites), then
// the sprites by texture index, then the labels.
void Encode(const SpriteSet& set, Writer& w) {
    std::vector<const Texture*> textures;
    std::unordered_map<const Texture*, uint32_t> index;
    // Textures are numbered by first appearance, and emplace succeeds only for a new one: frames
    // using A, B, A give the list A, B and the indices 0, 1, 0.
    for (const SpritePtr& f : set.frames)
        if (f && f->texture && index.emplace(f->texture.get(), uint32_t(textures.size())).second)
            textures.push_back(f->texture.get());
    w.Str(set.name);
    w.U32(uint32_t(textures.size()));
    for (const Texture* t : textures) {
        w.Str(t->name);
        w.U32(uint32_t(t->width));
        w.U32(uint32_t(t->height));
        w.Big(t->pixels().data(), t->pixels().size() * sizeof(uint32_t));
    }
    w.U32(uint32_t(set.frames.size()));
    for (size_t i = 0; i < set.frames.size(); ++i) {
        const SpritePtr& f = set.frames[i];
        const bool has = f != nullptr;
        // Two values are reserved: 0xFFFFFFFF for a null frame, with no sprite fields after it,
        // and 0xFFFFFFFE for a sprite without a texture. Real indices stay far below both, as
        // Decode allows at most 1 << 20 textures.
        w.U32(has ? (f->texture ? index[f->texture.get()] : 0xFFFFFFFEu) : 0xFFFFFFFFu);
        if (has) {
            w.F32(f->rect.x);
            w.F32(f->rect.y);
            w.F32(f->rect.w);
            w.F32(f->rect.h);
            w.F32(f->pivot.x);
            w.F32(f->pivot.y);
            w.F32(f->pixelsPerUnit);
            w.Str(f->name);
        }
        // Null frames get a label as well, and a missing one is stored as empty, so a decoded set
        // has as many labels as frames.
        w.Str(i < set.labels.size() ? set.labels[i] : std::string());
    }
}

// `readUpTo` is told each time the pictures have been read up to a point (a picture's pixels
// are the most of a file): the checksum is summed and the file's pages let go as it goes.
bool Decode(const uint8_t* p, size_t n, SpriteSet& out, std::string& why,
            const std::function<void(const uint8_t*)>& readUpTo) {
    Reader r(p, n);
    SpriteSet set;
    uint32_t textureCount = 0;
    if (!r.Str(set.name) || !r.U32(textureCount) || textureCount > kMaxCount) return why = "bad picture list", false;
    std::vector<std::shared_ptr<Texture>> textures;
    textures.reserve(textureCount);
    for (uint32_t i = 0; i < textureCount; ++i) {
        std::string name;
        uint32_t w = 0, h = 0;
        if (!r.Str(name) || !r.U32(w) || !r.U32(h) || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
            return why = "bad picture size", false;
        const size_t bytes = size_t(w) * h * sizeof(uint32_t);
        if (r.left() < bytes) return why = "pictures cut short", false;
        std::vector<uint32_t> px(size_t(w) * h);
        r.Raw(px.data(), bytes);
        readUpTo(r.at());
        textures.push_back(std::make_shared<Texture>(int(w), int(h), std::move(px), name));
    }
    uint32_t frameCount = 0;
    if (!r.U32(frameCount) || frameCount > kMaxCount) return why = "bad sprite list", false;
    set.frames.reserve(frameCount);
    set.labels.reserve(frameCount);
    for (uint32_t i = 0; i < frameCount; ++i) {
        uint32_t tex = 0;
        if (!r.U32(tex)) return why = "sprites cut short", false;
        SpritePtr sprite;
        if (tex != 0xFFFFFFFFu) {
            if (tex != 0xFFFFFFFEu && tex >= textures.size()) return why = "a sprite of a missing picture", false;
            sprite = std::make_shared<Sprite>();
            if (tex != 0xFFFFFFFEu) sprite->texture = textures[tex];
            if (!r.F32(sprite->rect.x) || !r.F32(sprite->rect.y) || !r.F32(sprite->rect.w) || !r.F32(sprite->rect.h) ||
                !r.F32(sprite->pivot.x) || !r.F32(sprite->pivot.y) || !r.F32(sprite->pixelsPerUnit) ||
                !r.Str(sprite->name))
                return why = "sprites cut short", false;
            for (float v : {sprite->rect.x, sprite->rect.y, sprite->rect.w, sprite->rect.h, sprite->pivot.x,
                            sprite->pivot.y, sprite->pixelsPerUnit})
                if (!std::isfinite(v)) return why = "a sprite of no size", false;
            if (sprite->pixelsPerUnit <= 0) return why = "a sprite of no size", false;
            if (sprite->texture && (sprite->rect.x < 0 || sprite->rect.y < 0 || sprite->rect.w < 0 || sprite->rect.h < 0 ||
                                    sprite->rect.x + sprite->rect.w > float(sprite->texture->width) + 0.5f ||
                                    sprite->rect.y + sprite->rect.h > float(sprite->texture->height) + 0.5f))
                return why = "a sprite outside its picture", false;
        }
        std::string label;
        if (!r.Str(label)) return why = "labels cut short", false;
        set.frames.push_back(std::move(sprite));
        set.labels.push_back(std::move(label));
    }
    if (r.left() != 0) return why = "bytes after the end", false;
    out = std::move(set);
    return true;
}

// Keys are names like "batsman_3"; anything else a file name could trip on is spelled out.
std::string SafeName(const std::string& key) {
    std::string s;
    for (unsigned char c : key) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            s += char(c);
        } else {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", c);
            s += b;
        }
    }
    return s.empty() ? "%" : s;
}

struct Kept {
    fs::path path;
    fs::file_time_type used;
    uintmax_t bytes;
};

// The folder's kept sets, used longest ago first, and their total size. On the way it removes
// every link (never followed: what it points at is not ours) and what writes that never
// finished left behind (a minute on: no thread of this or another run is still at it).
std::vector<Kept> Scan(const std::string& folder, uintmax_t& total) {
    std::vector<Kept> files;
    total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        std::error_code e;
        const fs::file_status st = it->symlink_status(e);
        if (e) continue;
        if (fs::is_symlink(st)) {
            if (fs::remove(p, e))
                Debug::LogWarning("art: " + p.string() + " was a link, not a kept picture file; removed the link");
            continue;
        }
        const auto used = fs::last_write_time(p, e);
        if (e) continue;
        if (name.find(".art.tmp") != std::string::npos) {
            if (fs::is_regular_file(st) && now - used > std::chrono::minutes(1)) fs::remove(p, e);
            continue;
        }
        if (p.extension() != ".art" || !fs::is_regular_file(st)) continue;
        const uintmax_t bytes = it->file_size(e);
        if (e) continue;
        total += bytes;
        files.push_back({p, used, bytes});
    }
    std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    return files;
}

std::mutex gSpaceMu;
ArtDiskCache::SpaceProbe gSpaceProbe;
bool gToldNoRoom = false;

// Whether `bytes` more can be kept in `folder` and still leave the disk its room for saves,
// after letting the sets used longest ago go if need be (never `keep`, the file being written).
bool MakeRoom(const std::string& folder, uintmax_t bytes, const std::string& keep) {
    std::lock_guard<std::mutex> lock(gSpaceMu);
    std::error_code ec;
    const fs::space_info space = gSpaceProbe ? gSpaceProbe(folder) : fs::space(folder, ec);
    if (ec) return true;  // the system cannot say: kept as ever, to the folder's own size
    const uintmax_t leave = ArtDiskCache::RoomToLeave(space.capacity);
    uintmax_t available = space.available;
    if (available < bytes + leave) {
        uintmax_t total = 0;
        for (const Kept& f : Scan(folder, total)) {
            if (available >= bytes + leave) break;
            if (f.path.string() == keep) continue;
            std::error_code e;
            if (fs::remove(f.path, e)) available += f.bytes;
        }
    }
    if (available >= bytes + leave) {
        gToldNoRoom = false;
        return true;
    }
    if (!gToldNoRoom) {
        gToldNoRoom = true;
        Debug::LogWarning("art: the disk of " + folder + " has " + FileRead::SizeText(size_t(space.available)) +
                          " free and keeps at least " + FileRead::SizeText(size_t(leave)) +
                          " for saves; no pictures are kept there (they are drawn at each start)");
    }
    return false;
}
}  // namespace

uintmax_t ArtDiskCache::RoomToLeave(uintmax_t capacity) {
    return std::max<uintmax_t>(uintmax_t(64) << 20, capacity / 20);
}

void ArtDiskCache::SetSpaceProbe(SpaceProbe probe) {
    std::lock_guard<std::mutex> lock(gSpaceMu);
    gSpaceProbe = std::move(probe);
    gToldNoRoom = false;
}

void ArtDiskCache::Tidy(const std::string& folder) { Trim(folder, kKeepBytes); }

const std::string& ArtDiskCache::Fingerprint() {
    static const std::string fp =
        std::string(CREASE_ART_FINGERPRINT) + " cairo " + cairo_version_string();
    return fp;
}

std::string ArtDiskCache::PathFor(const std::string& folder, const std::string& key) {
    return (fs::path(folder) / (SafeName(key) + ".art")).string();
}

bool ArtDiskCache::Save(const std::string& folder, const std::string& key, const SpriteSet& set) {
    Writer payload;
    Encode(set, payload);
    uLong crc = crc32_z(0, nullptr, 0);
    for (std::string_view v : payload.Pieces()) crc = crc32_z(crc, reinterpret_cast<const Bytef*>(v.data()), v.size());
    Writer head;
    head.Raw(kMagic, sizeof kMagic);
    head.Str(Fingerprint());
    head.Str(key);
    head.U64(payload.Size());
    head.U64(crc);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = PathFor(folder, key);
    if (!MakeRoom(folder, head.Size() + payload.Size(), path)) return false;
    // A name of its own for the temporary file: two drawing threads may keep sets at once.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    const std::string tmp = path + ".tmp" + std::to_string(rng() % 1000000000ull);
    bool ok = false;
    // Made anew ("x"): never written through something already at the name, a link least of all.
    if (std::FILE* f = std::fopen(tmp.c_str(), "wbx")) {
        ok = true;
        for (Writer* w : {&head, &payload})
            for (std::string_view v : w->Pieces()) ok = ok && std::fwrite(v.data(), 1, v.size(), f) == v.size();
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) {
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        Debug::LogWarning("art: could not keep the pictures of " + key + " in " + path);
        return false;
    }
    Trim(folder, kKeepBytes, path);
    return true;
}

void ArtDiskCache::Trim(const std::string& folder, uintmax_t keepBytes, const std::string& keep) {
    uintmax_t total = 0;
    // The sets used longest ago go first.
    for (const Kept& f : Scan(folder, total)) {
        if (total <= keepBytes) break;
        std::error_code ec;
        if (f.path.string() != keep && fs::remove(f.path, ec)) total -= f.bytes;
    }
}

bool ArtDiskCache::Load(const std::string& folder, const std::string& key, SpriteSet& out,
                        const std::vector<std::string>& mustHold) {
    const std::string path = PathFor(folder, key);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return false;  // not kept yet
    if (fs::is_symlink(status)) {
        // Never followed: the link goes, what it points at is left as it is.
        fs::remove(path, ec);
        Debug::LogWarning("art: the kept pictures of " + key + " (" + path +
                          ") were a link, not a file; removed the link, drawing them again");
        return false;
    }
    // Mapped where it can be: the pixels are copied once, straight into the pictures, with no
    // second copy of the whole file in memory. A link put there since is refused, not followed.
    const MappedFile file(path, MappedFile::Links::REFUSE);
    if (!file.opened()) return false;
    auto reject = [&](const std::string& why) {
        Debug::LogWarning("art: the kept pictures of " + key + " (" + path + ") " + why + "; drawing them again");
        return false;
    };
    Reader r(file.data(), file.size());
    char magic[sizeof kMagic];
    std::string fingerprint, storedKey;
    uint64_t length = 0, checksum = 0;
    if (!r.Raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return reject("are not a picture file of this game");
    if (!r.Str(fingerprint) || !r.Str(storedKey) || !r.U64(length) || !r.U64(checksum)) return reject("are cut short");
    if (fingerprint != Fingerprint()) return reject("were drawn by another version");
    if (storedKey != key) return reject("belong to " + storedKey);
    if (length != r.left()) return reject("are cut short or too long");
    const uint8_t* payload = file.data() + (file.size() - r.left());
    // Checked and read in one pass, the file's pages let go behind it: the pictures are in
    // memory once, not also as the file (nothing read is used unless the checksum holds).
    uLong crc = crc32_z(0, nullptr, 0);
    const uint8_t* summed = payload;
    auto readUpTo = [&](const uint8_t* upTo) {
        crc = crc32_z(crc, summed, size_t(upTo - summed));
        summed = upTo;
        file.DoneWith(size_t(upTo - file.data()));
    };
    std::string why;
    SpriteSet set;
    const bool decoded = Decode(payload, size_t(length), set, why, readUpTo);
    readUpTo(payload + length);
    if (crc != checksum) return reject("are damaged (checksum)");
    if (!decoded) return reject("are damaged (" + why + ")");
    // A good checksum says the file is whole, not that it holds what the game draws.
    if (std::none_of(set.frames.begin(), set.frames.end(), [](const SpritePtr& f) { return f && f->texture; }))
        return reject("hold no pictures");
    for (const std::string& label : mustHold)
        if (std::find(set.labels.begin(), set.labels.end(), label) == set.labels.end())
            return reject("hold fewer pictures than their drawing makes (no " + label + ")");
    out = std::move(set);
    // Marked as used, so trimming the folder lets go of the sets not used for longest.
    FileSystem::TouchNoFollow(path);
    return true;
}
