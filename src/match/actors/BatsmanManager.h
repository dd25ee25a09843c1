#pragma once
// The striker. Owns the batsman's 22 flip-book animations (standing, getting ready, the
// stance, eight grounded, eight lofted and three defensive shots), plays the shot that matches
// the player's swipe, moves sideways with the movement handle, and answers the bat-hit check
// with the running shot's hit data: whether it reaches a ball at a given lateral offset, the
// direction, speed and height the ball leaves the bat with, and the frame at which the bat
// meets the ball perfectly.
//
// Every animation is a child of the batsman's object in the ground frame; the batsman's
// position is the shown animation's local position.
#include <array>
#include <cstdint>
#include <vector>

#include "animation/AnimEventListener.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "match/core/MatchActor.h"
#include "match/core/MatchContext.h"
#include "match/rules/Contact.h"

class AnimationManager;
class FrameManager;

class BatsmanManager : public Component, public AnimEventListener, public MatchActor {
public:
    enum BATSMAN_ANIM_ID : int32_t {
        NORMAL_COVER_DRIVE = 0,
        NORMAL_OFF_DRIVE,
        NORMAL_STRAIGHT_DRIVE,
        NORMAL_ON_DRIVE,
        NORMAL_PULL,
        NORMAL_FLICK,
        NORMAL_SWEEP,
        NORMAL_SQUARE_CUT,
        LOFTED_COVER_DRIVE = 8,
        LOFTED_OFF_DRIVE,
        LOFTED_STRAIGHT_DRIVE,
        LOFTED_ON_DRIVE,
        LOFTED_PULL,
        LOFTED_FLICK,
        LOFTED_SWEEP,
        LOFTED_SQUARE_CUT,
        DEFENCE_OFF_DRIVE = 16,
        DEFENCE_STRAIGHT_DRIVE,
        DEFENCE_ON_DRIVE,
        STAND_IDLE = 19,
        GETTING_READY = 20,
        STANCE = 21,
    };

    using ShotHitData = MatchContext::ShotHitData;

    std::array<float, 8> NormalDirection{15, 47.5f, 82.5f, 115, 145, 180, 235, 325};
    std::array<float, 8> LoftedDirection{15, 47.5f, 82.5f, 115, 145, 180, 235, 325};
    std::array<float, 3> DefenceDirection{30, 85, 135.5f};
    std::array<float, 8> NormalHitSpeed{32, 34, 34, 36, 34, 34, 32, 32};
    std::array<float, 8> LoftedHitSpeed{26, 26, 28, 28, 28, 28, 26, 26};
    std::array<float, 3> DefenceHitSpeed{10, 10, 10};
    std::array<float, 8> NormalElevation{6, 4, 4, 5, 8, 7, 4, 7};
    std::array<float, 8> LoftedElevation{22, 20, 20, 20, 22, 20, 20, 20};
    std::array<float, 3> DefenceElevation{5, 5, 5};
    std::array<int, 19> PerfectConnectFrame{6, 7, 6, 7, 9, 9, 6, 8, 6, 7, 6, 7, 9, 9, 6, 8, 6, 7, 6};

    // Set in the scene, in the order of BATSMAN_ANIM_ID.
    std::array<AnimationManager*, 8> NormalShots{};
    std::array<AnimationManager*, 8> LoftedShots{};
    std::array<AnimationManager*, 3> DefenseShots{};
    AnimationManager* PlayerStand = nullptr;
    AnimationManager* GettingReady = nullptr;
    AnimationManager* Stance = nullptr;

    AnimationManager* curBatsmanAnim = nullptr;
    bool playingShot = false;
    BATSMAN_ANIM_ID curAnim = STAND_IDLE;
    // Shots played since the batsman was made (one more with every swipe), and the stay times
    // of the last one's frames: how the nets time a swipe that missed.
    int shotsPlayed = 0;
    std::vector<float> shotStays;
    double shotStartTime = 0;  // game seconds at the swipe that played the last shot

    // The shots' reach, the pivot of their direction error and its size (match/rules/Contact.h).
    static constexpr const std::array<float, 16>& ReachMin = Contact::REACH_MIN;
    static constexpr const std::array<float, 16>& ReachMax = Contact::REACH_MAX;
    static constexpr const std::array<float, 19>& Pivot = Contact::PIVOT;
    static constexpr float MIN_DEVIATION = Contact::MIN_DEVIATION;
    static constexpr float MAX_DEVIATION = Contact::MAX_DEVIATION;

    bool isPlayingShot() const { return playingShot; }
    BATSMAN_ANIM_ID CurrentAnimId() const { return curAnim; }

    void Reset();
    void MakeBatsmanReady();
    void PlayShotAnim(MatchContext::SHOT_TYPE curShotType, float degree);
    ShotHitData GetHitData(float dirOffset, float rangeExtention);
    // The running shot as the contact judgement reads it (the swipe's length left at 0); its
    // shot is -1 while no shot plays.
    Contact::Swipe RunningShot() const;
    Vector3 GetBatsmanPosition() const;
    void MoveBatsman(float x);
    void DisableShotAnim();

    void OnAnimCycleEnd(AnimationManager* anim) override;
    void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) override;

    // What the player calls a shot ("Lofted cover drive"); empty for an id that is no shot.
    static const char* ShotName(BATSMAN_ANIM_ID id);
    // The shot a swipe at `degree` plays for a shot type.
    static BATSMAN_ANIM_ID ChooseShot(MatchContext::SHOT_TYPE type, float degree);
    // The animation of an id (null when the scene left it unset).
    AnimationManager* AnimFor(BATSMAN_ANIM_ID id) const;

    void Start() override;

private:
    float MoveOffset() const;
    bool SuperShotActive() const;
    void Switch(BATSMAN_ANIM_ID id, bool loop);
};
