#include "engine/SdlRenderer.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// On x86-64 the hottest loops also come in AVX2, used when the processor has it (checked once
// at start); every other build (the browser's, other processors) has the plain loops only.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define CREASE_WIDE_LANES 1
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/UI.h"

namespace {

// The colour behind everything: the dark green of a ground at dusk.
constexpr Uint8 kClearR = 10, kClearG = 28, kClearB = 16;

// Straight-alpha source colour (0x00RRGGBB) over an opaque target pixel with alpha a (1..254):
// red and blue are mixed side by side in one word, then green.
inline uint32_t BlendOver(uint32_t rgb, uint32_t d, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t rb = (rgb & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia;
    uint32_t g = (rgb & 0x00FF00u) * a + (d & 0x00FF00u) * ia;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = ((g + 0x00008000u + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
    return 0xFF000000u | rb | g;
}

#if defined(__SSE2__)
// Four pixels of (s * a + d * (255 - a)) / 255 per channel, rounded as BlendOver rounds; a in
// each pixel's 16-bit alpha lanes (two pixels per register half).
inline __m128i Mix16(__m128i s, __m128i d, __m128i a) {
    const __m128i c = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(c, _mm_set1_epi16(128)), _mm_srli_epi16(c, 8)), 8);
}
inline __m128i AlphaLanes(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

#if defined(CREASE_WIDE_LANES)
bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
bool wideLanes = HasAvx2();

// BlendRow eight pixels at a time: the same sums per channel, so the same pixels. Returns how
// many pixels it did (a multiple of eight); the plain loop does the rest.
__attribute__((target("avx2"))) inline __m256i Mix16Wide(__m256i s, __m256i d, __m256i a) {
    const __m256i c = _mm256_add_epi16(_mm256_mullo_epi16(s, a),
                                       _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(c, _mm256_set1_epi16(128)), _mm256_srli_epi16(c, 8)), 8);
}
__attribute__((target("avx2"))) inline __m256i AlphaLanesWide(__m256i px16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// BlendRow eight pixels at a time: the same sums per channel, so the same pixels. Returns how
// many pixels it did (a multiple of eight); the plain loop does the rest.
__attribute__((target("avx2"))) int BlendRowWide(uint32_t* d, const uint32_t* s, int n) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i alpha = _mm256_srli_epi32(sv, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        auto* dp = reinterpret_cast<__m256i*>(d + x);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, full)) == -1) {
            _mm256_storeu_si256(dp, sv);
            continue;
        }
        // Unpacking and packing work within each half of the register, so the pixels come
        // back in their order.
        const __m256i dv = _mm256_loadu_si256(dp);
        const __m256i sl = _mm256_unpacklo_epi8(sv, zero), sh = _mm256_unpackhi_epi8(sv, zero);
        const __m256i lo = Mix16Wide(sl, _mm256_unpacklo_epi8(dv, zero), AlphaLanesWide(sl));
        const __m256i hi = Mix16Wide(sh, _mm256_unpackhi_epi8(dv, zero), AlphaLanesWide(sh));
        _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    return x;
}

__attribute__((target("avx2"))) inline __m256i Load8(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Nearest samples of one source row, eight at a time. Where the eight come from at most eight
// neighbouring source pixels (a picture shown at its size or larger: the zoomed ground), they
// are one load and a shuffle; from at most sixteen (shrunk to no less than half: the near
// ground, figures), two loads and shuffles; otherwise they are gathered one by one.
__attribute__((target("avx2"))) int SampleRowWide(uint32_t* out, const uint32_t* srow, const int* cols, int n,
                                                  int rowWidth) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i idx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + x));
        // The columns run one way (left to right, or right to left when flipped).
        const int lo = std::min(cols[x], cols[x + 7]), hi = std::max(cols[x], cols[x + 7]);
        const __m256i rel = _mm256_sub_epi32(idx, _mm256_set1_epi32(lo));
        __m256i v;
        if (hi - lo < 8 && lo + 8 <= rowWidth) {
            v = _mm256_permutevar8x32_epi32(Load8(srow + lo), rel);
        } else if (hi - lo < 16 && lo + 16 <= rowWidth) {
            // The shuffle takes the low three bits of each place: the second eight are picked
            // where the place is 8 or more.
            v = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(Load8(srow + lo), rel),
                                   _mm256_permutevar8x32_epi32(Load8(srow + lo + 8), rel),
                                   _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7)));
        } else {
            v = _mm256_i32gather_epi32(reinterpret_cast<const int*>(srow), idx, 4);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), v);
    }
    return x;
}
#endif

// Straight-alpha pixels over opaque target pixels, each with its own alpha (0 leaves the
// target, 255 replaces it). Four or eight at a time where the processor can.
void BlendRow(uint32_t* d, const uint32_t* s, int n) {
    int x = 0;
#if defined(CREASE_WIDE_LANES)
    if (wideLanes) x = BlendRowWide(d, s, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= n; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i alpha = _mm_srli_epi32(sv, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        auto* dp = reinterpret_cast<__m128i*>(d + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xFFFF) {
            _mm_storeu_si128(dp, sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(dp);
        const __m128i sl = _mm_unpacklo_epi8(sv, zero), sh = _mm_unpackhi_epi8(sv, zero);
        const __m128i lo = Mix16(sl, _mm_unpacklo_epi8(dv, zero), AlphaLanes(sl));
        const __m128i hi = Mix16(sh, _mm_unpackhi_epi8(dv, zero), AlphaLanes(sh));
        _mm_storeu_si128(dp, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t px = s[x], a = px >> 24;
        if (a == 255) d[x] = px;
        else if (a != 0) d[x] = BlendOver(px & 0xFFFFFFu, d[x], a);
    }
}

// out[i] = srow[cols[i]] for n pixels; every column lies inside a row of rowWidth pixels.
void SampleRow(uint32_t* out, const uint32_t* srow, const int* cols, int n, int rowWidth) {
    int x = 0;
#if defined(CREASE_WIDE_LANES)
    if (wideLanes) x = SampleRowWide(out, srow, cols, n, rowWidth);
#endif
    for (; x < n; ++x) out[x] = srow[cols[x]];
}

// One colour (0x00RRGGBB) at alpha a (1..254) over opaque target pixels.
void BlendRowConst(uint32_t* d, uint32_t rgb, uint32_t a, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(rgb)), zero);
    const __m128i a16 = _mm_set1_epi16(static_cast<short>(a));
    for (; x + 4 <= n; x += 4) {
        auto* dp = reinterpret_cast<__m128i*>(d + x);
        const __m128i dv = _mm_loadu_si128(dp);
        const __m128i lo = Mix16(s16, _mm_unpacklo_epi8(dv, zero), a16);
        const __m128i hi = Mix16(s16, _mm_unpackhi_epi8(dv, zero), a16);
        _mm_storeu_si128(dp, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; x < n; ++x) d[x] = BlendOver(rgb, d[x], a);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }

// Canvas units (origin at the centre, y up) -> target pixels (origin top-left, y down).
constexpr float kHalfW = SdlRenderer::kWidth / 2.f;
constexpr float kHalfH = SdlRenderer::kHeight / 2.f;

// A graphic's world rectangle as target pixels; a mirrored scale becomes a flip.
SDL_FRect ToTarget(const Graphic& g, bool& flipX, bool& flipY) {
    Vector3 s = g.transform().lossyScale();
    if (s.x < 0) flipX = !flipX;
    if (s.y < 0) flipY = !flipY;
    Rect r = g.WorldRect();
    return SDL_FRect{r.x + kHalfW, kHalfH - (r.y + r.h), r.w, r.h};
}

// The colour a graphic is drawn in: its own colour times the tint its button gives it.
Color DrawColour(const Graphic& g) {
    return {g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a};
}

}  // namespace

bool SdlRenderer::UseWideLanes(bool on) {
#if defined(CREASE_WIDE_LANES)
    wideLanes = on && HasAvx2();
    return wideLanes;
#else
    return false;
#endif
}

SdlRenderer::SdlRenderer(Kind kind, const std::string& title, Drawing offscreen) : kind_(kind) {
    bool opened = kind == Kind::WINDOW ? OpenWindow(title) : OpenOffscreen(offscreen);
    if (!opened) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
    MakeWhite();
    text_ = std::make_unique<TextRenderer>();
    MarkLive();
}

void SdlRenderer::MakeWhite() {
    // One white pixel, stretched and tinted, draws every plain rectangle.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        Uint32 px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::DropDeviceTextures() {
    DropTurnedPieces();
    for (Texture* t : textures_) {
        if (t->deviceHandle) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->deviceHandle));
        t->deviceHandle = nullptr;
        t->deviceOwner = nullptr;
        t->deviceDirty = true;
    }
    textures_.clear();
}

void SdlRenderer::OnDeviceReset() {
    // Every device copy is gone (a phone's graphics context was lost): make them again as
    // they are drawn.
    Debug::LogWarning("Graphics device reset: pictures are uploaded again");
    DropDeviceTextures();
    if (white_) SDL_DestroyTexture(white_);
    MakeWhite();
    if (target_) {
        SDL_DestroyTexture(target_);
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        if (target_) SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
        else Debug::LogError(std::string("Cannot make the canvas texture again: ") + SDL_GetError());
    }
}

bool SdlRenderer::OpenOffscreen(Drawing drawing) {
    surface_ = own_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Debug::LogError(std::string("Cannot make the off-screen canvas: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Debug::LogError(std::string("Cannot make the off-screen renderer: ") + SDL_GetError());
        SDL_FreeSurface(own_);
        surface_ = own_ = nullptr;
        return false;
    }
    composes_ = drawing == Drawing::COMPOSED;
    if (!composes_) {
        // Drawn into a canvas texture, then copied onto the surface, as a window draws.
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        if (!target_) {
            Debug::LogError(std::string("Cannot make the canvas texture: ") + SDL_GetError());
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_FreeSurface(own_);
            surface_ = own_ = nullptr;
            return false;
        }
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    }
    return true;
}

bool SdlRenderer::ChooseCanvas() {
    // (A frame buffer is made again, and the old one freed, when the window has changed size.)
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    const bool inPlace = out && out->w == kWidth && out->h == kHeight && WindowFormat(out) == out->format->format;
    SDL_Surface* want = inPlace ? out : own_;
    if (renderer_ && want && want == surface_) return true;
    if (!want) {
        own_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!own_) {
            Debug::LogError(std::string("Cannot make the window's canvas: ") + SDL_GetError());
            return false;
        }
        want = own_;
    }
    // The SDL renderer draws on one surface; its textures (the turned pieces) go with it.
    const bool again = renderer_ != nullptr;
    if (again) {
        DropDeviceTextures();
        if (white_) SDL_DestroyTexture(white_);
        white_ = nullptr;
        SDL_DestroyRenderer(renderer_);
    }
    surface_ = want;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Debug::LogError(std::string("Cannot draw into the window's canvas: ") + SDL_GetError());
        return false;
    }
    composes_ = true;
    if (again) MakeWhite();
    if (inPlace && own_) {
        if (shownAs_) SDL_FreeSurface(shownAs_);
        shownAs_ = nullptr;
        SDL_FreeSurface(own_);
        own_ = nullptr;
    }
    redraw_ = true;
    return true;
}

bool SdlRenderer::OpenWindow(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Cannot start video: ") + SDL_GetError());
        return false;
    }
    videoInited_ = true;
    const bool gpu = MayHaveGpu();
    // As large as fits the desktop, at most one window pixel per canvas unit.
    int w = kWidth, h = kHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float s = std::min({1.f, (usable.w - 40) / float(kWidth), (usable.h - 60) / float(kHeight)});
        if (s > 0.2f) {
            w = static_cast<int>(kWidth * s);
            h = static_cast<int>(kHeight * s);
        }
    }
#ifdef __EMSCRIPTEN__
    // In a page the window is the canvas: it takes the size the page gives it, at the device's
    // pixel ratio, so text stays sharp on a phone.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    const Uint32 flags = SDL_WINDOW_RESIZABLE;
#endif
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Debug::LogError(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kWidth / 4, kHeight / 4);
    if (gpu) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ && DrawsInSoftware(renderer_)) {
            // The graphics driver rasterises on the processor after all (a virtual display):
            // drawn through it a frame costs many times what composing it here does.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        } else if (!renderer_) {
            Debug::LogWarning(std::string("No accelerated renderer for the window: ") + SDL_GetError());
        }
    }
    if (!renderer_) {
        // No graphics chip does the drawing: the canvas is composed here, as off screen, in
        // the window's own frame buffer (SDL's blitter, not a GL texture, which would load the
        // GL driver for nothing; see ChooseCanvas).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_GetWindowSurface(window_)) {
            toWindow_ = true;
            if (ChooseCanvas()) {
                Debug::Log("The window has no graphics chip to draw with: its picture is composed in software");
                UpdateLetterbox();
                return true;
            }
            toWindow_ = false;
            composes_ = false;
        } else {
            Debug::LogWarning(std::string("No frame buffer for the window: ") + SDL_GetError());
        }
        // Then the window draws itself, with whatever renderer SDL can give it.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!renderer_) {
        Debug::LogError(std::string("Cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (!target_) {
        Debug::LogError(std::string("Cannot make the canvas texture: ") + SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    UpdateLetterbox();
    return true;
}

SdlRenderer::~SdlRenderer() {
    Retire();
    text_.reset();
    // Device copies die with the SDL renderer; the textures must not keep pointing at them.
    DropDeviceTextures();
    if (white_) SDL_DestroyTexture(white_);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (shownAs_) SDL_FreeSurface(shownAs_);
    if (window_) SDL_DestroyWindow(window_);
    if (own_) SDL_FreeSurface(own_);
    if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::Forget(Texture* t) {
    if (textures_.erase(t) && t->deviceHandle) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->deviceHandle));
    t->deviceHandle = nullptr;
    t->deviceOwner = nullptr;
    t->deviceDirty = true;
}

SDL_Texture* SdlRenderer::DeviceTexture(Texture& t) {
    if (t.width <= 0 || t.height <= 0) return nullptr;
    if (t.deviceOwner && t.deviceOwner != this) t.ReleaseDevice();  // made by another renderer
    auto* tex = static_cast<SDL_Texture*>(t.deviceHandle);
    if (tex && !t.deviceDirty) {
        // Read since it was uploaded (and so drawn back into memory): let go again.
        if (!composes_ && t.redrawable() && t.painted()) t.LetGoOfPixels();
        return tex;
    }
    if (!tex) {
        if (maxTextureSide_ > 0 && (t.width > maxTextureSide_ || t.height > maxTextureSide_)) {
            if (t.deviceDirty) Debug::LogError(Debug::Str("Picture ", t.name, " (", t.width, "x", t.height,
                                                          ") is too large to draw here"));
            t.deviceDirty = false;
            return nullptr;
        }
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        if (!tex) {
            Debug::LogError("Cannot upload picture " + t.name + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        t.deviceHandle = tex;
        t.deviceOwner = this;
        textures_.insert(&t);
    }
    if (SDL_UpdateTexture(tex, nullptr, t.pixels().data(), t.width * 4) != 0) {
        Debug::LogError("Cannot upload picture " + t.name + ": " + SDL_GetError());
        return tex;  // tried again at the next draw; the pixels stay
    }
    t.deviceDirty = false;
    if (!composes_) t.LetGoOfPixels();
    return tex;
}

bool SdlRenderer::MayHaveGpu() {
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcasecmp(driver, "software") == 0)
        return false;
    if (const char* video = SDL_GetCurrentVideoDriver();
        video && (std::strcmp(video, "dummy") == 0 || std::strcmp(video, "offscreen") == 0))
        return false;
#if defined(__linux__) && !defined(__ANDROID__)
    // Mesa told to rasterise on the processor, or a Linux machine with no graphics device at
    // all (each chip shows up as /dev/dri/card* and renderD*): GL could only draw in software.
    if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
        return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

bool SdlRenderer::DrawsInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;  // SDL's own blitter
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // An OpenGL driver that rasterises on the processor (Mesa's llvmpipe, softpipe, swrast).
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

SDL_Rect SdlRenderer::Letterbox(SDL_Renderer* r) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    return Letterbox(ow, oh);
}

SDL_Rect SdlRenderer::Letterbox(int ow, int oh) {
    float s = std::min(ow / float(kWidth), oh / float(kHeight));
    return SDL_Rect{static_cast<int>(std::lround((ow - kWidth * s) / 2)),
                    static_cast<int>(std::lround((oh - kHeight * s) / 2)), static_cast<int>(std::lround(kWidth * s)),
                    static_cast<int>(std::lround(kHeight * s))};
}

bool SdlRenderer::DrawCmd::SameAs(const DrawCmd& o) const {
    // The picture is told by its version alone: the pointer of a copy from an earlier frame
    // may belong to a texture that has died since.
    return version == o.version && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && dx == o.dx &&
           dy == o.dy && dw == o.dw && dh == o.dh && turned == o.turned && (!turned || (degrees == o.degrees &&
           pivotX == o.pivotX && pivotY == o.pivotY)) && r == o.r && g == o.g && b == o.b && a == o.a &&
           flipX == o.flipX && flipY == o.flipY;
}

void SdlRenderer::DrawFrame() {
    if (toWindow_ && !ChooseCanvas()) return;
    if (!renderer_) return;
    // First what the frame would paint; when that is what the canvas shows already, nothing
    // is drawn or presented (an idle menu then costs next to nothing).
    frame_.clear();
    graphics_ = UI::GraphicsInDrawOrder();
    DrawFirstShown();
    for (Graphic* gr : graphics_) {
        if (gr->color.a * gr->tint.a <= 0.f) continue;
        DrawCmd cmd;
        bool paints = false;
        if (auto* img = dynamic_cast<Image*>(gr)) paints = ImageCmd(*img, cmd);
        else if (auto* txt = dynamic_cast<Text*>(gr)) paints = TextCmd(*txt, cmd);
        if (paints) frame_.push_back(cmd);
    }
    graphics_.clear();
    if (!redraw_ && frame_.size() == shown_.size() &&
        std::equal(frame_.begin(), frame_.end(), shown_.begin(),
                   [](const DrawCmd& x, const DrawCmd& y) { return x.SameAs(y); }))
        return;
    redraw_ = false;

    if (composes_) {
        PaintOffscreen();
    } else {
        if (target_) SDL_SetRenderTarget(renderer_, target_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kClearR, kClearG, kClearB, 255);
        SDL_RenderClear(renderer_);
        for (const DrawCmd& cmd : frame_) Blit(cmd);
    }

    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect box = Letterbox(renderer_);
        SDL_RenderCopy(renderer_, target_, nullptr, &box);
    }
    SDL_RenderPresent(renderer_);
    if (toWindow_) PresentToWindow();
    ++presented_;
    std::swap(frame_, shown_);
}

void SdlRenderer::PresentToWindow() {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    if (surface_ != own_) {  // composed in the frame buffer itself
        SDL_UpdateWindowSurface(window_);
        return;
    }
    const SDL_Rect box = Letterbox(out->w, out->h);
    if (!shownAs_ || shownAs_->format->format != WindowFormat(out) || shownAs_->pixels != surface_->pixels) {
        // The canvas's own pixels, seen in the frame buffer's format where that is the same
        // four bytes (its alpha is always opaque), so the copy is a plain one and a scaled copy
        // can be smooth; in any other format SDL converts them as it copies.
        if (shownAs_) SDL_FreeSurface(shownAs_);
        shownAs_ = SDL_CreateRGBSurfaceWithFormatFrom(surface_->pixels, kWidth, kHeight, 32, surface_->pitch,
                                                      WindowFormat(out));
        if (!shownAs_) {
            Debug::LogError(std::string("Cannot show the canvas in the window: ") + SDL_GetError());
            return;
        }
        SDL_SetSurfaceBlendMode(shownAs_, SDL_BLENDMODE_NONE);
    }
    // Black bars where the canvas does not reach.
    const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, out->w, box.y},
                              {0, box.y + box.h, out->w, out->h - box.y - box.h},
                              {0, box.y, box.x, box.h},
                              {box.x + box.w, box.y, out->w - box.x - box.w, box.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
    SDL_Rect to = box;
    if (box.w == kWidth && box.h == kHeight) SDL_BlitSurface(shownAs_, nullptr, out, &to);
    else if (shownAs_->format->format != out->format->format || SDL_SoftStretchLinear(shownAs_, nullptr, out, &to) != 0)
        SDL_BlitScaled(shownAs_, nullptr, out, &to);
    SDL_UpdateWindowSurface(window_);
}

Uint32 SdlRenderer::WindowFormat(const SDL_Surface* out) {
    const Uint32 f = out->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 ? f : Uint32(SDL_PIXELFORMAT_ARGB8888);
}

void SdlRenderer::DrawFirstShown() {
    firstShown_.clear();
    for (Graphic* gr : graphics_)
        if (auto* img = dynamic_cast<Image*>(gr); img && img->sprite && img->sprite->drawFirst)
            firstShown_.push_back(img->sprite->drawFirst);
    if (firstShown_.size() < 2) return;  // one is drawn as it is settled
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < firstShown_.size(); i = next++) firstShown_[i]();
    };
    const size_t threads = std::min<size_t>({firstShown_.size(), std::max(1u, std::thread::hardware_concurrency()), 4});
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    firstShown_.clear();
}

bool SdlRenderer::Finish(DrawCmd& cmd, float degrees, float pivotX, float pivotY, const Color& tint) {
    cmd.r = Channel(tint.r);
    cmd.g = Channel(tint.g);
    cmd.b = Channel(tint.b);
    cmd.a = Channel(tint.a);
    if (cmd.a == 0 || !(cmd.dw > 0) || !(cmd.dh > 0)) return false;
    cmd.turned = std::fabs(std::remainder(degrees, 360.f)) > 0.01f;
    if (cmd.turned) {
        cmd.degrees = degrees;
        cmd.pivotX = pivotX;
        cmd.pivotY = pivotY;
        // Turned about its pivot, the copy stays within the circle through its farthest corner
        // (a pixel more for rounding): wholly off the canvas it paints nothing (confetti that
        // flew out of the picture).
        const float rx = std::max(std::fabs(cmd.dx - pivotX), std::fabs(cmd.dx + cmd.dw - pivotX));
        const float ry = std::max(std::fabs(cmd.dy - pivotY), std::fabs(cmd.dy + cmd.dh - pivotY));
        const float reach = std::sqrt(rx * rx + ry * ry) + 2.f;
        return pivotX - reach < kWidth && pivotY - reach < kHeight && pivotX + reach > 0 && pivotY + reach > 0;
    }
    // A straight copy wholly off the canvas paints nothing.
    return cmd.dx < kWidth && cmd.dy < kHeight && cmd.dx + cmd.dw > 0 && cmd.dy + cmd.dh > 0;
}

void SdlRenderer::Subtract(const std::vector<PixelRect>& in, const PixelRect& c, std::vector<PixelRect>& out) {
    out.clear();
    for (const auto& p : in) {
        if (c.x0 >= p.x1 || c.x1 <= p.x0 || c.y0 >= p.y1 || c.y1 <= p.y0) {
            out.push_back(p);
            continue;
        }
        const int my0 = std::max(p.y0, c.y0), my1 = std::min(p.y1, c.y1);
        if (p.y0 < c.y0) out.push_back({p.x0, p.y0, p.x1, c.y0});
        if (c.y1 < p.y1) out.push_back({p.x0, c.y1, p.x1, p.y1});
        if (p.x0 < c.x0) out.push_back({p.x0, my0, c.x0, my1});
        if (c.x1 < p.x1) out.push_back({c.x1, my0, p.x1, my1});
    }
}

namespace {

// Smaller copies are not worth the bookkeeping of hiding what is under them.
constexpr int kMinCoverArea = 48 * 48;
constexpr size_t kMaxCovers = 8;
constexpr size_t kMaxPieces = 16;
// Scaled opaque pictures kept as layers at once (each at most a canvas of pixels, 2 MB).
constexpr size_t kMaxLayers = 2;

}  // namespace

size_t SdlRenderer::OpaqueKeyHash::operator()(const OpaqueKey& k) const {
    uint64_t h = k.version * 0x9E3779B97F4A7C15ull;
    for (int v : {k.x, k.y, k.w, k.h}) h = (h ^ uint64_t(uint32_t(v))) * 0x100000001B3ull;
    return size_t(h ^ (h >> 29));
}

SdlRenderer::PixelRect SdlRenderer::Covered(const DrawCmd& cmd) {
    const int x0 = static_cast<int>(std::lround(cmd.dx)), x1 = static_cast<int>(std::lround(cmd.dx + cmd.dw));
    const int y0 = static_cast<int>(std::lround(cmd.dy)), y1 = static_cast<int>(std::lround(cmd.dy + cmd.dh));
    PixelRect r{std::max(0, x0), std::max(0, y0), std::min(kWidth, x1), std::min(kHeight, y1)};
    if (r.empty()) return {};
    return r;
}

bool SdlRenderer::RectOpaque(const Texture& pic, int sx, int sy, int sw, int sh) {
    const OpaqueKey key{pic.version(), sx, sy, sw, sh};
    if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
    if (opaque_.size() >= 4096) opaque_.clear();  // mostly versions of pictures long gone
    bool all = true;
    const uint32_t* px = pic.pixels().data();
    for (int y = sy; y < sy + sh && all; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(pic.width) + size_t(sx);
        uint32_t acc = 0xFFFFFFFFu;
        for (int x = 0; x < sw; ++x) acc &= row[x];
        all = (acc >> 24) == 0xFFu;
    }
    opaque_.emplace(key, all);
    return all;
}

bool SdlRenderer::PaintsOpaque(const DrawCmd& cmd) {
    if (cmd.a != 255 || cmd.turned) return false;
    if (!cmd.pic) return true;
    const int sw = std::min(cmd.sw, cmd.pic->width - cmd.sx), sh = std::min(cmd.sh, cmd.pic->height - cmd.sy);
    if (cmd.sx < 0 || cmd.sy < 0 || sw <= 0 || sh <= 0) return false;  // paints nothing
    return RectOpaque(*cmd.pic, cmd.sx, cmd.sy, sw, sh);
}

void SdlRenderer::FillClear(const PixelRect& r) {
    const uint32_t clear = 0xFF000000u | (uint32_t(kClearR) << 16) | (uint32_t(kClearG) << 8) | kClearB;
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    for (int y = r.y0; y < r.y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * surface_->pitch);
        std::fill(row + r.x0, row + r.x1, clear);
    }
}

void SdlRenderer::PaintOffscreen() {
    const size_t n = frame_.size();
    covers_.clear();
    pieces_.clear();
    pieceRange_.assign(n, {0, 0});
    opaqueCmd_.assign(n, 0);
    // Back to front: each straight copy keeps the pieces that no later opaque copy paints over.
    for (size_t k = n; k-- > 0;) {
        const DrawCmd& cmd = frame_[k];
        const auto begin = static_cast<uint32_t>(pieces_.size());
        pieceRange_[k] = {begin, begin};
        if (cmd.turned) continue;  // painted whole by SDL, never hides anything
        const PixelRect r = Covered(cmd);
        if (r.empty()) continue;
        scratch_.assign(1, r);
        for (const PixelRect& c : covers_) {
            if (scratch_.empty() || scratch_.size() > kMaxPieces) break;
            Subtract(scratch_, c, spare_);
            std::swap(scratch_, spare_);
        }
        pieces_.insert(pieces_.end(), scratch_.begin(), scratch_.end());
        pieceRange_[k].second = static_cast<uint32_t>(pieces_.size());
        const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
        if (area >= kMinCoverArea && PaintsOpaque(cmd)) {
            opaqueCmd_[k] = 1;
            if (covers_.size() < kMaxCovers) covers_.push_back(r);
        }
    }

    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    // The clear colour only where no opaque copy paints.
    scratch_.assign(1, PixelRect{0, 0, kWidth, kHeight});
    for (const PixelRect& c : covers_) {
        Subtract(scratch_, c, spare_);
        std::swap(scratch_, spare_);
    }
    for (const PixelRect& r : scratch_) FillClear(r);
    for (size_t k = 0; k < n; ++k) {
        const DrawCmd& cmd = frame_[k];
        if (cmd.turned) {
            if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
            if (cmd.pic) {
                SDL_Rect src;
                if (SDL_Texture* piece = TurnedPiece(cmd, src)) BlitWith(cmd, piece, src);
            } else {
                Blit(cmd);
            }
            SDL_RenderFlush(renderer_);
            if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
            continue;
        }
        for (uint32_t i = pieceRange_[k].first; i < pieceRange_[k].second; ++i) SoftBlit(cmd, pieces_[i], opaqueCmd_[k]);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    // Layers of copies this frame did not make are let go (the camera moved).
    std::erase_if(layers_, [this](const Layer& l) { return l.paint != paints_; });
    ++paints_;
    // Pieces no copy of this frame turned are let go.
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = turned_.erase(it);
        }
    }
}

SDL_Texture* SdlRenderer::TurnedPiece(const DrawCmd& cmd, SDL_Rect& src) {
    const Texture& pic = *cmd.pic;
    const int x0 = std::max(0, cmd.sx), y0 = std::max(0, cmd.sy);
    const int x1 = std::min(pic.width, cmd.sx + cmd.sw), y1 = std::min(pic.height, cmd.sy + cmd.sh);
    if (x0 >= x1 || y0 >= y1) return nullptr;
    // The copy's rectangle measured in the piece: SDL clips it at the piece's edges exactly as
    // it would have at the whole picture's.
    src = SDL_Rect{cmd.sx - x0, cmd.sy - y0, cmd.sw, cmd.sh};
    const OpaqueKey key{pic.version(), x0, y0, x1 - x0, y1 - y0};
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.used = true;
        return it->second.texture;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, x1 - x0, y1 - y0);
    if (!tex) {
        Debug::LogError("Cannot turn picture " + pic.name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(tex, nullptr, pic.pixels().data() + size_t(y0) * pic.width + x0, pic.width * 4);
    turned_.emplace(key, TurnedCopy{tex, true});
    return tex;
}

void SdlRenderer::DropTurnedPieces() {
    for (auto& [key, piece] : turned_) SDL_DestroyTexture(piece.texture);
    turned_.clear();
}

void SdlRenderer::Blit(const DrawCmd& cmd) {
    SDL_Texture* tex = cmd.pic ? DeviceTexture(*cmd.pic) : white_;
    BlitWith(cmd, tex, SDL_Rect{cmd.sx, cmd.sy, cmd.sw, cmd.sh});
}

void SdlRenderer::BlitWith(const DrawCmd& cmd, SDL_Texture* tex, const SDL_Rect& src) {
    if (!tex) return;
    SDL_SetTextureColorMod(tex, cmd.r, cmd.g, cmd.b);
    SDL_SetTextureAlphaMod(tex, cmd.a);
    const SDL_FRect dst{cmd.dx, cmd.dy, cmd.dw, cmd.dh};
    if (!cmd.turned && !cmd.flipX && !cmd.flipY) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    SDL_FPoint centre{cmd.pivotX - dst.x, cmd.pivotY - dst.y};
    int flip = (cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down target; the canvas turns counter-clockwise, y up.
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, cmd.turned ? -cmd.degrees : 0.0, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::SoftBlit(const DrawCmd& cmd, const PixelRect& clip, bool opaque) {
    // Whole target pixels covered by the rectangle (a pixel is in when its centre is).
    const int x0 = static_cast<int>(std::lround(cmd.dx)), x1 = static_cast<int>(std::lround(cmd.dx + cmd.dw));
    const int y0 = static_cast<int>(std::lround(cmd.dy)), y1 = static_cast<int>(std::lround(cmd.dy + cmd.dh));
    const int dw = x1 - x0, dh = y1 - y0;
    if (dw <= 0 || dh <= 0) return;
    const int cx0 = std::max({0, x0, clip.x0}), cx1 = std::min({kWidth, x1, clip.x1});
    const int cy0 = std::max({0, y0, clip.y0}), cy1 = std::min({kHeight, y1, clip.y1});
    if (cx0 >= cx1 || cy0 >= cy1) return;

    const uint32_t mr = cmd.r, mg = cmd.g, mb = cmd.b, ma = cmd.a;
    if (ma == 0) return;
    const bool plainColour = mr == 255 && mg == 255 && mb == 255;
    auto div255 = [](uint32_t v) { return (v + 1 + (v >> 8)) >> 8; };  // v / 255 for v <= 255 * 255

    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const int pitch = surface_->pitch;
    const Texture* pic = cmd.pic;

    if (!pic) {
        // A plain rectangle in the tint colour.
        const uint32_t rgb = (mr << 16) | (mg << 8) | mb;
        for (int y = cy0; y < cy1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * pitch);
            if (ma == 255) std::fill(row + cx0, row + cx1, 0xFF000000u | rgb);
            else BlendRowConst(row + cx0, rgb, ma, cx1 - cx0);
        }
        return;
    }

    const int sw = std::min(cmd.sw, pic->width - cmd.sx), sh = std::min(cmd.sh, pic->height - cmd.sy);
    if (cmd.sx < 0 || cmd.sy < 0 || sw <= 0 || sh <= 0) return;
    const bool flipX = cmd.flipX, flipY = cmd.flipY;
    const uint32_t* spx = pic->pixels().data();
    const int stride = pic->width;
    const bool straight = dw == sw && !flipX;  // one source pixel per target pixel, in order
    const int shift = cmd.sx - x0;
    // Nearest sample: the source pixel under each target pixel's centre.
    if (!straight) {
        colMap_.resize(size_t(cx1 - cx0));
        for (int x = cx0; x < cx1; ++x) {
            int i = static_cast<int>((int64_t(x - x0) * 2 + 1) * sw / (int64_t(dw) * 2));
            if (flipX) i = sw - 1 - i;
            colMap_[size_t(x - cx0)] = cmd.sx + i;
        }
    }
    const int* cols = colMap_.data();
    const size_t rowBytes = size_t(cx1 - cx0) * 4;
    if (opaque && plainColour && !straight) {
        PixelRect area;
        if (const uint32_t* layer = ScaledLayer(cmd, x0, y0, x1, y1, sw, sh, area)) {
            const int w = area.x1 - area.x0;
            for (int y = cy0; y < cy1; ++y)
                std::memcpy(reinterpret_cast<uint32_t*>(base + size_t(y) * pitch) + cx0,
                            layer + size_t(y - area.y0) * w + (cx0 - area.x0), rowBytes);
            return;
        }
    }
    rowBuf_.resize(size_t(cx1 - cx0));
    int lastJ = -1;
    const uint32_t* lastRow = nullptr;
    for (int y = cy0; y < cy1; ++y) {
        int j = static_cast<int>((int64_t(y - y0) * 2 + 1) * sh / (int64_t(dh) * 2));
        if (flipY) j = sh - 1 - j;
        const uint32_t* srow = spx + size_t(cmd.sy + j) * stride;
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * pitch);
        if (opaque && plainColour) {
            // An opaque picture (the ground, backgrounds) replaces what is under it; an
            // enlarged one repeats source rows, which are copied from the row above.
            if (j == lastJ) std::memcpy(row + cx0, lastRow + cx0, rowBytes);
            else if (straight) std::memcpy(row + cx0, srow + shift + cx0, rowBytes);
            else SampleRow(row + cx0, srow, cols, cx1 - cx0, stride);
            lastJ = j;
            lastRow = row;
            continue;
        }
        if (straight && plainColour && ma == 255) {
            // Figures and panels at scale 1: no tint, no scaling.
            BlendRow(row + cx0, srow + shift + cx0, cx1 - cx0);
            continue;
        }
        // Otherwise the row's source pixels are sampled, faded and tinted first.
        uint32_t* out = rowBuf_.data();
        const int n = cx1 - cx0;
        const uint32_t* in = srow + shift + cx0;
        if (!straight) {
            SampleRow(out, srow, cols, n, stride);
            in = out;
        }
        if (ma != 255 || !plainColour) {
            for (int i = 0; i < n; ++i) {
                uint32_t s = in[i];
                if (ma != 255) s = (div255((s >> 24) * ma) << 24) | (s & 0xFFFFFFu);
                if (!plainColour && (s >> 24) != 0)
                    s = (s & 0xFF000000u) | (div255(((s >> 16) & 0xFF) * mr) << 16) |
                        (div255(((s >> 8) & 0xFF) * mg) << 8) | div255((s & 0xFF) * mb);
                out[i] = s;
            }
            in = out;
        }
        BlendRow(row + cx0, in, n);
    }
}

const uint32_t* SdlRenderer::ScaledLayer(const DrawCmd& cmd, int x0, int y0, int x1, int y1, int sw, int sh,
                                          PixelRect& area) {
    auto same = [&](const Layer& l) {
        return l.pic == cmd.pic && l.version == cmd.version && l.sx == cmd.sx && l.sy == cmd.sy && l.sw == sw &&
               l.sh == sh && l.x0 == x0 && l.y0 == y0 && l.x1 == x1 && l.y1 == y1 && l.flipX == cmd.flipX &&
               l.flipY == cmd.flipY;
    };
    auto it = std::find_if(layers_.begin(), layers_.end(), same);
    if (it == layers_.end()) {
        // First seen: painted directly, and remembered, in case the next frame has it again.
        if (layers_.size() < kMaxLayers)
            layers_.push_back(Layer{cmd.pic, cmd.version, cmd.sx, cmd.sy, sw, sh, x0, y0, x1, y1, cmd.flipX, cmd.flipY,
                                    paints_, false, {}, {}});
        return nullptr;
    }
    Layer& l = *it;
    if (!l.built) {
        // Twice in one frame is no reason to keep it; in the frame after, it is.
        if (l.paint == paints_) return nullptr;
        l.area = PixelRect{std::max(0, x0), std::max(0, y0), std::min(kWidth, x1), std::min(kHeight, y1)};
        const int w = l.area.x1 - l.area.x0, h = l.area.y1 - l.area.y0;
        if (w <= 0 || h <= 0) return nullptr;
        // The same nearest samples the direct painting takes.
        const int dw = x1 - x0, dh = y1 - y0;
        std::vector<int> cols(static_cast<size_t>(w));
        for (int x = l.area.x0; x < l.area.x1; ++x) {
            int i = static_cast<int>((int64_t(x - x0) * 2 + 1) * sw / (int64_t(dw) * 2));
            if (cmd.flipX) i = sw - 1 - i;
            cols[size_t(x - l.area.x0)] = cmd.sx + i;
        }
        const uint32_t* spx = cmd.pic->pixels().data();
        l.px.resize(size_t(w) * h);
        for (int y = l.area.y0; y < l.area.y1; ++y) {
            int j = static_cast<int>((int64_t(y - y0) * 2 + 1) * sh / (int64_t(dh) * 2));
            if (cmd.flipY) j = sh - 1 - j;
            const uint32_t* srow = spx + size_t(cmd.sy + j) * cmd.pic->width;
            SampleRow(l.px.data() + size_t(y - l.area.y0) * w, srow, cols.data(), w, cmd.pic->width);
        }
        l.built = true;
    }
    l.paint = paints_;
    area = l.area;
    return l.px.data();
}

bool SdlRenderer::ImageCmd(Image& img, DrawCmd& cmd) {
    if (img.sprite && !img.sprite->settled()) img.sprite->Settle();
    if (img.followsSprite) {
        // Sized and placed by the sprite's whole frame until it was drawn: now by its own.
        img.followsSprite = false;
        if (img.sprite) {
            img.size = img.sprite->size();
            img.pivot = img.sprite->pivot;
        }
    }
    bool flipX = img.flipX, flipY = img.flipY;
    SDL_FRect full = ToTarget(img, flipX, flipY);
    if (full.w <= 0 || full.h <= 0) return false;

    float srcX = 0, srcY = 0, srcW = 1, srcH = 1;
    if (img.sprite) {
        cmd.pic = img.sprite->texture.get();
        if (!cmd.pic) return false;  // a picture that never arrived draws nothing
        srcX = img.sprite->rect.x;
        srcY = img.sprite->rect.y;
        srcW = img.sprite->rect.w;
        srcH = img.sprite->rect.h;
        if (srcW <= 0 || srcH <= 0) return false;
        if (img.preserveAspect) {
            // Fit the picture inside the rectangle, centred, keeping its proportions.
            float aspect = srcW / srcH;
            if (full.w / full.h > aspect) {
                float w = full.h * aspect;
                full.x += (full.w - w) / 2;
                full.w = w;
            } else {
                float h = full.w / aspect;
                full.y += (full.h - h) / 2;
                full.h = h;
            }
        }
    }
    SDL_FRect dst = full;
    if (img.fillMethod != Image::FillMethod::NONE) {
        float f = Mathf::Clamp01(img.fillAmount);
        if (f <= 0.f) return false;
        if (img.fillMethod == Image::FillMethod::VERTICAL) {
            // Filled from the bottom: keep the lower part of picture and rectangle.
            float cut = srcH * (1.f - f);
            srcY += cut;
            srcH -= cut;
            dst.y += dst.h * (1.f - f);
            dst.h *= f;
        } else {
            // Horizontal (a radial fill is drawn as a horizontal one): keep the left part.
            srcW *= f;
            dst.w *= f;
        }
    }
    if (cmd.pic) {
        cmd.version = cmd.pic->version();
        cmd.sx = static_cast<int>(std::lround(srcX));
        cmd.sy = static_cast<int>(std::lround(srcY));
        cmd.sw = std::max(1, static_cast<int>(std::lround(srcW)));
        cmd.sh = std::max(1, static_cast<int>(std::lround(srcH)));
    }
    cmd.dx = dst.x;
    cmd.dy = dst.y;
    cmd.dw = dst.w;
    cmd.dh = dst.h;
    cmd.flipX = flipX;
    cmd.flipY = flipY;
    Vector3 p = img.transform().position();
    return Finish(cmd, img.transform().rotation(), p.x + kHalfW, kHalfH - p.y, DrawColour(img));
}

bool SdlRenderer::TextCmd(Text& txt, DrawCmd& cmd) {
    std::shared_ptr<Texture> pic = text_->Prepare(txt);  // kept alive by txt.cache
    if (!pic) return false;
    bool flipX = false, flipY = false;
    SDL_FRect box = ToTarget(txt, flipX, flipY);
    Vector3 scale = txt.transform().lossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (sx <= 0 || sy <= 0) return false;
    float w = pic->width * sx, h = pic->height * sy;
    cmd.pic = pic.get();
    cmd.version = pic->version();
    cmd.sx = cmd.sy = 0;
    cmd.sw = pic->width;
    cmd.sh = pic->height;
    cmd.dx = box.x;
    cmd.dy = box.y + (box.h - h) / 2;
    cmd.dw = w;
    cmd.dh = h;
    if (txt.align == Text::Align::CENTER) cmd.dx = box.x + (box.w - w) / 2;
    else if (txt.align == Text::Align::RIGHT) cmd.dx = box.x + box.w - w;
    cmd.flipX = flipX;
    cmd.flipY = flipY;
    Color tint = DrawColour(txt);
    // An outlined text has its colours in the picture; only the button tint and alpha apply.
    if (TextRenderer::ColoursBakedIn(txt)) tint = Color{txt.tint.r, txt.tint.g, txt.tint.b, tint.a};
    Vector3 p = txt.transform().position();
    return Finish(cmd, txt.transform().rotation(), p.x + kHalfW, kHalfH - p.y, tint);
}

std::vector<uint32_t> SdlRenderer::ReadPixels() {
    std::vector<uint32_t> px;
    if (!renderer_) return px;
    px.resize(size_t(kWidth) * kHeight);
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kWidth * 4);
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        Debug::LogError(std::string("Cannot read the canvas: ") + SDL_GetError());
        px.clear();
    }
    return px;
}

bool SdlRenderer::Screenshot(const std::string& path) {
    std::vector<uint32_t> px = ReadPixels();
    if (px.empty()) return false;
    for (uint32_t& p : px) p |= 0xFF000000u;  // a screenshot is opaque
    Texture shot(kWidth, kHeight, std::move(px), "screenshot");
    return shot.SavePNG(path);
}

void SdlRenderer::UpdateLetterbox() {
    if (!window_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    boxScale_ = std::min(ww / float(kWidth), wh / float(kHeight));
    boxX_ = (ww - kWidth * boxScale_) / 2;
    boxY_ = (wh - kHeight * boxScale_) / 2;
}

void SdlRenderer::ToScreen(float wx, float wy, float& sx, float& sy) const {
    float s = boxScale_ > 0 ? boxScale_ : 1.f;
    sx = Mathf::Clamp((wx - boxX_) / s, 0.f, float(kWidth));
    sy = Mathf::Clamp(kHeight - (wy - boxY_) / s, 0.f, float(kHeight));
}

bool SdlRenderer::PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return true;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        float sx = 0, sy = 0;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                open = false;
                break;
            case SDL_RENDER_DEVICE_RESET:
                OnDeviceReset();
                redraw_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
                // The canvas texture lost its picture.
                redraw_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Application::OnPause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateLetterbox();
                switch (e.window.event) {
                    // The window's picture was lost or has to be laid out again: uncovered,
                    // shown, restored, resized, or back in front.
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        redraw_ = true;
                        break;
                    default:
                        break;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // A touch held while the window goes away would otherwise never end.
                    if (pointerDown_) Input::PointerUp({lastX_, lastY_});
                    pointerDown_ = false;
                    fingerActive_ = false;
                    Application::OnPause();
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    Input::PressBack();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
                ToScreen(float(e.button.x), float(e.button.y), sx, sy);
                pointerDown_ = true;
                lastX_ = sx;
                lastY_ = sy;
                Input::PointerDown({sx, sy});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerDown_ || fingerActive_) break;
                ToScreen(float(e.motion.x), float(e.motion.y), sx, sy);
                lastX_ = sx;
                lastY_ = sy;
                Input::PointerMove({sx, sy});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown_ ||
                    fingerActive_)
                    break;
                ToScreen(float(e.button.x), float(e.button.y), sx, sy);
                pointerDown_ = false;
                Input::PointerUp({sx, sy});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the touch; others are ignored until it lifts.
                if (e.type == SDL_FINGERDOWN && (fingerActive_ || pointerDown_)) break;
                if (e.type != SDL_FINGERDOWN && (!fingerActive_ || e.tfinger.fingerId != finger_)) break;
                int ww = kWidth, wh = kHeight;
                if (window_) SDL_GetWindowSize(window_, &ww, &wh);
                ToScreen(e.tfinger.x * ww, e.tfinger.y * wh, sx, sy);
                lastX_ = sx;
                lastY_ = sy;
                if (e.type == SDL_FINGERDOWN) {
                    finger_ = e.tfinger.fingerId;
                    fingerActive_ = true;
                    pointerDown_ = true;
                    Input::PointerDown({sx, sy});
                } else if (e.type == SDL_FINGERMOTION) {
                    Input::PointerMove({sx, sy});
                } else {
                    fingerActive_ = false;
                    pointerDown_ = false;
                    Input::PointerUp({sx, sy});
                }
                break;
            }
            default:
                break;
        }
    }
    return open;
}
