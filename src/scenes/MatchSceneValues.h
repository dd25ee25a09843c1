#pragma once
// Every value the match scene sets, in one place, each with the reason it has this value.
// Ground units: the field ground's local frame (x to the right, y up the field towards the
// bowler, 25 units a metre, pitch centre at the origin), as FieldArt draws the ground.
// Canvas units: the 540 x 960 HUD canvas, origin at the centre, y up.
#include "art/FieldArt.h"
#include "engine/Math.h"

struct MatchSceneValues {
    // ---- Ground geometry (GamePlayController) ---------------------------------------------
    // The ground picture shrinks by this much per 100 units up the field; the figures follow it.
    static constexpr float ScaleFactor100p = FieldArt::kScaleFactor100p;
    // The striker's stumps are drawn on this line of the ground picture.
    static constexpr float StrikerWicketPos = -FieldArt::kStumpsY;
    // Centre of the hit window: the ball meets the bat when it enters the window's top edge
    // (StrikerBatPos + 80), which is where the blade is in the perfect frame of the shots,
    // a little in front of the batsman standing at the popping crease.
    static constexpr float StrikerBatPos = -255.f;
    // The keeper crouches a couple of metres behind the stumps and takes the ball here.
    static constexpr float WicketKeeperPos = -330.f;
    // The match view is (0, -100) at scale 1; each ball starts a little wider, the bowler at
    // his mark in sight, and the view pushes in to the match view while he runs in.
    static constexpr Vector3 InitialGroundPos{0, -128, 0};
    static constexpr Vector3 InitialGroundScale{0.9f, 0.9f, 1};
    // The boundary rope of the ground picture: centred behind the striker's end so that it is
    // about as far from him in every direction as his shots carry (66 m straight, 76 m square,
    // 74 m fine), so that no one direction is a free six; a perfectly timed, cleanly struck
    // lofted shot clears it, a mistimed or deflected one comes down in the deep.
    static constexpr Vector2 GroundOrigin = FieldArt::kBoundaryCentre;
    static constexpr Vector2 GroundSize = FieldArt::kBoundary;

    // ---- The striker -----------------------------------------------------------------------
    // He stands at the popping crease, just in front of his stumps.
    static constexpr float BatsmanY = -232.f;
    static constexpr float BatsmanX = -6.f;  // his feet a touch to the leg side of middle stump

    // ---- Ball flight (BallDynamics) ----------------------------------------------------------
    // The ground area the match view shows between the HUD bars: a hit ball inside it needs
    // no camera move; outside it the view zooms out and pans with the ball.
    static constexpr Rect BallScreenRect = Rect::MinMax(-170, -300, 170, 120);
    // How far the view may pan: far enough that a ball at the rope in any direction stays on
    // screen at the widest zoom, and no further than the ground picture reaches (at the
    // widest zoom its edges stay just outside the canvas).
    // (The rope reaches x = +-1900, y = -2190 behind the striker and +1410 up the ground.)
    static constexpr Vector2 GroundRectMin{-630, -420};
    static constexpr Vector2 GroundRectMax{630, 560};
    // Widest zoom: the whole oval fits on the canvas at this scale.
    static constexpr float GroundEndScale = 0.42f;
    // Release points (x, y on the ground, z the height of the hand): where the bowling hand
    // is in the run-up's release frame, the bowler's feet standing at BowlerFeetX*. Element 0
    // is round the wicket (from the left), the side every ball of the match is bowled from;
    // element 1 is over the wicket, the same hand beside the other run-up.
    static constexpr Vector3 BowlingPosFast[2] = {{-34, 226, 85}, {10, 226, 85}};
    static constexpr Vector3 BowlingPosOffSpin[2] = {{-33, 224, 86}, {-9, 224, 86}};
    // Trail dots live a fifth of a second at full speed.
    static constexpr float TrailStayTime = 0.2f;

    // ---- Bowling (BowlerManager) -------------------------------------------------------------
    // Where the bowler's feet are at the release (the run-ups are drawn around this point):
    // on the popping crease, a step wide of the stumps on the side he runs in from.
    static constexpr float BowlingCreaseY = FieldArt::kPoppingCreaseY;
    static constexpr float BowlerFeetXFast[2] = {-22, 22};    // round, over the wicket
    static constexpr float BowlerFeetXOffSpin[2] = {-12, 12};
    // Length (ground y of the pitch point): from short of a length to a yorker-ish full ball.
    static constexpr float PitchLengthStart = 40.f;
    static constexpr float PitchLengthEnd = -150.f;
    // Line (ground x): drawn between PitchLineStart and PitchLineEndTop and drifting with the
    // length so fuller balls aim more at the stumps; some balls go on to hit them, others
    // pass outside off or down the leg side.
    static constexpr float PitchLineStart = -32.f;
    static constexpr float PitchLineEndTop = 20.f;
    static constexpr float PitchLineEndBottom = 2.f;

    // ---- Keeper, umpire, stumps -------------------------------------------------------------
    // The keeper stands a little to the off side: his gloves close at x = 40 / 110 for a take
    // and -40 / 170 for a dive, about kTakeReachPx / kDiveReachPx either side of him.
    static constexpr Vector2 KeeperPos{75, -342};
    // The umpire stands behind the bowler's stumps, a step to the off side of the run-up.
    static constexpr Vector2 UmpirePos{14, 292};
    // The striker's stumps as the bowled check sees them: the drawn stumps (28 x 68 pixels,
    // 29 x 72 at their depth) grown by the ball's radius (9.5) at the sides and the top, so
    // a ball that touches the drawn stumps or bails bowls him.
    static constexpr Rect WicketRect = Rect::MinMax(-24, StrikerWicketPos, 24, StrikerWicketPos + 81);

    // ---- Fielding ------------------------------------------------------------------------
    // A fielder sprints 5.5 units a physics step (275 units, 11 m, a second; the whole game
    // runs quick: a run takes 0.7 s): he cuts off a drive that passes within about a sixth of
    // his distance from the bat and gets under a skier within about 15 m of where he stands,
    // so a mistimed lofted shot is often caught and a clean one beats him.
    static constexpr float FielderRunSpeed = 5.5f;
    // A fielder's pick-up and throw play at this share of their drawn stay times (0.42 s up
    // to the ball leaving his hand instead of 0.7 s): with a run taking 0.7 s, a ball hit
    // straight to a fielder in the ring is then worth one run, not two.
    static constexpr float FielderGatherStayScale = 0.6f;

    // ---- Running between the wickets (RBTWControl) --------------------------------------
    // The run button takes the place of the shot-type button's twin at the lower right; the
    // strip with the two markers runs across the top of the screen, clear of the batsman.
    static constexpr Vector2 RunControlPos{0, -300};
    static constexpr float RunStripY = 646.f;          // the strip at the top, under the HUD bar
    static constexpr Vector2 RunButtonOffset{196, 44};  // the button at the lower right
    // The striker runs in the lane left of the pitch's middle, the non-striker in the right
    // one (the bowler comes in round the wicket on the left), crease to crease.
    static constexpr Vector3 StrikerLaneNear{-30, -FieldArt::kPoppingCreaseY, 0};
    static constexpr Vector3 StrikerLaneFar{-30, FieldArt::kPoppingCreaseY, 0};
    static constexpr Vector3 RunnerLaneNear{42, -FieldArt::kPoppingCreaseY, 0};
    static constexpr Vector3 RunnerLaneFar{42, FieldArt::kPoppingCreaseY + 6, 0};
    // The arriving batsman's feet land just behind the near crease.
    static constexpr float ReachAnimOffset = 8.f;
    // The running figures are drawn 120 pixels tall; scaled like this they match the striker
    // (170) at the near crease and the bowler and umpire (about 100) at the far one.
    static constexpr float RunnerNearScale = 1.38f;
    static constexpr float RunnerFarScale = 0.84f;

    // ---- Animations ---------------------------------------------------------------------
    // Every figure plays its drawn frames with the stay times drawn with them (the fielders'
    // pick-up and throw quickened by FielderGatherStayScale): the batsman's shots meet the
    // ball 0.36 s after the swipe, 25 ms a frame around contact (BatsmanArt::kContactStay),
    // the fast run-up lets go after about 1 s,
    // the keeper's gloves close on his take's frame 3 and his dive's frame 4.
    // The swipe arrows are shown at their drawn length (about 220 pixels) and stretched by
    // the swipe's length over that width.

    // ---- HUD ---------------------------------------------------------------------------------
    // The mini-map picture's oval is FieldArt::MiniMapSize() pixels for the boundary ellipse;
    // MiniGround maps a ground 4586.4 x 3376.8 units onto MiniGroundSize, so the markers land
    // on the picture's oval when MiniGroundSize is that ground in the picture's pixels.
    static Vector2 MiniGroundSize() {
        const Vector2 oval = FieldArt::MiniMapSize();
        return {4586.4f * (oval.x / 2) / FieldArt::kBoundary.x, 3376.7998f * (oval.y / 2) / FieldArt::kBoundary.y};
    }
    // Confetti pieces per fountain of the boundary burst.
    static constexpr int BoundaryRibbons = 36;
    // Seconds a delivery's result stays on screen.
    static constexpr float ResultStayTime = 2.0f;
    // The shot, its timing and where it went stay this long after the result: through the
    // result and into the next-ball panel, long enough to read three short lines.
    static constexpr float FeedbackStayTime = 4.5f;
    // A replay plays at half speed; its button stays this long after the ball.
    static constexpr float ReplaySpeed = 0.5f;
    static constexpr float ReplayOfferSeconds = 6.f;
};
