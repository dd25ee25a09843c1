#pragma once
// FigurePoses: the poses every cricketer shares — standing, the run cycle, the fielder's ready
// crouch — and small helpers for writing poses (pointing a bat, turning a ground direction into
// the body frame).
#include "art/Pose.h"

class FigurePoses {
public:
    // Standing straight, arms loose.
    static Pose Standing();
    // One instant of the running stride, phase 0..1 (0: left foot down in front, 0.5: right
    // foot down). `effort` 0..1 makes the stride longer and the lean deeper (a sprint).
    static Pose Run(float phase, float effort = 0.8f);
    // The fielder's ready crouch as the bowler runs in, hands in front of the knees.
    static Pose Ready();

    // Moves the trunk (pelvis offset and forward lean) until the hands reach their targets and
    // the handle of a two-handed bat; the feet stay where their targets put them.
    static void BringWithinReach(Pose& p);
    // Points the bat of a pose along a body-frame direction.
    static void PointBat(Pose& p, Vector3 dir);
    // A ground direction (degrees from +x towards +y, as the field measures them) in the body
    // frame of a figure facing `heading`.
    static Vector3 GroundDir(float groundDeg, float heading, float up = 0);
};
