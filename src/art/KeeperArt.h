#pragma once
// KeeperArt: the wicket keeper, in the fielding team's colours: helmet, pads and big gloves.
//
// He crouches behind the striker's stumps, between them and the camera, so he is seen from
// behind, looking up the pitch. Drawn kHeightPx = 155 px tall standing. Pivot: his feet in the
// stance, in every frame. Takes and dives go to his right (+x); the keeper mirrors the picture
// for the other side.
//
//   KeeperIdle        2 frames x 0.3 s, played once: standing, then hands on the knees.
//   KeeperSit         4 frames x 0.08 s, played once: down into the crouch (stays crouched).
//   KeeperKeepNormal  6 frames: rises and takes the ball; the gloves close on frame 3, about
//                     kTakeReachPx to the right of the pivot; frames 0-3 last 0.26 s together.
//   KeeperKeepJump    7 frames: a full-length dive; the gloves close on frame 4, about
//                     kDiveReachPx to the right of the pivot; frames 0-4 last 0.31 s together;
//                     then he lands on his side.
#include <vector>

#include "art/FigureAnim.h"
#include "art/FigureAnimation.h"
#include "art/SpriteSet.h"

class KeeperArt {
public:
    struct Anims {
        FigureAnim KeeperIdle, KeeperSit, KeeperKeepNormal, KeeperKeepJump;
    };
    static constexpr float kHeightPx = 155.f;
    static constexpr int kTakeFrame = 3;
    static constexpr int kDiveTakeFrame = 4;
    static constexpr float kTakeReachPx = 35.f;
    static constexpr float kDiveReachPx = 105.f;

    static const Anims& Get(int teamId);
    // In the order KeeperIdle, KeeperSit, KeeperKeepNormal, KeeperKeepJump.
    static std::vector<FigureAnimation> Definitions();
    static const SpriteSet& Set(int teamId);
};
using KeeperAnims = KeeperArt::Anims;
