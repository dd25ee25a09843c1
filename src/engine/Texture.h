#pragma once
// Pictures. A Texture holds its pixels in memory (32-bit ARGB, straight alpha, row-major,
// top row first) and a device copy made by the renderer when first drawn.
// A Sprite is a rectangle of a texture with a pivot.
//
// A texture may also be made with its size alone and its pixels drawn later: the picture's
// geometry (its size, and the sprites cut from it) is there at once, and its pixels are drawn
// by its painter when something first reads them (pixels(), or Paint() from whichever thread
// gets there first, such as a drawing thread working ahead of the frames). A run that shows
// nothing never reads them, so it never draws them.
//
// A picture that can be drawn again (SetRedraw: a painter that gives these very pixels every
// time) lets its renderer drop the memory copy once the graphics device holds one
// (LetGoOfPixels): on a phone's GPU every picture would otherwise be held twice. Reading it
// later (a screenshot of the art, a renderer of another kind, the device losing its copies)
// draws it again, the same pixels under the same version.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

// Copies an SDL surface into straight-alpha ARGB pixels, top row first (false if it cannot be
// converted). Shared by picture decoding and text drawing.
bool SurfaceToPixels(SDL_Surface* src, int& w, int& h, std::vector<uint32_t>& out);

class Texture;

// Whatever keeps a device copy of a texture (the SDL renderer). A texture that dies or drops
// its copy tells its owner through this, so the owner can free the copy; an owner that has gone
// (or never opened) is not asked.
class TextureOwner {
public:
    virtual void Forget(Texture* texture) = 0;
    static bool IsLive(const TextureOwner* owner);

protected:
    TextureOwner() = default;
    ~TextureOwner();
    void MarkLive();  // from now on textures may tell this owner
    void Retire();    // from now on they no longer do
};

class Texture {
public:
    Texture(int w, int h, std::vector<uint32_t> argb, std::string name = "");
    // The pixels of a picture drawn later: w x h of them, as the constructor above takes them.
    // Returning fewer (a painter that failed) leaves the picture transparent.
    using Painter = std::function<std::vector<uint32_t>()>;
    // A picture of this size whose pixels are not drawn yet; `paint` (may be null, then see
    // SetPainter) draws them when they are first needed.
    Texture(int w, int h, Painter paint, std::string name = "");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const int width, height;
    std::string name;
    // The pixels, drawn first if they are not yet (on the calling thread; a texture with no
    // painter at all comes out transparent). Safe on any thread; the reference stays good until
    // the pixels are replaced, taken or let go, and only the thread that draws the frames lets
    // go of them (see LetGoOfPixels).
    const std::vector<uint32_t>& pixels() const {
        if (!painted_.load(std::memory_order_acquire)) Paint();
        return pixels_;
    }
    // Whether the pixels are there (reading them costs no drawing).
    bool painted() const { return painted_.load(std::memory_order_acquire); }
    // Draws the pixels now unless they are there already; other threads asking meanwhile wait.
    void Paint() const;
    // The painter of a picture not drawn yet (ignored once it is).
    void SetPainter(Painter paint);
    // Hands a picture not drawn yet its pixels, drawn elsewhere (a painter that draws a whole
    // set of pictures at once gives each of the others theirs). False, and nothing changes,
    // if the picture is drawn already or the count is not width x height.
    bool Deliver(std::vector<uint32_t> argb);
    // A painter that draws these same pixels again, as often as it is asked (from any thread):
    // with one, the memory copy may be let go and drawn back when next read. Replacing or
    // taking the pixels forgets it (it would no longer draw them).
    void SetRedraw(Painter redraw);
    bool redrawable() const { return redrawable_.load(std::memory_order_acquire); }
    // Frees the memory copy of a drawn picture that can be drawn again (a renderer that has put
    // it on its device calls this on the frame loop's thread); the picture is then "not drawn
    // yet" until something reads it. False, and nothing changes, if it has no redraw or is not
    // drawn.
    bool LetGoOfPixels();
    // Bytes of pixels in memory now (none for a picture not drawn yet or let go); draws nothing.
    size_t heldBytes() const;
    // Replace the pixels (same size); the device copy is refreshed on next draw.
    void SetPixels(std::vector<uint32_t> argb);
    // Hands the pixels over (drawn first if need be), leaving none: for a picture that only the
    // caller holds and that is not drawn after this.
    std::vector<uint32_t> TakePixels();
    // Names these pixels of this texture: no other texture, and no other content of this one,
    // ever has the same number (so a renderer can tell an unchanged frame by it).
    uint64_t version() const { return version_; }

    // Pictures larger than this on either side are refused: nothing in the game needs them, and
    // a small download must not make the game allocate gigabytes.
    static constexpr int MAX_SIDE = 2048;

    // Decodes PNG or JPEG bytes, told apart by their first bytes; the size in the header is
    // checked against MAX_SIDE before anything is decoded. Null (and a log line) for anything
    // else: other formats, a missing or too large size, broken data. Safe on any thread.
    static std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& bytes, const std::string& name = "");
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    bool SavePNG(const std::string& path) const;

    // Renderer bookkeeping.
    void* deviceHandle = nullptr;
    TextureOwner* deviceOwner = nullptr;
    bool deviceDirty = true;
    void ReleaseDevice();

private:
    std::vector<uint32_t> pixels_;
    uint64_t version_;
    mutable std::atomic<bool> painted_{true};
    mutable std::mutex paintMu_;    // guards painter_, redraw_ and the delivery of pixels_
    mutable std::mutex paintingMu_;  // held while the painter runs: one painter at a time
    Painter painter_;
    Painter redraw_;  // kept once drawn: draws the same pixels again
    std::atomic<bool> redrawable_{false};  // whether redraw_ is set
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                      // pixels of the texture; y measured from the top row
    Vector2 pivot{0.5f, 0.5f};      // 0..1 within rect, (0,0) lower-left
    float pixelsPerUnit = 100.f;    // 100 pixels of the picture = 100 canvas units
    std::string name;

    // A sprite whose rectangle and pivot are final only once its picture is drawn (a figure
    // frame is cut down to what it covers when it is drawn): until then they are the picture's
    // whole frame, and Settle() draws it if need be and takes the final texture, rectangle and
    // pivot. The renderer settles a sprite before it first draws it; a sprite is changed on the
    // frame loop's thread alone. `drawFirst`, if set, is the drawing part of settling: safe on
    // any thread and more than once (what is drawn is drawn once), so a frame that shows several
    // such sprites for the first time draws them side by side before settling each.
    std::function<void(Sprite&)> settle;
    std::function<void()> drawFirst;
    bool settled() const { return !settle; }
    void Settle() {
        if (!settle) return;
        auto take = std::move(settle);
        settle = nullptr;
        drawFirst = nullptr;
        take(*this);
    }

    // Size in canvas units at scale 1.
    Vector2 size() const { return {rect.w * 100.f / pixelsPerUnit, rect.h * 100.f / pixelsPerUnit}; }
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f, std::string name = "");
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> tex, Vector2 pivot = {0.5f, 0.5f},
                                         float pixelsPerUnit = 100.f);
};
using SpritePtr = std::shared_ptr<Sprite>;
