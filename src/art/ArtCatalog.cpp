#include "art/ArtCatalog.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "art/ArtCache.h"

#include "art/ArtCanvas.h"
#include "art/BallArt.h"
#include "art/EffectsArt.h"
#include "art/FieldArt.h"
#include "art/HudArt.h"
#include "art/LogoArt.h"
#include "art/PowerUpArt.h"
#include "art/TeamPalette.h"
#include "art/UiArt.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Threads.h"

namespace {
std::mutex& Mutex() {
    // A function-local static is created on first use, thread-safely, so Register also works
    // during the static initialisation of another source file. The mutex is not recursive: code
    // holding it must not call Register, Names, Has or Build.
    static std::mutex m;
    return m;
}
std::map<std::string, ArtCatalog::Maker>& Makers() {
    static std::map<std::string, ArtCatalog::Maker> m;
    return m;
}

// A copy of a set without its first n frames and labels.
SpriteSet WithoutFirst(SpriteSet s, size_t n) {
    // Both vectors must hold at least n entries, since erasing past the end is undefined. Taking
    // the same n off each keeps label i beside frame i.
    s.frames.erase(s.frames.begin(), s.frames.begin() + ptrdiff_t(n));
    s.labels.erase(s.labels.begin(), s.labels.begin() + ptrdiff_t(n));
    return s;
}

// Copies a sprite's pixels (straight alpha) into a premultiplied cairo surface.
cairo_surface_t* SpriteSurface(const Sprite& s) {
    if (!s.texture) return nullptr;
    const int tw = s.texture->width, th = s.texture->height;
    // The rectangle is cut to whole pixels and limited to the texture's width and height before
    // the copy loop uses it; if nothing is left the result is nullptr and the caller paints no
    // picture.
    const int x0 = std::clamp(int(s.rect.x), 0, tw), y0 = std::clamp(int(s.rect.y), 0, th);
    const int w = std::clamp(int(s.rect.w), 0, tw - x0), h = std::clamp(int(s.rect.h), 0, th - y0);
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(surf);
    // Cairo chooses the stride, which may exceed w * 4 bytes, so each row is found through it.
    const int stride = cairo_image_surface_get_stride(surf);
    const auto& px = s.texture->pixels();
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = px[size_t(y0 + y) * tw + (x0 + x)];
            const uint32_t a = p >> 24;
            // Scales a channel by alpha, rounding to nearest: v = 200 with a = 128 gives (25600 +
            // 127) / 255 = 100. Alpha 255 leaves v unchanged and alpha 0 gives 0.
            auto m = [a](uint32_t v) { return (v * a + 127) / 255; };
            row[x] = (a << 24) | (m((p >> 16) & 0xFF) << 16) | (m((p >> 8) & 0xFF) << 8) | m(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surf);
    return surf;
}
}  // namespace

void ArtCatalog::Register(const std::string& name, Maker make) {
    std::lock_guard<std::mutex> lock(Mutex());
    Makers()[name] = std::move(make);
}

std::vector<std::string> ArtCatalog::Names() {
    std::lock_guard<std::mutex> lock(Mutex());
    std::vector<std::string> out;
    for (const auto& [n, f] : Makers()) out.push_back(n);
    return out;
}

bool ArtCatalog::Has(const std::string& name) {
    std::lock_guard<std::mutex> lock(Mutex());
    return Makers().count(name) != 0;
}

SpriteSet ArtCatalog::Build(const std::string& name) {
    Maker make;
    {
        // The maker is copied out and called after the lock is released. Calling it under the lock
        // would make Prepare's threads take turns, and a maker that used the catalog itself would
        // deadlock.
        std::lock_guard<std::mutex> lock(Mutex());
        auto it = Makers().find(name);
        if (it != Makers().end()) make = it->second;
    }
    if (!make) {
        Debug::LogError(Debug::Str("art: no sprite set named '", name, "'"));
        return {};
    }
    SpriteSet s = make();
    if (s.name.empty()) s.name = name;
    return s;
}

void ArtCatalog::RegisterAll() {
    Register("field", [] { return FieldArt::Get(); });
    Register("minimap", [] { return FieldArt::MiniMap(); });
    Register("ball", [] { return BallArt::Get(); });
    Register("hud", [] { return HudArt::Get(); });
    Register("ui", [] { return UiArt::Get(); });
    Register("backdrop", [] { return UiArt::Backdrop(); });
    // Each logo and icon once, under its name: the sets hold them first by number, then again by name.
    Register("logos", [] { return WithoutFirst(LogoArt::Get(), TeamPalette::kTeamCount); });
    Register("powerups", [] { return WithoutFirst(PowerUpArt::Get(), 11); });
    Register("effects", [] { return EffectsArt::Get(); });
    RegisterFigureSets();
}

int ArtCatalog::Prepare(const std::vector<std::string>& names, int maxThreads) {
    const std::vector<std::string> todo = names.empty() ? Names() : names;
    std::atomic<size_t> next{0};
    std::atomic<int> built{0};
    auto work = [&] {
        for (size_t i = next++; i < todo.size(); i = next++)
            if (!Build(todo[i]).frames.empty()) ++built;
    };
    const int n = Threads::kAvailable ? std::clamp(maxThreads, 1, std::max(1, int(todo.size()))) : 1;
    std::vector<std::thread> threads;
    for (int t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    return built;
}

namespace {
// Picture buffers are large (tens of KB for a figure frame, megabytes for a page or the ground)
// and come and go with scenes, many of them on the drawing threads. The C library keeps what is
// freed in its free lists, one set of lists per thread that allocated, so without this the
// scratch pictures of one set and the pictures of the scene before would stay with the process
// once the scene is drawn: the pages of whatever is free are handed back to the system when a
// scene's preparation has finished and let go of the old sets. (Not as it starts or after every
// set: what was freed before is reused by the sets drawn next, and pages given back in between
// are only taken again, at a cost of a tenth of the drawing time, for no lower peak.)
void GiveBackFreedPages() { Memory::GiveBackFreedPages(); }

// The drawing behind one scene's preparation jobs.
class ScenePreparation {
public:
    explicit ScenePreparation(std::vector<std::function<void()>> makers) : makers_(std::move(makers)) {}
    ~ScenePreparation() {
        // Finish empties threads_, so there is something to join here only when the jobs were
        // dropped before the last one ran. Destroying a joinable std::thread would terminate the
        // program.
        for (std::thread& t : threads_) t.join();
    }

    void Start(int maxThreads) {
        if (started_) return;
        started_ = true;
        round_ = ArtCache::BeginRound();
        // Without threads the makers run in the waiting jobs instead, one per job, so a loading
        // screen's frames come between them.
        if (!Threads::kAvailable) return;
        const int n = std::clamp(maxThreads, 1, std::max(1, int(makers_.size())));
        for (int t = 0; t < n && !makers_.empty(); ++t) threads_.emplace_back([this] { Work(); });
    }

    void WaitFor(size_t count) {
        if (!Threads::kAvailable) {
            while (DoneCount() < std::min(count, makers_.size()) && RunNext()) {
            }
            return;
        }
        std::unique_lock<std::mutex> lock(mu_);
        cv_.wait(lock, [&] { return done_ >= std::min(count, makers_.size()); });
    }

    void Finish() {
        WaitFor(makers_.size());
        for (std::thread& t : threads_) t.join();
        threads_.clear();
        const size_t dropped = ArtCache::ReleaseUnused(round_);
        GiveBackFreedPages();  // the scratch pictures of every set drawn, and the old sets
        ArtCache::DrawPutOff();  // what the scene does not show at once, behind its first frames
        if (dropped > 0)
            Debug::Log(Debug::Str("art: ", dropped, " picture sets the new scene does not use let go; ",
                                  ArtCache::Count(), " kept (", ArtCache::PixelBytes() / 1024, " KB of pixels)"));
    }

private:
    size_t DoneCount() {
        std::lock_guard<std::mutex> lock(mu_);
        return done_;
    }

    void Work() {
        while (RunNext()) {
        }
    }

    // Runs the next maker nobody has taken yet; false when all are taken.
    bool RunNext() {
        const size_t i = next_++;
        if (i >= makers_.size()) return false;
        try {
            if (makers_[i]) makers_[i]();
        } catch (const std::exception& e) {
            Debug::LogError(Debug::Str("art: drawing a picture set failed: ", e.what()));
        } catch (...) {
            Debug::LogError("art: drawing a picture set failed");
        }
        std::lock_guard<std::mutex> lock(mu_);
        ++done_;
        cv_.notify_all();
        return true;
    }

    std::vector<std::function<void()>> makers_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> next_{0};
    std::mutex mu_;
    std::condition_variable cv_;
    size_t done_ = 0;
    unsigned round_ = 0;
    bool started_ = false;
};
}  // namespace

std::vector<std::function<void()>> ArtCatalog::SceneJobs(std::vector<std::function<void()>> makers, int maxThreads) {
    const size_t count = makers.size();
    // The jobs own the preparation together, so it lives until the last of them is destroyed.
    // Three makers give five jobs: start, wait for 1, 2 and 3, finish.
    auto prep = std::make_shared<ScenePreparation>(std::move(makers));
    std::vector<std::function<void()>> jobs;
    jobs.reserve(count + 2);
    jobs.push_back([prep, maxThreads] { prep->Start(maxThreads); });
    for (size_t k = 1; k <= count; ++k) jobs.push_back([prep, k] { prep->WaitFor(k); });
    jobs.push_back([prep] { prep->Finish(); });
    return jobs;
}

bool ArtCatalog::WriteSheet(const SpriteSet& set, const std::string& path) {
    constexpr int kMargin = 16, kGap = 14, kLabelH = 18, kTitleH = 40;
    constexpr double kLabelSize = 11;
    // Lay the frames out left to right in rows, each cell as wide as its frame or its label.
    int sheetW = 1200;
    for (const auto& f : set.frames)
        if (f) sheetW = std::max(sheetW, int(f->rect.w) + 2 * kMargin);
    sheetW = std::min(sheetW, 4096);
    // Label widths are needed for the layout, which decides the sheet's height, so a tiny canvas
    // does the measuring before the real one exists.
    ArtCanvas measure(1, 1);
    struct Cell {
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = kMargin, y = kMargin + kTitleH, rowH = 0;
    for (size_t i = 0; i < set.frames.size(); ++i) {
        const auto& f = set.frames[i];
        const int fw = f ? int(f->rect.w) : 8, fh = f ? int(f->rect.h) : 8;
        const std::string& label = i < set.labels.size() ? set.labels[i] : std::string("?");
        const int lw = int(measure.TextWidth(label, kLabelSize, false)) + 6;
        const int cw = std::max(fw, std::min(lw, 240));
        // Cells 100 wide on a 1200 sheet start at 16, 130 and so on up to 1042; the eleventh would
        // start at 1156 and wraps. The x > kMargin test stops a cell too wide for any row from
        // leaving an empty row before it.
        if (x + cw + kMargin > sheetW && x > kMargin) {
            x = kMargin;
            y += rowH + kLabelH + kGap;
            rowH = 0;
        }
        // Null frames get a cell too, so cells[i] belongs to frames[i].
        cells.push_back({x, y, cw, fh});
        x += cw + kGap;
        rowH = std::max(rowH, fh);
    }
    const int sheetH = std::min(y + rowH + kLabelH + kMargin, 32000);

    ArtCanvas sheet(sheetW, sheetH);
    cairo_t* cr = sheet.cr();
    sheet.NewPath();
    cairo_rectangle(cr, 0, 0, sheetW, sheetH);
    sheet.Fill(ArtCanvas::Hex(0x2B2F3A));
    sheet.Text(Debug::Str(set.name, "  (", set.frames.size(), " pictures)"), kMargin, kMargin + 14, 20,
               Color::white(), ArtCanvas::Outline(), 0, ArtCanvas::Align::Left);
    for (size_t i = 0; i < set.frames.size() && i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const auto& f = set.frames[i];
        const int fw = f ? int(f->rect.w) : 8;
        const int ox = c.x + (c.w - fw) / 2;
        // Checkerboard under the frame, so transparent parts show.
        constexpr int kSq = 8;
        for (int cy = 0; cy < c.h; cy += kSq)
            for (int cx = 0; cx < fw; cx += kSq) {
                const bool dark = ((cx / kSq) + (cy / kSq)) % 2;
                cairo_rectangle(cr, ox + cx, c.y + cy, std::min(kSq, fw - cx), std::min(kSq, c.h - cy));
                sheet.Fill(dark ? ArtCanvas::Hex(0x9AA0A8) : ArtCanvas::Hex(0xC8CCD2));
            }
        if (f) {
            if (cairo_surface_t* s = SpriteSurface(*f)) {
                // Cairo's source pattern holds its own reference to the surface, so the destroy
                // below only gives up this one.
                cairo_set_source_surface(cr, s, ox, c.y);
                cairo_paint(cr);
                cairo_surface_destroy(s);
            }
            // Pivot mark.
            const double px = ox + f->pivot.x * f->rect.w, py = c.y + (1 - f->pivot.y) * f->rect.h;
            // The pivot is a fraction measured from the bottom left while cairo's y grows
            // downwards: pivot (0.5, 0) on a frame 64 high is marked at c.y + 64, the middle of
            // its bottom edge.
            cairo_move_to(cr, px - 4, py);
            cairo_line_to(cr, px + 4, py);
            cairo_move_to(cr, px, py - 4);
            cairo_line_to(cr, px, py + 4);
            sheet.Stroke(ArtCanvas::Hex(0xFF2D55, 0.9f), 1.5);
        }
        const std::string& label = i < set.labels.size() ? set.labels[i] : std::string("?");
        sheet.Text(label, c.x + c.w / 2.0, c.y + c.h + kLabelH / 2.0 + 1, kLabelSize, Color::white(),
                   ArtCanvas::Outline(), 0, ArtCanvas::Align::Center, c.w + kGap - 2, false);
    }
    return sheet.SavePNG(path);
}

bool ArtCatalog::WriteSheets(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Debug::LogError(Debug::Str("art: cannot create ", dir, ": ", ec.message()));
        return false;
    }
    bool ok = true;
    for (const std::string& name : Names()) {
        SpriteSet set = Build(name);
        // An empty set makes the result false, but its sheet is still written and the remaining
        // sets still follow.
        if (set.frames.empty()) {
            Debug::LogError(Debug::Str("art: sprite set '", name, "' is empty"));
            ok = false;
        }
        const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
        if (!WriteSheet(set, path)) ok = false;
        else Debug::Log(Debug::Str("art: wrote ", path, " (", set.frames.size(), " pictures)"));
    }
    return ok;
}
