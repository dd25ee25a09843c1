#pragma once
// The SDL renderer behind both the window and the off-screen canvas. Either way every frame is
// drawn into a 540 x 960 target, one pixel per canvas unit: off screen that target is a software
// surface (screenshots need no display), in a window it is a texture that is then scaled and
// letter-boxed into the window.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"
#include "engine/TextRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
class Graphic;
class Image;
class Text;
struct Color;

class SdlRenderer : public Renderer {
public:
    // Kind WINDOW or OFFSCREEN. Check ok() after making one.
    SdlRenderer(Kind kind, const std::string& title);
    ~SdlRenderer() override;

    bool ok() const { return renderer_ != nullptr; }
    Kind kind() const override { return kind_; }
    void DrawFrame() override;
    bool Screenshot(const std::string& path) override;
    bool PumpEvents() override;

    // Reads the last drawn frame (540 x 960 ARGB, top row first); empty on failure.
    std::vector<uint32_t> ReadPixels();
    // Gives a texture's device copy back (the texture died or dropped it).
    void Forget(Texture* texture);
    static bool IsLive(const SdlRenderer* r);
    SDL_Window* window() const { return window_; }  // null off screen

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

private:
    bool OpenWindow(const std::string& title);
    bool OpenOffscreen();
    void MakeWhite();
    void DropDeviceTextures();
    void OnDeviceReset();
    void DrawImage(Image& image);
    void DrawText(Text& text);
    // Copies src of pic (null: a plain rectangle) to dst (target pixels), rotated by `degrees`
    // counter-clockwise around `pivot` (target pixels), multiplied by `tint`.
    void Blit(Texture* pic, const SDL_Rect& src, const SDL_FRect& dst, float degrees, float pivotX, float pivotY,
              bool flipX, bool flipY, const Color& tint);
    // The same without rotation, composited straight into the off-screen surface.
    void SoftBlit(Texture* pic, const SDL_Rect& src, const SDL_FRect& dst, bool flipX, bool flipY,
                  const Color& tint);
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
    bool videoInited_ = false;
    int maxTextureSide_ = 0;
    std::unique_ptr<TextRenderer> text_;
    std::unordered_set<Texture*> textures_;
    std::vector<Graphic*> graphics_;
    std::vector<int> colMap_;
    // Where the canvas sits in the window (window coordinates).
    float boxX_ = 0, boxY_ = 0, boxScale_ = 1;
    bool pointerDown_ = false;
    long long finger_ = 0;
    bool fingerActive_ = false;
    float lastX_ = 0, lastY_ = 0;
};
