#pragma once
// HudArt: every picture of the match HUD (set "hud"). Sizes are canvas pixels; pivots are the
// picture's centre unless said otherwise.
//
// Timing pop-up (index = hit timing TOO_EARLY 0 .. TOO_LATE 6):
//   "timing_TOO_EARLY" "timing_EARLY" "timing_JUST_EARLY" "timing_PERFECT" "timing_JUST_LATE"
//   "timing_LATE" "timing_TOO_LATE"                      badges of about 250 x 76
//   "timing_MISSED" "timing_NO_SWIPE"                    the same for a ball the bat did not meet
// Result display:
//   "result_0" dot ball, "result_1", "result_2", "result_3" (runs), "result_4" FOUR,
//   "result_6" SIX                                       icons, shown at native size
//   "out_BOWLED", "out_CAUGHT", "out_RUNOUT"             dismissal icons
//   "bg_normal" (540 x 150), "bg_boundary" (540 x 210)   backgrounds behind the icon
//   "six_dist_plate"                                     plate under the six distance text
// Footer and panels:
//   "footer"          540 x 110 bar for the bottom of the screen; FooterLayout() gives where the
//                     logo, score, overs and challenge text go
//   "nextball_panel"  440 x 250 panel headed "NEXT BALL" with two text rows, NextBallRows()
//   "pause_button"    72 x 72 round pause button
//   "pause_panel"     470 x 620 pause menu headed "PAUSED"
// Batting controls:
//   "arrow_normal", "arrow_lofted_shadow", "arrow_d0", "arrow_d45", "arrow_d90"
//                     swipe arrows pointing along +x from their pivot at the tail (left middle);
//                     about 220 px long (use the sprite width), so scale = swipe length / width. The lofted arrows arc upwards
//                     (+y): strongly for d0, less for d45, hardly for d90.
//   "drag_handle"     the batsman-move handle, 110 x 64; "drag_track" the rail it slides on
//   "shot_LOFTED", "shot_GROUNDED", "shot_DEFENSIVE"   the shot-type button, 124 x 124
// Running:
//   "run_take" (green RUN), "run_cancel" (red BACK)    run button, 128 x 128
//   "run_strip"       330 x 48 pitch strip; its ends are the creases at x = +-RunStripHalfLength()
//                     from the centre
//   "run_marker_striker", "run_marker_runner"          40 x 40 markers sliding on the strip
// Power-up buttons:
//   "button_super_shot", "button_reverse_ball"         100 x 100 round buttons
//   "button_selected_ring"                             glowing ring shown round a selected one
//   "count_badge"                                      small red pill for the "x3" count text
#include "art/SpriteSet.h"
#include "engine/Math.h"

class HudArt {
public:
    static const SpriteSet& Get();

    // Where things go on the "footer" picture, in its pixels (x from the left, y from the TOP).
    struct Layout {
        Rect logo;      // square for the team logo
        Rect score;     // "45/2"
        Rect overs;     // "3.4"
        Rect info;      // "Score 20 runs from 12 balls"
    };
    static Layout FooterLayout();
    // The two text rows of "nextball_panel" (bowler type, side of the wicket), same convention.
    static Rect NextBallRow(int row);
    // Half the distance between the strip's creases on "run_strip", in pixels.
    static float RunStripHalfLength() { return 140.f; }
    // What a timing or result picture says or shows besides its colour ("Just Late",
    // "1 RUN", "BOWLED! + broken stumps"), so a player who cannot tell the colours apart reads it
    // all the same; empty for any other picture. From the same table the pictures are drawn from.
    static std::string CueOf(const Sprite* sprite);
};
