/*
 * Builds the lines about a ball in two stages. ShowShot fills in the shot and its timing but
 * leaves the panel hidden; ShowOutcome adds where the ball went, shows the panel and starts the
 * countdown that Update runs down to Hide. shotShown_ links the two, telling ShowOutcome whether
 * the shot lines belong to a ball that was hit. The wording comes from static functions that
 * depend only on their arguments.
 */
#include "match/ShotFeedback.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/BallResult.h"
#include "match/core/SwipeTiming.h"

namespace {
void Set(Text* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void ShotFeedback::Awake() { Hide(); }

bool ShotFeedback::Showing() const { return Panel && Panel->activeSelf(); }

void ShotFeedback::Hide() {
    if (Panel) Panel->SetActive(false);
    shotShown_ = false;
    left_ = -1;
}

void ShotFeedback::ShowShot(const std::string& shotName, const std::string& timingName, int offsetMs, bool superShot) {
    // Clears any panel and countdown still running from the ball before, which could otherwise end
    // during this one.
    Hide();
    shotShown_ = true;
    Set(ShotLine, shotName);
    Set(TimingLine, superShot ? timingName + "  \u00B7  super shot" : timingName + "  \u00B7  " + SwipeTiming::Text(offsetMs));
    Set(WhereLine, "");
    Debug::Log("Feedback: " + shotName + ", " + timingName + ", " + (superShot ? "super shot" : SwipeTiming::Text(offsetMs)));
    // Shown with the outcome, when the timing pop-up has made way for the result.
}

void ShotFeedback::ShowOutcome(const MatchContext::Outcome& outcome, bool hit, float angle, float reach) {
    // Hide leaves the old texts in place, so without this a missed ball would show the previous
    // shot's lines.
    if (!shotShown_) {
        // No contact: nothing was played or the swing missed.
        Set(ShotLine, "");
        Set(TimingLine, "");
    }
    Set(WhereLine, WhereText(outcome, hit, angle, reach));
    if (Panel) Panel->SetActive(true);
    left_ = StayTime;
}

void ShotFeedback::Update() {
    // Below zero there is nothing to count down, which includes the wait between ShowShot and
    // ShowOutcome.
    if (left_ < 0) return;
    left_ -= Time::frameDeltaTime;
    if (left_ < 0) Hide();
}

std::string ShotFeedback::FieldRegion(float angle, float reach) {
    // fmod keeps the sign of the angle, so -30 stays -30 and becomes 330 below (third man), while
    // 450 becomes 90.
    float a = std::fmod(angle, 360.f);
    if (a < 0) a += 360;
    const bool deep = reach >= 0.6f;
    // The off side is +x (a right-hander's), straight up the field is 90.
    if (a >= 80 && a < 100) return deep ? "long-off and long-on" : "the bowler";
    if (a >= 55 && a < 80) return deep ? "long-off" : "mid-off";
    if (a >= 100 && a < 125) return deep ? "long-on" : "mid-on";
    if (a >= 20 && a < 55) return deep ? "deep cover" : "cover";
    if (a >= 125 && a < 160) return deep ? "deep mid-wicket" : "mid-wicket";
    if (a >= 160 && a < 200) return deep ? "deep square leg" : "square leg";
    if (a >= 200 && a < 260) return "fine leg";
    if (a >= 260 && a < 290) return "the keeper";
    if (a >= 290 && a < 345) return "third man";
    // What remains is the sector across zero: 345 up to 360, and 0 up to 20.
    return deep ? "deep point" : "point";
}

std::string ShotFeedback::WhereText(const MatchContext::Outcome& outcome, bool hit, float angle, float reach) {
    using O = MatchContext::Outcome;
    const std::string region = FieldRegion(angle, reach);
    // "between long-off and long-on" for a ball hit straight and far, else "to mid-wicket".
    const bool between = region.find(" and ") != std::string::npos;
    const std::string to = (between ? "between " : "to ") + region;
    if (outcome.kind == O::OUT) {
        switch (outcome.howOut) {
            case MatchContext::BOWLED: return "Bowled";
            case MatchContext::CAUGHT: return hit ? "Caught, hit " + to : "Caught";
            case MatchContext::RUNOUT: return hit ? "Run out, the ball hit " + to : "Run out";
            default: return "Out";
        }
    }
    // A six at angle 110 and reach 1 reads "Carried ... over long-on"; at angle 90 it reads
    // "Carried ..., between long-off and long-on".
    if (outcome.kind == O::SIX)
        return "Carried " + BallResult::FormatSixDistance(outcome.carry) + (between ? ", " : " over ") + (between ? to : region);
    if (outcome.kind == O::FOUR) return hit ? "Four, " + to : "Four";
    const int runs = outcome.runs;
    // Runs can be counted without a hit; the text then gives their number but no place.
    if (!hit) return runs == 0 ? "Beaten: no shot met the ball" : std::to_string(runs) + (runs == 1 ? " run" : " runs");
    if (runs == 0) return "No run, " + to;
    return std::to_string(runs) + (runs == 1 ? " run, " : " runs, ") + to;
}
