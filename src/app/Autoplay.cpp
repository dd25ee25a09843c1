#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "animation/AnimationManager.h"
#include "art/PowerUpArt.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/BallDynamics.h"
#include "match/BowlerManager.h"
#include "match/GamePlayController.h"
#include "match/MatchReplay.h"
#include "match/MatchCoach.h"
#include "match/HUDManager.h"
#include "match/NextBallInfo.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/Fielder.h"
#include "match/actors/FielderActionAnim.h"
#include "match/actors/FielderManager.h"
#include "match/actors/FieldingAttribute.h"
#include "match/actors/KeeperManager.h"
#include "match/actors/MovementControl.h"
#include "match/actors/RBTWControl.h"
#include "match/actors/SwipeControl.h"
#include "modes/ChallengeManager.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/PlayCodeEntry.h"
#include "modes/PowerUpData.h"
#include "modes/IPLTournament.h"
#include "modes/TeamData.h"
#include "shell/MenuController.h"

namespace {

// No ball in play: in the bowler's hand for the run-up, or dead (kept, fielded, cleared).
bool BallOutOfPlay(const BallDynamics* b) {
    const Delivery::Phase p = b->Phase();
    return p == Delivery::Phase::RUN_UP || p == Delivery::Phase::DEAD;
}
// CREASE_SIM_DEBUG set: a line per swipe and per report on standard error, for tuning.
bool DebugTrace() {
    static const bool on = std::getenv("CREASE_SIM_DEBUG") != nullptr;
    return on;
}

constexpr float STEP = 0.02f;  // the physics step the ball flies in
// From the frame the finger goes down to the frame it lifts: down, two moves, up.
constexpr int SWIPE_FRAMES = 3;
// Measured once against the shot animations: the release that puts the bat in the middle of
// the perfect frame when the ball enters the hit window comes this much later than the
// animation's own time to that frame says (input is read after the frame's physics steps,
// and frames change on drawn frames).
constexpr float RELEASE_CALIBRATION = 0.0f;
// Where shot swipes start: low on the screen, clear of every button.
constexpr Vector2 SWIPE_FROM{0, -200};

Button* FindButtonUnder(GameObject* obj, const std::string& name) {
    if (!obj || !obj->activeSelf() || obj->isDestroyed()) return nullptr;
    if (obj->name == name)
        for (auto& c : obj->components())
            if (auto* b = dynamic_cast<Button*>(c.get());
                b && !c->internal.destroyed && b->interactable && b->isActiveAndEnabled())
                return b;
    // Switched-off children are skipped without touching them: a figure parks dozens of frames.
    const std::vector<GameObject*>& kids = obj->children();
    const std::vector<unsigned char>& on = obj->childActiveFlags();
    for (size_t i = 0; i < kids.size(); ++i)
        if (on[i])
            if (Button* b = FindButtonUnder(kids[i], name)) return b;
    return nullptr;
}

// The full-screen demo ad on screen, if one is: ads are kept through scene changes, so they are
// top-level objects of the persistent scene.
GameObject* FullScreenAd() {
    for (auto& r : SceneManager::PersistentScene().roots)
        if (r->name == "DemoAd" && !r->isDestroyed() && r->activeInHierarchy()) return r.get();
    return nullptr;
}

// Lofted and grounded shots 0..7: the middle of the swipe angles that choose each of them.
constexpr float SHOT_SWIPE_ANGLE[8] = {15, 47.5f, 82.5f, 115, 145, 178, -135, -55};

// Distance from `from` along direction `deg` (ground degrees) to the rope.
float RopeDistance(const GamePlayController* gc, Vector2 from, float deg) {
    const float r = deg * Mathf::Deg2Rad;
    const float dx = std::cos(r), dy = std::sin(r);
    const float ax = gc->GroundSize.x, ay = gc->GroundSize.y;
    const float px = from.x - gc->GroundOrigin.x, py = from.y - gc->GroundOrigin.y;
    // (px + t dx)^2 / ax^2 + (py + t dy)^2 / ay^2 = 1
    const float A = dx * dx / (ax * ax) + dy * dy / (ay * ay);
    const float B = 2 * (px * dx / (ax * ax) + py * dy / (ay * ay));
    const float C = px * px / (ax * ax) + py * py / (ay * ay) - 1;
    const float disc = B * B - 4 * A * C;
    if (disc < 0 || A <= 0) return 1e9f;
    return (-B + std::sqrt(disc)) / (2 * A);
}

}  // namespace

Autoplay::Autoplay(Skill skill, Mode mode, unsigned seed) : skill_(skill), mode_(mode), rng_(seed * 2654435761u + 17) {}

Autoplay::Skill Autoplay::ParseSkill(const std::string& s, bool& ok) {
    ok = true;
    if (s == "perfect") return Skill::PERFECT;
    if (s == "good") return Skill::GOOD;
    if (s == "random") return Skill::RANDOM;
    ok = false;
    return Skill::GOOD;
}

const char* Autoplay::SkillName(Skill s) {
    switch (s) {
        case Skill::PERFECT: return "perfect";
        case Skill::GOOD: return "good";
        case Skill::RANDOM: return "random";
    }
    return "?";
}

float Autoplay::Uniform(float a, float b) { return Random::Between(rng_, a, b); }
float Autoplay::Normal(float sd) { return float(Random::Normal(rng_, sd)); }
bool Autoplay::Chance(float p) { return Uniform(0, 1) < p; }

Button* Autoplay::FindButton(const std::string& name, GameObject* root) {
    if (root) return FindButtonUnder(root, name);
    for (auto& r : SceneManager::ActiveScene().roots)
        if (Button* b = FindButtonUnder(r.get(), name)) return b;
    for (auto& r : SceneManager::PersistentScene().roots)
        if (Button* b = FindButtonUnder(r.get(), name)) return b;
    return nullptr;
}

bool Autoplay::PressNow(const std::string& name, GameObject* root) {
    Button* b = FindButton(name, root);
    if (!b) return false;
    b->Press();
    return true;
}

void Autoplay::Queue(Action::Kind k, long frameFromNow, Vector2 canvas, const std::string& name, GameObject* root) {
    // Fed before the next frame at the earliest (this frame's input is already fed).
    queue_.push_back(Action{k, frame_ + 1 + frameFromNow, canvas, name, root});
}

void Autoplay::Feed() {
    for (size_t i = 0; i < queue_.size();) {
        Action& a = queue_[i];
        if (a.frame > frame_) {
            ++i;
            continue;
        }
        switch (a.kind) {
            case Action::DOWN: Input::PointerDown(Canvas::CanvasToScreen(a.canvas)); break;
            case Action::MOVE: Input::PointerMove(Canvas::CanvasToScreen(a.canvas)); break;
            case Action::UP: Input::PointerUp(Canvas::CanvasToScreen(a.canvas)); break;
            case Action::PRESS:
                if (!PressNow(a.name, a.root)) Debug::Log("Autoplay: " + a.name + " is not there to press");
                break;
        }
        queue_.erase(queue_.begin() + long(i));
    }
}

void Autoplay::BeforeFrame() {
    ++frame_;
    if (DebugTrace() && !queue_.empty()) {
        GamePlayController* g = GamePlayController::GetInstance();
        if (g && g->BattingUI && g->BattingUI->MoveBatsman)
            std::fprintf(stderr, "frame %ld handle %.1f next %d at %.1f\n", frame_, g->BattingUI->MoveBatsman->MoveOffset(),
                         int(queue_.front().kind), queue_.front().canvas.x);
    }
    Feed();
    if (Busy() || frame_ < waitUntil_) return;
    // A full-screen ad covers the game: close it when its close button shows, as a player does.
    if (GameObject* ad = FullScreenAd()) {
        if (FindButton("DemoAdClose", ad)) {
            Queue(Action::PRESS, 0, {}, "DemoAdClose");
            waitUntil_ = frame_ + 10;
        }
        return;
    }
    if (GamePlayController* gc = GamePlayController::GetInstance()) {
        // The bot's swipes arrive when it makes them: no player's touch delay to allow for.
        gc->TimingOffsetSeconds = 0;
        PlayMatch(gc);
        return;
    }
    lastController_ = nullptr;
    if (MenuController* mc = MenuController::Instance()) Menu(mc);
}

// ---- The menu --------------------------------------------------------------------------------

void Autoplay::Menu(MenuController* mc) {
    GameObject* page = mc->currentScreen;
    auto press = [&](const std::string& name) {
        if (!PressNow(name, page) && !PressNow(name)) return false;
        waitUntil_ = frame_ + 20;  // pages and pop-ups move in; let them settle
        return true;
    };
    switch (mc->CurrentMenu) {
        case MenuController::HOME:
            press(mode_ == Mode::TOURNAMENT ? "TournamentButton"
                  : mode_ == Mode::DAILY    ? "DailyButton"
                                            : "QuickChallengeButton");
            break;
        case MenuController::QC_SELECT:
            if (mode_ == Mode::CODE) {
                TypeCode();
                break;
            }
            press("PlayButton");
            break;
        case MenuController::DAILY:
            if (mode_ == Mode::DAILY) press("DailyPlayButton");
            else press("BackButton");
            break;
        case MenuController::MILESTONES:
            press("BackButton");
            break;
        case MenuController::CHALLENGE_END:
            // A lost tournament match offers a retry for a video; the bot plays on.
            if (!press("SkipRetryButton")) press("ContinueButton");
            break;
        case MenuController::TOURNAMENT_SELECT: {
            // The league tab, the team's logo, then play.
            const std::string logo = "Tour_" + TeamData::TeamShortNameList[size_t(tournamentTeam_)];
            if (!FindButton(logo, page)) {
                if (!press("IPLHeadBtn")) press("InternationalHeadBtn");
                break;
            }
            if (pickedTeam_ != tournamentTeam_) {
                press(logo);
                pickedTeam_ = tournamentTeam_;
                break;
            }
            press("TournamentPlayButton");
            pickedTeam_ = -1;
            break;
        }
        case MenuController::TOURNAMENT_STATUS:
            // A finished tournament is cleared (its result has been read) before the next one.
            if (IPLTournament::GetInstance()->TournamentComplete() && tournamentTeam_ != IPLTournament::GetInstance()->UserTeam()) {
                if (!press("ResetConfirmButton")) press("BtnReset");
            } else if (!press("BtnEnter")) {
                press("BackButton");
            }
            break;
    }
}

// PLAY A CODE: open the pop-up, type the code key by key as a player does, then play it.
void Autoplay::TypeCode() {
    GameObject* popup = GameObject::Find("PlayCodePopup");
    auto* entry = popup ? popup->GetComponent<PlayCodeEntry>() : nullptr;
    if (!entry || !popup->activeInHierarchy()) {
        if (PressNow("PlayCodeButton")) waitUntil_ = frame_ + 20;
        return;
    }
    if (entry->typed.size() < challengeCode_.size()) {
        if (PressNow(std::string("CodeKey_") + challengeCode_[entry->typed.size()], popup)) waitUntil_ = frame_ + 2;
        return;
    }
    if (PressNow("CodePlayButton", popup)) waitUntil_ = frame_ + 20;
}

// ---- The match -------------------------------------------------------------------------------

void Autoplay::PlayMatch(GamePlayController* gc) {
    if (gc != lastController_) {
        lastController_ = gc;
        if (gc->Replay) gc->Replay->RecordBalls = false;
        introDone_ = false;
        preparedDelivery_ = swipedDelivery_ = -1;
        prepStage_ = 0;
        planMade_ = false;
        traceDelivery_ = -1;
        hitDelivery_ = -1;
    }
    if (gc->LeavingMatch()) return;

    // The match intro: now and then a power-up for the match, then the tap that starts it.
    if (!introDone_) {
        if (!FindButton("IntroTap")) return;
        PowerUpData* pd = PowerUpData::GetInstance();
        bigMatch_ = BigMatch();
        int presses = 0;
        if (bigMatch_) {
            // A playoff: the best he has of each kind, strength, accuracy and timing.
            for (int kind = 0; kind < 3; ++kind)
                for (int id = PowerUpData::GOLD_STRENGTH + kind; id <= PowerUpData::IRON_TIMING; id += 3) {
                    const std::string name = std::string("PowerUp_") + PowerUpArt::Name(id);
                    if (pd->GetPowerUpCount(PowerUpData::PW_ID(id)) > 0 && FindButton(name)) {
                        Queue(Action::PRESS, 2 * presses++, {}, name);
                        ++powerUpsUsed;
                        break;
                    }
                }
        } else {
            // A tournament player saves them for the playoffs; otherwise now and then one.
            const float useChance = skill_ == Skill::RANDOM ? 0.3f : mode_ == Mode::TOURNAMENT ? 0.f : 0.15f;
            for (int id = PowerUpData::GOLD_STRENGTH; id <= PowerUpData::IRON_TIMING; ++id) {
                const std::string name = std::string("PowerUp_") + PowerUpArt::Name(id);
                if (pd->GetPowerUpCount(PowerUpData::PW_ID(id)) > 0 && FindButton(name) && Chance(useChance)) {
                    Queue(Action::PRESS, 0, {}, name);
                    ++powerUpsUsed;
                    presses = 1;
                    break;  // one a match is enough
                }
            }
        }
        Queue(Action::PRESS, 2 * presses + 2, {}, "IntroTap");
        introDone_ = true;
        waitUntil_ = frame_ + 4;
        return;
    }

    // A coaching note (a new player's first match) is read and tapped away, as a player does.
    // The note's button is the coach's own (looked at directly, not searched for in the whole
    // scene every frame; a match without notes has no coach).
    if (gc->Coach && gc->Coach->HintButton && FindButton("CoachHint", gc->Coach->HintButton)) {
        Queue(Action::PRESS, 0, {}, "CoachHint");
        waitUntil_ = frame_ + 30;
        return;
    }

    const bool panelUp = gc->NextBallPause && gc->NextBallPause->gameObject->activeSelf();
    if (panelUp && gc->GamePaused()) {
        // The panel is up before the ball is prepared (0.2 s after the last result).
        if (gc->Ball && BallOutOfPlay(gc->Ball) && gc->deliveryNumber != preparedDelivery_ &&
            FindButton("PlayButton"))
            PrepareBall(gc);
        return;
    }
    if (gc->GamePaused()) return;
    if (!gc->Ball) return;
    if (gc->ballCollideBat) {
        if (hitDelivery_ != gc->deliveryNumber) {
            hitDelivery_ = gc->deliveryNumber;
            hitTime_ = Time::time;
        }
        if (DebugTrace()) TraceFielding(gc);
        Run(gc);
        return;
    }
    if (swipedDelivery_ == gc->deliveryNumber) return;
    if (gc->Ball->Phase() == Delivery::Phase::BOWLED) {
        FaceBall(gc);
    } else if (BallOutOfPlay(gc->Ball) && RunUpStarted(gc) && skill_ != Skill::RANDOM) {
        // A player times the shot from the bowler's action: an early swing can start before
        // the ball has left the hand.
        FaceBall(gc);
    }
}

bool Autoplay::BigMatch() const {
    if (mode_ != Mode::TOURNAMENT || skill_ == Skill::RANDOM) return false;
    const ChallengeManager::ChallengeDataBundle c = ChallengeManager::GetInstance()->CurrentChallenge();
    return c.isTournament && IPLTournament::GetInstance()->PlayoffMatchOfUser() >= 0;
}

bool Autoplay::RunUpStarted(GamePlayController* gc) {
    BowlerManager* bw = gc->Bowler;
    if (!bw || !bw->curBowlerAnim || bw->curBowlerAnim == bw->BowlerStand || !bw->curBowlerAnim->PlayingAnim()) {
        runUpAnim_ = nullptr;
        return false;
    }
    if (runUpAnim_ != bw->curBowlerAnim || runUpDelivery_ != gc->deliveryNumber) {
        runUpAnim_ = bw->curBowlerAnim;
        runUpDelivery_ = gc->deliveryNumber;
        runUpStart_ = Time::time;
    }
    return true;
}

float Autoplay::TimeToRelease(GamePlayController* gc) const {
    BowlerManager* bw = gc->Bowler;
    if (!bw || !runUpAnim_ || bw->curBowlerAnim != runUpAnim_) return -1;
    return std::max(0.f, runUpAnim_->GetTimeTillEvent(BowlerManager::RELEASE_EVENT) - float(Time::time - runUpStart_));
}

void Autoplay::PrepareBall(GamePlayController* gc) {
    // One decision per frame: shot type, then the handle, then the play button.
    BattingControl* bc = gc->BattingUI;
    if (prepStage_ == 0) {
        ChoosePlan(gc);
        prepStage_ = 1;
        ballSteps_ = 0;
    }
    if (prepStage_ == 1) {
        if (bc && bc->curShotType != plan_.shotType && FindButton("ShotTypeButton")) {
            Queue(Action::PRESS, 0, {}, "ShotTypeButton");
            waitUntil_ = frame_ + 2;
            return;
        }
        prepStage_ = 2;
    }
    if (prepStage_ == 2) {
        prepStage_ = 3;
        if (std::fabs(plan_.move) >= 2 && bc && bc->MoveBatsman && bc->MoveBatsman->MoveIndecator) {
            const Rect r = bc->MoveBatsman->MoveIndecator->WorldRect();
            const Vector2 at{(r.xMin() + r.xMax()) / 2, (r.yMin() + r.yMax()) / 2};
            if (UI::HandlerAt(at) && UI::HandlerAt(at)->gameObject == bc->MoveBatsman->MoveIndecator->gameObject) {
                // A drag measures from where its first move lands: a small first move, then
                // on to the offset.
                const Vector2 start = at + Vector2{plan_.move > 0 ? 2.f : -2.f, 0};
                Queue(Action::DOWN, 0, at);
                Queue(Action::MOVE, 1, start);
                Queue(Action::MOVE, 2, start + Vector2{plan_.move * 0.5f, 0});
                Queue(Action::MOVE, 3, start + Vector2{plan_.move, 0});
                Queue(Action::UP, 4, start + Vector2{plan_.move, 0});
                waitUntil_ = frame_ + 6;
                return;
            }
            if (DebugTrace()) std::fprintf(stderr, "handle covered at (%.0f, %.0f)\n", at.x, at.y);
        }
    }
    if (prepStage_ == 3) {
        // Now and then the super shot, when there is one.
        const float superChance = skill_ == Skill::RANDOM ? 0.05f : bigMatch_ ? 0.15f : 0.02f;
        if (FindButton("SuperShotButton") && PowerUpData::GetInstance()->GetPowerUpCount(PowerUpData::SUPER_SHOT) > 0 &&
            Chance(superChance)) {
            Queue(Action::PRESS, 0, {}, "SuperShotButton");
            ++powerUpsUsed;
            waitUntil_ = frame_ + 2;
        }
        prepStage_ = 4;
        return;
    }
    // A player takes a moment before facing up.
    Queue(Action::PRESS, 0, {}, "PlayButton");
    preparedDelivery_ = gc->deliveryNumber;
    prepStage_ = 0;
    waitUntil_ = frame_ + 3;
}

bool Autoplay::PredictWindowEntry(const GamePlayController* gc, float windowTop, int& steps, float& outX) {
    const BallDynamics* b = gc->Ball;
    if (!b) return false;
    // The bowled ball's own flight, asked of the rules from where it is now (or, in the
    // bowler's hand, from the release point as it will be flown).
    Flight::Bowled flight = b->BowledFlight();
    if (b->Phase() == Delivery::Phase::BOWLED) {
        if (b->transform().localPosition.y <= windowTop) return false;
    } else if (BallOutOfPlay(b)) {
        flight.line = flight.shown = b->transform().localPosition;
        flight.seconds = 0;
        flight.pitched = false;
    } else {
        return false;
    }
    const Vector3 pitch = b->PitchPosition();
    for (int n = 1; n < 600; ++n) {
        Flight::Step(flight, STEP, pitch);
        if (flight.shown.y <= windowTop) {
            steps = n;
            outX = flight.shown.x;
            return true;
        }
    }
    return false;
}

float Autoplay::ShotLead(GamePlayController* gc, int shotType, float angle) const {
    BatsmanManager* bm = gc->Batsman;
    if (!bm) return 0.36f;
    const BatsmanManager::BATSMAN_ANIM_ID id = BatsmanManager::BATSMAN_ANIM_ID(Contact::ShotFor(BattingControl::SHOT_TYPE(shotType), angle));
    AnimationManager* anim = bm->AnimFor(id);
    if (!anim) return 0.36f;
    const int p = bm->PerfectConnectFrame[size_t(id)];
    return 0.5f * (anim->GetTimeTillFrame(p - 1) + anim->GetTimeTillFrame(p)) + RELEASE_CALIBRATION;
}

void Autoplay::ChoosePlan(GamePlayController* gc) {
    plan_ = Plan{};
    planMade_ = true;
    if (skill_ == Skill::RANDOM) {
        plan_.shotType = int(Uniform(0, 3)) % 3;
        plan_.angle = Uniform(-180, 180);
        plan_.length = Uniform(15, 320);
        plan_.move = Chance(0.3f) ? Uniform(-120, 150) : 0;
        plan_.runMargin = Uniform(-0.4f, 0.6f);
        randomSwipeStep_ = -1;
        return;
    }
    // Where the ball will be at the bat, seen from the bowler's hand.
    int steps = 0;
    float bx = 0;
    const float top = gc->StrikerBatPos + gc->batHitRegionRange;
    if (!PredictWindowEntry(gc, top, steps, bx)) bx = 0;

    // Lofted for the long ball; a good player also keeps some on the ground.
    plan_.shotType = BattingControl::LOFTED;
    if (skill_ == Skill::GOOD) {
        // Lofted for the big hit a little over a third of the time, along the ground about as
        // often, and a push one ball in five.
        const float lofted = 0.38f;
        const float r = Uniform(0, 1);
        const float grounded = 0.8f;
        plan_.shotType = r < lofted ? BattingControl::LOFTED : r < grounded ? BattingControl::GROUNDED : BattingControl::DEFENSIVE;
    }
    if (plan_.shotType == BattingControl::DEFENSIVE) {
        plan_.angle = 90;
        plan_.length = 120;
    } else {
        // Every shot and handle offset that reaches the ball: the one that sends it farthest for
        // its rope distance, allowing for the direction error the shot has at that offset.
        const int base = plan_.shotType == BattingControl::LOFTED ? 8 : 0;
        float best = -1;
        int bestShot = 2;
        float bestMove = 0;
        for (int i = 0; i < 8; ++i) {
            const int id = base + i;
            const float p = Contact::PIVOT[size_t(id)];
            const float dir = plan_.shotType == BattingControl::LOFTED ? gc->Batsman->LoftedDirection[size_t(i)]
                                                                       : gc->Batsman->NormalDirection[size_t(i)];
            for (float move = -120; move <= 150; move += 10) {
                const float o = bx - move;
                if (o < Contact::REACH_MIN[size_t(id)] + 15 || o > Contact::REACH_MAX[size_t(id)] - 15) continue;
                const float f = std::fabs(p - o) < 1 ? 10.f : std::fabs(p / (p - o));
                const float devExpected = std::min(11.f * f, 20.f);
                const float speed = 1 - 0.3f * devExpected / 20.f;
                const float rope = RopeDistance(gc, {move, gc->StrikerBatPos}, dir);
                // Small moves preferred a little: they keep the plan close to the stance.
                const float score = speed / rope * (1 - 0.0005f * std::fabs(move));
                if (score > best) {
                    best = score;
                    bestShot = i;
                    bestMove = move;
                }
            }
        }
        plan_.angle = SHOT_SWIPE_ANGLE[bestShot];
        plan_.move = bestMove;
        plan_.length = 260;
    }
    if (skill_ == Skill::GOOD) {
        // A player's hand: the release about 60 ms either way, the direction about 15 degrees,
        // the handle where he thinks the ball will be, and now and then a short swipe.
        plan_.timingError = std::clamp(Normal(0.06f), -0.15f, 0.15f);
        plan_.angle += std::clamp(Normal(15.f), -35.f, 35.f);
        plan_.move += Normal(25.f);
        if (Chance(0.2f)) plan_.length *= Uniform(0.45f, 0.85f);
        // Runs: a moment to see the shot before the first call, a safe margin as a rule and
        // now and then a risky one.
        plan_.reaction = Uniform(0.15f, 0.4f);
        plan_.runMargin = Chance(0.04f) ? Uniform(-0.35f, -0.1f) : Uniform(0.1f, 0.4f);
        plan_.stayIfFielded = Chance(0.95f);
        // A push is played to keep the ball out: he runs off it only when it is clearly on.
        if (plan_.shotType == BattingControl::DEFENSIVE) plan_.runMargin += 0.6f;
    } else {
        // Every run there is, with a little to spare.
        plan_.runMargin = 0.08f;
    }
    plan_.move = std::clamp(plan_.move, MovementControl::MIN_OFFSET + 5, MovementControl::MAX_OFFSET - 5);
}

void Autoplay::FaceBall(GamePlayController* gc) {
    ++ballSteps_;
    const float top = gc->StrikerBatPos + gc->HitWindowRange();
    int steps = 0;
    float bx = 0;
    const bool inHand = BallOutOfPlay(gc->Ball);
    const bool coming = PredictWindowEntry(gc, top, steps, bx);
    if (gc->Batsman && gc->Batsman->isPlayingShot()) return;
    // Still in the bowler's hand: the flight starts at the release (the first step after it).
    const float untilFlight = inHand ? TimeToRelease(gc) : 0.f;
    if (inHand && (untilFlight < 0 || !coming)) return;

    float releaseIn;  // seconds from now
    if (skill_ == Skill::RANDOM) {
        if (randomSwipeStep_ < 0) randomSwipeStep_ = int(Uniform(0, coming ? float(steps) * 1.6f + 10 : 40));
        if (ballSteps_ < randomSwipeStep_) return;
        releaseIn = 0;
    } else {
        if (!coming) {
            if (!inHand) swipedDelivery_ = gc->deliveryNumber;  // too late for this one: leave it
            return;
        }
        const float lead = ShotLead(gc, plan_.shotType, plan_.angle);
        releaseIn = untilFlight + steps * STEP - lead + plan_.timingError;
        // The finger goes down on the next frame and lifts SWIPE_FRAMES later.
        if (releaseIn > (SWIPE_FRAMES + 1) * FRAME + FRAME * 0.5f) return;
    }
    if (DebugTrace())
        std::fprintf(stderr, "ball %d: steps %d x %.1f move %.1f handle %.1f type %d angle %.1f lead %.3f release in %.3f\n",
                     gc->deliveryNumber, steps, bx, plan_.move,
                     gc->BattingUI && gc->BattingUI->MoveBatsman ? gc->BattingUI->MoveBatsman->MoveOffset() : -999.f,
                     plan_.shotType, plan_.angle, ShotLead(gc, plan_.shotType, plan_.angle), releaseIn);
    const float rad = plan_.angle * Mathf::Deg2Rad;
    const Vector2 to = SWIPE_FROM + Vector2{std::cos(rad), std::sin(rad)} * plan_.length;
    Queue(Action::DOWN, 0, SWIPE_FROM);
    Queue(Action::MOVE, 1, Vector2::Lerp(SWIPE_FROM, to, 0.5f));
    Queue(Action::MOVE, 2, to);
    Queue(Action::UP, SWIPE_FRAMES, to);
    swipedDelivery_ = gc->deliveryNumber;
    ++swipes;
}

// CREASE_SIM_DEBUG: the fielding of a hit ball, one line per change (hit, chase, ball
// gathered, throw), with game seconds since the hit.
void Autoplay::TraceFielding(GamePlayController* gc) {
    const BallDynamics* b = gc->Ball;
    if (!b) return;
    const double now = Time::time;
    if (traceDelivery_ != gc->deliveryNumber) {
        traceDelivery_ = gc->deliveryNumber;
        traceHit_ = now;
        traceState_ = -1;
        const Vector3 p = b->transform().localPosition;
        std::fprintf(stderr, "hit %d: at (%.0f, %.0f) speed (%.1f, %.1f, %.1f) landings %zu", gc->deliveryNumber, p.x, p.y,
                     b->curBallSpeed.x, b->curBallSpeed.y, b->curBallSpeed.z, b->SimulatedFieldPositions().size());
        for (size_t i = 0; i < b->SimulatedFieldPositions().size() && i < 4; ++i) {
            const auto& l = b->SimulatedFieldPositions()[i];
            std::fprintf(stderr, " (%.0f,%.0f @%.2f)", l.Position.x, l.Position.y, l.ETA);
        }
        if (gc->Fielders)
            for (Fielder* f : gc->Fielders->AllFielders)
                if (f && f->curAnimState != FieldingAttribute::IDLE) {
                    const Vector3 fp = f->transform().localPosition;
                    std::fprintf(stderr, " chaser %d from (%.0f, %.0f) to (%.0f, %.0f) pace %.2f field %d", f->fielderId,
                                 fp.x, fp.y, f->targetRun.x, f->targetRun.y, f->speed.magnitude(),
                                 int(gc->Fielders->ShouldField()));
                }
        std::fprintf(stderr, "\n");
    }
    const int st = int(b->Phase());
    if (st != traceState_) {
        traceState_ = st;
        const Vector3 p = b->transform().localPosition;
        std::fprintf(stderr, "  %.2f s: ball state %d at (%.0f, %.0f) runs %d running %d\n", now - traceHit_, st, p.x, p.y,
                     gc->BattingUI && gc->BattingUI->Rbtw ? gc->BattingUI->Rbtw->Runs() : -1,
                     gc->BattingUI && gc->BattingUI->Rbtw ? int(gc->BattingUI->Rbtw->isRunning()) : -1);
    }
}

bool Autoplay::FielderHasItSoon(GamePlayController* gc, float within) const {
    const BallDynamics* b = gc->Ball;
    FielderManager* fm = gc->Fielders;
    if (!b || !fm || !fm->ShouldField()) return false;
    const float since = float(Time::time - hitTime_);
    for (const Fielder* f : fm->AllFielders) {
        if (!f || f->curAnimState != FieldingAttribute::RUNNING) continue;
        const float pace = f->speed.magnitude();
        float run = pace > 0 ? Vector3::Distance(f->transform().localPosition, f->targetRun) / pace * STEP : 0.f;
        if (pace <= 0)
            for (const auto& p : b->SimulatedFieldPositions())
                if (Vector2::Distance(p.Position.xy(), f->targetRun.xy()) == 0) run = std::max(0.f, p.ETA - since);
        return since + run < within;
    }
    return false;
}

float Autoplay::TimeUntilBallReturns(GamePlayController* gc) const {
    const BallDynamics* b = gc->Ball;
    auto throwSteps = [](float d) {
        const float sp = ((d - 500.f) / 500.f) * 6.f + BallDynamics::AVG_THROW_SPEED;
        return sp > 0 ? std::max(d / sp, 1.f) : 1.f;
    };
    const Vector2 keeper{gc->Keeper ? gc->Keeper->GetKeeperOffset() : 0.f, gc->WicketKeeperPos};
    if (b->Phase() == Delivery::Phase::THROWN)
        return b->throwSpeedField > 0 ? b->tmpDist / b->throwSpeedField * STEP : 0.f;
    if (b->Phase() != Delivery::Phase::HIT || !gc->Fielders) return 0;
    FielderManager* fm = gc->Fielders;
    const float runSpeed = fm->FielderRunSpeed > 0 ? fm->FielderRunSpeed : 5.f;
    // The fielder's gather and throw: his pick-up, then the throw up to the frame that lets go.
    float gather = 0.7f;
    if (!fm->AllFielders.empty() && fm->AllFielders[0]) {
        const Fielder* f0 = fm->AllFielders[0];
        const AnimationManager* pick = f0->PickUpAction ? f0->PickUpAction->AnimationList[0] : nullptr;
        const AnimationManager* thr = f0->ThrowAction ? f0->ThrowAction->AnimationList[0] : nullptr;
        if (pick && thr && pick->GetTotalFrameCount() > 1)
            gather = pick->GetTimeTillFrame(pick->GetTotalFrameCount() - 2) + thr->GetTimeTillEvent("ReleaseBall");
    }
    // The fielder sent after the ball, where he will take it and when.
    for (const Fielder* f : fm->AllFielders) {
        if (!f || f->curAnimState != FieldingAttribute::RUNNING || !fm->ShouldField()) continue;
        const Vector3 fp = f->transform().localPosition;
        const float left = Vector3::Distance(fp, f->targetRun);
        const float pace = f->speed.magnitude();
        float run = pace > 0 ? left / pace * STEP : 0.f;
        // Waiting on the spot for the ball: until it is due there.
        if (pace <= 0)
            for (const auto& p : b->SimulatedFieldPositions())
                if (Vector2::Distance(p.Position.xy(), f->targetRun.xy()) == 0)
                    run = std::max(0.f, p.ETA - float(Time::time - hitTime_));
        return run + gather + throwSteps(Vector2::Distance(f->targetRun.xy(), keeper)) * STEP;
    }
    // Nobody is after it yet: the nearest fielder's sprint to the ball.
    const Vector3 p3 = b->transform().localPosition;
    const Vector2 p{p3.x, p3.y};
    float nearest = 1e9f;
    for (Fielder* f : fm->AllFielders) {
        if (!f) continue;
        const Vector3 fp = f->transform().localPosition;
        nearest = std::min(nearest, Vector2::Distance({fp.x, fp.y}, p));
    }
    if (nearest > 1e8f) nearest = 0;
    return nearest / runSpeed * STEP + gather + throwSteps(Vector2::Distance(p, keeper)) * STEP;
}

void Autoplay::Run(GamePlayController* gc) {
    RBTWControl* rb = gc->BattingUI ? gc->BattingUI->Rbtw : nullptr;
    // The run button is the running control's own (looked at directly: walking the whole
    // scene for it every frame of a hit was most of a sim's time).
    if (!rb || !rb->gameObject->activeInHierarchy() || !rb->RunStatusButton ||
        !FindButtonUnder(rb->RunStatusButton->gameObject, "RunButton"))
        return;
    const BallDynamics* b = gc->Ball;
    if (BallOutOfPlay(b)) return;
    if (skill_ == Skill::RANDOM) {
        if (Chance(0.02f)) {
            Queue(Action::PRESS, 0, {}, "RunButton");
            rb->isTakingRun ? ++turnBacks : ++runsCalled;
            waitUntil_ = frame_ + 6;
        }
        return;
    }
    // Let the ball leave the bat first: a catch makes running pointless.
    if (b->Phase() == Delivery::Phase::HIT && !b->BallDroppedOnce() && b->Height() > 30) return;
    // A player needs a moment to see where the ball goes before he calls the first run.
    if (rb->Runs() == 0 && !rb->isRunning() && Time::time - hitTime_ < plan_.reaction) return;
    const float left = TimeUntilBallReturns(gc);
    // Hit straight to a fielder who has it at once: a player usually stays put.
    if (rb->Runs() == 0 && !rb->isRunning() && plan_.stayIfFielded && FielderHasItSoon(gc, 1.25f)) return;
    if (!rb->isRunning()) {
        if (left > rb->runningTime + plan_.runMargin) {
            Queue(Action::PRESS, 0, {}, "RunButton");
            ++runsCalled;
            waitUntil_ = frame_ + 3;
        }
        return;
    }
    // A risky call is seen through.
    if (rb->isTakingRun && rb->Batsman && std::fabs(rb->speed) > 0 && plan_.runMargin >= 0) {
        // Still before the middle of the strip: turn back if the ball beats them home.
        const float target = rb->speed > 0 ? rb->hudRunnerPos.x : rb->hudStrikerPos.x;
        const float remaining = std::fabs(target - rb->Batsman->transform().localPosition.x) / std::fabs(rb->speed) * STEP;
        if (left < remaining + 0.05f) {
            Queue(Action::PRESS, 0, {}, "RunButton");
            ++turnBacks;
            waitUntil_ = frame_ + 3;
        }
    }
}
