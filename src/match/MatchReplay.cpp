/*
 * Records what changes under the field ground during a delivery and plays it back on the same
 * objects. BeginBall starts a record, RecordStep adds one entry per step, OnOutcome marks the ball
 * as worth keeping, and EndBall keeps or drops it. Offer then puts up the button. OnReplay saves
 * the present field, Update applies the recorded steps in order, and Finish restores what was
 * saved. The steps refer to objects by their index in slots_, so the two must live and be cleared
 * together.
 */
#include "match/MatchReplay.h"

#include <cmath>

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "match/NextBallInfo.h"
#include "match/actors/BattingControl.h"
#include "match/actors/MovementControl.h"
#include "match/ShotFeedback.h"
#include "match/TrailNode.h"
#include "match/core/MatchContext.h"

namespace {
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

MatchReplay::State MatchReplay::Read(const Slot& slot) const {
    const GameObject* o = slot.object;
    State s;
    s.active = o->activeSelf();
    s.position = o->transform.localPosition;
    s.scale = o->transform.localScale;
    s.rotation = o->transform.localRotation;
    if (const Image* img = slot.image) {
        s.drawn = img->enabled();
        s.sprite = img->sprite;
        s.color = img->color;
    }
    return s;
}

// The pose and picture are set before the object is switched on, so it doesn't appear in its old
// state.
void MatchReplay::Write(const Slot& slot, const State& s) const {
    GameObject* o = slot.object;
    o->transform.localPosition = s.position;
    o->transform.localScale = s.scale;
    o->transform.localRotation = s.rotation;
    if (Image* img = slot.image) {
        img->sprite = s.sprite;
        img->color = s.color;
        if (img->enabled() != s.drawn) img->SetEnabled(s.drawn);
    }
    if (o->activeSelf() != s.active) o->SetActive(s.active);
}

// The map is given the current size of slots_ as the index, which is where the new slot is pushed
// right after. An object's first step is kept, so playback knows what was not there at the start.
int MatchReplay::SlotOf(GameObject* o, int step) {
    auto [it, added] = slotOf_.try_emplace(o, static_cast<int>(slots_.size()));
    if (added) {
        Slot slot;
        slot.object = o;
        slot.image = o->GetComponent<Image>();
        slot.skip = o->GetComponent<TrailNode>() != nullptr;
        slot.first = step;
        slots_.push_back(std::move(slot));
    }
    return it->second;
}

// An inactive object ends the walk down its branch. Its slot then keeps an older seen step, which
// is how RecordStep notices that it went away.
void MatchReplay::RecordUnder(GameObject* o, int step, std::vector<Change>& changes) {
    if (!o->activeSelf()) return;
    const int i = SlotOf(o, step);
    // Trail nodes are left out, along with everything below them.
    if (slots_[size_t(i)].skip) return;
    {
        // This reference must be out of use before the walk goes on to the children: SlotOf may
        // push into slots_ and move its elements.
        Slot& slot = slots_[size_t(i)];
        slot.seen = step;
        // Compared field by field before anything is copied: most of the field stands still.
        const Transform& t = o->transform;
        const State& l = slot.last;
        const Image* img = slot.image;
        // An object's first step always counts as a change, because slot.last holds only defaults
        // then. One that comes back after being hidden is written again too, as its last state is
        // inactive.
        const bool same = step > slot.first && l.active && l.position == t.localPosition && l.scale == t.localScale &&
                          l.rotation == t.localRotation &&
                          (!img || (l.drawn == img->enabled() && l.sprite == img->sprite && l.color == img->color));
        if (!same) {
            slot.last = Read(slot);
            changes.push_back({i, slot.last});
        }
    }
    for (GameObject* c : o->children()) RecordUnder(c, step, changes);
}

void MatchReplay::CollectActive(GameObject* o, std::vector<GameObject*>& out) const {
    if (!o->activeSelf() || o->GetComponent<TrailNode>()) return;
    out.push_back(o);
    for (GameObject* c : o->children()) CollectActive(c, out);
}

void MatchReplay::BeginBall() {
    if (playing_) Finish();
    Drop();
    const MatchContext* gc = Match();
    if (!gc || !gc->FieldGround || !RecordBalls) return;
    recording_ = true;
    worth_ = false;
    RecordStep();
}

// The step number is the count of entries so far, so an entry's place in the list is also its
// time.
void MatchReplay::RecordStep() {
    if (!recording_) return;
    const MatchContext* gc = Match();
    if (!gc || !gc->FieldGround) return;
    const int step = static_cast<int>(pending_.size());
    std::vector<Change> changes;
    RecordUnder(gc->FieldGround, step, changes);
    // Whatever was shown and is not any more went away this step.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // An object last seen at step 7 is marked gone at step 8; from step 9 on its last state is
        // already inactive and it is passed over. Children of a hidden parent are marked as well,
        // since the walk no longer reaches them.
        if (slot.skip || !slot.last.active || slot.seen == step) continue;
        slot.last = Read(slot);
        slot.last.active = false;
        changes.push_back({int(i), slot.last});
    }
    // Pushed even when nothing changed, or the later steps would play too early.
    pending_.push_back(std::move(changes));
}

void MatchReplay::OnOutcome(bool worth) {
    // Once a ball is worth keeping, a later report can't undo it.
    if (recording_) worth_ = worth_ || worth;
}

void MatchReplay::EndBall() {
    if (!recording_) return;
    RecordStep();  // the ball's last state
    recording_ = false;
    if (!worth_) {
        Drop();
        return;
    }
    // slots_ stays as it is, because the kept steps still index into it.
    steps_ = std::move(pending_);
    pending_.clear();
    kept_ = true;
}

// Each call gives the button its full time again; only a fresh offer is logged.
void MatchReplay::Offer() {
    if (!kept_ || playing_) return;
    if (!offerLeft_) Debug::Log(Debug::Str("Replay: offered at ", Time::time, " s"));
    offerLeft_ = OfferSeconds;
    Show(Button, true);
}

// Finish ends by offering the replay again, so Drop has to come after it to take the button down.
void MatchReplay::Forget() {
    if (playing_) Finish();
    Drop();
}

void MatchReplay::Drop() {
    recording_ = false;
    kept_ = false;
    steps_.clear();
    pending_.clear();
    slots_.clear();
    slotOf_.clear();
    offerLeft_ = 0;
    Show(Button, false);
}

void MatchReplay::OnReplay() {
    if (!kept_ || playing_ || steps_.empty()) return;
    MatchContext* gc = Match();
    if (!gc) return;
    playing_ = true;
    Show(Button, false);
    offerLeft_ = 0;
    // The field as the player left it, to put back afterwards.
    before_.clear();
    // Saved before anything is hidden or moved. Finish relies on this list alone to put the
    // objects on the field back.
    for (const Slot& slot : slots_)
        if (!slot.skip) before_.emplace_back(slot.object, Read(slot));
    panelWasUp_ = gc->NextBallPause && gc->NextBallPause->gameObject->activeSelf();
    if (gc->Feedback) gc->Feedback->Hide();  // it spoke of the ball already
    if (gc->NextBallPause) gc->NextBallPause->gameObject->SetActive(false);
    // The batsman's guard handle goes with the panel, and comes back with it.
    GameObject* handle = gc->BattingUI && gc->BattingUI->MoveBatsman ? gc->BattingUI->MoveBatsman->gameObject : nullptr;
    handleWasUp_ = handle && handle->activeSelf();
    if (handleWasUp_) handle->SetActive(false);
    Show(Overlay, true);
    BackKey::Join(this, [this] { OnSkip(); });
    // What stands on the field now and played no part in the ball is put away meanwhile.
    std::vector<GameObject*> now;
    if (gc->FieldGround) CollectActive(gc->FieldGround, now);
    for (GameObject* o : now) {
        // Objects with a slot are driven by the recorded steps, so only the others are hidden
        // here.
        if (slotOf_.count(o)) continue;
        before_.emplace_back(o, State{});
        Slot tmp;
        tmp.object = o;
        tmp.image = o->GetComponent<Image>();
        before_.back().second = Read(tmp);
        o->SetActive(false);
    }
    // Before the release nothing that first showed up later was shown.
    for (const Slot& slot : slots_) {
        // Objects first seen at step 0 are written by ShowStep(0) below. The rest stay hidden
        // until the step that first recorded them.
        if (slot.skip || slot.first == 0) continue;
        State s = Read(slot);
        s.active = false;
        Write(slot, s);
    }
    shownTime_ = 0;
    // One before the first step, so that ShowStep(0) applies step 0 itself.
    shownStep_ = -1;
    ShowStep(0);
    Debug::Log(Debug::Str("Replay: ", steps_.size(), " steps at ", Speed, "x"));
}

// The steps hold only changes, so none may be skipped: going from step 4 to step 7 applies 5, 6
// and 7 in turn. It can't go backwards.
void MatchReplay::ShowStep(int step) {
    while (shownStep_ < step && shownStep_ + 1 < static_cast<int>(steps_.size())) {
        ++shownStep_;
        for (const Change& c : steps_[size_t(shownStep_)]) Write(slots_[size_t(c.slot)], c.state);
    }
}

void MatchReplay::OnSkip() {
    if (playing_) Finish();
}

void MatchReplay::Finish() {
    // Cleared first, because Offer at the end refuses while a replay is playing.
    playing_ = false;
    // Run backwards, as parents were listed ahead of their children: a branch is back in its saved
    // state before its parent is switched on again.
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) {
        Slot tmp;
        tmp.object = it->first;
        tmp.image = it->first->GetComponent<Image>();
        Write(tmp, it->second);
    }
    before_.clear();
    Show(Overlay, false);
    BackKey::Leave(this);
    MatchContext* gc = Match();
    if (gc && gc->NextBallPause && panelWasUp_) gc->NextBallPause->gameObject->SetActive(true);
    if (gc && gc->BattingUI && gc->BattingUI->MoveBatsman && handleWasUp_)
        gc->BattingUI->MoveBatsman->gameObject->SetActive(true);
    shownStep_ = -1;
    Offer();  // it may be watched again
}

void MatchReplay::Update() {
    if (playing_) {
        shownTime_ += double(Time::frameDeltaTime) * double(Speed);
        // With a fixed step of 0.02 s, 0.05 s of shown time gives floor(2.5), so step 2. The small
        // addition keeps a time that rounding left just under a boundary from falling back a step.
        const int step = static_cast<int>(std::floor(shownTime_ / double(Time::fixedDeltaTime) + 1e-9));
        if (step >= static_cast<int>(steps_.size())) {
            Finish();
            return;
        }
        ShowStep(step);
        return;
    }
    if (offerLeft_ > 0) {
        const MatchContext* gc = Match();
        offerLeft_ -= Time::frameDeltaTime;
        // Gone after a while, or as soon as the next ball is under way.
        if (offerLeft_ <= 0 || (gc && !gc->GamePaused())) {
            offerLeft_ = 0;
            Show(Button, false);
        }
    }
}

void MatchReplay::OnDisable() {
    // The field must be restored even when the replay is cut short here, or it would stay in a
    // recorded pose.
    if (playing_) Finish();
    BackKey::Leave(this);
}
