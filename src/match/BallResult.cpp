/*
 * Shows the player two pictures over the field: a pop-up judging the swipe's timing, and the
 * result of the ball. The pop-up goes through PopUp, grows in Update and shrinks in the TimingStay
 * routine, with isTimingShowing marking the growing stage. ShowResult picks pictures and sounds
 * from the outcome, then ResultRoutine animates them, waits, calls Reset and ends the ball cycle.
 * isResultShowing is set for that whole run, so one result must finish before another is accepted.
 */
#include "match/BallResult.h"

#include "match/core/SwipeTiming.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/actors/UmpireManager.h"
#include "platform/Vibration.h"

namespace {
void Show(Component* c, bool on) {
    if (c && c->gameObject) c->gameObject->SetActive(on);
}
// The six's carry is shown with the object that holds its text.
GameObject* SixDistHolder(Text* t) {
    // The parent is preferred so that whatever is drawn around the text appears and disappears
    // with it; a text without a parent is switched by itself.
    if (!t || !t->gameObject) return nullptr;
    return t->gameObject->parent() ? t->gameObject->parent() : t->gameObject;
}
}  // namespace

std::string BallResult::FormatSixDistance(float dist) {
    // The largest float prints as 39 digits, so with a sign, two decimals and the unit it still
    // fits in 48 characters.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f m", static_cast<double>(dist));
    return buf;
}

void BallResult::Start() { Reset(); }

std::string BallResult::TimingName(HIT_TIMING t) {
    static const char* const names[7] = {"TOO EARLY", "EARLY", "JUST EARLY", "PERFECT", "JUST LATE", "LATE", "TOO LATE"};
    return t >= 0 && t < 7 ? names[t] : "";
}

void BallResult::ShowTimingOffset(int offsetMs) {
    if (!TimingFrames) return;
    std::string text = SwipeTiming::Text(offsetMs);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    TimingFrames->text = text;
}

// Clearing isResultShowing is what lets ShowResult accept the next outcome.
void BallResult::Reset() {
    timingStay_ = 0;
    updateTimer = 0;
    accr = 0.5f;
    isResultShowing = false;
    isTimingShowing = false;
    Show(NormalBg, false);
    Show(BoundaryBg, false);
    Show(ResIcon, false);
    Show(TimingResult, false);
    if (GameObject* holder = SixDistHolder(SixDist)) holder->SetActive(false);
}

void BallResult::ShowTiming(HIT_TIMING t) {
    if (!TimingResult) return;
    // The value indexes TimingResultSprites, so one outside the enum's range must stop here.
    if (t < TOO_EARLY || t > TOO_LATE) {
        Debug::LogWarning(Debug::Str("BallResult: no timing picture for ", static_cast<int>(t)));
        return;
    }
    PopUp(TimingResultSprites[t]);
}

void BallResult::ShowMissed(int offsetMs) {
    if (!TimingResult) return;
    PopUp(MissedSprite);
    ShowTimingOffset(offsetMs);
}

void BallResult::ShowNoSwipe() {
    if (!TimingResult) return;
    PopUp(NoSwipeSprite);
    // No swipe means no offset, and the text from an earlier ball would otherwise stay on view.
    if (TimingFrames) TimingFrames->text.clear();
}

// The pop-up grows from nothing (Update), stays, then shrinks away (TimingStay).
void BallResult::PopUp(const SpritePtr& picture) {
    // A stay routine left from the previous pop-up would shrink this one while Update is growing
    // it.
    if (timingStay_) StopRoutine(timingStay_);
    timingStay_ = 0;
    updateTimer = 0;
    TimingResult->sprite = picture;
    Vector3& s = TimingResult->transform().localScale;
    s = {0, 0, s.z};
    Show(TimingResult, true);
    isTimingShowing = true;
}

void BallResult::Update() {
    if (!isTimingShowing || !TimingResult) return;
    updateTimer += Time::deltaTime;
    Vector3& s = TimingResult->transform().localScale;
    if (s.x <= 1.f) {
        // Accelerating growth: the longer it has grown, the faster it grows.
        float next = s.x + updateTimer * accr;
        s.x = next;
        s.y = next;
    } else {
        // The last step overshoots 1, so the size is snapped back. Clearing the flag stops Update
        // from touching the scale while TimingStay shrinks it.
        s = {1, 1, s.z};
        isTimingShowing = false;
        timingStay_ = StartRoutine(TimingStay());
    }
}

Routine BallResult::TimingStay() {
    co_await WaitSeconds(TIMING_STAY);
    while (TimingResult && TimingResult->transform().localScale.x > 0) {
        Vector3& s = TimingResult->transform().localScale;
        s.x -= TIMING_SHRINK_STEP;
        s.y -= TIMING_SHRINK_STEP;
        // A scale below zero would draw the picture mirrored, so the last step is clamped. The
        // object stays active at zero size until Reset hides it.
        if (s.x < 0) {
            s.x = 0;
            s.y = 0;
        }
        co_await WaitSeconds(Time::fixedDeltaTime);
    }
}

// The crowd and the commentator for a boundary.
void BallResult::Cheer(MatchContext::Sound::Call call) {
    if (MatchContext* gc = Match()) {
        gc->PlayEffect(MatchContext::Sound::Effect::CROWD_CHEER);
        gc->Commentary(call);
    }
}

void BallResult::ShowResult(const MatchContext::Outcome& outcome) {
    // The first outcome reported wins; later ones are ignored until Reset.
    if (isResultShowing) return;
    isResultShowing = true;
    const MatchContext::OUT_TYPE outType = outcome.howOut;
    const float dist = outcome.carry;
    // The picture to show: out, 0..3 runs, a four or a six (four or six run while the ball
    // was thrown in look like a boundary, five run show no icon).
    const int scoreIndecator = outcome.IsOut()                                ? -1
                               : outcome.kind == MatchContext::Outcome::FOUR ? 4
                               : outcome.kind == MatchContext::Outcome::SIX  ? 6
                                                                             : outcome.runs;

    Image* bg = nullptr;
    SpritePtr icon;
    bool hasIcon = false;
    switch (scoreIndecator) {
    case -1: {
        MatchContext* gc = Match();
        if (gc) gc->Commentary(MatchContext::Sound::Call::OUT);
        Vibration::Play(Vibration::WICKET);
        if (gc && gc->Umpire) gc->Umpire->ShowOut();
        bg = NormalBg;
        // The type indexes OutSprites; one outside this range still gets the background and the
        // umpire's signal, but no icon.
        if (outType >= MatchContext::BOWLED && outType <= MatchContext::RUNOUT) {
            icon = OutSprites[outType];
            hasIcon = true;
        } else {
            Debug::LogWarning(Debug::Str("BallResult: a dismissal reported with out type ",
                                         static_cast<int>(outType), "; no dismissal icon shown"));
        }
        break;
    }
    case 0:
    case 1:
    case 2:
    case 3:
        bg = NormalBg;
        icon = AllResultSprite[scoreIndecator];
        hasIcon = true;
        break;
    case 4:
        Cheer(MatchContext::Sound::Call::FOUR);
        bg = BoundaryBg;
        icon = AllResultSprite[4];
        hasIcon = true;
        break;
    case 6:
        Cheer(MatchContext::Sound::Call::SIX);
        Vibration::Play(Vibration::SIX);
        bg = BoundaryBg;
        // Slots 0 to 4 match their runs, but the six sits in slot 5.
        icon = AllResultSprite[5];
        hasIcon = true;
        if (SixDist) {
            SixDist->text = FormatSixDistance(dist);
            if (GameObject* holder = SixDistHolder(SixDist)) holder->SetActive(true);
        }
        break;
    default:
        // With five run no background or icon is set, yet ResultRoutine still starts below,
        // because it is what ends the ball cycle.
        break;  // counted, nothing to show
    }

    if (bg) Show(bg, true);
    if (ResIcon) {
        if (hasIcon) {
            ResIcon->sprite = icon;
            Show(ResIcon, true);
            ResIcon->SetNativeSize();
        }
        // The icon starts five times its size and fully transparent; ResultRoutine brings it to
        // normal size and full opacity.
        ResIcon->transform().localScale = {5, 5, 1};
        ResIcon->SetAlpha(0);
    }
    if (BoundaryBg) BoundaryBg->transform().localScale = {0, 1, 1};

    // This also ends a running TimingStay, so its handle is dropped and the routine restarted
    // below if the pop-up is kept. One still growing is left out, since Update starts the routine
    // when growth ends.
    StopAllRoutines();
    timingStay_ = 0;
    // A pop-up kept with the result still goes away in its own time.
    if (KeepTimingWithResult && TimingResult && TimingResult->gameObject->activeSelf() && !isTimingShowing)
        timingStay_ = StartRoutine(TimingStay());
    StartRoutine(ResultRoutine());
}

Routine BallResult::ResultRoutine() {
    const float dt = Time::fixedDeltaTime;
    if (!KeepTimingWithResult) Show(TimingResult, false);

    if (BoundaryBg && BoundaryBg->gameObject->activeSelf()) {
        float t = 0;
        while (true) {
            t += dt;
            // The background widens as 40t², up to 1. With a step of 0.02 s it is full at the
            // eighth step, where 40 × 0.16² = 1.024. The icon waits for this to finish.
            float s = std::min(0.5f * 80.f * t * t, 1.f);
            BoundaryBg->transform().localScale = {s, 1, 1};
            if (s >= 1.f) break;
            co_await WaitSeconds(dt);
        }
    }

    float t = 0;
    while (true) {
        t += dt;
        float s = std::min(80.f * t * t, 1.f);
        if (ResIcon) {
            // As s goes from 0 to 1 the scale falls from 5 to 1; at s = 0.5 the icon is three
            // times its size and half opaque.
            ResIcon->transform().localScale = {5 - 4 * s, 5 - 4 * s, 1};
            ResIcon->SetAlpha(s);
        }
        if (s >= 1.f) break;
        co_await WaitSeconds(dt);
    }

    co_await WaitSeconds(StayTime);
    // Reset comes before EndBallCycle so that the next ball starts with the pictures hidden and
    // isResultShowing clear.
    Reset();
    if (MatchContext* gc = Match()) gc->EndBallCycle();
}
