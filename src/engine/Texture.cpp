#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <unordered_set>

#include "engine/FileRead.h"
#include "engine/Log.h"

namespace {

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// an int. Bytes 00 00 02 1C give 540.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

enum class Format { NONE, PNG, JPEG };

// The picture's kind, by its first bytes only: whatever a name or a server says, these are
// the only two the game decodes.
Format Sniff(const std::vector<uint8_t>& b) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return Format::PNG;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::JPEG;
    return Format::NONE;
}

// The size a PNG's header (its first chunk, IHDR) announces.
bool PngSize(const std::vector<uint8_t>& b, long& w, long& h) {
    // The 24 bytes are the 8-byte signature, the chunk's length and type (4 each), then width at
    // 16 and height at 20.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    // Where long has 32 bits, a value of 2^31 or more turns negative here, and Decode refuses it
    // along with zero.
    w = BigEndian32(b.data() + 16);
    h = BigEndian32(b.data() + 20);
    return true;
}

// The size a JPEG's first frame header (SOFn) announces: the frame the decoder will decode.
bool JpegSize(const std::vector<uint8_t>& b, long& w, long& h) {
    // Starts behind the two bytes FF D8 that open the file. From here on, i stands on the FF of a
    // marker at each turn.
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return false;
        const uint8_t marker = b[i + 1];
        if (marker == 0xFF) { ++i; continue; }  // fill byte
        // These markers stand alone, with no length after them, so only their two bytes are
        // skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;  // no frame before the scan
        // The length counts its own two bytes but not the marker's.
        const size_t len = (size_t(b[i + 2]) << 8) | b[i + 3];
        // C4, C8 and CC lie inside the frame range but are not frame headers, so their bytes must
        // not be read as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The size ends at byte i + 8. Height comes before width: 03 C0 02 1C means 960 high
            // and 540 wide.
            if (len < 7 || i + 9 > b.size()) return false;
            h = (long(b[i + 5]) << 8) | b[i + 6];
            w = (long(b[i + 7]) << 8) | b[i + 8];
            return true;
        }
        if (len < 2) return false;
        // Steps over marker and segment: a length of 16 at i = 2 leads to 20. With a length of at
        // least 2, each step moves forward by 4 or more, so the loop ends.
        i += 2 + len;
    }
    return false;
}

// The next texture version; shared by all textures, so versions never repeat.
uint64_t NextVersion() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough: the number only has to be unique and orders no other memory between
    // threads.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Works on a converted copy, so src stays as it was and still belongs to the caller. When the
// conversion fails, w, h and out are left untouched.
bool SurfaceToPixels(SDL_Surface* src, int& w, int& h, std::vector<uint32_t>& out) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return false;
    w = s->w;
    h = s->h;
    out.resize(size_t(w) * size_t(h));
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Copied row by row because a surface's rows may be padded: pitch can be more than w * 4,
    // while out has no gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + size_t(y) * w, static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(w) * 4);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// Negative sides become 0. The vector is then fitted to width * height: for 2x2, three pixels gain
// a transparent fourth and five lose the last. An empty vector gives a fully transparent picture
// without a log line.
Texture::Texture(int w, int h, std::vector<uint32_t> argb, std::string name_)
    : width(std::max(0, w)), height(std::max(0, h)), name(std::move(name_)), pixels_(std::move(argb)),
      version_(NextVersion()) {
    size_t want = size_t(width) * size_t(height);
    if (pixels_.size() != want) {
        if (!pixels_.empty())
            Debug::LogError(Debug::Str("Texture ", name, ": ", pixels_.size(), " pixels given for ", width, "x",
                                       height, "; padded with transparent pixels"));
        pixels_.resize(want, 0u);
    }
}

Texture::Texture(int w, int h, Painter paint, std::string name_)
    : width(std::max(0, w)), height(std::max(0, h)), name(std::move(name_)), version_(NextVersion()),
      painted_(false), painter_(std::move(paint)) {}

Texture::~Texture() { ReleaseDevice(); }

void Texture::SetPainter(Painter paint) {
    std::lock_guard<std::mutex> lock(paintMu_);
    if (!painted_.load(std::memory_order_relaxed)) painter_ = std::move(paint);
}

bool Texture::Deliver(std::vector<uint32_t> argb) {
    std::lock_guard<std::mutex> lock(paintMu_);
    if (painted_.load(std::memory_order_relaxed) || argb.size() != size_t(width) * size_t(height)) return false;
    pixels_ = std::move(argb);
    painter_ = nullptr;
    painted_.store(true, std::memory_order_release);
    return true;
}

void Texture::Paint() const {
    if (painted_.load(std::memory_order_acquire)) return;
    // The painter runs with no lock of this texture's data held: one that draws a whole set
    // hands the other pictures of the set their pixels (Deliver) while it is at it.
    std::lock_guard<std::mutex> painting(paintingMu_);
    if (painted_.load(std::memory_order_acquire)) return;
    Painter paint;
    {
        std::lock_guard<std::mutex> lock(paintMu_);
        paint = painter_ ? painter_ : redraw_;
    }
    std::vector<uint32_t> px;
    if (paint) px = paint();
    auto* self = const_cast<Texture*>(this);
    if (self->Deliver(std::move(px)) || painted_.load(std::memory_order_acquire)) return;
    if (paint)
        Debug::LogError(Debug::Str("Texture ", name, ": its painter gave no ", width, "x", height,
                                   " picture; it shows nothing"));
    self->SetRedraw(nullptr);  // what it shows now is not what the redraw would give: kept
    self->Deliver(std::vector<uint32_t>(size_t(width) * size_t(height), 0u));
}

void Texture::SetRedraw(Painter redraw) {
    std::lock_guard<std::mutex> lock(paintMu_);
    redraw_ = std::move(redraw);
    redrawable_.store(bool(redraw_), std::memory_order_release);
}

bool Texture::LetGoOfPixels() {
    // Not while a painter runs: it may be about to hand these pixels over.
    std::lock_guard<std::mutex> painting(paintingMu_);
    std::vector<uint32_t> gone;
    {
        std::lock_guard<std::mutex> lock(paintMu_);
        if (!redraw_ || !painted_.load(std::memory_order_relaxed)) return false;
        painted_.store(false, std::memory_order_release);
        gone.swap(pixels_);
    }
    return true;
}

size_t Texture::heldBytes() const {
    std::lock_guard<std::mutex> lock(paintMu_);
    return painted_.load(std::memory_order_relaxed) ? pixels_.size() * sizeof(uint32_t) : 0;
}

void Texture::SetPixels(std::vector<uint32_t> argb) {
    Paint();  // a picture drawn later is drawn first, so its painter cannot overwrite these
    if (argb.size() != size_t(width) * size_t(height)) {
        Debug::LogError(Debug::Str("Texture ", name, ": SetPixels with ", argb.size(), " pixels for ", width, "x",
                                   height, " ignored"));
        return;
    }
    SetRedraw(nullptr);
    pixels_ = std::move(argb);
    version_ = NextVersion();
    deviceDirty = true;
}

std::vector<uint32_t> Texture::TakePixels() {
    Paint();
    SetRedraw(nullptr);
    std::vector<uint32_t> px = std::move(pixels_);
    pixels_.clear();
    version_ = NextVersion();
    deviceDirty = true;
    return px;
}

namespace {
// Never freed: textures held by other statics may still ask it while the program exits.
std::unordered_set<const TextureOwner*>& LiveOwners() {
    static auto* live = new std::unordered_set<const TextureOwner*>();
    return *live;
}
}  // namespace

// Erasing an owner that is not in the set does nothing, so Retire may already have been called
// before this.
TextureOwner::~TextureOwner() { Retire(); }
void TextureOwner::MarkLive() { LiveOwners().insert(this); }
void TextureOwner::Retire() { LiveOwners().erase(this); }
// Looks up the address alone and never follows the pointer, so it can be asked about an owner that
// no longer exists.
bool TextureOwner::IsLive(const TextureOwner* owner) { return LiveOwners().count(owner) > 0; }

void Texture::ReleaseDevice() {
    // A live owner frees its device copy; one that has gone took the copy with it.
    if (deviceOwner && TextureOwner::IsLive(deviceOwner)) deviceOwner->Forget(this);
    // Cleared only after Forget, so the owner can still read the handle during that call.
    // Afterwards the texture is in the state of one never drawn.
    deviceHandle = nullptr;
    deviceOwner = nullptr;
    deviceDirty = true;
}

std::shared_ptr<Texture> Texture::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto refuse = [&](const std::string& why) {
        Debug::LogError("Cannot decode picture " + Debug::Clip(name, 200) + ": " + why);
        return nullptr;
    };
    if (bytes.empty()) return refuse("no data");
    const Format format = Sniff(bytes);
    if (format == Format::NONE) return refuse("not a PNG or JPEG picture");
    // The size comes from the header and is checked before a single pixel is decoded.
    long pw = 0, ph = 0;
    if (!(format == Format::PNG ? PngSize(bytes, pw, ph) : JpegSize(bytes, pw, ph)))
        return refuse(std::string("no size in its ") + (format == Format::PNG ? "PNG" : "JPEG") + " header");
    // The limit keeps a decoded picture to 2048 * 2048 * 4 bytes, which is 16 MiB.
    if (pw <= 0 || ph <= 0 || pw > MAX_SIDE || ph > MAX_SIDE)
        return refuse(Debug::Str("size ", pw, "x", ph, " (at most ", MAX_SIDE, "x", MAX_SIDE, ")"));
    // The stream reads straight from bytes without copying, so it must be closed while bytes still
    // exists.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
    if (!rw) return refuse(SDL_GetError());
    // Decoded as the kind its first bytes say, never by the library's own guess.
    SDL_Surface* surf = format == Format::PNG ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The two loaders leave the stream open. Closing it before surf is tested covers the failure
    // path too.
    SDL_RWclose(rw);
    if (!surf) return refuse(IMG_GetError());
    // The limit was checked against the header alone; requiring the same size here makes it hold
    // for the decoded picture as well.
    if (surf->w != pw || surf->h != ph) {
        // The message is built first because it reads the surface that the next line frees.
        const std::string why = Debug::Str("decoded as ", surf->w, "x", surf->h, ", not the ", pw, "x", ph, " of its header");
        SDL_FreeSurface(surf);
        return refuse(why);
    }
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool ok = SurfaceToPixels(surf, w, h, px);
    SDL_FreeSurface(surf);
    if (!ok) return refuse(SDL_GetError());
    return std::make_shared<Texture>(w, h, std::move(px), name);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    // Anything this large is not one of our pictures; a FIFO or device at the path is refused.
    std::string text, why;
    if (FileRead::Regular(path, 64 * 1024 * 1024, text, why) != FileRead::Result::OK) {
        Debug::LogError("Cannot open picture " + path + ": it " + why);
        return nullptr;
    }
    return Decode(std::vector<uint8_t>(text.begin(), text.end()), path);
}

bool Texture::SavePNG(const std::string& path) const {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Cannot save empty picture " + name + " to " + path);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels().data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Debug::LogError("Cannot save picture to " + path + ": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Debug::LogError("Cannot save picture to " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
    auto s = std::make_shared<Sprite>();
    if (tex) {
        // Keep the rectangle inside the picture.
        float x0 = Mathf::Clamp(rect.x, 0.f, float(tex->width)), y0 = Mathf::Clamp(rect.y, 0.f, float(tex->height));
        // The far edges are clamped from x0 and y0 upwards, so a size is never negative. In a
        // picture 100 wide, x = 90 with w = 20 ends at 100 and keeps a width of 10.
        float x1 = Mathf::Clamp(rect.x + rect.w, x0, float(tex->width));
        float y1 = Mathf::Clamp(rect.y + rect.h, y0, float(tex->height));
        if (x0 != rect.x || y0 != rect.y || x1 - x0 != rect.w || y1 - y0 != rect.h)
            Debug::LogWarning("Sprite " + name + ": rectangle clipped to its picture " + tex->name);
        rect = {x0, y0, x1 - x0, y1 - y0};
    }
    s->texture = std::move(tex);
    s->rect = rect;
    s->pivot = pivot;
    // size() divides by this value, so zero and negative values fall back to 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    // Asks s->texture because tex was moved from above and is now null.
    s->name = name.empty() && s->texture ? s->texture->name : std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> tex, Vector2 pivot, float pixelsPerUnit) {
    Rect r{};
    // The size is read before tex is moved into Create.
    if (tex) r = {0, 0, float(tex->width), float(tex->height)};
    return Create(std::move(tex), r, pivot, pixelsPerUnit);
}
