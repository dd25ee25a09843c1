#include "art/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "art/ArtFont.h"
#include "engine/Log.h"

namespace {
Color Clamp01(Color c) {
    auto f = [](float v) { return std::clamp(v, 0.f, 1.f); };
    return {f(c.r), f(c.g), f(c.b), f(c.a)};
}

// One horizontal + vertical box blur pass over an alpha region (tmp is scratch space). The
// vertical pass keeps one running sum per column and walks the rows in order, which reads the
// buffer the way it lies in memory; each column's sums are the same operations in the same
// order as a column-by-column walk.
// The horizontal pass blurs kRows rows side by side: each row's running sum is a chain of
// additions that must wait for one another, and several rows at once keep the processor busy
// while they do. Every row still gets exactly the operations, in the order, of a row on its own.
constexpr int kRows = 8, kLanes = 8;
template <int N>
void BlurRows(const float* in, float* out, int w, int r, float inv) {
    float sum[N] = {};
    for (int i = -r; i <= r; ++i) {
        const int c = std::clamp(i, 0, w - 1);
        for (int k = 0; k < N; ++k) sum[k] += in[size_t(k) * w + c];
    }
    for (int x = 0; x < w; ++x) {
        const int add = std::min(x + r + 1, w - 1), drop = std::max(x - r, 0);
        for (int k = 0; k < N; ++k) {
            const float* row = in + size_t(k) * w;
            out[size_t(k) * w + x] = sum[k] * inv;
            sum[k] += row[add] - row[drop];
        }
    }
}

void BoxBlurAlpha(std::vector<float>& a, std::vector<float>& tmp, std::vector<float>& sums, int w, int h, int r) {
    if (r <= 0) return;
    tmp.resize(a.size());
    const float inv = 1.f / float(2 * r + 1);
    int y = 0;
    for (; y + kRows <= h; y += kRows) BlurRows<kRows>(&a[size_t(y) * w], &tmp[size_t(y) * w], w, r, inv);
    for (; y < h; ++y) BlurRows<1>(&a[size_t(y) * w], &tmp[size_t(y) * w], w, r, inv);
    sums.assign(size_t(w), 0.f);
    for (int i = -r; i <= r; ++i) {
        const float* row = &tmp[size_t(std::clamp(i, 0, h - 1)) * w];
        for (int x = 0; x < w; ++x) sums[size_t(x)] += row[x];
    }
    float* sum = sums.data();
    for (int y = 0; y < h; ++y) {
        float* out = &a[size_t(y) * w];
        const float* in = &tmp[size_t(std::clamp(y + r + 1, 0, h - 1)) * w];
        const float* outOf = &tmp[size_t(std::clamp(y - r, 0, h - 1)) * w];
        int x = 0;
        // Eight columns at a time, each read before anything is written, so the compiler may
        // do the eight as one (the same operations on each column as one by one).
        for (; x + kLanes <= w; x += kLanes) {
            float s[kLanes], add[kLanes], drop[kLanes];
            for (int k = 0; k < kLanes; ++k) s[k] = sum[x + k], add[k] = in[x + k], drop[k] = outOf[x + k];
            for (int k = 0; k < kLanes; ++k) out[x + k] = s[k] * inv;
            for (int k = 0; k < kLanes; ++k) sum[x + k] = s[k] + (add[k] - drop[k]);
        }
        for (; x < w; ++x) {
            out[x] = sum[x] * inv;
            sum[x] += in[x] - outOf[x];
        }
    }
}
}  // namespace

namespace {
thread_local ArtCanvas::Pass tPass = ArtCanvas::Pass::DRAW;
}  // namespace

ArtCanvas::PassScope::PassScope(Pass pass) : before_(tPass) { tPass = pass; }
ArtCanvas::PassScope::~PassScope() { tPass = before_; }
ArtCanvas::Pass ArtCanvas::CurrentPass() { return tPass; }

ArtCanvas::Size ArtCanvas::SizeFor(int w, int h) {
    w = std::max(1, w), h = std::max(1, h);
    // cairo's own limits for an image: 32767 pixels a side and a row count times row size that
    // fits an int.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    if (w > 32767 || h > 32767 || stride != w * 4 || (long long)stride * h > (long long)std::numeric_limits<int>::max())
        return {1, 1};
    return {w, h};
}

ArtCanvas::ArtCanvas(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)), sketch_(Sketching()) {
    if (sketch_) {
        // The size a drawn canvas would come out at.
        const Size size = SizeFor(w_, h_);
        w_ = size.w, h_ = size.h;
        // cairo's own object for a surface it could not make: every drawing on a context made
        // for it returns at once.
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
        cr_ = cairo_create(surface_);
        return;
    }
    if (!Allocate()) {
        // Too large (or out of memory): draw into a single pixel rather than crash later.
        w_ = h_ = 1;
        Allocate();
    }
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    ArtFont::Use(cr_, true);
    // cairo treats a surface it made itself as known-clear and draws the first shapes onto it
    // by a shorter road, with slightly different rounding; one clearing paint marks ours clear
    // too, so every picture comes out exactly as it always has.
    Clear();
}

bool ArtCanvas::Allocate() {
    // cairo's own limits for an image: 32767 pixels a side and a row count times row size that
    // fits an int. Checked first so that an impossible size allocates nothing.
    constexpr int kMaxSide = 32767;
    // The order of the tests matters: the side limit comes first, so w_ * 4 cannot overflow an
    // int. The stride must be exactly w_ * 4 because px_ is one block without row padding. At the
    // full width of 32767 a row takes 131068 bytes, so 16384 rows still pass and 16385 do not.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w_);
    if (w_ > kMaxSide || h_ > kMaxSide || stride != w_ * 4 ||
        (long long)stride * h_ > (long long)std::numeric_limits<int>::max()) {
        Debug::LogError(Debug::Str("art: cannot make a ", w_, "x", h_, " picture: larger than cairo can draw"));
        return false;
    }
    try {
        // Zero is a fully transparent pixel, so the picture starts empty.
        px_.assign(size_t(w_) * size_t(h_), 0u);
    } catch (const std::bad_alloc&) {
        Debug::LogError(Debug::Str("art: cannot make a ", w_, "x", h_, " picture: out of memory"));
        std::vector<uint32_t>().swap(px_);
        return false;
    }
    // The surface keeps a bare pointer into px_ and does not own it. The vector must not be
    // resized or freed while surface_ is alive.
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px_.data()),
                                                   CAIRO_FORMAT_ARGB32, w_, h_, stride);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        Debug::LogError(Debug::Str("art: cannot make a ", w_, "x", h_, " picture: ",
                                   cairo_status_to_string(cairo_surface_status(surface_))));
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        std::vector<uint32_t>().swap(px_);
        return false;
    }
    return true;
}

// The body runs before the members are destroyed, so the surface is gone before px_ frees the
// pixels under it.
ArtCanvas::~ArtCanvas() { Release(); }

// Moving a vector keeps its buffer, so the surface still draws into the moved pixels.
ArtCanvas::ArtCanvas(ArtCanvas&& o) noexcept
    : w_(o.w_), h_(o.h_), sketch_(o.sketch_), px_(std::move(o.px_)), surface_(o.surface_), cr_(o.cr_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
    o.w_ = o.h_ = 0;
}

ArtCanvas& ArtCanvas::operator=(ArtCanvas&& o) noexcept {
    if (this != &o) {
        Release();
        w_ = o.w_;
        h_ = o.h_;
        sketch_ = o.sketch_;
        px_ = std::move(o.px_);
        surface_ = o.surface_;
        cr_ = o.cr_;
        o.surface_ = nullptr;
        o.cr_ = nullptr;
        o.w_ = o.h_ = 0;
    }
    return *this;
}

// The context goes first because it holds a reference to the surface; otherwise the count tested
// below would be above 1 every time. px_ is left untouched, which TakeStraightPixels relies on.
// Calling this twice does no harm, since both pointers end up null.
void ArtCanvas::Release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) {
        // Anything still holding the surface (a pattern made from it) must not reach the pixels
        // once they are freed or given away: a finished surface draws nothing.
        if (cairo_surface_get_reference_count(surface_) > 1) cairo_surface_finish(surface_);
        cairo_surface_destroy(surface_);
    }
    cr_ = nullptr;
    surface_ = nullptr;
}

// ---- colours ------------------------------------------------------------------------------

Color ArtCanvas::Hex(unsigned rgb, float alpha) {
    // Bits above the lowest 24 are ignored, so alpha comes only from the parameter. 0x1B1F2A gives
    // 27/255, 31/255 and 42/255.
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

// t itself is not limited, only the result: going from 0.2 to 0.6, t = 0.5 gives 0.4, while t = 3
// would give 1.4 and is cut to 1.
Color ArtCanvas::Mix(Color a, Color b, float t) {
    return Clamp01({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
}

Color ArtCanvas::Lighten(Color c, float amount) {
    // White takes the colour's own alpha, so mixing towards it changes the brightness and not the
    // transparency. Darken does the same with black.
    Color w{1, 1, 1, c.a};
    return Mix(c, w, amount);
}

Color ArtCanvas::Darken(Color c, float amount) {
    Color k{0, 0, 0, c.a};
    return Mix(c, k, amount);
}

Color ArtCanvas::WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

void ArtCanvas::SetColor(Color c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

// ---- paths --------------------------------------------------------------------------------

void ArtCanvas::RoundedRect(double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side so that opposite corners cannot overlap: a 20 x
    // 10 box asked for r = 12 gets 5. The outer max keeps it from going negative.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr_);
    // With y pointing down, growing angles run clockwise, so -PI/2 is straight up. The arcs go top
    // right, bottom right, bottom left, top left, and cairo joins each to the next with a straight
    // line, which makes the sides.
    cairo_arc(cr_, x + w - r, y + r, r, -Mathf::PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, Mathf::PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, Mathf::PI / 2, Mathf::PI);
    cairo_arc(cr_, x + r, y + r, r, Mathf::PI, 1.5 * Mathf::PI);
    cairo_close_path(cr_);
}

void ArtCanvas::Circle(double cx, double cy, double r) {
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * Mathf::PI);
    cairo_close_path(cr_);
}

void ArtCanvas::Ellipse(double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix impossible to invert and put the whole context into an
    // error state, after which it draws nothing more.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * Mathf::PI);
    cairo_close_path(cr_);
    // The path is not part of the saved state: its points stay where the scaled matrix put them.
    // Restoring before any painting means a later stroke has the same width all round instead of
    // being stretched.
    cairo_restore(cr_);
}

void ArtCanvas::Polygon(std::initializer_list<Vector2> pts) { Polygon(std::vector<Vector2>(pts)); }

void ArtCanvas::Polygon(const std::vector<Vector2>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    cairo_close_path(cr_);
}

// Walks 2 * points corners at equal angles, outer and inner radius in turn, and takes fewer than 3
// points as 3. For 5 points the step is 36 degrees: the first corner is at -90 (straight up) on
// rOuter, the next at -54 on rInner.
void ArtCanvas::Star(double cx, double cy, double rOuter, double rInner, int points, double rotationDeg) {
    points = std::max(3, points);
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = (rotationDeg - 90.0) * Mathf::PI / 180.0 + i * Mathf::PI / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back({float(cx + r * std::cos(a)), float(cy + r * std::sin(a))});
    }
    Polygon(pts);
}

// The corner size depends on the width alone, and the two lower curves mirror each other about the
// middle. At the origin with w = 100 and h = 120, the corners take 12 pixels, the straight sides
// end at y = 54 and the point is at (50, 120).
void ArtCanvas::Shield(double x, double y, double w, double h) {
    const double r = w * 0.12;
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, x + r, y);
    cairo_line_to(cr_, x + w - r, y);
    cairo_curve_to(cr_, x + w - r * 0.3, y, x + w, y + r * 0.3, x + w, y + r);
    cairo_line_to(cr_, x + w, y + h * 0.45);
    cairo_curve_to(cr_, x + w, y + h * 0.75, x + w * 0.72, y + h * 0.9, x + w / 2, y + h);
    cairo_curve_to(cr_, x + w * 0.28, y + h * 0.9, x, y + h * 0.75, x, y + h * 0.45);
    cairo_line_to(cr_, x, y + r);
    cairo_curve_to(cr_, x, y + r * 0.3, x + r * 0.3, y, x + r, y);
    cairo_close_path(cr_);
}

// ---- painting -----------------------------------------------------------------------------

void ArtCanvas::Fill(Color c, bool preserve) {
    SetColor(c);
    preserve ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void ArtCanvas::FillLinear(double x0, double y0, double x1, double y1, Color c0, Color c1, bool preserve) {
    FillLinearStops(x0, y0, x1, y1, {{0.0, c0}, {1.0, c1}}, preserve);
}

void ArtCanvas::FillLinearStops(double x0, double y0, double x1, double y1,
                                std::initializer_list<std::pair<double, Color>> stops, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [off, c] : stops) cairo_pattern_add_color_stop_rgba(p, off, c.r, c.g, c.b, c.a);
    // The context takes its own reference to the pattern, so ours can be dropped after painting.
    // The pattern stays the current source until another one is set.
    cairo_set_source(cr_, p);
    preserve ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void ArtCanvas::FillRadial(double cx, double cy, double r0, double r1, Color inner, Color outer, bool preserve) {
    FillRadialFocus(cx, cy, r0, cx, cy, r1, inner, outer, preserve);
}

// The inner colour sits on the circle of radius r0 around (fx, fy) and the outer colour on the
// circle of radius r1 around (cx, cy).
void ArtCanvas::FillRadialFocus(double fx, double fy, double r0, double cx, double cy, double r1, Color inner,
                                Color outer, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    preserve ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void ArtCanvas::Stroke(Color c, double width, bool preserve) {
    SetColor(c);
    cairo_set_line_width(cr_, width);
    preserve ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void ArtCanvas::FillShaded(Color base, double outlineWidth, float light, float dark) {
    double x0, y0, x1, y1;
    // Only the top and bottom of the box are used, since the gradient is vertical. The extents
    // must be read while the path still exists, before the fill and stroke.
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    FillLinear(0, y0, 0, y1, Lighten(base, light), Darken(base, dark), true);
    // The fill above preserved the path for this stroke. Without an outline the path has to be
    // dropped by hand, or the next shape would be joined to it.
    if (outlineWidth > 0) Stroke(Outline(), outlineWidth);
    else cairo_new_path(cr_);
}

void ArtCanvas::DropShadow(const std::function<void(ArtCanvas&)>& drawPath, double dx, double dy, double blur,
                           Color c) {
    if (sketch_) return;
    // The shape is filled into a scratch picture with the same transform, its alpha blurred with
    // three box passes (close to a gaussian), and the result used as a mask for the colour. The
    // path is first made on a one-pixel canvas to learn where it lies, so the scratch picture only
    // covers the shape and the blur's reach, not the whole canvas.
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    cairo_matrix_t shifted;
    cairo_matrix_init_translate(&shifted, dx, dy);
    cairo_matrix_multiply(&shifted, &m, &shifted);
    ArtCanvas probe(1, 1);
    cairo_set_matrix(probe.cr_, &shifted);
    drawPath(probe);
    double ex0, ey0, ex1, ey1;
    cairo_identity_matrix(probe.cr_);
    cairo_fill_extents(probe.cr_, &ex0, &ey0, &ex1, &ey1);

    const int r = std::max(0, int(std::lround(blur / 3.0)));
    const int pad = 3 * r + 2;
    const int x0 = std::clamp(int(std::floor(ex0)) - pad, 0, w_);
    const int y0 = std::clamp(int(std::floor(ey0)) - pad, 0, h_);
    const int x1 = std::clamp(int(std::ceil(ex1)) + pad, 0, w_);
    const int y1 = std::clamp(int(std::ceil(ey1)) + pad, 0, h_);
    if (x1 <= x0 || y1 <= y0) return;
    const int rw = x1 - x0, rh = y1 - y0;

    // The same path, in pixels, moved by whole pixels into the scratch picture: it covers the
    // same pixels with the same coverage as on the canvas itself.
    cairo_path_t* path = cairo_copy_path(probe.cr_);
    ArtCanvas shape(rw, rh);
    cairo_set_fill_rule(shape.cr_, cairo_get_fill_rule(probe.cr_));
    cairo_set_antialias(shape.cr_, cairo_get_antialias(probe.cr_));
    cairo_set_tolerance(shape.cr_, cairo_get_tolerance(probe.cr_));
    cairo_translate(shape.cr_, -x0, -y0);
    cairo_append_path(shape.cr_, path);
    cairo_path_destroy(path);
    shape.Fill({1, 1, 1, 1});
    cairo_surface_flush(shape.surface_);

    unsigned char* data = cairo_image_surface_get_data(shape.surface_);
    const int stride = cairo_image_surface_get_stride(shape.surface_);
    std::vector<float> a(size_t(rw) * rh), tmp, sums;
    for (int y = 0; y < rh; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < rw; ++x) a[size_t(y) * rw + x] = float(row[x] >> 24);
    }
    for (int pass = 0; pass < 3; ++pass) BoxBlurAlpha(a, tmp, sums, rw, rh, r);

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, rw, rh);
    unsigned char* md = cairo_image_surface_get_data(mask);
    const int ms = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x)
            md[size_t(y) * ms + x] = static_cast<unsigned char>(std::clamp(a[size_t(y) * rw + x], 0.f, 255.f));
    cairo_surface_mark_dirty(mask);

    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    SetColor(c);
    cairo_mask_surface(cr_, mask, x0, y0);
    cairo_restore(cr_);
    cairo_surface_destroy(mask);
}

// ---- text ---------------------------------------------------------------------------------

double ArtCanvas::TextWidth(const std::string& text, double size, bool bold) const {
    const auto textLock = ArtFont::LockText();
    cairo_save(cr_);
    ArtFont::Use(cr_, bold);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, text.c_str(), &te);
    cairo_restore(cr_);
    // The advance is how far the pen moves, so trailing spaces count too, unlike in the width of
    // the ink.
    return te.x_advance;
}

double ArtCanvas::Text(const std::string& text, double x, double cy, double size, Color fill, Color outline,
                       double outlineWidth, Align align, double maxWidth, bool bold) {
    if (text.empty()) return 0;
    // The words become a path under the font lock; the path is then filled and stroked without
    // it (a path is plain geometry in pixels, kept across cairo_restore), so two drawing threads
    // share the font only while they look up glyphs, not while they paint.
    auto textLock = ArtFont::LockText();
    cairo_save(cr_);
    ArtFont::Use(cr_, bold);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, text.c_str(), &te);
    if (maxWidth > 0 && te.x_advance + outlineWidth > maxWidth && te.x_advance > 0) {
        size *= maxWidth / (te.x_advance + outlineWidth);
        cairo_set_font_size(cr_, size);
        cairo_text_extents(cr_, text.c_str(), &te);
    }
    // Centre the ink of capital letters on cy, so words sit in the middle of their badge.
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    cairo_text_extents_t cap;
    cairo_text_extents(cr_, "H", &cap);
    const double baseline = cy - (cap.y_bearing + cap.height / 2);
    double left = x;
    if (align == Align::Center) left = x - te.x_advance / 2;
    else if (align == Align::Right) left = x - te.x_advance;
    cairo_move_to(cr_, left, baseline);
    cairo_text_path(cr_, text.c_str());
    cairo_restore(cr_);
    textLock.unlock();
    cairo_save(cr_);
    if (outlineWidth > 0) {
        SetColor(outline);
        cairo_set_line_width(cr_, outlineWidth);
        cairo_stroke_preserve(cr_);
    }
    SetColor(fill);
    cairo_fill(cr_);
    cairo_restore(cr_);
    return te.x_advance;
}

// ---- whole picture ------------------------------------------------------------------------

void ArtCanvas::Clear() {
    // The save and restore keep the clear operator from staying on for later drawing. The paint
    // obeys the current clip, so under a clip only that part is cleared.
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

namespace {
// Every channel of every alpha worked out once: min(255, (v * 255 + a / 2) / a), the rounded
// straight value of premultiplied channel v at alpha a (row 0 is never read). A division per
// channel was a tenth of the time it takes to draw the widgets.
struct StraightTable {
    uint8_t of[256][256];
    StraightTable() {
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t v = 0; v < 256; ++v)
                of[a][v] = a == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
    }
};
const StraightTable& Straight() {
    static const StraightTable table;
    return table;
}
inline uint32_t ToStraight(uint32_t p, const StraightTable& t) {
    const uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    const uint8_t* ch = t.of[a];
    const uint32_t r = ch[(p >> 16) & 0xFF], g = ch[(p >> 8) & 0xFF], b = ch[p & 0xFF];
    return (a << 24) | (r << 16) | (g << 8) | b;
}
}  // namespace

uint32_t ArtCanvas::Unpremultiply(uint32_t p) { return ToStraight(p, Straight()); }

std::vector<uint32_t> ArtCanvas::StraightPixels() const {
    if (sketch_) return {};
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint32_t> out(size_t(w_) * h_);
    const StraightTable& t = Straight();
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint32_t* o = &out[size_t(y) * w_];
        for (int x = 0; x < w_; ++x) o[x] = ToStraight(row[x], t);
    }
    return out;
}

std::vector<uint32_t> ArtCanvas::TakeStraightPixels() && {
    if (!surface_ || sketch_) {
        Release();
        w_ = h_ = 0;
        return {};
    }
    cairo_surface_flush(surface_);
    Release();
    const StraightTable& t = Straight();
    for (uint32_t& p : px_) p = ToStraight(p, t);
    w_ = h_ = 0;
    return std::move(px_);
}

std::shared_ptr<Texture> ArtCanvas::ToTexture(const std::string& name) const& {
    if (sketch_) return std::make_shared<Texture>(w_, h_, Texture::Painter{}, name);
    return std::make_shared<Texture>(w_, h_, StraightPixels(), name);
}

std::shared_ptr<Texture> ArtCanvas::ToTexture(const std::string& name) && {
    if (sketch_) return std::as_const(*this).ToTexture(name);
    const int w = w_, h = h_;
    return std::make_shared<Texture>(w, h, std::move(*this).TakeStraightPixels(), name);
}

bool ArtCanvas::SavePNG(const std::string& path) const {
    if (sketch_) {
        Debug::LogError("art: " + path + " not written: a sketch has no pixels");
        return false;
    }
    cairo_surface_flush(surface_);
    cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        Debug::LogError(Debug::Str("art: could not write ", path, ": ", cairo_status_to_string(st)));
        return false;
    }
    return true;
}

double ArtCanvas::CoverageFraction() const {
    if (sketch_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    size_t n = 0;
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w_; ++x) n += (row[x] >> 24) != 0;
    }
    return double(n) / (double(w_) * h_);
}
