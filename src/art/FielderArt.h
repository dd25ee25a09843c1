#pragma once
// FielderArt: a fielder's five actions in nine facings, in the fielding team's colours.
//
// Facings are indexed as the fielders index their animation arrays: 0 BACK (running away up the
// field), 1 FRONT (towards the camera), 2 LEFT (across the screen), 3 LEFT_DOWN, 4 LEFT_UP,
// 5 SLIGHT_BACK, 6 SLIGHT_FRONT, 7 SLIGHT_LEFT_DOWN, 8 SLIGHT_LEFT_UP. Every picture faces
// the right half of the turn (towards +x: LEFT runs to the screen's right, LEFT_UP up and to
// the right, ...); the fielder mirrors the picture for the left half. kHeading[facing] is the
// ground direction (degrees from +x towards +y) each facing is drawn looking along.
//
// Drawn kHeightPx = 100 px tall standing; the scene's depth scale sizes them further. Pivot:
// the fielder's feet (ground contact) in every frame.
//
//   Idle[f]    2 frames x 0.3 s, played once: standing, then the ready crouch.
//   Run[f]     8 frames x 0.06 s, looped: the sprint.
//   Catch[f]   6 frames x 0.08 s: reach, the ball into the hands, held up (name "Fielder_C_<f>").
//   PickUp[f]  6 frames x 0.07 s: bend, the ball picked up, rise (name "Fielder_P_<f>").
//   Throw[f]   7 frames x 0.07 s: wind-up, the arm over, the ball leaves the hand at
//              kThrowReleaseFrame = 4 (event "ReleaseBall"), follow-through.
#include <array>
#include <vector>

#include "art/FigureAnim.h"
#include "art/FigureAnimation.h"
#include "art/SpriteSet.h"

class FielderArt {
public:
    static constexpr int kFacings = 9;
    struct Anims {
        std::array<FigureAnim, kFacings> Idle, Run, Catch, PickUp, Throw;
    };

    static constexpr float kHeightPx = 100.f;
    static constexpr int kThrowReleaseFrame = 4;
    static constexpr std::array<float, kFacings> kHeading = {90, -90, 0, -45, 45, 67.5f, -67.5f, -22.5f, 22.5f};

    static const Anims& Get(int teamId);
    // For each facing 0..8 in turn: Idle, Run, Catch, PickUp, Throw.
    static std::vector<FigureAnimation> Definitions();
    static const SpriteSet& Set(int teamId);
};
using FielderAnims = FielderArt::Anims;
