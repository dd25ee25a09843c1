#include "art/FigureAnimation.h"

#include <utility>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unordered_map>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/Atlas.h"
#include "art/DrawingBehind.h"
#include "engine/Log.h"
#include "engine/Threads.h"

// Defined next to RegisterFigureSets (FigureSets.cpp): this reference links it in wherever figures
// are drawn, so the art catalog lists the figure sets.
extern const bool kFigureSetsLinked;
namespace {
// Nothing reads this pointer. The used attribute makes the compiler emit it all the same, and with
// it the reference the linker has to resolve.
[[maybe_unused]] __attribute__((used)) const bool* const kFigureSetsAnchor = &kFigureSetsLinked;

// A fingerprint of what a frame looks like: its solved joints, rounded.
std::string PictureKey(const FigureAnimation::Frame& f) {
    // Solving includes the heading, so one pose seen from two directions normally gives two keys.
    // The renderer is not part of the key: labels are shared only within a list drawn by one
    // renderer.
    Pose::Joints j = f.pose.Solve(f.heading);
    std::string key;
    key.reserve(512);
    char buf[64];
    auto add = [&](Vector3 v) {
        std::snprintf(buf, sizeof buf, "%.2f,%.2f,%.2f;", v.x, v.y, v.z);
        key += buf;
    };
    for (Vector3 v : {j.pelvis, j.neck, j.head, j.headForward, j.headUp, j.torsoForward, j.torsoRight, j.torsoUp,
                      j.pelvisForward, j.pelvisRight})
        add(v);
    for (int s = 0; s < 2; ++s)
        for (Vector3 v : {j.hip[s], j.knee[s], j.ankle[s], j.heel[s], j.toe[s], j.shoulder[s], j.elbow[s], j.wrist[s]})
            add(v);
    if (j.hasBat)
        for (Vector3 v : {j.batTop, j.batBladeTop, j.batToe, j.batFace}) add(v);
    if (j.hasBall) add(j.ball);
    // These values are not among the points above. Whatever in Joints changes the drawing has to
    // be in the key, or a frame would be shown with another frame's picture.
    std::snprintf(buf, sizeof buf, "b%d%d%d|%.2f,%.2f|%.3f|%.2f", j.hasBat, j.hasBall, j.pointRight, j.travel.x,
                  j.travel.y, j.size, j.lift);
    key += buf;
    return key;
}

// Pads to at least two digits: frame 3 of "Run" is "Run_03", frame 100 is "Run_100". DrawSet
// compares against this result to recognise a label's first owner.
std::string FrameLabel(const std::string& anim, int frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "_%02d", frame);
    return anim + buf;
}
}  // namespace

FigureAnimation::FigureAnimation(std::string n) : name(std::move(n)) {}

FigureAnimation& FigureAnimation::Add(const Pose& pose, float heading, float stay, std::string event) {
    frames.push_back({pose, heading, stay, std::move(event)});
    return *this;
}

FigureAnimation FigureAnimation::FromKeys(std::string name, std::vector<Key> keys, int count, float heading,
                                          float stay) {
    FigureAnimation a(std::move(name));
    // Keys may be given in any order. The sort is stable, so keys on the same frame keep the order
    // they came in.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.frame < y.frame; });
    for (int f = 0; f < count; ++f) {
        Pose p;
        // Has to come first, since front() and back() need at least one key.
        if (keys.empty()) {
            p = Pose{};
        } else if (f <= keys.front().frame) {
            p = keys.front().pose;
        } else if (f >= keys.back().frame) {
            p = keys.back().pose;
        } else {
            // Finds the last key at or before f. The next key is then later than f, so the
            // division below is never by zero. With keys at 0, 4 and 10, frame 6 lies between 4
            // and 10 and t = 2 / 6.
            size_t i = 0;
            while (i + 1 < keys.size() && keys[i + 1].frame <= f) ++i;
            const Key& k0 = keys[i];
            if (k0.frame == f || i + 1 >= keys.size()) {
                p = k0.pose;
            } else {
                const Key& k1 = keys[i + 1];
                float t = float(f - k0.frame) / float(k1.frame - k0.frame);
                p = Pose::Lerp(k0.pose, k1.pose, t);
            }
        }
        a.Add(p, heading, stay);
    }
    return a;
}

// An index outside the animation is ignored without a message, unlike in SetEvent. A stay of zero
// or less is stored as given and replaced in Collect.
FigureAnimation& FigureAnimation::SetStay(int frame, float stay) {
    if (frame >= 0 && frame < FrameCount()) frames[size_t(frame)].stay = stay;
    return *this;
}

// A frame holds one event, so a second call replaces the first, and an empty key removes it
// because Collect skips empty ones.
FigureAnimation& FigureAnimation::SetEvent(int frame, std::string key) {
    if (frame >= 0 && frame < FrameCount()) {
        frames[size_t(frame)].event = std::move(key);
    } else {
        Debug::LogError(Debug::Str("art: animation '", name, "' has no frame ", frame, " for an event"));
    }
    return *this;
}

// Stay times and events are copied too. The new name must be unused in the list, since sprite
// labels are made from it.
FigureAnimation FigureAnimation::Turned(std::string newName, float heading) const {
    FigureAnimation a = *this;
    a.name = std::move(newName);
    for (Frame& f : a.frames) f.heading = heading;
    return a;
}

FigureAnimation::FrameLabels FigureAnimation::Labels(const std::vector<FigureAnimation>& anims) {
    std::unordered_map<std::string, std::string> seen;
    std::vector<std::vector<std::string>> out;
    out.reserve(anims.size());
    for (const FigureAnimation& a : anims) {
        std::vector<std::string> labels;
        for (int f = 0; f < a.FrameCount(); ++f) {
            std::string key = PictureKey(a.frames[size_t(f)]);
            auto it = seen.find(key);
            if (it != seen.end()) {
                labels.push_back(it->second);
            } else {
                std::string l = FrameLabel(a.name, f);
                seen.emplace(std::move(key), l);
                labels.push_back(std::move(l));
            }
        }
        out.push_back(std::move(labels));
    }
    return out;
}

namespace {
// A pose's bounds leave room for every limb at every angle: the clear rows and columns around
// what was drawn are cut off (a quarter of a set's pixels), the pivot kept on the same point of
// the figure, so each frame lands exactly where it did.
void Trim(std::vector<uint32_t>& px, int& w, int& h, double& pivotX, double& pivotY) {
    // Starts as an inside-out box that the first drawn pixel makes valid; x1 still at -1 means
    // nothing was drawn.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = &px[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            // The top byte is alpha, so even the faintest edge pixel counts as drawn.
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return;  // blank
    // The pivot stays on the picture (a leaping figure's feet leave the ground point below).
    x0 = std::clamp(std::min(x0, int(std::floor(pivotX))), 0, w - 1);
    // Widens the box to the pixel column holding the pivot. With the pivot at 30.5 and drawing in
    // columns 40 to 60, columns 30 to 60 are kept.
    x1 = std::clamp(std::max(x1, int(std::ceil(pivotX)) - 1), x0, w - 1);
    y0 = std::clamp(std::min(y0, int(std::floor(pivotY))), 0, h - 1);
    y1 = std::clamp(std::max(y1, int(std::ceil(pivotY)) - 1), y0, h - 1);
    if (x0 == 0 && y0 == 0 && x1 == w - 1 && y1 == h - 1) return;
    const int tw = x1 - x0 + 1, th = y1 - y0 + 1;
    std::vector<uint32_t> out(size_t(tw) * th);
    for (int y = 0; y < th; ++y)
        std::copy_n(&px[size_t(y0 + y) * w + x0], tw, &out[size_t(y) * tw]);
    px = std::move(out);
    // Only now may the size change: the copy above steps through the old pixels by the old width.
    w = tw, h = th;
    pivotX -= x0, pivotY -= y0;
}
}  // namespace

namespace {
// Threads a set's pictures are drawn on at once.
size_t DrawingThreads() {
    return Threads::kAvailable ? std::clamp(std::thread::hardware_concurrency(), 1u, 4u) : 1u;
}

// One frame of a figure set drawn when first shown: drawn once, by the frame loop when it is
// about to show it or by the drawing thread that works ahead of it, and cut down to what it covers.
class FrameDrawing {
public:
    FrameDrawing(std::string name, Pose::Joints joints, Rect bounds, std::shared_ptr<const FigureRenderer> renderer)
        : name_(std::move(name)), joints_(joints), bounds_(bounds), renderer_(std::move(renderer)) {}

    // The frame's whole picture (its pose's bounds), as a sketch of it has it.
    std::vector<uint32_t> WholePixels() const { return WholePixels(joints_, bounds_, *renderer_); }
    static std::vector<uint32_t> WholePixels(const Pose::Joints& joints, const Rect& bounds,
                                             const FigureRenderer& renderer) {
        ArtCanvas c(int(bounds.w), int(bounds.h));
        renderer.Draw(c.cr(), joints, -bounds.x, -bounds.y);
        return std::move(c).TakeStraightPixels();
    }
    // The frame drawn and cut down to what it covers: w x h pixels, the pivot in them.
    static std::vector<uint32_t> CutPixels(const Pose::Joints& joints, const Rect& bounds,
                                           const FigureRenderer& renderer, int& w, int& h, double& pivotX,
                                           double& pivotY) {
        std::vector<uint32_t> px = WholePixels(joints, bounds, renderer);
        w = std::max(1, int(bounds.w)), h = std::max(1, int(bounds.h));
        if (px.size() != size_t(w) * size_t(h)) w = h = 1, px.assign(1, 0u);
        pivotX = -bounds.x, pivotY = -bounds.y;
        Trim(px, w, h, pivotX, pivotY);
        return px;
    }

    // Draws the frame unless it is drawn already (waiting for a drawing under way elsewhere).
    void Draw() {
        std::lock_guard<std::mutex> lock(mu_);
        if (texture_) return;
        int w = 0, h = 0;
        double pivotX = 0, pivotY = 0;
        std::vector<uint32_t> px = CutPixels(joints_, bounds_, *renderer_, w, h, pivotX, pivotY);
        texture_ = std::make_shared<Texture>(w, h, std::move(px), name_);
        // The same drawing gives the same pixels: on a graphics device the memory copy may go.
        texture_->SetRedraw([joints = joints_, bounds = bounds_, renderer = renderer_, w, h] {
            ArtCanvas::PassScope pass(ArtCanvas::Pass::DRAW);
            int w2 = 0, h2 = 0;
            double px2 = 0, py2 = 0;
            std::vector<uint32_t> again = CutPixels(joints, bounds, *renderer, w2, h2, px2, py2);
            if (w2 != w || h2 != h) again.clear();
            return again;
        });
        rect_ = {0, 0, float(w), float(h)};
        pivot_ = {float(pivotX / w), float(1.0 - pivotY / h)};
    }
    // The sprite as drawn: the frame's own texture, cut down, its pivot on the same ground point.
    void SettleInto(Sprite& s) {
        Draw();
        std::lock_guard<std::mutex> lock(mu_);
        s.texture = texture_;
        s.rect = rect_;
        s.pivot = pivot_;
    }

    // The frame after this one in its animation, drawn ahead once this one is first shown.
    std::vector<std::weak_ptr<FrameDrawing>> next;

private:
    std::string name_;
    Pose::Joints joints_;
    Rect bounds_;
    std::shared_ptr<const FigureRenderer> renderer_;
    std::mutex mu_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
};

// Queues the drawing of these frames behind the frame loop (those whose sets have gone meanwhile
// are passed).
void DrawBehind(const std::vector<std::weak_ptr<FrameDrawing>>& frames) {
    for (const std::weak_ptr<FrameDrawing>& weak : frames)
        DrawingBehind::Queue(DrawingBehind::When::SOON, [weak] {
            if (const auto d = weak.lock()) d->Draw();  // a frame already drawn (shown meanwhile) returns at once
        });
}

// The set of a figure whose frames are drawn when first shown: each frame its pose's whole frame
// for now, with a texture of that size (whose pixels, if something reads them before the frame
// is shown, are the whole frame drawn), settled into its drawn, cut-down self by the renderer.
SpriteSet WhenShown(const std::string& setName, const std::vector<FigureAnimation>& anims,
                    const std::vector<std::vector<std::string>>& labels, const FigureRenderer& renderer) {
    auto shared = std::make_shared<const FigureRenderer>(renderer);
    std::vector<SpritePtr> atStart;
    std::vector<std::weak_ptr<FrameDrawing>> everyDrawing;
    SpriteSet set;
    set.name = setName;
    for (size_t a = 0; a < anims.size(); ++a) {
        std::vector<std::shared_ptr<FrameDrawing>> own;
        for (int f = 0; f < anims[a].FrameCount(); ++f) {
            const std::string& label = labels[a][size_t(f)];
            if (label != FrameLabel(anims[a].name, f)) continue;  // the picture of an earlier frame
            const FigureAnimation::Frame& fr = anims[a].frames[size_t(f)];
            const Pose::Joints j = fr.pose.Solve(fr.heading);
            const Rect b = renderer.Bounds(j);
            const ArtCanvas::Size size = ArtCanvas::SizeFor(int(b.w), int(b.h));  // a canvas of these bounds
            auto drawing = std::make_shared<FrameDrawing>(setName + "/" + label, j, b, shared);
            std::weak_ptr<FrameDrawing> weak = drawing;
            auto whole = std::make_shared<Texture>(size.w, size.h, Texture::Painter([weak] {
                const auto d = weak.lock();
                return d ? d->WholePixels() : std::vector<uint32_t>{};
            }), setName + "/" + label);
            SpritePtr s = Sprite::Create(whole, {0, 0, float(size.w), float(size.h)},
                                         {float(-b.x / size.w), float(1.0 + b.y / size.h)}, 100.f,
                                         setName + "/" + label);
            s->drawFirst = [weak] {
                if (const auto d = weak.lock()) d->Draw();
            };
            s->settle = [drawing](Sprite& sprite) {
                drawing->SettleInto(sprite);
                DrawBehind(drawing->next);
            };
            if (!own.empty()) own.back()->next.push_back(drawing);
            everyDrawing.push_back(drawing);
            if (own.empty() && anims[a].shownAtStart) atStart.push_back(s);
            own.push_back(std::move(drawing));
            set.frames.push_back(std::move(s));
            set.labels.push_back(label);
        }
    }
    // Without drawing threads (a browser) every frame of the set is queued at once, to be drawn
    // in steps between the frames of the loading screen and of the match (DrawingBehind::Step); a frame
    // shown before its turn is drawn then, as with threads.
    if (!Threads::kAvailable) DrawBehind(everyDrawing);
    // The frames play starts with, drawn now, side by side (nothing else holds these sprites yet).
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < atStart.size(); i = next++) atStart[i]->Settle();
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < std::min<size_t>(atStart.size(), DrawingThreads()); ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return set;
}
}  // namespace

SpriteSet FigureAnimation::DrawSet(const std::string& setName, const std::vector<FigureAnimation>& anims,
                                   const FigureRenderer& renderer) {
    return DrawSet(setName, anims, Labels(anims), renderer);
}

SpriteSet FigureAnimation::DrawSet(const std::string& setName, const std::vector<FigureAnimation>& anims,
                                   const FrameLabels& labels, const FigureRenderer& renderer) {
    if (ArtCanvas::CurrentPass() == ArtCanvas::Pass::DRAW && ArtCache::GetPictures() == ArtCache::Pictures::WHEN_SHOWN)
        return WhenShown(setName, anims, labels, renderer);
    // The pictures to draw: the first frame of each distinct look.
    struct Job {
        std::string label;
        const Frame* frame;
        int w = 0, h = 0;
        double pivotX = 0, pivotY = 0;
        std::vector<uint32_t> px;
    };
    std::vector<Job> jobs;
    for (size_t a = 0; a < anims.size(); ++a)
        for (int f = 0; f < anims[a].FrameCount(); ++f)
            if (labels[a][size_t(f)] == FrameLabel(anims[a].name, f))
                jobs.push_back(Job{labels[a][size_t(f)], &anims[a].frames[size_t(f)], 0, 0, 0, 0, {}});

    // A sketch knows each frame by its pose's bounds alone (nothing drawn, nothing cut off), and
    // the pixels drawn for a sketch keep those bounds.
    const ArtCanvas::Pass pass = ArtCanvas::CurrentPass();
    // Each picture is its own cairo surface, so they are drawn on a few threads at once.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            Pose::Joints j = job.frame->pose.Solve(job.frame->heading);
            Rect b = renderer.Bounds(j);
            job.pivotX = -b.x;
            job.pivotY = -b.y;
            if (pass == ArtCanvas::Pass::SKETCH) {
                const ArtCanvas::Size size = ArtCanvas::SizeFor(int(b.w), int(b.h));
                job.w = size.w;
                job.h = size.h;
                continue;
            }
            ArtCanvas c(int(b.w), int(b.h));
            renderer.Draw(c.cr(), j, -b.x, -b.y);
            job.w = c.width();
            job.h = c.height();
            job.px = std::move(c).TakeStraightPixels();
            if (pass == ArtCanvas::Pass::DRAW) Trim(job.px, job.w, job.h, job.pivotX, job.pivotY);
        }
    };
    const unsigned threads =
        pass == ArtCanvas::Pass::SKETCH ? 1u : unsigned(DrawingThreads());
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads && t < jobs.size(); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    Atlas atlas(setName);
    for (Job& job : jobs)
        atlas.AddPixels(job.label, job.w, job.h, std::move(job.px),
                        Vector2{float(job.pivotX / job.w), float(1.0 - job.pivotY / job.h)});
    return atlas.Build();
}

std::vector<std::string> FigureAnimation::DrawnLabels(const std::vector<FigureAnimation>& anims) {
    return DrawnLabels(anims, Labels(anims));
}

std::vector<std::string> FigureAnimation::DrawnLabels(const std::vector<FigureAnimation>& anims,
                                                      const FrameLabels& labels) {
    std::vector<std::string> out;
    for (size_t a = 0; a < anims.size(); ++a)
        for (int f = 0; f < anims[a].FrameCount(); ++f)
            if (labels[a][size_t(f)] == FrameLabel(anims[a].name, f)) out.push_back(labels[a][size_t(f)]);
    return out;
}

std::vector<FigureAnim> FigureAnimation::Collect(const SpriteSet& set, const std::vector<FigureAnimation>& anims) {
    return Collect(set, anims, Labels(anims));
}

std::vector<FigureAnim> FigureAnimation::Collect(const SpriteSet& set, const std::vector<FigureAnimation>& anims,
                                                 const FrameLabels& labels) {
    std::vector<FigureAnim> out;
    out.reserve(anims.size());
    for (size_t a = 0; a < anims.size(); ++a) {
        FigureAnim fa;
        fa.name = anims[a].name;
        for (int f = 0; f < anims[a].FrameCount(); ++f) {
            const Frame& fr = anims[a].frames[size_t(f)];
            SpritePtr s = set.Get(labels[a][size_t(f)]);
            fa.frames.push_back(s);
            fa.stayTimes.push_back(fr.stay > 0 ? fr.stay : 0.1f);
            if (!fr.event.empty()) fa.events.emplace_back(f, fr.event);
        }
        out.push_back(std::move(fa));
    }
    return out;
}

std::vector<FigureAnim> FigureAnimation::Cached(const std::string& cacheKey, const std::vector<FigureAnimation>& anims,
                                                const FigureRenderer& renderer) {
    const SpriteSet& set = ArtCache::Get(
        cacheKey, [cacheKey, anims, renderer] { return DrawSet(cacheKey, anims, renderer); }, DrawnLabels(anims));
    return Collect(set, anims);
}
