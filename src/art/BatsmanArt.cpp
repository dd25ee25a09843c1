/*
 * Builds the striker's 22 animations as poses and has them drawn per team. A shot starts as a
 * ShotShape of body-frame points from AttackShape or DefenceShape; ShotKeys turns it into six key
 * poses, Shot fills the frames between them and ShotTiming sets how long each frame stays.
 * Definitions lines up all the animations in a fixed order, Set draws them in a team's colours,
 * and Get hands the drawn list out to the named fields by index. That order is therefore a
 * contract between Definitions and Get, and the poses themselves do not depend on the team.
 */
#include "art/BatsmanArt.h"

#include <cmath>
#include <string>

#include "art/ArtCache.h"
#include "art/FigureCache.h"
#include "art/FigurePoses.h"
#include "art/FigureRenderer.h"
#include "art/TeamPalette.h"

namespace {
// Both G and B turn by this angle, so points given through them stay put on the screen if it
// changes, while positions written directly in body coordinates turn with the batsman.
constexpr float kHeading = BatsmanArt::kHeading;
constexpr Vector3 kUp{0, 0, 1};

// Turns a direction in ground degrees into the body frame, so a shot's direction can be added to
// grips and feet given in that frame.
Vector3 G(float groundDeg, float up = 0) { return FigurePoses::GroundDir(groundDeg, kHeading, up); }
// Dropping z lets a shot direction be added to a foot or a contact point without changing its
// height.
Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }
// A point given in the picture's ground frame (x across the screen, y up the pitch, z up;
// origin at the pivot) in the striker's body frame. Shots are placed this way so that the bat
// meets the ball where the camera sees it, to the right of the body.
Vector3 B(float x, float y, float z) {
    // In the body frame -y is the side of the left (front) foot. B(7, 15, z) gives about (12.7,
    // -10.6, z): up the pitch on the screen becomes mostly towards the front foot. The mapping
    // mirrors as well as turns, so applying it twice gives the point back.
    float h = kHeading * Mathf::Deg2Rad;
    return {x * std::cos(h) + y * std::sin(h), x * std::sin(h) - y * std::cos(h), z};
}

// Yaw (left +) of a body-frame direction.
float YawOf(Vector3 d) { return std::atan2(-d.y, d.x) * Mathf::Rad2Deg; }

// batDir runs from the grip towards the blade. Both hands hold the bat, so the grip point and this
// direction are what place it.
Pose Batting(Vector3 grip, Vector3 batDir) {
    Pose p;
    p.bat = Pose::Bat::TWO_HANDS;
    p.grip = grip;
    FigurePoses::PointBat(p, batDir);
    return p;
}

void Feet(Pose& p, Vector3 front, Vector3 back) {
    p.foot[Pose::LEFT] = front;
    p.foot[Pose::RIGHT] = back;
}

// The pose each shot starts from, and the one GettingReady ends in, so the animations join without
// a jump. The feet lie on either side of the origin, which is the pivot, and the lowered root
// bends the knees.
Pose StancePose() {
    Pose p = Batting({13, 2.5f, 46}, {0.22f, 0.2f, -1});
    p.root = {0, 0, -3.5f};
    p.lean = 20;
    p.twist = -4;
    p.headTurn = 62;
    p.headNod = 10;
    Feet(p, {1, -10.5f, Pose::kAnkle}, {-1, 9.5f, Pose::kAnkle});
    return p;
}

Pose StandPose(float look) {
    Pose p = Batting({12, 1, 52}, {0.35f, 0.1f, -1});
    p.root = {0, 0, -1};
    p.lean = 6;
    p.headTurn = look;
    p.headNod = 2;
    Feet(p, {0, -8, Pose::kAnkle}, {0, 8, Pose::kAnkle});
    return p;
}

// How a shot looks at its key moments, in the body frame.
struct ShotShape {
    // The same angles stand in BatsmanArt::kShotDirection, so the two must be changed together or
    // the picture and the published direction part ways.
    float dir;                      // where the ball goes (ground degrees)
    bool lofted = false;
    // Makes Shot replace the frames after contact with a slow blend towards the finish.
    bool push = false;              // a defensive push: no swing through
    // back-lift
    Vector3 liftGrip{2, 7, 65}, liftBat{-0.55f, 0.35f, 0.75f};
    Vector3 liftFront{5, -13, 7};
    // contact
    Vector3 contact, contactBat;
    // Left foot and right foot. Both stay planted from contact on, apart from small shifts of the
    // back foot in ShotKeys.
    Vector3 front, back;
    Vector3 root{0, 0, -7};
    float lean = 30, twist = 6, hipTurn = 4, headTurn = 35, headNod = 38;
    // follow-through and finish
    Vector3 followGrip, followBat;
    Vector3 finishGrip, finishBat;
    float followTwist = 25, finishTwist = 45, finishHip = 18;
};

// Used to work back from the ball to the hands. DefenceShape uses it too, so its follow-through
// starts from the very grip ContactPose finds.
constexpr float kBatToBall = 27.f;  // grip to the middle of the blade

// The shape gives the ball's position, not the hands': the grip is set back along the blade so
// that the blade's middle lands on the contact point. With the bat straight down, the grip is 27
// units above the ball. The direction is normalized first, since otherwise its length would
// stretch that distance.
Pose ContactPose(const ShotShape& s) {
    Vector3 b = s.contactBat.normalized();
    Pose p = Batting(s.contact - b * kBatToBall, b);
    p.root = s.root;
    p.lean = s.lean;
    p.twist = s.twist;
    p.hipTurn = s.hipTurn;
    p.headTurn = s.headTurn;
    p.headNod = s.headNod;
    Feet(p, s.front, s.back);
    return p;
}

// Places six keys around the perfect frame. With perfect = 6 and count = 11 they fall on frames 0,
// 3, 5, 6, 8 and 10. The frame numbers must rise, so perfect has to be at least 3 and count more
// than perfect + 3.
std::vector<FigureAnimation::Key> ShotKeys(const ShotShape& s, int perfect, int count) {
    Pose stance = StancePose();
    Pose contact = ContactPose(s);

    Pose lift = Batting(s.liftGrip, s.liftBat);
    lift.root = {0, 0, -4};
    lift.lean = 16;
    lift.twist = -20;
    lift.headTurn = 66;
    lift.headNod = 10;
    // The back foot stays where the stance had it while the front foot lifts; value() relies on
    // StancePose having set that foot.
    Feet(lift, s.liftFront, stance.foot[Pose::RIGHT].value());

    // The down-swing: the hands come down ahead of the blade.
    Pose down = Pose::Lerp(lift, contact, 0.65f);
    {
        // Blends the blade direction by the same 0.65 as the body, then tilts it away from the
        // shot's direction so that the blade trails the hands. Both inputs are normalized because
        // the shapes give bat directions of varying length.
        Vector3 b = (s.liftBat.normalized() * 0.35f + s.contactBat.normalized() * 0.65f);
        Vector3 d = FigurePoses::GroundDir(s.dir, kHeading);
        b = (b - d * 0.35f).normalized();
        FigurePoses::PointBat(down, b);
        // The hands are 75% of the way down while the body is at 65%, then raised by 4. From a
        // lift grip at height 65 to a contact grip at 32, that gives 44.25.
        down.grip = Vector3::Lerp(s.liftGrip, contact.grip, 0.75f) + Vector3{0, 0, 4};
    }

    Vector3 d = Flat(G(s.dir));
    float look = YawOf(d);
    Pose follow = Batting(s.followGrip, s.followBat);
    follow.root = contact.root + Vector3{2, 0, 2};
    follow.lean = contact.lean * 0.8f;
    follow.twist = s.followTwist;
    follow.hipTurn = s.hipTurn + 8;
    // The head turns on top of hips and trunk, so their turns are taken off the wanted look. A
    // look of 60 with a twist of 25 and hips at 12 leaves 23. The clamp keeps the neck within a
    // believable range when the ball goes behind him.
    follow.headTurn = Mathf::Clamp(look - s.followTwist - follow.hipTurn, -60.f, 85.f);
    follow.headNod = s.lofted ? 5 : 22;
    Feet(follow, s.front, s.back + Vector3{1, -1, 0.5f});

    Pose finish = Batting(s.finishGrip, s.finishBat);
    finish.root = contact.root + Vector3{2, -1, 5};
    finish.lean = contact.lean * 0.5f;
    finish.twist = s.finishTwist;
    finish.hipTurn = s.finishHip;
    finish.headTurn = Mathf::Clamp(look - s.finishTwist - s.finishHip, -60.f, 85.f);
    finish.headNod = s.lofted ? -12 : 12;
    // The back foot comes up onto its toes as the weight goes through.
    Feet(finish, s.front, s.back + Vector3{2, -2, 2.5f});

    // The lift is held back to three frames before contact, so shots with a later perfect frame
    // get a longer back-lift, not a slower down-swing.
    int liftF = std::max(1, perfect - 3);
    return {{0, stance},        {liftF, lift},         {perfect - 1, down}, {perfect, contact},
            {perfect + 2, follow}, {count - 1, finish}};
}

// Stay times: the frames around contact kContactStay, the early frames share what is left of
// kContactTime, the follow-through slows down.
void ShotTiming(FigureAnimation& a, int perfect) {
    const float near = BatsmanArt::kContactStay;
    // Contact time is measured to the middle of the perfect frame: two near frames before it plus
    // half of its own make the 2.5. For perfect = 6, four early frames of 0.0744 s give 0.2975,
    // two of 0.025 bring 0.3475, and half a frame more reaches 0.36.
    float early = (BatsmanArt::kContactTime - near * 2.5f) / float(std::max(1, perfect - 2));
    for (int f = 0; f < a.FrameCount(); ++f) {
        float t;
        if (f < perfect - 2) t = early;
        else if (f <= perfect + 1) t = near;
        else t = std::min(0.12f, near + 0.015f * float(f - perfect - 1));
        a.SetStay(f, t);
    }
    // Has to come after the loop, which has already given the last frame a shorter stay: the
    // finish is held.
    a.SetStay(a.FrameCount() - 1, 0.3f);
}

// The eight attacking shots, by index within their type.
ShotShape AttackShape(int i, bool lofted) {
    // Whatever a case leaves alone keeps the ShotShape default; the drives, for instance, take
    // their lift, lean and head angles from there.
    ShotShape s;
    s.lofted = lofted;
    // Indexed directly by i, so i must be 0 to 7. The order matches kNormalNames, kLoftedNames and
    // the shot ids.
    const float dirs[8] = {15, 47.5f, 82.5f, 115, 145, 180, 235, 325};
    s.dir = dirs[i];
    Vector3 d = Flat(G(s.dir));
    switch (i) {
        case 0: case 1: case 2: case 3: {  // the drives: front foot towards the ball
            s.front = B(7, 15, Pose::kAnkle) + d * 5.f;
            s.front.z = Pose::kAnkle;
            s.back = {-1, 9.5f, Pose::kAnkle};
            s.contact = B(27, 9, lofted ? 9.f : 6.f) + d * 4.f;
            // The blade points down and back from the shot's direction, which puts the hands ahead
            // of the ball. For d of length 1 they lead by about 7.8 units on the ground and 4 when
            // lofted, so the lofted blade is more upright.
            s.contactBat = (d * (lofted ? -0.15f : -0.3f) - kUp).normalized();
            s.root = {s.front.x * 0.45f, s.front.y * 0.35f, -7};
            s.followGrip = s.contact + d * 14.f + Vector3{0, 0, lofted ? 36.f : 24.f};
            s.followBat = (d * (lofted ? 0.5f : 0.85f) + kUp * (lofted ? 1.f : 0.45f)).normalized();
            if (lofted) {
                s.finishGrip = {4, -8, 80};
                s.finishBat = (-d * 0.7f + Vector3{0, 0.4f, -0.35f}).normalized();
                s.finishTwist = 55;
            } else {
                s.finishGrip = Vector3{15, -6, 62} + d * 8.f;
                s.finishBat = (d * 0.45f + kUp).normalized();
            }
            break;
        }
        case 4: {  // pull: back and across, the bat swung flat in front of the chest
            s.liftGrip = {2, 8, 68};
            s.liftBat = {-0.4f, 0.4f, 0.8f};
            s.liftFront = {0, -11, 6};
            s.front = {-1, -10, Pose::kAnkle};
            s.back = {-4, 8, Pose::kAnkle};
            // flat across the front of the chest, so the camera sees the whole blade
            s.contact = B(30, 7, lofted ? 40.f : 44.f);
            // Given in the picture's frame, mostly across the screen and nearly level, so the
            // blade is not foreshortened into a stub.
            s.contactBat = B(0.88f, 0.45f, lofted ? 0.1f : -0.05f);
            s.root = {0, 0, -5};
            s.lean = 8;
            s.hipTurn = 30;
            s.twist = 30;
            s.headTurn = 25;
            s.headNod = 5;
            s.followGrip = {2, -8, 60};
            s.followBat = {-0.7f, -0.5f, 0.2f};
            s.followTwist = 55;
            s.finishGrip = lofted ? Vector3{0, -8, 76} : Vector3{-2, -8, 64};
            s.finishBat = lofted ? Vector3{-0.6f, 0.4f, 0.5f} : Vector3{-0.7f, 0.2f, 0.6f};
            s.finishTwist = 65;
            s.finishHip = 40;
            break;
        }
        case 5: {  // flick off the pads
            s.front = {8, -16, Pose::kAnkle};
            s.back = {-1, 9.5f, Pose::kAnkle};
            s.contact = B(21, 7, lofted ? 18.f : 14.f);
            s.contactBat = {0.15f, 0.35f, -1};
            s.root = {3, -4, -9};
            s.lean = 26;
            s.twist = 12;
            s.hipTurn = 10;
            s.headTurn = 45;
            s.headNod = 36;
            s.followGrip = {4, -14, 48};
            s.followBat = (d * 0.9f + kUp * 0.3f).normalized();
            s.followTwist = 40;
            s.finishGrip = lofted ? Vector3{0, -10, 76} : Vector3{0, -12, 60};
            s.finishBat = lofted ? Vector3{-0.6f, 0.5f, 0.3f} : (d * 0.4f + kUp).normalized();
            s.finishTwist = 50;
            s.finishHip = 30;
            break;
        }
        case 6: {  // sweep: down on the back knee, the bat swept flat
            s.liftGrip = {10, 6, 44};
            s.liftBat = {0.3f, 0.6f, 0.75f};
            s.liftFront = {10, -14, 6};
            s.front = {16, -15, Pose::kAnkle};
            s.back = {-12, 12, Pose::kAnkle};
            s.contact = B(30, 10, lofted ? 20.f : 16.f);
            s.contactBat = B(0.8f, 0.55f, lofted ? 0.f : -0.2f);
            // The pelvis drops 24 units, against 5 to 9 in the other shots, and this brings him
            // down onto the knee while the feet stay at ankle height.
            s.root = {6, -2, -24};
            s.lean = 35;
            s.twist = 5;
            s.hipTurn = 0;
            s.headTurn = 45;
            s.headNod = 40;
            s.followGrip = {4, -10, lofted ? 30.f : 22.f};
            s.followBat = (d + kUp * (lofted ? 0.5f : 0.15f)).normalized();
            s.followTwist = 30;
            s.finishGrip = lofted ? Vector3{0, -10, 46} : Vector3{2, -12, 34};
            s.finishBat = lofted ? Vector3{-0.5f, 0.5f, 0.7f} : Vector3{-0.6f, 0.1f, 0.8f};
            s.finishTwist = 40;
            s.finishHip = 10;
            break;
        }
        default: {  // square cut: across to the off side, the bat slashed down
            s.liftGrip = {6, 8, 72};
            s.liftBat = {-0.3f, 0.3f, 0.9f};
            s.liftFront = {2, -11, 5};
            s.front = {0, -11, Pose::kAnkle};
            s.back = {6, 6, Pose::kAnkle};
            s.contact = B(33, -3, lofted ? 40.f : 36.f);
            s.contactBat = {0.85f, -0.4f, lofted ? -0.1f : -0.3f};
            s.root = {4, 5, -6};
            s.lean = 22;
            s.twist = -5;
            s.hipTurn = 0;
            s.headTurn = 25;
            s.headNod = 25;
            s.followGrip = {16, 4, lofted ? 48.f : 40.f};
            s.followBat = Vector3{0.4f, 0.8f, lofted ? 0.1f : -0.3f}.normalized();
            // Negative, unlike the other shots: the trunk turns the opposite way, following the
            // bat to the off side.
            s.followTwist = -15;
            s.finishGrip = lofted ? Vector3{10, -4, 74} : Vector3{14, -2, 56};
            s.finishBat = lofted ? Vector3{-0.3f, 0.6f, 0.7f} : Vector3{0.1f, 0.7f, 0.7f};
            s.finishTwist = 10;
            s.finishHip = 5;
            break;
        }
    }
    return s;
}

// Takes i from 0 to 2 for shot ids 16 to 18. Grip and blade hardly move after contact: the finish
// is 3 units up and 5 along the shot, with the blade at its contact angle.
ShotShape DefenceShape(int i) {
    ShotShape s;
    s.push = true;
    const float dirs[3] = {30, 85, 135.5f};
    s.dir = dirs[i];
    Vector3 d = Flat(G(s.dir));
    s.liftGrip = {6, 5, 57};
    s.liftBat = {-0.3f, 0.3f, 0.5f};
    s.liftFront = {4, -12, 6};
    s.front = B(7, 15, Pose::kAnkle) + d * 3.f;
    s.front.z = Pose::kAnkle;
    s.back = {-1, 9.5f, Pose::kAnkle};
    s.contact = B(24, 10, 10) + d * 2.f;
    s.contactBat = (d * -0.35f + Vector3{0, 0.1f, -1}).normalized();
    s.root = {s.front.x * 0.5f, s.front.y * 0.3f, -7};
    s.lean = 32;
    s.headNod = 40;
    s.headTurn = 38;
    Vector3 grip = s.contact - s.contactBat * kBatToBall;
    s.followGrip = grip + Vector3{0, 0, 2} + d * 4.f;
    s.followBat = (s.contactBat + d * 0.1f).normalized();
    s.followTwist = 10;
    s.finishGrip = grip + Vector3{0, 0, 3} + d * 5.f;
    s.finishBat = s.contactBat;
    s.finishTwist = 8;
    s.finishHip = 5;
    return s;
}

// Five frames more than the perfect frame's index leaves four after contact, enough for the follow
// key at perfect + 2 and the finish at perfect + 4.
FigureAnimation Shot(const std::string& name, const ShotShape& s, int perfect) {
    int count = perfect + 5;
    FigureAnimation a = FigureAnimation::FromKeys(name, ShotKeys(s, perfect, count), count, kHeading, 0.05f);
    if (s.push) {
        // a push: the finish is the follow-through held, not a swing through
        for (int f = perfect + 1; f < count; ++f) {
            // Runs 0.25, 0.5, 0.75, 1 over the four frames after contact. The last frame is the
            // blend's target and is written last, so the earlier ones all read it unchanged.
            float t = float(f - perfect) / float(count - 1 - perfect);
            a.frames[size_t(f)].pose = Pose::Lerp(ContactPose(s), a.frames.back().pose, t);
        }
    }
    ShotTiming(a, perfect);
    return a;
}

const char* kNormalNames[8] = {"NORMAL_COVER_DRIVE", "NORMAL_OFF_DRIVE", "NORMAL_STRAIGHT_DRIVE", "NORMAL_ON_DRIVE",
                               "NORMAL_PULL",        "NORMAL_FLICK",     "NORMAL_SWEEP",          "NORMAL_SQUARE_CUT"};
const char* kLoftedNames[8] = {"LOFTED_COVER_DRIVE", "LOFTED_OFF_DRIVE", "LOFTED_STRAIGHT_DRIVE", "LOFTED_ON_DRIVE",
                               "LOFTED_PULL",        "LOFTED_FLICK",     "LOFTED_SWEEP",          "LOFTED_SQUARE_CUT"};
const char* kDefenceNames[3] = {"DEFENCE_OFF_DRIVE", "DEFENCE_STRAIGHT_DRIVE", "DEFENCE_ON_DRIVE"};

FigureRenderer RendererFor(int teamId) {
    return FigureRenderer(FigureRenderer::KitFor(FigureRenderer::Outfit::BATSMAN, FigureRenderer::TeamColours(teamId), teamId),
                          BatsmanArt::kHeightPx);
}

// The bowler's pictures go through ArtCache as well, so the prefix keeps one team's two sets
// apart. The key holds only the team: anything else the drawing came to depend on would have to be
// added to it.
std::string KeyFor(int teamId) { return "batsman_" + std::to_string(teamId); }
}  // namespace

// Id 12, for example, is LoftedShots[4], the lofted pull. The pointer leads into this Anims object
// and is good only as long as the object is.
const FigureAnim* BatsmanArt::Anims::Shot(int id) const {
    if (id >= 0 && id < 8) return &NormalShots[size_t(id)];
    if (id >= 8 && id < 16) return &LoftedShots[size_t(id - 8)];
    if (id >= 16 && id < 19) return &DefenseShots[size_t(id - 16)];
    return nullptr;
}

std::vector<FigureAnimation> BatsmanArt::Definitions() {
    std::vector<FigureAnimation> v;
    // Standing between balls: looks up the pitch, then round the field.
    FigureAnimation stand("PlayerStand");
    stand.shownAtStart = true;
    stand.Add(StandPose(70), kHeading, 0.6f).Add(StandPose(40), kHeading, 0.6f).Add(StandPose(60), kHeading, 1.f);
    v.push_back(stand);

    // Getting ready: into the stance, two taps of the bat.
    Pose st = StancePose();
    Pose tapUp = st;
    tapUp.grip += Vector3{-1, 1, 6};
    FigurePoses::PointBat(tapUp, {-0.1f, 0.25f, -1});
    FigureAnimation ready = FigureAnimation::FromKeys(
        "GettingReady", {{0, StandPose(70)}, {2, st}, {3, tapUp}, {4, st}, {5, st}}, 6, kHeading, 0.1f);
    // Replaces the plain stance keyed at frame 4 with one 35% of the way to the raised bat, which
    // makes the second tap smaller than the first.
    ready.frames[4].pose = Pose::Lerp(st, tapUp, 0.35f);
    v.push_back(ready);

    // The stance: a small tap and a settle of the knees.
    Pose bob = st;
    bob.root.z -= 1.f;
    FigureAnimation stance = FigureAnimation::FromKeys("Stance", {{0, st}, {1, Pose::Lerp(st, tapUp, 0.5f)}, {2, tapUp}, {3, bob}},
                                                       4, kHeading, 0.15f);
    v.push_back(stance);

    for (int i = 0; i < 8; ++i) v.push_back(Shot(kNormalNames[i], AttackShape(i, false), kPerfectConnectFrame[size_t(i)]));
    for (int i = 0; i < 8; ++i)
        v.push_back(Shot(kLoftedNames[i], AttackShape(i, true), kPerfectConnectFrame[size_t(8 + i)]));
    for (int i = 0; i < 3; ++i) v.push_back(Shot(kDefenceNames[i], DefenceShape(i), kPerfectConnectFrame[size_t(16 + i)]));
    // Runs last, over the finished frames, because blending and hand-placed grips can both leave a
    // hand or foot further away than the limbs reach.
    for (FigureAnimation& a : v)
        for (FigureAnimation::Frame& f : a.frames) FigurePoses::BringWithinReach(f.pose);
    return v;
}


// The poses never change: worked out once.
using Defs = FigureAnimation::Fixed<&BatsmanArt::Definitions>;
const SpriteSet& BatsmanArt::Set(int teamId) {
    return ArtCache::Get(KeyFor(teamId), [teamId] { return Defs::DrawSet(KeyFor(teamId), RendererFor(teamId)); },
                         Defs::Drawn());
}

const BatsmanArt::Anims& BatsmanArt::Get(int teamId) {
    static FigureCache<Anims> cache;
    return cache.Get(KeyFor(teamId), [teamId] {
        // The offsets follow the order in Definitions: 3 general animations, then 8 grounded shots
        // from 3, 8 lofted from 11 and 3 defensive from 19, 22 in all. An animation inserted there
        // shifts every index after it here.
        std::vector<FigureAnim> all = Defs::Collect(Set(teamId));
        Anims a;
        a.PlayerStand = all[0];
        a.GettingReady = all[1];
        a.Stance = all[2];
        for (size_t i = 0; i < 8; ++i) a.NormalShots[i] = all[3 + i];
        for (size_t i = 0; i < 8; ++i) a.LoftedShots[i] = all[11 + i];
        for (size_t i = 0; i < 3; ++i) a.DefenseShots[i] = all[19 + i];
        return a;
    });
}
