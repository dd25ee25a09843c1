#pragma once
// Atlas: packs many drawn pictures into one or a few textures and hands back sprites.
//
// Add pictures (each an ArtCanvas, copied at once so the canvas can be dropped, or handed over
// with std::move when it is finished, which costs no copy), then Build():
// the pictures are shelf-packed (tallest first, 2 px apart, edge pixels repeated into the gap so
// scaled sprites do not bleed) into pages of at most 1024 x 1024; a picture larger than a page
// gets a texture of its own. The SpriteSet keeps the order of the Add calls.
//
// Why pages no larger: a renderer that has to keep a copy of a texture (the software canvas does
// for every texture it draws turned, the loading spinner for one) copies the whole page, so a
// 4 MB page costs at most 4 MB more, where a 2048 page cost 16 MB.
//
// Pivots use the engine's convention: (0..1, 0..1) within the picture, (0, 0) its LOWER-left
// corner. AddPx takes the pivot in canvas pixels instead (x from the left, y from the TOP, as
// cairo draws), which is handier for figures: AddPx("idle_00", c, c.width() / 2, feetY).
//
//   Atlas a("hud");
//   a.Add("timing_PERFECT", badge);
//   SpriteSet set = a.Build();
#include <functional>
#include <string>
#include <vector>

#include "art/ArtCanvas.h"
#include "art/SpriteSet.h"

class Atlas {
public:
    explicit Atlas(std::string name, int maxPage = 1024, int padding = 2);

    void Add(const std::string& label, const ArtCanvas& art, Vector2 pivot = {0.5f, 0.5f},
             float pixelsPerUnit = 100.f);
    void AddPx(const std::string& label, const ArtCanvas& art, double pivotX, double pivotY,
               float pixelsPerUnit = 100.f);
    // The same for a finished picture, whose pixels are taken over instead of copied (the
    // canvas is used up): atlas.Add("ground", std::move(canvas)). A picture of a quarter page or
    // more then keeps those very pixels as its own texture, so a big picture is never held twice.
    void Add(const std::string& label, ArtCanvas&& art, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);
    void AddPx(const std::string& label, ArtCanvas&& art, double pivotX, double pivotY, float pixelsPerUnit = 100.f);
    // Straight-alpha pixels (0xAARRGGBB, top row first) of w x h; none while sketching (see
    // ArtCanvas::Pass), and then Build gives textures of the right sizes whose pixels are not
    // drawn.
    void AddPixels(const std::string& label, int w, int h, std::vector<uint32_t> argb, Vector2 pivot = {0.5f, 0.5f},
                   float pixelsPerUnit = 100.f);

    // Draws the parts of a set side by side: each part adds its pictures to an atlas of its own,
    // on up to `threads` drawing threads, and what they drew is then added here in the order of
    // the parts, so the set comes out as if they had been drawn one after another (each picture
    // is its own canvas). Every thread draws in the caller's pass (see ArtCanvas::Pass); a
    // sketch, a thread working behind the frame loop (Threads::Behind) or a build without
    // threads (a browser) draws them one after another. A part that
    // throws is logged and adds nothing.
    void AddParts(const std::vector<std::function<void(Atlas&)>>& parts, int threads = 4);

    // Packs everything added into textures named "<name>#<page>". A picture of a quarter page
    // or more keeps a texture of its own (no copy). Build hands the pixels over: call it once.
    SpriteSet Build();
    size_t count() const { return items_.size(); }

private:
    struct Item {
        std::string label;
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        Vector2 pivot;
        float ppu = 100.f;
    };
    std::string name_;
    int maxPage_, pad_;
    std::vector<Item> items_;
};
