#pragma once
// The SDL renderer behind both the window and the off-screen canvas. Either way every frame is
// drawn into a 540 x 960 target, one pixel per canvas unit: off screen that target is a software
// surface (screenshots need no display), in a window it is a texture that is then scaled and
// letter-boxed into the window. A window with no graphics chip behind it (a virtual display)
// composes its canvas like the off-screen one, in the window's own frame buffer when the window
// is the canvas's size, else in a canvas of its own that is then scaled into it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
class Graphic;
class Image;
class Text;

class SdlRenderer : public Renderer, public TextureOwner {
public:
    // How the off-screen canvas is drawn: composed here, as a window without a graphics chip
    // composes it; or through SDL's renderer and device textures, the way a window with a
    // graphics chip (a phone's browser) draws, here with SDL's own software rasteriser.
    enum class Drawing { COMPOSED, THROUGH_DEVICE };
    // Kind WINDOW or OFFSCREEN (`offscreen` says how the latter draws). Check ok() after making
    // one.
    SdlRenderer(Kind kind, const std::string& title, Drawing offscreen = Drawing::COMPOSED);
    ~SdlRenderer() override;

    bool ok() const { return renderer_ != nullptr; }
    Kind kind() const override { return kind_; }
    void DrawFrame() override;
    void Invalidate() override { redraw_ = true; }
    bool Screenshot(const std::string& path) override;
    bool PumpEvents() override;
    // Frames drawn and presented so far; a frame that showed nothing new is not counted.
    long presentedFrames() const { return presented_; }

    // Reads the last drawn frame (540 x 960 ARGB, top row first); empty on failure.
    std::vector<uint32_t> ReadPixels();
    // Gives a texture's device copy back (the texture died or dropped it).
    void Forget(Texture* texture) override;
    SDL_Window* window() const { return window_; }  // null off screen
    // Whether the software compositor runs its widest loops (AVX2) on a processor that has
    // them; off: the plain ones everywhere. Both paint the same pixels. Returns whether the
    // wide loops run now.
    static bool UseWideLanes(bool on);

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

private:
    // One copy onto the canvas, with everything that decides the pixels it paints: a frame
    // whose list of copies equals the last presented one shows the same picture.
    struct DrawCmd {
        Texture* pic = nullptr;                // null: a plain rectangle
        uint64_t version = 0;                  // pic's version: its identity and its pixels
        int sx = 0, sy = 0, sw = 1, sh = 1;    // source rectangle of pic
        float dx = 0, dy = 0, dw = 0, dh = 0;  // target rectangle (target pixels)
        float degrees = 0;                     // counter-clockwise, around the pivot
        float pivotX = 0, pivotY = 0;          // target pixels
        uint8_t r = 255, g = 255, b = 255, a = 255;  // tint, as the blit applies it
        bool flipX = false, flipY = false;
        bool turned = false;
        bool SameAs(const DrawCmd& o) const;
    };

    // Whether a graphics chip could draw the window at all. Where plainly not, no accelerated
    // renderer is made: opening one loads the GL driver, which stays mapped (tens of MB) even
    // once it has turned out to rasterise on the processor.
    static bool MayHaveGpu();
    // Whether an SDL renderer draws on the processor rather than a graphics chip.
    static bool DrawsInSoftware(SDL_Renderer* r);
    // Where the canvas sits in a renderer's output, letter-boxed.
    static SDL_Rect Letterbox(SDL_Renderer* r);
    static SDL_Rect Letterbox(int outputW, int outputH);
    bool OpenWindow(const std::string& title);
    bool OpenOffscreen(Drawing drawing = Drawing::COMPOSED);
    void MakeWhite();
    void DropDeviceTextures();
    void OnDeviceReset();
    // The copy a graphic makes this frame; false when it paints nothing.
    bool ImageCmd(Image& image, DrawCmd& cmd);
    bool TextCmd(Text& text, DrawCmd& cmd);
    // Fills in the tint and rotation of a copy and drops copies that paint nothing.
    bool Finish(DrawCmd& cmd, float degrees, float pivotX, float pivotY, const Color& tint);
    // Paints a copy through SDL: turned around its pivot, flipped, tinted.
    void Blit(const DrawCmd& cmd);
    void BlitWith(const DrawCmd& cmd, SDL_Texture* tex, const SDL_Rect& src);
    // Composed in software, a turned copy is the only kind SDL paints, and SDL needs a texture
    // of its own for it: made of just the turned sprite's rectangle (a bat, a ball, a badge),
    // not of the whole atlas page under it, and let go once a frame no longer turns it. `src`
    // is the copy's source rectangle within the piece.
    SDL_Texture* TurnedPiece(const DrawCmd& cmd, SDL_Rect& src);
    void DropTurnedPieces();

    // Off screen the straight copies are composited into the surface here (SDL's scaled,
    // tinted software blits cost several times more per pixel), and what a later opaque copy
    // hides is not painted at all: a zoomed ground covers the whole canvas, the near ground
    // half of it.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // target pixels, end exclusive
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    void PaintOffscreen();
    // The target pixels a straight copy paints (those whose centre it covers), on the canvas.
    static PixelRect Covered(const DrawCmd& cmd);
    // Whether a straight copy leaves every pixel it covers opaque.
    bool PaintsOpaque(const DrawCmd& cmd);
    // Whether every pixel of a rectangle of a picture is opaque; remembered per version.
    bool RectOpaque(const Texture& pic, int sx, int sy, int sw, int sh);
    // Paints the part of a straight copy inside clip; `opaque`: as PaintsOpaque said.
    void SoftBlit(const DrawCmd& cmd, const PixelRect& clip, bool opaque);
    void FillClear(const PixelRect& r);
    // A scaled opaque picture (the zoomed ground, most of the canvas) as it lands on the
    // canvas, kept while its copy stays the same from one painted frame to the next (the camera
    // holds still between deliveries): painting it is then a copy of rows instead of sampling
    // each pixel. Null when this copy is not (yet) kept: it is painted directly.
    const uint32_t* ScaledLayer(const DrawCmd& cmd, int x0, int y0, int x1, int y1, int sw, int sh, PixelRect& area);
    struct Layer {
        const Texture* pic = nullptr;
        uint64_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool flipX = false, flipY = false;
        long paint = 0;      // the last painted frame that had this copy
        bool built = false;  // px holds the copy's pixels within area
        PixelRect area;
        std::vector<uint32_t> px;
    };
    std::vector<Layer> layers_;
    long paints_ = 0;  // painted frames so far
    // The parts of each rectangle of `in` outside c, into out (at most four per rectangle).
    static void Subtract(const std::vector<PixelRect>& in, const PixelRect& c, std::vector<PixelRect>& out);
    struct OpaqueKey {
        uint64_t version;
        int x, y, w, h;
        bool operator==(const OpaqueKey&) const = default;
    };
    struct OpaqueKeyHash {
        size_t operator()(const OpaqueKey& k) const;
    };
    // The device copy of a picture, uploaded first if need be. Drawn through the device, the
    // picture is read from there from then on, so its memory copy is let go when it can be
    // drawn again (Texture::SetRedraw); composed here, every picture is read each frame.
    SDL_Texture* DeviceTexture(Texture& texture);
    void UpdateLetterbox();
    // Window pixels -> logical screen pixels (origin lower-left, y up).
    void ToScreen(float wx, float wy, float& sx, float& sy) const;

    Kind kind_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* white_ = nullptr;
    bool composes_ = false;  // the canvas is composed on surface_ (not drawn through the device)
    // A window without a graphics chip: the canvas is composed on surface_ (renderer_ is then a
    // software renderer on it) and shown in the window's frame buffer.
    bool toWindow_ = false;
    // Points surface_ and renderer_ at where this frame is composed: the window's frame buffer
    // itself when it is the canvas's size in a format whose four bytes the compositor writes
    // (no second copy of the picture), else own_, which is then copied, letter-boxed, into the
    // frame buffer. Asked before every frame, as the frame buffer is made anew after a resize.
    // False when there is nowhere to compose.
    bool ChooseCanvas();
    void PresentToWindow();
    // The format surface_'s pixels are shown as in a frame buffer of this one.
    static uint32_t WindowFormat(const SDL_Surface* out);
    SDL_Surface* shownAs_ = nullptr;  // own_'s pixels (not a copy), in that format
    SDL_Surface* own_ = nullptr;      // the canvas when it is not the frame buffer (off screen: always)
    bool videoInited_ = false;
    int maxTextureSide_ = 0;
    std::unique_ptr<TextRenderer> text_;
    std::unordered_set<Texture*> textures_;
    std::vector<Graphic*> graphics_;
    // Draws side by side the pictures this frame shows for the first time (see Sprite::Settle).
    void DrawFirstShown();
    std::vector<std::function<void()>> firstShown_;
    std::vector<DrawCmd> frame_;   // this frame's copies (kept, so no frame allocates)
    std::vector<DrawCmd> shown_;   // the copies of the frame on the canvas now
    bool redraw_ = true;           // draw the next frame even if it is the same
    // Off-screen painting: the opaque rectangles met so far (back to front), and for each copy
    // the pieces of it left to paint (pieces_ from pieceRange_[i].first to .second).
    std::vector<PixelRect> covers_, pieces_, scratch_, spare_;
    std::vector<std::pair<uint32_t, uint32_t>> pieceRange_;
    std::vector<uint8_t> opaqueCmd_;
    std::unordered_map<OpaqueKey, bool, OpaqueKeyHash> opaque_;
    struct TurnedCopy {
        SDL_Texture* texture = nullptr;
        bool used = false;  // turned in the frame being painted
    };
    std::unordered_map<OpaqueKey, TurnedCopy, OpaqueKeyHash> turned_;
    long presented_ = 0;
    std::vector<int> colMap_;
    std::vector<uint32_t> rowBuf_;  // one row of sampled, tinted source pixels
    // Where the canvas sits in the window (window coordinates).
    float boxX_ = 0, boxY_ = 0, boxScale_ = 1;
    bool pointerDown_ = false;
    long long finger_ = 0;
    bool fingerActive_ = false;
    float lastX_ = 0, lastY_ = 0;
};
