#pragma once
// ArtCanvas: one picture being drawn with cairo.
//
// Every sprite of the game is drawn by our own code into an ArtCanvas and then turned into an
// engine Texture (ToTexture) or packed with others into an Atlas (see Atlas.h).
//
// Coordinates are cairo's: pixels, origin at the TOP-LEFT corner, y grows DOWNWARDS. The canvas
// is drawn at the size the picture is shown on the 540 x 960 game canvas (1 pixel = 1 canvas
// unit), so nothing is scaled much at run time.
//
// The house style, which every set keeps so the game looks of one piece:
//   - shapes filled with a soft top-to-bottom gradient (Lighten the base colour at the top,
//     Darken it at the bottom), never a flat fill on anything larger than a dot;
//   - a dark outline (Outline colour, about 2-3 px at UI size, 1.5 px on small figures);
//   - a soft drop shadow under raised pieces (DropShadow), offset down by 2-4 px;
//   - bold DejaVu Sans for every word, white with a dark outline on coloured backgrounds.
//
// Typical use:
//   ArtCanvas c(120, 60);
//   c.RoundedRect(4, 4, 112, 48, 12);
//   c.FillLinear(0, 4, 0, 52, ArtCanvas::Lighten(base, 0.3f), ArtCanvas::Darken(base, 0.2f), true);
//   c.Stroke(ArtCanvas::Outline(), 3);
//   c.Text("PLAY", 60, 28, 24, Color::white(), ArtCanvas::Outline(), 3);
//   auto tex = c.ToTexture("play_button");
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

class ArtCanvas {
public:
    // How the canvases made on a thread draw, set for a stretch of code by a PassScope:
    //   DRAW         as always.
    //   SKETCH       nothing is drawn: a canvas has its size and no pixels, drawing on it does
    //                nothing, and it hands over no pixels. What a set's pictures look like is
    //                not known, but their geometry is (every size, pivot and place in an
    //                atlas), at next to no cost: what a run that shows no picture needs.
    //   FILL_SKETCH  drawn, but every picture keeps the size a SKETCH gives it (a figure frame
    //                keeps its whole frame instead of being cut down to what it covers), so the
    //                pixels fit a sketch made before.
    enum class Pass { DRAW, SKETCH, FILL_SKETCH };
    class PassScope {
    public:
        explicit PassScope(Pass pass);
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        Pass before_;
    };
    static Pass CurrentPass();
    static bool Sketching() { return CurrentPass() == Pass::SKETCH; }

    // A transparent w x h picture (sizes below 1 become 1; a size cairo cannot make, above
    // 32767 a side, gives a 1 x 1 picture and a log line).
    ArtCanvas(int w, int h);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;
    ArtCanvas(ArtCanvas&& o) noexcept;
    ArtCanvas& operator=(ArtCanvas&& o) noexcept;

    // The size a canvas asked for w x h comes out at (sizes below 1 become 1; one cairo cannot
    // make gives 1 x 1), without making one.
    struct Size {
        int w, h;
    };
    static Size SizeFor(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    // Made while sketching: a size without pixels.
    bool sketch() const { return sketch_; }
    // The raw cairo objects, for drawing anything the helpers below do not cover. A sketch's
    // context is one cairo keeps in error: drawing on it does nothing, but a call that hands back
    // a borrowed object (cairo_get_source) makes a fresh one there that is never freed, so keep
    // your own pattern (create, set, destroy) instead of fetching it back.
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // ---- colours -------------------------------------------------------------------------
    static Color Hex(unsigned rgb, float alpha = 1.f);               // Hex(0x3A7BD5)
    static Color Mix(Color a, Color b, float t);                     // t = 0 -> a, 1 -> b
    static Color Lighten(Color c, float amount);                     // towards white
    static Color Darken(Color c, float amount);                      // towards black
    static Color WithAlpha(Color c, float alpha);
    static Color Outline() { return Hex(0x1B1F2A); }                 // the outline colour of every piece
    void SetColor(Color c);

    // ---- paths (they add to the current path; fill or stroke afterwards) ------------------
    void RoundedRect(double x, double y, double w, double h, double r);
    void Circle(double cx, double cy, double r);
    void Ellipse(double cx, double cy, double rx, double ry);
    // A closed polygon through the points.
    void Polygon(std::initializer_list<Vector2> pts);
    void Polygon(const std::vector<Vector2>& pts);
    // A star with n points between radii rOuter and rInner, first point straight up.
    void Star(double cx, double cy, double rOuter, double rInner, int points, double rotationDeg = 0);
    // A heraldic shield, top edge at y, width w, height h (pointed bottom).
    void Shield(double x, double y, double w, double h);
    void NewPath() { cairo_new_path(cr_); }

    // ---- painting the current path ---------------------------------------------------------
    // Each consumes the path unless preserve is true (so a fill can be followed by a stroke).
    void Fill(Color c, bool preserve = false);
    void FillLinear(double x0, double y0, double x1, double y1, Color c0, Color c1, bool preserve = false);
    // Gradient with several stops: {offset 0..1, colour}.
    void FillLinearStops(double x0, double y0, double x1, double y1,
                         std::initializer_list<std::pair<double, Color>> stops, bool preserve = false);
    void FillRadial(double cx, double cy, double r0, double r1, Color inner, Color outer, bool preserve = false);
    // Radial gradient whose centre of light (fx, fy) differs from the circle's centre: a ball lit
    // from one side.
    void FillRadialFocus(double fx, double fy, double r0, double cx, double cy, double r1,
                         Color inner, Color outer, bool preserve = false);
    void Stroke(Color c, double width, bool preserve = false);
    // The usual finish of a piece: vertical gradient from Lighten(base, light) to Darken(base,
    // dark) over the path's extents, then the outline.
    void FillShaded(Color base, double outlineWidth, float light = 0.25f, float dark = 0.2f);

    // A soft shadow of a shape: drawPath adds a path (in canvas coordinates); the shadow is that
    // shape moved by (dx, dy), blurred by about `blur` pixels, in colour c. Draw it first, then the
    // shape itself on top.
    void DropShadow(const std::function<void(ArtCanvas&)>& drawPath, double dx, double dy, double blur,
                    Color c = {0, 0, 0, 0.35f});
    // A soft glow around a shape (the same as a shadow with no offset, usually light).
    void Glow(const std::function<void(ArtCanvas&)>& drawPath, double blur, Color c) {
        DropShadow(drawPath, 0, 0, blur, c);
    }

    // ---- text (the shipped DejaVu Sans, through cairo's FreeType face) ----------------------
    enum class Align { Left, Center, Right };
    // Draws text with its visual centre-line at cy (ink centred vertically), anchored at x by
    // align. An outline of outlineWidth (0 = none) is stroked under the fill. If maxWidth > 0
    // the size is reduced until the text fits. Returns the width drawn.
    double Text(const std::string& text, double x, double cy, double size, Color fill,
                Color outline = Outline(), double outlineWidth = 0, Align align = Align::Center,
                double maxWidth = 0, bool bold = true);
    // Width of text at a size (bold).
    double TextWidth(const std::string& text, double size, bool bold = true) const;

    // ---- whole-picture operations ----------------------------------------------------------
    void Clear();
    // Straight-alpha ARGB pixels (0xAARRGGBB, row-major, top row first), as Texture wants them
    // (none from a sketch).
    std::vector<uint32_t> StraightPixels() const;
    // The same pixels without a copy: a finished picture converts its own pixels in place and
    // hands them over (for the ground, some 16 MB that would otherwise be held twice). The
    // canvas is used up: afterwards it only reports a 0 x 0 size and may be destroyed.
    //   auto px = std::move(canvas).TakeStraightPixels();
    std::vector<uint32_t> TakeStraightPixels() &&;
    std::shared_ptr<Texture> ToTexture(const std::string& name) const&;
    std::shared_ptr<Texture> ToTexture(const std::string& name) &&;  // hands the pixels over
    // Writes the picture as PNG (for reviewing art); false and a log line on failure.
    bool SavePNG(const std::string& path) const;
    // Fraction of pixels with any coverage (alpha > 0): quick sanity checks in tests.
    double CoverageFraction() const;

    // Converts one premultiplied cairo pixel to straight alpha.
    static uint32_t Unpremultiply(uint32_t premul);

private:
    // Makes the w_ x h_ surface over px_; false if cairo cannot draw a picture that size.
    bool Allocate();
    void Release();
    int w_ = 0, h_ = 0;
    bool sketch_ = false;
    // The pixels are ours (cairo draws into them, premultiplied, w_ * 4 bytes a row), so that a
    // finished picture can give them away instead of copying them.
    std::vector<uint32_t> px_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};
