// The cricketer figure sets: every animation playable, shots meeting the ball on their perfect
// frame, release frames, the nine fielder facings, the keeper's gloves, pivots at the feet, the
// team colours and the drawing cache.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtCatalog.h"
#include "art/BatsmanArt.h"
#include "art/BowlerArt.h"
#include "art/FielderArt.h"
#include "art/FigurePoses.h"
#include "art/KeeperArt.h"
#include "art/RunnerArt.h"
#include "art/StumpsArt.h"
#include "art/UmpireArt.h"
#include "engine/Log.h"

namespace {
std::vector<const FigureAnim*> AllOf(int team) {
    std::vector<const FigureAnim*> v;
    const BatsmanAnims& b = BatsmanArt::Get(team);
    v.insert(v.end(), {&b.PlayerStand, &b.GettingReady, &b.Stance});
    for (int id = 0; id < 19; ++id) v.push_back(b.Shot(id));
    const BowlerAnims& w = BowlerArt::Get(team);
    v.insert(v.end(), {&w.BowlerStand, &w.FastBowler_RO, &w.FastBowler_RR, &w.OffSpinBowler_RO, &w.OffSpinBowler_RR});
    const FielderAnims& f = FielderArt::Get(team);
    for (int d = 0; d < FielderArt::kFacings; ++d)
        v.insert(v.end(), {&f.Idle[size_t(d)], &f.Run[size_t(d)], &f.Catch[size_t(d)], &f.PickUp[size_t(d)],
                           &f.Throw[size_t(d)]});
    const KeeperAnims& k = KeeperArt::Get(team);
    v.insert(v.end(), {&k.KeeperIdle, &k.KeeperSit, &k.KeeperKeepNormal, &k.KeeperKeepJump});
    const RunnerAnims& r = RunnerArt::Get(team);
    v.insert(v.end(), {&r.RBTW_RunFront, &r.RBTW_RunBack, &r.RBTW_ReachFront, &r.RBTW_ReachBack, &r.RunnerStand});
    const UmpireAnims& u = UmpireArt::Get();
    v.insert(v.end(), {&u.UmPireStand, &u.UmPireSignalOut});
    const StumpsAnims& s = StumpsArt::Get();
    v.insert(v.end(), {&s.WicketIdleStrike, &s.WicketBreakStrike, &s.WicketIdleNonStrike});
    return v;
}

uint32_t PixelAt(const Sprite& s, int x, int y) {
    return s.texture->pixels()[size_t(s.rect.y + y) * size_t(s.texture->width) + size_t(s.rect.x + x)];
}

// Rows (from the top of the picture) of the pivot and of the lowest solid pixel.
void PivotAndSoles(const Sprite& s, float& pivotRow, int& lowestSolid) {
    pivotRow = s.rect.h * (1 - s.pivot.y);
    lowestSolid = -1;
    for (int y = 0; y < int(s.rect.h); ++y)
        for (int x = 0; x < int(s.rect.w); ++x)
            if ((PixelAt(s, x, y) >> 24) >= 200) lowestSolid = y;
}

Vector3 BladeMiddle(const Pose::Joints& j) { return (j.batBladeTop + j.batToe) * 0.5f; }
}  // namespace

TEST(FigureSetsTest, EveryAnimationIsPlayable) {
    for (int team : {0, 16}) {
        SCOPED_TRACE(team);
        std::set<std::string> names;
        for (const FigureAnim* a : AllOf(team)) {
            ASSERT_NE(a, nullptr);
            SCOPED_TRACE(a->name);
            EXPECT_TRUE(names.insert(a->name).second) << "name used twice";
            ASSERT_FALSE(a->frames.empty());
            ASSERT_EQ(a->frames.size(), a->stayTimes.size());
            for (size_t f = 0; f < a->frames.size(); ++f) {
                ASSERT_TRUE(a->frames[f] && a->frames[f]->texture) << f;
                EXPECT_GT(a->stayTimes[f], 0.f) << f;
            }
            for (const auto& e : a->events) {
                EXPECT_GE(e.first, 0);
                EXPECT_LT(e.first, a->FrameCount());
                EXPECT_FALSE(e.second.empty());
            }
        }
    }
}

TEST(FigureSetsTest, ShotsMeetTheBallInFrontOfTheBatsmanOnTheirPerfectFrame) {
    const std::vector<FigureAnimation> defs = BatsmanArt::Definitions();
    ASSERT_EQ(defs.size(), 22u);
    const BatsmanAnims& anims = BatsmanArt::Get(2);
    for (int id = 0; id < 19; ++id) {
        SCOPED_TRACE(id);
        const FigureAnimation& shot = defs[size_t(3 + id)];
        const FigureAnim& drawn = *anims.Shot(id);
        const int perfect = BatsmanArt::kPerfectConnectFrame[size_t(id)];
        EXPECT_GE(drawn.FrameCount(), perfect + 5);
        // The same moment of contact for every shot, so the player's timing does not depend on
        // the direction chosen.
        EXPECT_NEAR(drawn.TimeTillFrame(perfect - 1) + drawn.stayTimes[size_t(perfect)] / 2, BatsmanArt::kContactTime,
                    1e-4f);
        // At contact the blade is out in front of the body (the screen's right, where the ball
        // passes) and low.
        Pose::Joints c = shot.frames[size_t(perfect)].pose.Solve(shot.frames[size_t(perfect)].heading);
        Vector3 blade = BladeMiddle(c);
        EXPECT_GT(blade.x, c.pelvis.x + 12.f);
        EXPECT_LT(blade.z, c.neck.z - 10.f);
        // After contact the bat goes on towards where the shot sends the ball.
        Pose::Joints after = shot.frames[size_t(perfect + 2)].pose.Solve(shot.frames[size_t(perfect + 2)].heading);
        Vector3 move = BladeMiddle(after) - blade;
        const float dir = BatsmanArt::kShotDirection[size_t(id)] * Mathf::Deg2Rad;
        EXPECT_GT(move.x * std::cos(dir) + move.y * std::sin(dir), 0.f);
    }
}

TEST(FigureSetsTest, TheBatsmansHandsStayOnTheHandle) {
    // Both gloves on the bat in every frame: no pose asks the arms for more than they can reach.
    for (const FigureAnimation& a : BatsmanArt::Definitions()) {
        for (size_t f = 0; f < a.frames.size(); ++f) {
            const Pose& p = a.frames[f].pose;
            ASSERT_EQ(p.bat, Pose::Bat::TWO_HANDS);
            Pose::Joints j = p.Solve(a.frames[f].heading);
            Vector3 d = (j.batToe - j.batBladeTop).normalized();
            Vector3 top = j.batTop + d * 2.f;  // the top hand's place on the handle
            EXPECT_LT((j.wrist[Pose::LEFT] - top).magnitude(), 1.f) << a.name << " frame " << f;
            EXPECT_LT((j.wrist[Pose::RIGHT] - (top + d * Pose::kHandGap)).magnitude(), 1.f) << a.name << " frame " << f;
        }
    }
}

TEST(FigureSetsTest, BowlersReleaseTheBallOnTheReleaseFrame) {
    const BowlerAnims& b = BowlerArt::Get(5);
    const std::vector<FigureAnimation> defs = BowlerArt::Definitions();
    struct Case {
        const FigureAnim* anim;
        size_t def;
        int release;
    };
    for (const Case& c : {Case{&b.FastBowler_RO, 1, 15}, Case{&b.FastBowler_RR, 2, 15}, Case{&b.OffSpinBowler_RO, 3, 11},
                          Case{&b.OffSpinBowler_RR, 4, 11}}) {
        SCOPED_TRACE(c.anim->name);
        ASSERT_EQ(c.anim->events.size(), 1u);
        EXPECT_EQ(c.anim->events[0], (std::pair<int, std::string>{c.release, "release_ball"}));
        EXPECT_GT(c.anim->FrameCount(), c.release + 2);
        const FigureAnimation& d = defs[c.def];
        Pose::Joints r = d.frames[size_t(c.release)].pose.Solve(d.frames[size_t(c.release)].heading);
        ASSERT_TRUE(r.hasBall);
        EXPECT_GT(r.ball.z, r.head.z);  // the arm is over the top
        for (int f = c.release + 1; f < d.FrameCount(); ++f) EXPECT_EQ(d.frames[size_t(f)].pose.ball, Pose::Ball::NONE);
    }
    EXPECT_TRUE(b.BowlerStand.events.empty());
    // The run starts up the screen, over the wicket from the right, round the wicket from the left.
    for (bool fast : {true, false}) {
        Vector2 ro = BowlerArt::RunUpStart(fast, true), rr = BowlerArt::RunUpStart(fast, false);
        EXPECT_GT(ro.y, 40.f);
        EXPECT_GT(ro.x, 0.f);
        EXPECT_LT(rr.x, 0.f);
    }
}

TEST(FigureSetsTest, FieldersHaveEveryActionInNineRightFacingDirections) {
    const FielderAnims& f = FielderArt::Get(11);
    const std::vector<FigureAnimation> defs = FielderArt::Definitions();
    ASSERT_EQ(defs.size(), size_t(FielderArt::kFacings) * 5);
    for (int d = 0; d < FielderArt::kFacings; ++d) {
        SCOPED_TRACE(d);
        const size_t i = size_t(d);
        EXPECT_NE(f.PickUp[i].name.find("_P_"), std::string::npos);
        EXPECT_NE(f.Catch[i].name.find("_C_"), std::string::npos);
        EXPECT_EQ(f.Catch[i].name.find("_P_"), std::string::npos);
        ASSERT_EQ(f.Throw[i].events.size(), 1u);
        EXPECT_EQ(f.Throw[i].events[0], (std::pair<int, std::string>{FielderArt::kThrowReleaseFrame, "ReleaseBall"}));
        for (const FigureAnim* a : {&f.Idle[i], &f.Run[i], &f.Catch[i], &f.PickUp[i]}) EXPECT_TRUE(a->events.empty());
        // Drawn facing the right half of the turn, along the facing's heading.
        const FigureAnimation& run = defs[i * 5 + 1];
        Pose::Joints j = run.frames[0].pose.Solve(run.frames[0].heading);
        const float h = FielderArt::kHeading[i] * Mathf::Deg2Rad;
        EXPECT_GE(j.pelvisForward.x, -1e-4f);
        EXPECT_GT(j.pelvisForward.x * std::cos(h) + j.pelvisForward.y * std::sin(h), 0.95f);
        // The ball is in the thrower's hand until the release frame and gone from it on.
        const FigureAnimation& thr = defs[i * 5 + 4];
        for (int k = 0; k < thr.FrameCount(); ++k)
            EXPECT_EQ(thr.frames[size_t(k)].pose.ball != Pose::Ball::NONE, k < FielderArt::kThrowReleaseFrame) << k;
        // A catch ends with the ball in hand.
        const FigureAnimation& cat = defs[i * 5 + 2];
        EXPECT_NE(cat.frames.back().pose.ball, Pose::Ball::NONE);
    }
}

TEST(FigureSetsTest, KeepersGlovesCloseWhereTheTakeAndTheDiveReach) {
    const KeeperAnims& k = KeeperArt::Get(3);
    EXPECT_GE(k.KeeperKeepNormal.FrameCount(), 4);
    EXPECT_GE(k.KeeperKeepJump.FrameCount(), 5);
    const std::vector<FigureAnimation> defs = KeeperArt::Definitions();
    const float unitPx = KeeperArt::kHeightPx / 100.f;
    auto glovesPx = [&](const FigureAnimation& a, int frame) {
        Pose::Joints j = a.frames[size_t(frame)].pose.Solve(a.frames[size_t(frame)].heading);
        return (j.wrist[0].x + j.wrist[1].x) * 0.5f * unitPx + j.travel.x;
    };
    EXPECT_NEAR(glovesPx(defs[2], KeeperArt::kTakeFrame), KeeperArt::kTakeReachPx, 8.f);
    EXPECT_NEAR(glovesPx(defs[3], KeeperArt::kDiveTakeFrame), KeeperArt::kDiveReachPx, 12.f);
    // Before the gloves close they are on their way: nearer the middle than at the take.
    EXPECT_LT(glovesPx(defs[2], 1), glovesPx(defs[2], KeeperArt::kTakeFrame));
    EXPECT_LT(glovesPx(defs[3], 1), glovesPx(defs[3], KeeperArt::kDiveTakeFrame));
}

TEST(FigureSetsTest, PivotsSitUnderTheFeet) {
    const FielderAnims& f = FielderArt::Get(0);
    std::vector<const FigureAnim*> standing = {&BatsmanArt::Get(0).PlayerStand, &BowlerArt::Get(0).BowlerStand,
                                               &KeeperArt::Get(0).KeeperIdle,   &UmpireArt::Get().UmPireStand,
                                               &RunnerArt::Get(0).RunnerStand};
    for (int d = 0; d < FielderArt::kFacings; ++d) standing.push_back(&f.Idle[size_t(d)]);
    for (const FigureAnim* a : standing) {
        SCOPED_TRACE(a->name);
        float pivotRow = 0;
        int soles = -1;
        PivotAndSoles(*a->frames[0], pivotRow, soles);
        ASSERT_GE(soles, 0);
        // The pivot is the ground point under the pelvis: the lowest sole is within a few pixels
        // (the foot nearer the camera is drawn a little lower).
        EXPECT_NEAR(float(soles), pivotRow, 7.f);
    }
    // The stumps stand on their pivot too, and the far end's are smaller.
    const StumpsAnims& s = StumpsArt::Get();
    float pivotRow = 0;
    int foot = -1;
    PivotAndSoles(*s.WicketIdleStrike.frames[0], pivotRow, foot);
    EXPECT_NEAR(float(foot), pivotRow, 3.f);
    EXPECT_LT(s.WicketIdleNonStrike.frames[0]->rect.h, s.WicketIdleStrike.frames[0]->rect.h);
    EXPECT_EQ(s.WicketBreakStrike.FrameCount(), StumpsArt::kBreakFrames);
}

TEST(FigureSetsTest, TeamsWearTheirColoursAndDrawingIsCached) {
    const BatsmanAnims& a = BatsmanArt::Get(1);
    const BatsmanAnims& again = BatsmanArt::Get(1);
    EXPECT_EQ(&a, &again);
    EXPECT_EQ(a.Stance.frames[0], again.Stance.frames[0]);
    const BatsmanAnims& other = BatsmanArt::Get(3);
    const Sprite& s1 = *a.Stance.frames[0];
    const Sprite& s2 = *other.Stance.frames[0];
    ASSERT_EQ(s1.rect.w, s2.rect.w);  // same pose, same size ...
    size_t differ = 0;
    for (int y = 0; y < int(s1.rect.h); ++y)
        for (int x = 0; x < int(s1.rect.w); ++x) differ += PixelAt(s1, x, y) != PixelAt(s2, x, y);
    EXPECT_GT(differ, size_t(s1.rect.w * s1.rect.h * 0.05));  // ... other colours
    // Shots start from the stance: the same picture, drawn once and shared.
    EXPECT_EQ(a.NormalShots[0].frames[0], a.NormalShots[1].frames[0]);
    EXPECT_EQ(a.NormalShots[0].frames[0], a.DefenseShots[2].frames[0]);
    EXPECT_LT(BatsmanArt::Set(1).size(), size_t(3 + 6 + 4 + 19 * 11));
    // After the cache is dropped the set is drawn again; what was handed out stays usable.
    SpritePtr keep = a.Stance.frames[0];
    ArtCache::Clear();
    const BatsmanAnims& redrawn = BatsmanArt::Get(1);
    EXPECT_NE(redrawn.Stance.frames[0], keep);
    EXPECT_TRUE(keep->texture);
    EXPECT_EQ(a.Stance.FrameCount(), redrawn.Stance.FrameCount());
}

TEST(FigureSetsTest, AnUnknownTeamIsDrawnInNeutralColoursWithAWarning) {
    Debug::ClearCapture();
    const FielderAnims& f = FielderArt::Get(-1);
    EXPECT_NE(Debug::Captured().find("no team -1"), std::string::npos);
    EXPECT_EQ(f.Run[0].FrameCount(), 8);
    EXPECT_TRUE(f.Run[0].frames[0] && f.Run[0].frames[0]->texture);
}

TEST(FigureSetsTest, TheCatalogListsEveryFigureSet) {
    RegisterFigureSets();
    for (const char* name : {"batsman", "bowler", "fielder", "keeper", "umpire", "runner", "stumps"})
        EXPECT_TRUE(ArtCatalog::Has(name)) << name;
}
