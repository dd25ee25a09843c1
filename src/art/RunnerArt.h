#pragma once
// RunnerArt: the two batsmen running between the wickets, in the batting team's colours
// (helmet, pads, gloves, the bat carried in the right hand).
//
// Drawn kHeightPx = 120 px tall standing (they run between the near and the far crease, between
// the striker's 170 px and the bowler's 105 px). Pivot: the runner's feet in every frame.
//
//   RBTW_RunFront   8 frames x 0.06 s, looped: running towards the camera.
//   RBTW_RunBack    8 frames x 0.06 s, looped: running away from the camera.
//   RBTW_ReachFront 5 frames, played once: arriving at the near crease facing the camera,
//                   stretching the bat in, then standing.
//   RBTW_ReachBack  5 frames, played once: arriving at the far crease, seen from behind.
//   RunnerStand     2 frames x 0.4 s, played once: the non-striker at the far end, facing the
//                   camera, leaning on his bat.
#include <vector>

#include "art/FigureAnim.h"
#include "art/FigureAnimation.h"
#include "art/SpriteSet.h"

class RunnerArt {
public:
    struct Anims {
        FigureAnim RBTW_RunFront, RBTW_RunBack, RBTW_ReachFront, RBTW_ReachBack, RunnerStand;
    };
    static constexpr float kHeightPx = 120.f;

    static const Anims& Get(int teamId);
    // In the order RBTW_RunFront, RBTW_RunBack, RBTW_ReachFront, RBTW_ReachBack, RunnerStand.
    static std::vector<FigureAnimation> Definitions();
    static const SpriteSet& Set(int teamId);
};
using RunnerAnims = RunnerArt::Anims;
