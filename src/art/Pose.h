#pragma once
// Pose: one instant of a cricketer's body, as joint angles.
//
// A figure is a small 3D puppet: pelvis, spine, head, two arms and two legs of two segments
// each, and a bat or a ball in the hands. Angles are degrees. Lengths are figure units: a figure
// standing straight is about 100 units from the soles to the top of the helmet or cap.
//
// The body frame has x forward (where the chest faces), y to the figure's right and z up, with
// its origin on the ground under the pelvis. A limb's direction is given by two angles in its
// parent frame (the shoulders for the arms, the pelvis for the legs): `swing` turns it from
// hanging straight down towards the front (+) or the back (-); `spread` lifts it out sideways,
// away from the body (+) or across it (-). swing 0, spread 90 is an arm held out to the side;
// swing 90 points straight ahead; swing 0, spread 180 points straight up.
//
// Hands and feet can instead be given a reach target in the body frame (`hand`, `foot`); the
// limb's angles are then solved so that the hand or foot gets there (Resolved()). A bat held in
// both hands puts the top hand at `grip` and the bottom hand a little further down the handle.
//
// Solve(heading) places the pose in the world of the picture: x across the screen, y away from
// the camera (up the pitch), z up. The heading is the direction the figure faces on the ground:
// 0 towards +x (screen right), 90 away from the camera, -90 towards it.
#include <optional>

#include "engine/Math.h"

struct Pose {
    enum Side { LEFT = 0, RIGHT = 1 };
    struct Limb {
        float swing = 0;
        float spread = 0;
    };
    enum class Bat { NONE, TWO_HANDS, RIGHT_HAND };
    enum class Ball { NONE, LEFT_HAND, RIGHT_HAND, BOTH_HANDS };

    // ---- the whole body --------------------------------------------------------------------
    float turn = 0;       // yaw added to the heading, + to the figure's left
    Vector3 root;         // pelvis moved from its standing place (forward, right, up); up < 0 crouches
    Vector2 travel;       // the whole figure and its shadow moved over the ground (forward, right),
                          // in picture pixels (ground units at scale 1): a baked run-up or dive
    float lift = 0;       // the figure raised off the ground (jumps, dives); the shadow stays down
    float roll = 0;       // the body tipped over towards its right (+) about the pelvis
    float pitch = 0;      // the body tipped forward (+) about the pelvis
    float size = 1;       // drawn size factor (a bowler running towards the camera grows)

    // ---- trunk and head ----------------------------------------------------------------------
    float hipTurn = 0;    // pelvis yaw, + left
    float lean = 0;       // spine bent forward (+)
    float bend = 0;       // spine bent to the right (+)
    float twist = 0;      // shoulders turned left (+) against the hips
    float headTurn = 0;   // head turned left (+) against the shoulders
    float headNod = 0;    // head tipped down (+)

    // ---- limbs ([LEFT], [RIGHT]) ---------------------------------------------------------------
    Limb upperArm[2], lowerArm[2];
    Limb upperLeg[2], lowerLeg[2];
    std::optional<Vector3> hand[2];   // reach targets (body frame) that override the arm angles
    std::optional<Vector3> foot[2];   // ankle targets (body frame) that override the leg angles

    // ---- what the hands hold ------------------------------------------------------------------
    Bat bat = Bat::NONE;
    Vector3 grip;             // top hand on the handle (TWO_HANDS), body frame
    float batYaw = 0;         // bat pointing direction: yaw from forward, + left
    float batPitch = -70;     // and pitch from horizontal, + up (handle to toe)
    Ball ball = Ball::NONE;
    bool pointRight = false;  // the right index finger raised (the umpire's "out")

    // ---- skeleton sizes (figure units) --------------------------------------------------------
    static constexpr float kPelvisHeight = 50.f;
    static constexpr float kHipHalf = 6.5f;
    static constexpr float kThigh = 23.5f;
    static constexpr float kShin = 23.f;
    static constexpr float kAnkle = 3.5f;
    static constexpr float kSpine = 27.f;       // pelvis to the base of the neck
    static constexpr float kShoulderDrop = 3.f; // shoulders sit this far below the neck base
    static constexpr float kShoulderHalf = 10.f;
    static constexpr float kNeck = 8.f;         // neck base to the head's centre
    static constexpr float kHeadRadius = 9.5f;
    static constexpr float kUpperArm = 15.f;
    static constexpr float kForearm = 14.f;
    static constexpr float kHandGap = 4.5f;     // top to bottom hand along the handle
    static constexpr float kHandle = 12.f;      // top of the handle to the shoulders of the blade
    static constexpr float kBlade = 30.f;

    // Joint positions in the picture's world (see above), figure units.
    struct Joints {
        Vector3 shadow;                // centre of the ground shadow
        Vector3 pelvis, neck, head;
        Vector3 hip[2], knee[2], ankle[2], heel[2], toe[2];
        Vector3 shoulder[2], elbow[2], wrist[2];
        Vector3 pelvisForward, pelvisRight;
        Vector3 torsoForward, torsoRight, torsoUp;
        Vector3 headForward, headUp;
        bool hasBat = false;
        Vector3 batTop, batBladeTop, batToe, batFace;  // batFace: the blade's hitting side
        bool hasBall = false;
        Vector3 ball;
        bool pointRight = false;
        Vector2 travel;                // the baked ground move in picture pixels (x across, y up the field)
        float size = 1;
        float lift = 0;
    };
    Joints Solve(float headingDeg) const;

    // A copy whose arm and leg angles reach the reach targets (and the bat's handle); the targets
    // are kept.
    Pose Resolved() const;

    // In-between of two poses (t = 0 gives a, 1 gives b). Reach targets are blended only when
    // both poses have them; otherwise the solved angles are blended.
    static Pose Lerp(const Pose& a, const Pose& b, float t);

    // Direction of a limb with these angles in a frame (forward, right, up) on side `side`.
    static Vector3 LimbDirection(Limb l, Side side, Vector3 f, Vector3 r, Vector3 u);
    // The angles of a direction in that frame (the inverse of LimbDirection).
    static Limb LimbAngles(Vector3 dir, Side side, Vector3 f, Vector3 r, Vector3 u);
};
