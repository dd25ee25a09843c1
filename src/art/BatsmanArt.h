#pragma once
// BatsmanArt: the striker's 22 animations, in the batting team's colours.
//
// Seen from behind the striker: a right-hander standing side-on at the crease, chest towards
// the off side (screen right, +x) and opened kHeading = 25 degrees up the pitch so the camera
// sees his back, head turned to the bowler. The ball passes to the right of his body, and that
// is where every shot meets it: at the perfect frame the blade is out to the right of the pads
// (drives, flick, defence) or flat across the front (pull, sweep, cut). Drawn about
// kHeightPx = 170 px tall standing (1 figure unit = 1.7 px). Pivot: the ground point under the
// batsman's pelvis in his stance, between his feet; every frame of every animation shares it,
// so the scene places the animation at the batsman's ground position.
//
// Animations (frame counts; stay times in seconds):
//   PlayerStand    3 frames, played once between deliveries (relaxed, bat grounded).
//   GettingReady   6 frames x 0.1, played once as the bowler runs in: taps the bat, settles.
//   Stance         4 frames x 0.15, looped: the stance with a small tap of the bat.
//   NormalShots[0..7]  grounded: cover drive, off drive, straight drive, on drive, pull, flick,
//                      sweep, square cut (the shot ids 0-7).
//   LoftedShots[0..7]  the same eight shots hit in the air, finishing with the bat high (8-15).
//   DefenseShots[0..2] defensive pushes to the off side, straight and to the on side (16-18).
// Every shot has kPerfectConnectFrame[id] + 5 frames; at the perfect frame the blade is at the
// ball's contact point in front of the body and faces the shot's direction. Stay times are set
// so that the middle of the perfect frame comes kContactTime seconds after the shot starts, for
// every shot (kContactStay for the frames around contact, longer for the follow-through).
#include <array>
#include <vector>

#include "art/FigureAnim.h"
#include "art/FigureAnimation.h"
#include "art/SpriteSet.h"

class BatsmanArt {
public:
    struct Anims {
        FigureAnim PlayerStand, GettingReady, Stance;
        std::array<FigureAnim, 8> NormalShots, LoftedShots;
        std::array<FigureAnim, 3> DefenseShots;
        // The shot animation of a shot id 0..18 (null for any other id).
        const FigureAnim* Shot(int shotId) const;
    };

    static constexpr float kHeightPx = 170.f;
    static constexpr float kHeading = 25.f;
    static constexpr float kContactTime = 0.36f;
    // Stay of each of the four frames around contact (perfect frame - 2 to + 1). The timing of
    // a shot is judged by the frame the bat is in when the ball arrives, and the perfect frame
    // and its neighbours make the "perfect" band: at 25 ms a frame that band is 75 ms wide
    // (+-37 ms), so a player who is good to about +-60 ms times about half of his shots
    // perfectly and most of the rest just early or just late.
    static constexpr float kContactStay = 0.025f;
    static constexpr std::array<int, 19> kPerfectConnectFrame = {6, 7, 6, 7, 9, 9, 6, 8, 6, 7,
                                                                 6, 7, 9, 9, 6, 8, 6, 7, 6};
    // Direction (degrees on the ground) each shot sends the ball, by shot id.
    static constexpr std::array<float, 19> kShotDirection = {15, 47.5f, 82.5f, 115, 145, 180, 235, 325, 15, 47.5f,
                                                             82.5f, 115, 145, 180, 235, 325, 30, 85, 135.5f};

    // The team's animations, drawn once per process (cached) and shared.
    static const Anims& Get(int teamId);
    // The poses behind them, in the order: PlayerStand, GettingReady, Stance, shots 0..18.
    static std::vector<FigureAnimation> Definitions();
    // The drawn set (for the art catalog), cached like Get.
    static const SpriteSet& Set(int teamId);
};
using BatsmanAnims = BatsmanArt::Anims;
