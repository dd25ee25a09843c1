/*
 * Collects drawn pictures, packs the smaller ones onto shared page textures and hands back a
 * SpriteSet with one sprite a picture. Add and AddPx come down to AddPixels, which files each
 * picture in items_; AddParts lets callbacks draw into atlases of their own, on several threads
 * where it can, and joins those to items_. Build comes last and once: it gives the pixels away,
 * and a second call would take the emptied items for sketches.
 */
#include "art/Atlas.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <cmath>
#include <numeric>
#include <unordered_set>
#include <utility>

#include "engine/Log.h"
#include "engine/Threads.h"

Atlas::Atlas(std::string name, int maxPage, int padding)
    : name_(std::move(name)), maxPage_(std::max(64, maxPage)), pad_(std::max(0, padding)) {}

void Atlas::Add(const std::string& label, const ArtCanvas& art, Vector2 pivot, float pixelsPerUnit) {
    AddPixels(label, art.width(), art.height(), art.StraightPixels(), pivot, pixelsPerUnit);
}

// The pivot comes in pixels from the top left with y down and is turned into fractions with y up:
// on a 200 x 100 picture, (50, 100) becomes (0.25, 0).
void Atlas::AddPx(const std::string& label, const ArtCanvas& art, double pivotX, double pivotY, float pixelsPerUnit) {
    Vector2 pivot{float(pivotX / art.width()), float(1.0 - pivotY / art.height())};
    Add(label, art, pivot, pixelsPerUnit);
}

void Atlas::Add(const std::string& label, ArtCanvas&& art, Vector2 pivot, float pixelsPerUnit) {
    // Read before the pixels are taken, so that the size does not depend on what
    // TakeStraightPixels leaves behind.
    const int w = art.width(), h = art.height();
    AddPixels(label, w, h, std::move(art).TakeStraightPixels(), pivot, pixelsPerUnit);
}

void Atlas::AddPx(const std::string& label, ArtCanvas&& art, double pivotX, double pivotY, float pixelsPerUnit) {
    Vector2 pivot{float(pivotX / art.width()), float(1.0 - pivotY / art.height())};
    Add(label, std::move(art), pivot, pixelsPerUnit);
}

void Atlas::AddPixels(const std::string& label, int w, int h, std::vector<uint32_t> argb, Vector2 pivot,
                      float pixelsPerUnit) {
    // A sketch (see ArtCanvas::Pass) gives its size alone.
    const bool sketched = argb.empty() && ArtCanvas::Sketching();
    // Outside a sketch there must be exactly w * h pixels, which the row copies in Build rely on.
    // A refused picture is missing from the set.
    if (w <= 0 || h <= 0 || (!sketched && argb.size() != size_t(w) * size_t(h))) {
        Debug::LogError(Debug::Str("art: atlas '", name_, "': picture '", label, "' has a bad size ", w, "x", h));
        return;
    }
    items_.push_back({label, w, h, std::move(argb), pivot, pixelsPerUnit});
}

// Each part fills its own atlas, so the threads do not write to a common item list, and the
// atlases are joined in the order of parts, whichever finished first. Parts may run at the same
// time and have to guard anything they share. One that throws a std::exception loses all its
// pictures; the others are kept.
void Atlas::AddParts(const std::vector<std::function<void(Atlas&)>>& parts, int threads) {
    std::vector<Atlas> drawn;
    drawn.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) drawn.emplace_back(name_, maxPage_, pad_);
    const ArtCanvas::Pass pass = ArtCanvas::CurrentPass();
    std::atomic<size_t> next{0};
    auto work = [&] {
        const ArtCanvas::PassScope scope(pass);
        for (size_t i = next++; i < parts.size(); i = next++) {
            try {
                if (parts[i]) parts[i](drawn[i]);
            } catch (const std::exception& e) {
                Debug::LogError(Debug::Str("art: atlas '", name_, "': drawing part ", i, " failed: ", e.what()));
                drawn[i].items_.clear();
            }
        }
    };
    // n counts the calling thread too: 3 parts with threads = 4 give n = 3, which is two helpers
    // and the caller.
    const size_t n = Threads::kAvailable && pass != ArtCanvas::Pass::SKETCH && !Threads::Behind()
                         ? std::min(parts.size(), size_t(std::max(1, threads)))
                         : 1;
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < n; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    for (Atlas& a : drawn)
        for (Item& it : a.items_) items_.push_back(std::move(it));
}

namespace {
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

struct Placement {
    int page = 0, x = 0, y = 0;
};
}  // namespace

SpriteSet Atlas::Build() {
    SpriteSet set;
    set.name = name_;
    {
        std::unordered_set<std::string> seen;
        for (const Item& it : items_)
            if (!seen.insert(it.label).second)
                Debug::LogWarning(Debug::Str("art: atlas '", name_, "' has the label '", it.label, "' twice"));
    }

    // Items that fit a page are packed; larger ones get their own texture.
    std::vector<size_t> order;
    long long area = 0;
    int widest = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const bool fits = it.w + 2 * pad_ <= maxPage_ && it.h + 2 * pad_ <= maxPage_;
        // A picture covering a quarter of a full page or more gets its own texture: with maxPage_
        // 2048, one of 1024 x 1024 does. The products are long long because int could overflow.
        const bool large = (long long)it.w * it.h * 4 >= (long long)maxPage_ * maxPage_;
        if (fits && !large) {
            order.push_back(i);
            area += (long long)(it.w + pad_) * (it.h + pad_);
            widest = std::max(widest, it.w + 2 * pad_);
        }
    }
    // Tallest first, so that neighbours on a shelf are close in height and little room is lost.
    // The stable sort keeps equal heights in the order added, so the same pictures give the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items_[a].h > items_[b].h; });

    // Aims at a square page with a tenth to spare: an area of 100000 gives 331 + 1 = 332, rounded
    // up to 512. The width is at least that of the widest picture with its padding, so a fresh
    // shelf has room for whichever comes next.
    int pageW = std::min(maxPage_, std::max(widest, NextPow2(int(std::sqrt(double(area) * 1.1)) + 1)));
    pageW = std::max(pageW, std::min(maxPage_, 64));
    std::vector<Placement> place(items_.size());
    std::vector<int> pageH;
    {
        int page = 0, x = pad_, y = pad_, shelfH = 0;
        pageH.push_back(0);
        for (size_t i : order) {
            const Item& it = items_[i];
            if (x + it.w + pad_ > pageW) {  // next shelf
                y += shelfH + pad_;
                x = pad_;
                shelfH = 0;
            }
            if (y + it.h + pad_ > maxPage_) {  // next page
                ++page;
                pageH.push_back(0);
                x = pad_;
                y = pad_;
                shelfH = 0;
            }
            place[i] = {page, x, y};
            x += it.w + pad_;
            shelfH = std::max(shelfH, it.h);
            // Follows the lowest edge used plus padding, so a page is made no higher than its
            // pictures need.
            pageH[size_t(page)] = std::max(pageH[size_t(page)], y + it.h + pad_);
        }
    }

    // Blit every packed item, repeating its edge pixels one pixel into the gap.
    // Pages are filled one after another (items are placed in page order), so each is made when
    // its first item goes in and every item's own pixels are let go once copied: the pictures are
    // never all held twice.
    // Pictures sketched, not drawn, give pages of their size whose pixels are not drawn.
    const bool sketch = std::any_of(items_.begin(), items_.end(), [](const Item& it) { return it.px.empty(); });
    std::vector<std::vector<uint32_t>> pages(pageH.size());
    auto blit = [&](std::vector<uint32_t>& dst, int dstW, int dstH, const Item& it, int ox, int oy) {
        // Rows are copied whole; then the edge pixels are repeated one pixel into the gap.
        for (int y = 0; y < it.h; ++y) {
            const int dy = oy + y;
            if (dy < 0 || dy >= dstH || ox < 0 || ox + it.w > dstW) continue;
            std::copy_n(&it.px[size_t(y) * it.w], it.w, &dst[size_t(dy) * dstW + ox]);
        }
        // Without padding there is no gap, and the repeated edges would land on neighbouring
        // pictures.
        if (pad_ <= 0) return;
        for (int y = 0; y < it.h; ++y) {
            const int dy = oy + y;
            if (dy < 0 || dy >= dstH) continue;
            if (ox - 1 >= 0) dst[size_t(dy) * dstW + ox - 1] = it.px[size_t(y) * it.w];
            if (ox + it.w < dstW) dst[size_t(dy) * dstW + ox + it.w] = it.px[size_t(y) * it.w + it.w - 1];
        }
        // These rows are copied from the page, not the picture, once the side columns are in, so
        // the corner pixels get filled too.
        for (int side = 0; side < 2; ++side) {
            const int dy = side == 0 ? oy - 1 : oy + it.h;
            if (dy < 0 || dy >= dstH) continue;
            const int from = side == 0 ? oy : oy + it.h - 1;
            const int x0 = std::max(0, ox - 1), x1 = std::min(dstW, ox + it.w + 1);
            std::copy(&dst[size_t(from) * dstW + x0], &dst[size_t(from) * dstW + x1], &dst[size_t(dy) * dstW + x0]);
        }
    };
    for (size_t i : order) {
        if (sketch) break;
        const Placement& pl = place[i];
        std::vector<uint32_t>& page = pages[size_t(pl.page)];
        if (page.empty()) page.assign(size_t(pageW) * std::max(1, pageH[size_t(pl.page)]), 0u);
        blit(page, pageW, std::max(1, pageH[size_t(pl.page)]), items_[i], pl.x, pl.y);
        // Swapping with an empty vector lets the memory go at once, where clear() would keep its
        // capacity.
        std::vector<uint32_t>().swap(items_[i].px);
    }
    std::vector<std::shared_ptr<Texture>> pageTex;
    for (size_t p = 0; p < pages.size(); ++p) {
        // pageH has one entry even when nothing was packed, and that one gets no texture.
        if (order.empty()) break;
        const int pageHeight = std::max(1, pageH[p]);
        pageTex.push_back(sketch ? std::make_shared<Texture>(pageW, pageHeight, Texture::Painter{}, Debug::Str(name_, "#", p))
                                 : std::make_shared<Texture>(pageW, pageHeight, std::move(pages[p]), Debug::Str(name_, "#", p)));
    }

    std::vector<char> isPacked(items_.size(), 0);
    for (size_t i : order) isPacked[i] = 1;
    int own = 0;
    // Goes by the order of adding, not of packing, so frames and labels match index by index.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        std::shared_ptr<Texture> tex;
        Rect rect;
        if (isPacked[i]) {
            tex = pageTex[size_t(place[i].page)];
            rect = {float(place[i].x), float(place[i].y), float(it.w), float(it.h)};
        } else {
            rect = {0, 0, float(it.w), float(it.h)};
            const std::string texName = Debug::Str(name_, "#big", own++);
            tex = it.px.empty() ? std::make_shared<Texture>(it.w, it.h, Texture::Painter{}, texName)
                                : std::make_shared<Texture>(it.w, it.h, std::move(it.px), texName);
        }
        SpritePtr s = Sprite::Create(std::move(tex), rect, it.pivot, it.ppu, name_ + "/" + it.label);
        set.frames.push_back(std::move(s));
        set.labels.push_back(it.label);
    }
    return set;
}
