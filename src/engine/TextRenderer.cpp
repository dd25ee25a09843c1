/*
 * Turns a Text into a texture, reusing the one kept on the component while a key built from its
 * look stays the same. On a mismatch the text is shrunk or broken to fit its box, drawn by
 * SDL_ttf, copied into ARGB pixels and, if outlined, laid over a larger outline picture. Measuring
 * and drawing share one font object per weight, whose size, alignment and outline are changeable
 * state. Code that uses a face therefore asks for its size first and must put the outline back to
 * zero afterwards.
 */
#include "engine/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/UI.h"

namespace {

constexpr int kMaxFontSize = 512;
constexpr int kMaxOutline = 32;

SDL_Color ToSdl(const Color& c) {
    // Clamping comes before the cast because a value outside 0..1 would not fit in a byte.
    // Rounding is to nearest: 0.5 gives 127.5 and so 128.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool HasOutline(const Text& t) { return t.outline > 0 && t.outlineColor.a > 0.f; }

// Greedy word wrap to a box width in pixels (0: only at the text's own line breaks). Spaces at a
// break are dropped, so wrapped lines stay centred.
std::string BreakLines(TTF_Font* font, const std::string& text, int boxWidth) {
    std::string out;
    size_t start = 0;
    // An empty paragraph still adds its line break, so blank lines survive: "a\n\nb" comes out
    // unchanged.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string para = text.substr(start, end - start);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            while (i < para.size() && para[i] == ' ') ++i;
            size_t j = para.find(' ', i);
            if (j == std::string::npos) j = para.size();
            // Reached when only spaces were left in the paragraph; they are dropped.
            if (j == i) break;
            std::string word = para.substr(i, j - i);
            // A word wider than the box on its own is broken between characters.
            int ww = 0, wh = 0;
            TTF_SizeUTF8(font, word.c_str(), &ww, &wh);
            // Each pass cuts the longest fitting prefix off the word and puts it on a line of its
            // own. The size test keeps a single byte from being cut further, and a box width of 0
            // turns the cutting off.
            while (boxWidth > 0 && ww > boxWidth && word.size() > 1) {
                size_t cut = 0, next = 0;
                for (;;) {
                    // Steps over UTF-8 continuation bytes so that a cut never lands inside a
                    // character: for "é" (C3 A9) next goes from 1 to 2.
                    next = cut + 1;
                    while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
                    if (next >= word.size()) break;
                    int pw = 0, ph = 0;
                    TTF_SizeUTF8(font, word.substr(0, next).c_str(), &pw, &ph);
                    if (pw > boxWidth) break;
                    cut = next;
                }
                if (cut == 0) cut = next;  // not even one character fits: one per line
                // The words gathered so far go out first, otherwise the pieces of the long word
                // would appear ahead of them.
                if (!line.empty()) {
                    out += line;
                    out += '\n';
                    line.clear();
                }
                out += word.substr(0, cut);
                out += '\n';
                word = word.substr(cut);
                // The tail is measured again: if still too wide it is cut once more, else it
                // starts the next line and later words may join it.
                TTF_SizeUTF8(font, word.c_str(), &ww, &wh);
            }
            const std::string tryLine = line.empty() ? word : line + " " + word;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, tryLine.c_str(), &w, &h);
            // With a box of 100, "aa bb" measuring 90 stays together; if adding "cc" makes 140,
            // "aa bb" is written out and "cc" starts the next line. The emptiness test avoids
            // writing a blank line before a first word.
            if (!line.empty() && boxWidth > 0 && w > boxWidth) {
                out += line;
                out += '\n';
                line = word;
            } else {
                line = tryLine;
            }
            i = j;
        }
        out += line;
        if (end >= text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}


// Straight-alpha "over": paints src onto dst at (ox, oy).
void Over(std::vector<uint32_t>& dst, int dw, int dh, const std::vector<uint32_t>& src, int sw, int sh, int ox,
          int oy) {
    for (int y = 0; y < sh; ++y) {
        int dy = y + oy;
        if (dy < 0 || dy >= dh) continue;
        for (int x = 0; x < sw; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dw) continue;
            uint32_t s = src[size_t(y) * sw + x];
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            uint32_t& d = dst[size_t(dy) * dw + dx];
            uint32_t da = d >> 24;
            // An opaque source hides what is below, and an empty destination has no colour worth
            // mixing, so both cases are plain copies.
            if (sa == 255 || da == 0) { d = s; continue; }
            // Colours are weighted by their alphas and divided by the result's alpha, since
            // neither picture is premultiplied. Alpha 128 over alpha 128 gives 0.502 + 0.502 *
            // 0.498 = 0.752, stored as 192. The division is sound because sa is above zero here.
            float fa = sa / 255.f, ba = da / 255.f * (1.f - fa), oa = fa + ba;
            auto mix = [&](int shift) {
                float c = (((s >> shift) & 0xFF) * fa + ((d >> shift) & 0xFF) * ba) / oa;
                return uint32_t(std::lround(std::min(255.f, c))) << shift;
            };
            d = (uint32_t(std::lround(oa * 255.f)) << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

}  // namespace

TextRenderer::TextRenderer() {
    // After a failure ttfReady_ stays false, so Font returns null, Measure gives 0, 0 and Prepare
    // gives null.
    if (TTF_Init() != 0) Debug::LogError(std::string("Cannot start the font renderer: ") + TTF_GetError());
    else ttfReady_ = true;
}

TextRenderer::~TextRenderer() {
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

// Returns the same pointer for every size of a weight, so a later call with another size also
// changes the font an earlier caller still holds.
TTF_Font* TextRenderer::Font(int size, bool bold) {
    if (!ttfReady_) return nullptr;
    Face& face = faces_[bold ? 1 : 0];
    if (!face.opened) {
        face.opened = true;
        const std::string path = Resources::FontPath(bold);
        // Through the asset reader: a FIFO or a device where the font belongs is refused, not waited on.
        std::string why;
        SDL_RWops* rw = Resources::OpenAsset(Resources::FontAsset(bold), &why);
        // The 1 hands rw to SDL_ttf, which closes it even when opening fails, so it is not closed
        // here.
        face.font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        // (A file refused by the reader is said by it.)
        if (!face.font && why.empty())
            Debug::LogError("Cannot open font " + path + ": " + (rw ? TTF_GetError() : "it is missing"));
        if (face.font) TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.size = size;
        return face.font;
    }
    if (face.font && face.size != size) {
        // On failure face.size keeps its old value, so the next request for this size tries again.
        if (TTF_SetFontSize(face.font, size) != 0) {
            Debug::LogError(Debug::Str("Cannot set the font to size ", size, ": ", TTF_GetError()));
            return nullptr;
        }
        face.size = size;
    }
    return face.font;
}

std::pair<int, int> TextRenderer::Measure(const std::string& s, int size, bool bold) {
    TTF_Font* font = Font(std::clamp(size, 1, kMaxFontSize), bold);
    int w = 0, h = 0;
    if (font && !s.empty() && TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) w = h = 0;
    return {w, h};
}

// Uses the same test as Prepare, so the answer matches how the picture was coloured.
bool TextRenderer::ColoursBakedIn(const Text& text) { return HasOutline(text); }

std::shared_ptr<Texture> TextRenderer::Prepare(Text& t) {
    if (t.text.empty() || t.fontSize <= 0) {
        t.cache.reset();
        t.cacheKey.clear();
        return nullptr;
    }
    int size = std::min(t.fontSize, kMaxFontSize);
    const bool outlined = HasOutline(t);
    const int outline = outlined ? std::min(t.outline, kMaxOutline) : 0;
    // A negative width becomes 0, which means no limit: no shrinking, and breaks only at the
    // text's own line ends.
    const int boxWidth = std::max(0, static_cast<int>(std::floor(t.size.x)));

    // Built every frame for every text, so kept to plain appends.
    std::string key;
    key.reserve(48 + t.text.size());
    auto add = [&key](int v) {
        key += std::to_string(v);
        key += '|';
    };
    // Size 24, no minimum, regular, box 200, align value 1 and no outline give "24|0|0|200|1|0|"
    // followed by the text. The text goes last, so a '|' inside it cannot be mistaken for a
    // separator.
    add(size);
    add(t.minFontSize);
    add(t.bold ? 1 : 0);
    add(boxWidth);
    add(int(t.align));
    add(outline);
    // Without an outline the picture is white, so a colour change need not redraw it. With one,
    // the fill's alpha is left out because the fill is drawn opaque.
    if (outlined) {
        SDL_Color f = ToSdl(t.color), o = ToSdl(t.outlineColor);
        for (int v : {int(f.r), int(f.g), int(f.b), int(o.r), int(o.g), int(o.b), int(o.a)}) add(v);
    }
    key += t.text;
    if (t.cache && t.cacheKey == key) return t.cache;

    // Dropped before drawing, so any failure below leaves no stale picture, and the next call
    // tries again because a match needs a cache.
    t.cache.reset();
    t.cacheKey = key;
    TTF_Font* font = Font(size, t.bold);
    if (!font) return nullptr;
    if (t.minFontSize > 0 && boxWidth > 0 && t.text.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        // Shrinks one step at a time until the line fits or the minimum is reached; a line still
        // too wide then is wrapped below.
        while (size > t.minFontSize && TTF_SizeUTF8(font, t.text.c_str(), &w, &h) == 0 && w > boxWidth) {
            TTF_Font* smaller = Font(size - 1, t.bold);
            if (!smaller) break;
            font = smaller;
            --size;
        }
    }

    // Wrap when the line is wider than the text's box, or at explicit line breaks.
    int lineW = 0, lineH = 0;
    TTF_SizeUTF8(font, t.text.c_str(), &lineW, &lineH);
    const bool breaks = t.text.find('\n') != std::string::npos;
    const bool wrap = breaks || (boxWidth > 0 && lineW > boxWidth);
    // The line breaks are chosen here, once, with the plain font, and both the fill and the
    // outline are drawn from the same broken text; letting the library wrap each on its own
    // breaks the wider outlined glyphs at other words and the two no longer line up.
    const std::string shown = wrap ? BreakLines(font, t.text, boxWidth) : t.text;
    // Set on each redraw because the face is shared and may still carry another text's alignment.
    TTF_SetFontWrappedAlign(font, t.align == Text::Align::LEFT    ? TTF_WRAPPED_ALIGN_LEFT
                                  : t.align == Text::Align::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
    auto render = [&](SDL_Color c) {
        // A wrap length of 0 makes the library break only at the newlines already in the string.
        return wrap ? TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), c, 0)
                    : TTF_RenderUTF8_Blended(font, shown.c_str(), c);
    };

    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* fill = render(outlined ? ToSdl(Color{t.color.r, t.color.g, t.color.b, 1.f}) : white);
    if (!fill) {
        Debug::LogError("Cannot draw text \"" + t.text + "\": " + TTF_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool ok = SurfaceToPixels(fill, w, h, px);
    SDL_FreeSurface(fill);
    if (!ok) return nullptr;

    if (outlined) {
        TTF_SetFontOutline(font, outline);
        SDL_Surface* ring = render(ToSdl(t.outlineColor));
        // Reset at once, or the next text drawn or measured with this face would be outlined too.
        TTF_SetFontOutline(font, 0);
        int ow = 0, oh = 0;
        std::vector<uint32_t> opx;
        if (ring && SurfaceToPixels(ring, ow, oh, opx)) {
            // The outlined glyphs are `outline` pixels larger on every side.
            int cw = std::max(ow, w + 2 * outline), chh = std::max(oh, h + 2 * outline);
            std::vector<uint32_t> comp(size_t(cw) * size_t(chh), 0u);
            // The outline goes down first and the fill on top, both centred. A 100 wide fill with
            // outline 2 gets a 104 wide canvas and starts at x = 2. If the outline could not be
            // drawn, the fill alone is kept.
            Over(comp, cw, chh, opx, ow, oh, (cw - ow) / 2, (chh - oh) / 2);
            Over(comp, cw, chh, px, w, h, (cw - w) / 2, (chh - h) / 2);
            px = std::move(comp);
            w = cw;
            h = chh;
        }
        if (ring) SDL_FreeSurface(ring);
    }
    t.cache = std::make_shared<Texture>(w, h, std::move(px), "text:" + t.text.substr(0, 24));
    return t.cache;
}
