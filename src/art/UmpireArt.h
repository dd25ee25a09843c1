#pragma once
// UmpireArt: the umpire at the bowler's end, facing the camera: white coat, dark trousers and a
// wide white hat. Drawn kHeightPx = 100 px tall; pivot at his feet.
//
//   UmPireStand      2 frames x 0.4 s, played once: standing, hands clasped in front.
//   UmPireSignalOut  5 frames, played once: the right arm goes up and the finger is raised;
//                    the last frame (finger up) stays.
#include <vector>

#include "art/FigureAnim.h"
#include "art/FigureAnimation.h"
#include "art/SpriteSet.h"

class UmpireArt {
public:
    struct Anims {
        FigureAnim UmPireStand, UmPireSignalOut;
    };
    static constexpr float kHeightPx = 100.f;

    static const Anims& Get();
    static std::vector<FigureAnimation> Definitions();
    static const SpriteSet& Set();
};
using UmpireAnims = UmpireArt::Anims;
