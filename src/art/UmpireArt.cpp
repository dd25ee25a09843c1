/*
 * Builds the umpire's two animations from hand-set poses and serves them both as a sprite set and
 * as ready animations. Definitions lists the poses, Set has them drawn through ArtCache under
 * kKey, and Get collects its animations from Set, so the drawing is reached through either call.
 */
#include "art/UmpireArt.h"

#include "art/ArtCache.h"
#include "art/FigureCache.h"
#include "art/FigurePoses.h"
#include "art/FigureRenderer.h"
#include "art/TeamPalette.h"

namespace {
constexpr float kHeading = -90.f;
constexpr const char* kKey = "umpire";

Pose Standing(float look) {
    Pose p = FigurePoses::Standing();
    p.foot[Pose::LEFT] = Vector3{0, -7.5f, Pose::kAnkle};
    p.foot[Pose::RIGHT] = Vector3{0, 7.5f, Pose::kAnkle};
    p.hand[Pose::LEFT] = Vector3{8, -1.5f, 45};
    p.hand[Pose::RIGHT] = Vector3{8, 1.5f, 45};
    p.headTurn = look;
    return p;
}

FigureAnimation SignalOut() {
    FigureAnimation a("UmPireSignalOut");
    Pose base = Standing(0);
    // With the right hand's target cleared, that arm is posed by the angles in up instead; the
    // left hand keeps a fixed target.
    base.hand[Pose::RIGHT].reset();
    base.hand[Pose::LEFT] = Vector3{6, -9, 44};
    const Pose::Limb up[5][2] = {{{40, 12}, {90, 10}},  {{70, 20}, {110, 20}}, {{40, 120}, {60, 140}},
                                 {{15, 165}, {18, 170}}, {{12, 168}, {14, 172}}};
    const float stay[5] = {0.08f, 0.08f, 0.08f, 0.1f, 1.f};
    for (int f = 0; f < 5; ++f) {
        Pose p = base;
        p.upperArm[Pose::RIGHT] = up[f][0];
        p.lowerArm[Pose::RIGHT] = up[f][1];
        // The finger is out from frame 2, which starts at 0.16 s, and the head tips from frame 3,
        // at 0.24 s.
        p.pointRight = f >= 2;
        p.headNod = f >= 3 ? -4.f : 0.f;
        a.Add(p, kHeading, stay[f]);
    }
    return a;
}

FigureRenderer Renderer() {
    return FigureRenderer(FigureRenderer::KitFor(FigureRenderer::Outfit::UMPIRE, TeamPalette::Neutral(), 4),
                          UmpireArt::kHeightPx);
}
}  // namespace

std::vector<FigureAnimation> UmpireArt::Definitions() {
    FigureAnimation stand("UmPireStand");
    stand.shownAtStart = true;
    stand.Add(Standing(0), kHeading, 0.4f).Add(Standing(12), kHeading, 0.4f);
    // The order matters: Get takes index 0 as the stand and index 1 as the signal.
    return {stand, SignalOut()};
}


// The poses never change: worked out once.
using Defs = FigureAnimation::Fixed<&UmpireArt::Definitions>;
const SpriteSet& UmpireArt::Set() {
    return ArtCache::Get(kKey, [] { return Defs::DrawSet(kKey, Renderer()); },
                         Defs::Drawn());
}

const UmpireArt::Anims& UmpireArt::Get() {
    static FigureCache<Anims> cache;
    return cache.Get(kKey, [] {
        std::vector<FigureAnim> all = Defs::Collect(Set());
        return Anims{all[0], all[1]};
    });
}
