#pragma once
// The ball's small match scene with the fielding side added: nine fielders built by
// Fielder::Build from blank frames timed like the drawn ones (idle 2 x 0.3 s, run 8 x 0.06 s,
// catch 6 x 0.08 s, pick-up 6 x 0.07 s, throw 7 x 0.07 s releasing the ball on frame 4), the
// standard field, a mini-map with a marker per fielder, and the boundary of the match scene.
// Frames are exactly one physics step.
#include <string>
#include <vector>

#include "scenes/MatchServices.h"
#include "art/FielderArt.h"
#include "match/MatchFixture.h"
#include "match/actors/Fielder.h"
#include "match/actors/FielderActionAnim.h"
#include "match/actors/FielderManager.h"
#include "match/actors/FieldingAttribute.h"
#include "match/actors/MiniGround.h"
#include "modes/ChallengeManager.h"

namespace fieldtest {

inline constexpr Vector2 FIELD_BOUNDARY = matchtest::BOUNDARY;  // the match scene's rope

inline FigureAnim Blank(const std::string& name, int frames, float stay, std::vector<std::pair<int, std::string>> ev = {}) {
    FigureAnim a;
    a.name = name;
    a.frames.resize(size_t(frames));
    a.stayTimes.assign(size_t(frames), stay);
    a.events = std::move(ev);
    return a;
}

inline FielderArt::Anims BlankArt() {
    FielderArt::Anims art;
    for (size_t f = 0; f < 9; ++f) {
        art.Idle[f] = Blank("Idle", 2, 0.3f);
        art.Run[f] = Blank("Run", 8, 0.06f);
        art.Catch[f] = Blank("Catch", 6, 0.08f);
        art.PickUp[f] = Blank("PickUp", 6, 0.07f);
        art.Throw[f] = Blank("Throw", 7, 0.07f, {{FielderArt::kThrowReleaseFrame, "ReleaseBall"}});
    }
    return art;
}

class FieldingTest : public matchtest::MatchTest {
protected:
    FielderManager* fielders = nullptr;
    FieldingAttribute* fieldData = nullptr;
    MiniGround* miniMap = nullptr;
    std::vector<Fielder*> f;  // fielder k
    int startBall = 0;        // the innings' balls when the scene starts (set before SetUp)

    void SetUp() override {
        EngineTest::SetUp();
        ChallengeManager::ResetForTests();
        SetBallCount(startBall);
        BuildScene();
        BuildField();
        Step();
        gc->SetPauseState(false);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ChallengeManager::ResetForTests();
    }

    static void SetBallCount(int balls) {
        ChallengeManager::ChallengeDataBundle c;
        c.ballToFace = 120;
        c.runsToMake = 200;
        c.currentBall = balls;
        c.challengeID = ChallengeManager::QUICK_CHALLENGE;
        ChallengeManager::GetInstance()->SetCurActiveChallenge(c);
    }

    void BuildField() {
        GameObject::BuildScope scope;
        GameObject* side = MakeObject("Fielders");
        fielders = side->AddComponent<FielderManager>();
        fieldData = side->AddComponent<FieldingAttribute>();
        fieldData->Apply(FieldingAttribute::StandardField(matchtest::STUMPS_Y, {0, 0}, FIELD_BOUNDARY));
        const FielderArt::Anims art = BlankArt();
        for (int k = 0; k < FieldingAttribute::FIELDER_COUNT; ++k) {
            f.push_back(Fielder::Build(field, art, "Fielder" + std::to_string(k)));
            fielders->AllFielders.push_back(f.back());
        }
        gc->Fielders = fielders;

        GameObject* mapObj = MakeObject("MiniMap", hud->gameObject);
        miniMap = mapObj->AddComponent<MiniGround>();
        miniMap->MiniGroundSize = {MiniGround::GROUND_WIDTH, MiniGround::GROUND_HEIGHT};  // one map unit per ground unit
        for (int k = 0; k < FieldingAttribute::FIELDER_COUNT; ++k)
            miniMap->FieldersPoint.push_back(&MakeObject("Marker" + std::to_string(k), mapObj)->transform);
        hud->MiniGroundManager = miniMap;
        UseGameServices(*gc);
        BindMatchActors(*gc);
    }
    Vector2 Pos(int k) const { return f[size_t(k)]->transform().localPosition.xy(); }
    // Puts fielder k on a ground point, standing.
    void Place(int k, Vector2 p) { f[size_t(k)]->Reset({p.x, p.y, 0}); }
    // Everybody far out of the way, near the rope on the leg side (inside it).
    void ClearField() {
        for (int k = 0; k < int(f.size()); ++k) Place(k, {-1600 + 10.f * k, 0});
    }
    int Running() const {
        int n = 0;
        for (const Fielder* x : f) n += x->curAnimState == FieldingAttribute::RUNNING;
        return n;
    }
};

}  // namespace fieldtest
