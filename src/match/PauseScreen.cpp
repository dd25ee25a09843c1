/*
 * Opens with the data UpdatePauseDta takes from the match, and on resume either lifts the pause or
 * hands over to the next-ball panel. The quit pop-up and the settings page take the menu's place
 * by hiding it, and closing them shows it again, with the match still paused and showNextBall
 * unchanged. The switch buttons are redrawn from the match's own settings whenever the menu is
 * enabled or a switch is pressed.
 */
#include "match/PauseScreen.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "match/NextBallInfo.h"
#include "match/core/MatchContext.h"

std::string PauseScreen::RemainingText(int runsToMake, int ballToFace) {
    return "Only " + std::to_string(runsToMake) + " runs remaining from " + std::to_string(ballToFace) +
           " balls to complete this challenge";
}

std::string PauseScreen::NetsText(int ballsFaced) {
    return std::to_string(ballsFaced) + (ballsFaced == 1 ? " ball" : " balls") + " faced in the nets";
}

void PauseScreen::Start() {
    // Keeps the flag if UpdatePauseDta ran before this first Start; otherwise the menu starts with
    // it cleared.
    showNextBall = opened_ ? showNextBall : false;
    RefreshToggles();
    if (QuitPopup) QuitPopup->SetActive(false);
    // A menu opened before it ever started (its object was built hidden) stays open.
    if (!opened_) gameObject->SetActive(false);
}

void PauseScreen::OnEnable() {
    RefreshToggles();  // the settings page may have changed them
    BackKey::Join(this, [this] { OnResume(); });
}

void PauseScreen::OnDisable() { BackKey::Leave(this); }

void PauseScreen::RefreshToggles() {
    const MatchContext* gc = Match();
    // Without a match both switches read as off.
    const bool music = gc && gc->MusicOn();
    if (BtnSound) BtnSound->SetActive(music);
    if (BtnNoSound) BtnNoSound->SetActive(!music);
    const bool commentary = gc && gc->CommentaryOn();
    if (BtnCommentry) BtnCommentry->SetActive(commentary);
    if (BtnNoCommentry) BtnNoCommentry->SetActive(!commentary);
}

void PauseScreen::UpdatePauseDta(bool nextballPause) {
    opened_ = true;
    showNextBall = nextballPause;
    const MatchContext* gc = Match();
    const MatchContext::Score r = gc ? gc->CurrentScore() : MatchContext::Score{};
    // The nets text needs a match that is open ended; with no match at all, the default score goes
    // through RemainingText.
    if (ChallengeString)
        ChallengeString->text = gc && gc->OpenEnded ? NetsText(r.currentBall) : RemainingText(r.runsToMake, r.ballToFace);
}

void PauseScreen::OnResume() {
    gameObject->SetActive(false);
    MatchContext* gc = Match();
    if (!gc) return;
    gc->RequestAds(MatchContext::AdCall::HideBannerAd);
    gc->RequestAds(MatchContext::AdCall::LoadAds);
    // A ball that ended while the menu was open has put the next-ball panel up already: the
    // game then waits for its play button just as when the pause hid the panel.
    GameObject* panel = gc->NextBallPause ? gc->NextBallPause->gameObject : nullptr;
    const bool panelWaiting = panel && panel->activeSelf();
    // The pause is not lifted in this branch: NextBallInfo::OnFaceBowler does that when the player
    // starts the ball.
    if (showNextBall || panelWaiting) {
        if (panel) panel->SetActive(true);
        if (gc->PauseButton) gc->PauseButton->SetActive(true);
    } else {
        gc->SetPauseState(false);
    }
}

void PauseScreen::OnHome() {
    gameObject->SetActive(false);
    if (QuitPopup) QuitPopup->SetActive(true);
}

void PauseScreen::OnQuitPopClose() {
    gameObject->SetActive(true);
    if (QuitPopup) QuitPopup->SetActive(false);
}

void PauseScreen::OnSettings() {
    if (!SettingsPage) return;
    gameObject->SetActive(false);
    SettingsPage->SetActive(true);
}

void PauseScreen::OnSettingsClosed() { gameObject->SetActive(true); }

void PauseScreen::OnQuitContinue() {
    if (MatchContext* gc = Match()) gc->LoadMenu();
}

void PauseScreen::OnSound(int state) {
    if (const MatchContext* gc = Match()) gc->SetMusic(state == 0);
    // Reads the setting back from the match, so the buttons show what it holds and not what was
    // asked for.
    RefreshToggles();
}

void PauseScreen::OnCommentry(int state) {
    if (const MatchContext* gc = Match()) gc->SetCommentary(state == 0);
    RefreshToggles();
}
