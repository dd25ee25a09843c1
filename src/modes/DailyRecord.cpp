/*
 * Keeps the daily results as a list sorted by day and works out everything else from it on demand.
 * Load reads the list and the best streak from PlayerPrefs, RecordFinished adds a result if
 * AttemptFor allows it, and Save writes both back. StreakAsOf replays the list from its oldest day
 * to find streak, freezes and forgiven days; AttemptFor, RecordFinished and LastDays build on it.
 * The replay depends on the order by day and on one entry per day, which Load and RecordFinished
 * keep.
 */
#include "modes/DailyRecord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
// A member of a saved result, or the default when it is missing or of another type (a broken
// file must not stop the game).
int IntOr(const nlohmann::json& e, const char* key, int d) {
    const auto it = e.find(key);
    return it != e.end() && it->is_number_integer() ? it->get<int>() : d;
}
bool BoolOr(const nlohmann::json& e, const char* key, bool d) {
    const auto it = e.find(key);
    return it != e.end() && it->is_boolean() ? it->get<bool>() : d;
}
std::string StringOr(const nlohmann::json& e, const char* key) {
    const auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

DailyRecord DailyRecord::Load() {
    DailyRecord r;
    r.bestSaved = std::max(0, PlayerPrefs::GetInt(BEST_KEY, 0));
    const std::string text = PlayerPrefs::GetString(HISTORY_KEY, "");
    if (text.empty()) return r;
    // With exceptions turned off, unreadable text comes back as a discarded value, which is not an
    // array and so ends in the branch below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        Debug::LogError("Daily: the saved daily results cannot be read; starting from none");
        return r;
    }
    for (const nlohmann::json& e : j) {
        if (!e.is_object() || !e.contains("day") || !e["day"].is_number_integer()) {
            Debug::LogWarning("Daily: a saved daily result without its day is skipped");
            continue;
        }
        Entry x;
        x.day = e["day"].get<int>();
        x.won = BoolOr(e, "won", false);
        x.runs = std::max(0, IntOr(e, "runs", 0));
        x.balls = std::max(0, IntOr(e, "balls", 0));
        x.ballByBall = StringOr(e, "bbb");
        // Of two saved results for the same day the first in the file wins.
        if (!r.ResultOf(x.day)) r.entries.push_back(x);
    }
    std::sort(r.entries.begin(), r.entries.end(), [](const Entry& a, const Entry& b) { return a.day < b.day; });
    return r;
}

void DailyRecord::Save() const {
    nlohmann::json j = nlohmann::json::array();
    for (const Entry& e : entries)
        j.push_back({{"day", e.day}, {"won", e.won}, {"runs", e.runs}, {"balls", e.balls}, {"bbb", e.ballByBall}});
    // The symbols in ballByBall must be valid UTF-8: dump() throws on anything else.
    PlayerPrefs::SetString(HISTORY_KEY, j.dump());
    PlayerPrefs::SetInt(BEST_KEY, bestSaved);
}

// The pointer leads into entries and is valid only until a result is added or removed.
const DailyRecord::Entry* DailyRecord::ResultOf(int day) const {
    for (const Entry& e : entries)
        if (e.day == day) return &e;
    return nullptr;
}

DailyRecord::Attempt DailyRecord::AttemptFor(int today) const {
    if (ResultOf(today)) return Attempt::ALREADY_PLAYED;
    const Streak s = StreakAsOf(today);
    // Only days within the slack get this far. With today 100, a result on day 102 makes today an
    // earlier date, while one on day 103 is passed over and today still counts.
    if (s.latest > today) return Attempt::EARLIER_DATE;
    return Attempt::FIRST;
}

bool DailyRecord::RecordFinished(int today, bool won, int runs, int balls, const std::string& ballByBall) {
    if (AttemptFor(today) != Attempt::FIRST) return false;
    Entry e{today, won, runs, balls, ballByBall};
    // Inserted by day rather than appended, as a result from a clock set far ahead may already
    // stand behind it.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), e,
                                    [](const Entry& a, const Entry& b) { return a.day < b.day; }),
                   e);
    if (entries.size() > MAX_ENTRIES) entries.erase(entries.begin(), entries.end() - MAX_ENTRIES);
    bestSaved = std::max(bestSaved, StreakAsOf(today).best);
    return true;
}

DailyRecord::Streak DailyRecord::StreakAsOf(int today) const {
    Streak s;
    int streak = 0, best = 0, freezes = 0, prev = 0;
    bool any = false;
    // Days 1 to 7 give streak 7 and one freeze. A daily on day 9 then has gap 1: the freeze is
    // spent, day 8 is marked as frozen and the streak becomes 8.
    for (const Entry& e : entries) {
        if (e.day > today + CLOCK_SLACK_DAYS) break;  // made with a clock set ahead: not yet
        if (!any) {
            streak = 1;
        } else {
            const int gap = e.day - prev - 1;
            if (gap == 0) {
                ++streak;
            } else if (gap <= freezes) {
                freezes -= gap;
                for (int d = prev + 1; d < e.day; ++d) s.frozenDays.insert(d);
                ++streak;
            } else {
                streak = 1;
                freezes = 0;
            }
        }
        if (streak % DAYS_PER_FREEZE == 0) freezes = std::min(MAX_FREEZES, freezes + 1);
        best = std::max(best, streak);
        prev = e.day;
        any = true;
    }
    s.latest = any ? prev : -1;
    s.freezes = freezes;
    // bestSaved still counts streaks whose entries have been trimmed from the list.
    s.best = std::max(best, bestSaved);
    // Days missed since the latest (today itself can still be played) beyond what the banked
    // freezes cover: the streak is over.
    const int missed = any ? std::max(0, today - prev - 1) : 0;
    // Nothing is spent here: freezes are taken off only when a later daily closes the gap. With
    // the latest on day 9 and today 12, two days are missed, so two banked freezes keep the streak
    // and one does not.
    s.current = any && missed <= freezes ? streak : 0;
    if (any && missed > freezes) s.freezes = 0;
    return s;
}

std::array<DailyRecord::DayMark, DailyRecord::ROW_DAYS> DailyRecord::LastDays(int today) const {
    std::array<DayMark, ROW_DAYS> row{};
    const Streak s = StreakAsOf(today);
    // With no results the first day lies after today, so the whole row comes out as NONE and no
    // day as missed.
    const int firstPlayed = entries.empty() ? today + 1 : entries.front().day;
    for (int i = 0; i < ROW_DAYS; ++i) {
        // Slot 0 is 29 days ago and the last slot, 29, is today.
        const int day = today - (ROW_DAYS - 1) + i;
        if (const Entry* e = ResultOf(day))
            row[size_t(i)] = e->won ? DayMark::WON : DayMark::LOST;
        else if (s.frozenDays.count(day))
            row[size_t(i)] = DayMark::FROZEN;
        else if (day < firstPlayed || day == today)
            row[size_t(i)] = DayMark::NONE;  // before the first daily, or still to play today
        else
            row[size_t(i)] = DayMark::MISSED;
    }
    return row;
}
