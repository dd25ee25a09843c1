/*
 * Keeps a first-in, first-out queue of notes and shows them one at a time between deliveries.
 * Awake, the first timed shot and the delivery number put notes in; HoldDelivery takes the front
 * one out and shows it, and Dismiss clears the way for the next. The caller has to keep asking
 * HoldDelivery until it returns false, since several notes can be due before the same ball.
 */
#include "match/MatchCoach.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "match/BallResult.h"
#include "match/core/SwipeTiming.h"

// With nothing saved under the key the default of 1 applies, so the notes are on.
bool MatchCoach::Enabled() { return PlayerPrefs::GetInt(PREF_KEY, 1) != 0; }

void MatchCoach::SetEnabled(bool on) {
    PlayerPrefs::SetInt(PREF_KEY, on ? 1 : 0);
    PlayerPrefs::Save();
}

std::string MatchCoach::TitleOf(HINT h) {
    switch (h) {
        case SWIPE: return "SWIPE TO BAT";
        case TIMING: return "YOUR TIMING";
        case RUN: return "RUNNING";
        case SHOT_TYPE: return "SHOT TYPE";
        case MOVE: return "MOVE HANDLE";
        default: return "";
    }
}

// The sign of offsetMs picks the advice: at -40 the swipe came early, so the text says to swipe a
// touch later. Only the TIMING note uses the two extra arguments.
std::string MatchCoach::BodyOf(HINT h, const std::string& timingName, int offsetMs) {
    switch (h) {
        case SWIPE:
            return "Swipe up the screen, towards the bowler, as the ball reaches the bat. The swipe's direction "
                   "picks the shot, its length the power and its moment the timing.";
        case TIMING:
            if (offsetMs == 0) return "The pop-up said " + timingName + ": your swipe was right on time. Keep it up!";
            // A little either side of the very moment still counts as PERFECT.
            if (timingName == BallResult::TimingName(BallResult::PERFECT))
                return "The pop-up said " + timingName + ": your swipe was " + SwipeTiming::Text(offsetMs) +
                       ", well inside the perfect window. Keep it up!";
            return "The pop-up said " + timingName + ": your swipe was " + SwipeTiming::Text(offsetMs) + ". Swipe " +
                   (offsetMs < 0 ? "a touch later" : "a touch sooner") + " for PERFECT.";
        case RUN:
            return "While the ball is in the field, tap RUN (it comes up here) to run. Tap it again early in the "
                   "run to turn back if a fielder has the ball.";
        case SHOT_TYPE:
            return "This button picks the kind of shot: LOFTED goes in the air, GROUNDED along the ground, "
                   "DEFENSIVE just blocks.";
        case MOVE:
            return "Before the ball, drag this handle left or right to move your batsman across the crease.";
        default: return "";
    }
}

void MatchCoach::Awake() {
    // Read once here; changing the preference later doesn't affect this match.
    active_ = Enabled();
    if (HintButton) HintButton->SetActive(false);
    if (active_) Queue(SWIPE);
}

// queued_ is not cleared when a note is shown, so each note comes up at most once per match.
void MatchCoach::Queue(HINT h) {
    if (queued_[h]) return;
    queued_[h] = true;
    pending_.push_back(h);
}

// Say the first ball was timed: before the second the queue holds TIMING, RUN and then SHOT_TYPE,
// and the delivery is held for each in turn. The tests use >= so that a note still joins the queue
// if its own delivery number was never asked about; Queue drops the repeats.
bool MatchCoach::HoldDelivery(int deliveryNumber) {
    if (!active_) return false;
    if (Showing()) return true;
    if (deliveryNumber >= 2) Queue(SHOT_TYPE);
    if (deliveryNumber >= 3) Queue(MOVE);
    if (pending_.empty()) return false;
    const HINT next = pending_.front();
    pending_.pop_front();
    Show(next);
    return true;
}

void MatchCoach::OnShotTimed(const std::string& timingName, int offsetMs) {
    // Only the first timed shot is kept, so the waiting note's name and offset can't be swapped
    // for a later shot's.
    if (!active_ || queued_[TIMING]) return;
    timingName_ = timingName;
    offsetMs_ = offsetMs;
    Queue(TIMING);
    Queue(RUN);  // the run controls come up with every shot that meets the ball
}

void MatchCoach::Show(HINT h) {
    showing_ = h;
    shown_[h] = true;
    if (Title) Title->text = TitleOf(h);
    if (Body) Body->text = BodyOf(h, timingName_, offsetMs_);
    const Placement& at = Places[h];
    if (Card) Card->transform.localPosition = {at.card.x, at.card.y, 0};
    if (Arrow) {
        Arrow->SetActive(at.hasArrow);
        Arrow->transform.localPosition = {at.arrow.x, at.arrow.y, 0};
        Arrow->transform.localRotation = at.arrowRotation;
    }
    if (h == MOVE && MoveHandle) MoveHandle->SetActive(true);
    // Set for every note, so the picture doesn't stay up beside a different one.
    if (RunPreview) RunPreview->SetActive(h == RUN);
    if (HintButton) HintButton->SetActive(true);
    Debug::Log("MatchCoach: " + TitleOf(h));
}

void MatchCoach::Dismiss() {
    if (!Showing()) return;
    // The handle belongs to the next-ball panel's time; the ball is about to start.
    if (showing_ == MOVE && MoveHandle) MoveHandle->SetActive(false);
    // HINT_COUNT stands for no note showing.
    showing_ = HINT_COUNT;
    if (RunPreview) RunPreview->SetActive(false);
    if (HintButton) HintButton->SetActive(false);
}

// Does nothing when the notes were off for this match, so the saved preference is written only
// when it has to change.
void MatchCoach::OnMatchLeft() {
    if (!active_) return;
    active_ = false;
    SetEnabled(false);
}
