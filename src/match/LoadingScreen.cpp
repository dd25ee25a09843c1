/*
 * Fills in the two sides and the challenge sentence each time the screen is enabled, then behaves
 * in one of two ways depending on LoadingDone. When it is true, the crowd loop plays and the first
 * tap hides the intro, settles the power-ups and starts the first ball. When it is false, Awake
 * hides the object, and enabling it runs the spinner and label animation until it is hidden again.
 */
#include "match/LoadingScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/HUDManager.h"
#include "match/core/MatchContext.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/TeamData.h"

namespace {
// An id that isn't valid gives an empty name instead of indexing the table with it.
std::string FullName(TeamData::TEAM_IDS t) {
    return TeamData::IsValid(t) ? TeamData::TeamFullNameList[t] : std::string();
}
std::string ShortName(TeamData::TEAM_IDS t) {
    return TeamData::IsValid(t) ? TeamData::TeamShortNameList[t] : std::string();
}
}  // namespace

// The balls are split by six: 82 balls read 13.4, as 82 / 6 is 13 with 4 left over.
std::string LoadingScreen::InningsText(int runs, int wickets, int balls) {
    // "1.0 Over" is one over; any other count (0.4, 7.0, 13.2) is overs.
    return std::to_string(runs) + "/" + std::to_string(wickets) + " (" + std::to_string(balls / 6) + "." +
           std::to_string(balls % 6) + (balls == 6 ? " Over)" : " Overs)");
}

std::string LoadingScreen::IntroChallengeText(const ChallengeManager::ChallengeDataBundle& r) {
    return "Score " + std::to_string(r.runsToMake) + " runs in " + std::to_string(r.ballToFace) + " balls to help " +
           ShortName(r.battingTeamId) + " win.";
}

void LoadingScreen::Awake() {
    if (!LoadingDone) gameObject->SetActive(false);
}

void LoadingScreen::Start() {
    if (!LoadingDone) return;
    if (const MatchContext* gc = Match()) gc->PlayCrowdLoop();
}

void LoadingScreen::OnEnable() {
    FillFromChallenge();
    // The overlay animates while it is shown; hiding its object stops the routine.
    if (!LoadingDone) StartRoutine(OverlayAnimation());
}

// The player's side is always the batting one in the record. In a second innings it therefore goes
// in the second place, with the opponents' finished score first; in a first innings it leads and
// the other side is yet to bat.
void LoadingScreen::FillFromChallenge() {
    const ChallengeManager::ChallengeDataBundle r = ChallengeManager::GetInstance()->CurrentChallenge();
    const std::string player = InningsText(r.currentRun, r.currentWicket, r.currentBall);
    TeamData::TEAM_IDS side1, side2;
    if (!r.isFirstInnings) {
        side1 = r.bowlingTeamId;
        side2 = r.battingTeamId;
        if (T1Score) T1Score->text = InningsText(r.oppRun, r.oppWicket, r.oppBall);
        if (T2Score) T2Score->text = player;
    } else {
        side1 = r.battingTeamId;
        side2 = r.bowlingTeamId;
        if (T1Score) T1Score->text = player;
        if (T2Score) T2Score->text = "Yet to bat";
    }
    if (T1Logo) T1Logo->sprite = TeamData::GetLogo(side1);
    if (T2Logo) T2Logo->sprite = TeamData::GetLogo(side2);
    if (T1Name) T1Name->text = FullName(side1);
    if (T2Name) T2Name->text = FullName(side2);
    if (ChallengeText) ChallengeText->text = IntroChallengeText(r);
}

void LoadingScreen::OnScreenTap() {
    if (!LoadingDone) return;
    if (tapped_) {
        Debug::Log("LoadingScreen: the match has already started");
        return;
    }
    // Set before the ball is started, so a second tap can't start another one.
    tapped_ = true;
    GameObject* intro = gameObject->parent() ? gameObject->parent() : gameObject;
    intro->SetActive(false);
    MatchContext* gc = Match();
    if (!gc) {
        Debug::LogError("LoadingScreen: no match controller in the scene; the match cannot start");
        return;
    }
    // The power-ups are settled before the first delivery is prepared.
    if (gc->HudElements && gc->HudElements->PowerUpUI) gc->HudElements->PowerUpUI->UpdatePowerUpUsed();
    gc->InitiateNextBall();
}

// Each pass waits the same dt that it adds, so the alpha moves by 1 per second waited and the
// scale by a quarter of that. From 0.2 to 1 the alpha changes by 0.8 and the scale by 0.2, which
// is the way from 1 to 0.8. The first pass starts at 0.3, so it is a little shorter.
Routine LoadingScreen::OverlayAnimation() {
    const float dt = Time::fixedDeltaTime;
    Vector3 scale = LoadingText ? LoadingText->transform().localScale : Vector3::one();
    Color colour = LoadingText ? LoadingText->color : Color::white();
    colour.a = 0.3f;
    float rotation = LoadingCircle ? LoadingCircle->transform().localRotation : 0.f;
    bool brightening = true;
    while (gameObject->activeInHierarchy()) {
        rotation += SPIN_STEP;
        if (LoadingCircle) LoadingCircle->transform().localRotation = rotation;
        if (brightening) {
            colour.a += dt;
            scale.x -= dt * 0.25f;
            scale.y -= dt * 0.25f;
            // The ends are set exactly, so overshoot and rounding don't build up from one pulse to
            // the next.
            if (colour.a >= 1.f) {
                colour.a = 1.f;
                scale.x = scale.y = 0.8f;
                brightening = false;
            }
        } else {
            colour.a -= dt;
            scale.x += dt * 0.25f;
            scale.y += dt * 0.25f;
            if (colour.a <= 0.2f) {
                colour.a = 0.2f;
                scale.x = scale.y = 1.f;
                brightening = true;
            }
        }
        if (LoadingText) {
            LoadingText->transform().localScale = scale;
            LoadingText->color = colour;
        }
        co_await WaitSeconds(dt);
    }
}
