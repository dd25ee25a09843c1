/*
 * Feeds each judged swipe into the current calibration run, keeps the footer line in step with it,
 * and saves the average when the run reports itself finished. Saving and showing are separate
 * steps: the last swipe sets saved_ and fills the pop-up's text, then Update opens the pop-up once
 * the next-ball panel is visible. OnDone ends the run before it loads the menu.
 */
#include "match/NetsCalibration.h"

#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "match/HUDFooter.h"
#include "match/NextBallInfo.h"
#include "match/core/MatchContext.h"
#include "modes/TimingCalibration.h"

std::string NetsCalibration::DoneText(int averageMs) {
    if (averageMs == 0)
        return "Your swipes came right on time on average: no offset is needed.";
    // The sign picks the word and abs drops it from the number: -30 reads "30 ms early".
    return "Your swipes came " + std::to_string(std::abs(averageMs)) + " ms " + (averageMs > 0 ? "late" : "early") +
           " on average. Every timing now allows for it.";
}

void NetsCalibration::Start() {
    if (DonePopup) DonePopup->SetActive(false);
    if (TimingCalibration* run = TimingCalibration::Current()) ShowProgress(run->ProgressText());
}

void NetsCalibration::ShowProgress(const std::string& line) {
    if (!Footer) return;
    Footer->FixedInfo = line;
    Footer->UpdateResult();
}

void NetsCalibration::OnSwipeTimed(double lateSeconds) {
    TimingCalibration* run = TimingCalibration::Current();
    if (!run || saved_) return;
    run->Add(lateSeconds * 1000.0);
    Debug::Log(Debug::Str("Calibration: ball ", run->Balls(), " came ", std::lround(lateSeconds * 1000.0), " ms late"));
    ShowProgress(run->ProgressText());
    if (!run->Finished()) return;
    const int avg = run->Save();
    saved_ = true;
    if (DoneBody) DoneBody->text = DoneText(avg);
    ShowProgress("Calibrated: " + TimingCalibration::OffsetText(avg));
}

void NetsCalibration::Update() {
    // shown_ lets the pop-up open only once, so it stays closed after OnDone hides it.
    if (!saved_ || shown_ || !DonePopup) return;
    // After the tenth ball's result, when the game waits for the next ball.
    const MatchContext* gc = Match();
    if (gc && gc->NextBallPause && gc->NextBallPause->gameObject->activeInHierarchy()) {
        shown_ = true;
        DonePopup->SetActive(true);
    }
}

void NetsCalibration::OnDone() {
    if (DonePopup) DonePopup->SetActive(false);
    TimingCalibration::End();
    if (MatchContext* gc = Match()) gc->LoadMenu();
}
