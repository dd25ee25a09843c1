/*
 * Keeps the counts of the power-ups in memory and in the preferences, builds the texts that
 * describe them and draws the reward kind. The singleton's constructor loads the stock; after that
 * a change goes through the in-memory count first and then to its preference key. The texts come
 * from one table indexed by power-up id, and the grade and effect labels are cut out of its
 * strings. Several methods rely on the graded ids being laid out as grade * 3 + effect.
 */
#include "modes/PowerUpData.h"

#include "modes/Milestones.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"

std::unique_ptr<PowerUpData> PowerUpData::_instance;

namespace {
// The multipliers are the match engine's: strength scales the ball's speed off the bat,
// accuracy brings the contact nearer the middle of the bat, timing widens the hit window.
struct Explained {
    const char* name;
    const char* effect;
};
// Indexed by PW_ID, so the rows must stay in the enum's order. The wording matters too: a graded
// name needs its grade as the first word, and a graded effect needs its amount as one word ending
// in '%', because the label methods below split them there.
constexpr std::array<Explained, PowerUpData::TOTAL_PW> kExplained{{
    {"Gold Strength", "Shots fly 50% faster"},
    {"Gold Accuracy", "Contact 50% nearer the middle"},
    {"Gold Timing", "Timing window 50% wider"},
    {"Silver Strength", "Shots fly 20% faster"},
    {"Silver Accuracy", "Contact 20% nearer the middle"},
    {"Silver Timing", "Timing window 20% wider"},
    {"Iron Strength", "Shots fly 10% faster"},
    {"Iron Accuracy", "Contact 10% nearer the middle"},
    {"Iron Timing", "Timing window 10% wider"},
    {"Super Shot", "A perfect hit, 50% harder"},
    {"Reverse Ball", "Takes back the last ball"},
}};
}  // namespace

std::string PowerUpData::DisplayName(int pwid) { return IsValid(pwid) ? kExplained[size_t(pwid)].name : ""; }

std::string PowerUpData::EffectText(int pwid) { return IsValid(pwid) ? kExplained[size_t(pwid)].effect : ""; }

std::string PowerUpData::CountedName(int pwid, int count) {
    if (!IsValid(pwid)) return "";
    const bool counted = pwid == SUPER_SHOT || pwid == REVERSE_BALL;
    // Zero takes the plural as well: "0 Super Shots", but "0 Gold Strength".
    return std::to_string(count) + " " + DisplayName(pwid) + (counted && count != 1 ? "s" : "");
}

std::string PowerUpData::Explanation(int pwid) {
    if (!IsValid(pwid)) return "";
    std::string effect = EffectText(pwid);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // The effect text of a valid id is never empty, so index 0 holds a letter.
    effect[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(effect[0])));
    // The graded kinds are picked for a whole match; the two specials are used ball by ball.
    const bool wholeMatch = pwid <= IRON_TIMING;
    return DisplayName(pwid) + ": " + effect + (wholeMatch ? ", all match" : "");
}

namespace {
bool IsGradedPart(int i) { return i >= 0 && i < 3; }

// The word of an effect that holds its amount ("50%"), and where it starts; npos when none.
size_t AmountWord(const std::string& effect, size_t& length) {
    const size_t percent = effect.find('%');
    if (percent == std::string::npos) return std::string::npos;
    // Searches back from the percent sign to the space before the amount. In "Shots fly 50%
    // faster" the sign is at 12 and the space at 9, so the word starts at 10 and is 3 long.
    // Without a space before it, the word starts at 0. The length is written only when an amount
    // is found.
    const size_t start = effect.rfind(' ', percent);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    length = percent + 1 - from;
    return from;
}
}  // namespace

// A graded kind's name is its grade's name, a space, then its effect's name.
std::string PowerUpData::GradeName(int grade) {
    if (!IsGradedPart(grade)) return "";
    // The strength kind stands for its whole grade: grade 1 gives id 3, "Silver Strength", which
    // is cut to "Silver".
    const std::string name = DisplayName(grade * 3);
    return name.substr(0, name.find(' '));
}

std::string PowerUpData::GradeAmount(int grade) {
    if (!IsGradedPart(grade)) return "";
    const std::string effect = EffectText(grade * 3);
    size_t length = 0;
    const size_t from = AmountWord(effect, length);
    return from == std::string::npos ? "" : effect.substr(from, length);
}

std::string PowerUpData::KindName(int effect) {
    if (!IsGradedPart(effect)) return "";
    // Effects 0..2 are also the ids of the gold kinds, so effect 2 reads "Gold Timing" and yields
    // "Timing".
    const std::string name = DisplayName(effect);
    const size_t space = name.find(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
}

std::string PowerUpData::KindEffect(int effect) {
    if (!IsGradedPart(effect)) return "";
    std::string text = EffectText(effect);
    size_t length = 0;
    const size_t from = AmountWord(text, length);
    // The amount and the space after it go: "Shots fly 50% faster" reads "Shots fly faster".
    if (from != std::string::npos) text.erase(from, std::min(length + 1, text.size() - from));
    return text;
}

PowerUpData* PowerUpData::GetInstance() {
    // The instance stays owned here, so callers must not delete the pointer, and one kept across
    // ResetForTests dangles.
    if (!_instance) _instance = std::make_unique<PowerUpData>();
    return _instance.get();
}

void PowerUpData::ResetForTests() { _instance.reset(); }

PowerUpData::PowerUpData() {
    for (int i = 0; i < TOTAL_PW; ++i) {
        // A missing key yields the kind's default. The count is written back in either case, so
        // after the first load every key exists and is in range: a stored -3 becomes 0, a stored
        // 12000 becomes 9999. One save after the loop covers them all.
        const int stored = PlayerPrefs::GetInt(KeyFor(i), defaultPwCount[i]);
        Pw_upCounts[i] = std::clamp(stored, 0, MAX_COUNT);
        if (Pw_upCounts[i] != stored)
            Debug::LogWarning(Debug::Str("PowerUpData: the stored count of ", KeyFor(i), " (", stored,
                                         ") is outside 0..", MAX_COUNT, "; it is now ", Pw_upCounts[i]));
        PlayerPrefs::SetInt(KeyFor(i), Pw_upCounts[i]);
    }
    PlayerPrefs::Save();
}

void PowerUpData::Store(PW_ID pwid) {
    PlayerPrefs::SetInt(KeyFor(pwid), Pw_upCounts[pwid]);
    PlayerPrefs::Save();
}

int PowerUpData::GetPowerUpCount(PW_ID pwid) const {
    if (!IsValid(pwid)) return 0;
    return Pw_upCounts[pwid];
}

void PowerUpData::UsedPowerUp(PW_ID pwid) {
    if (!IsValid(pwid)) {
        Debug::LogError(Debug::Str("PowerUpData: cannot use unknown power-up ", static_cast<int>(pwid)));
        return;
    }
    Pw_upCounts[pwid] = Pw_upCounts[pwid] > 0 ? Pw_upCounts[pwid] - 1 : 0;
    Store(pwid);
    // Told last, once the new count is already stored and saved.
    Milestones::GetInstance()->OnPowerUpUsed(pwid);
}

void PowerUpData::IncreasedPowerUp(PW_ID pwid, int addCount) {
    // An unknown id changes nothing, so it causes no save either.
    if (AddToStock(pwid, addCount)) PlayerPrefs::Save();
}

bool PowerUpData::AddToStock(PW_ID pwid, int addCount) {
    if (!IsValid(pwid)) {
        Debug::LogError(Debug::Str("PowerUpData: cannot add to unknown power-up ", static_cast<int>(pwid)));
        return false;
    }
    // Worked out wide, so no count and no addition can wrap.
    const long long sum = static_cast<long long>(Pw_upCounts[pwid]) + addCount;
    // 9990 plus 20 stops at 9999, and 3 plus -5 stops at 0. The clamp must come before the cast,
    // as it is what makes the sum fit an int.
    Pw_upCounts[pwid] = static_cast<int>(std::clamp<long long>(sum, 0, MAX_COUNT));
    PlayerPrefs::SetInt(KeyFor(pwid), Pw_upCounts[pwid]);
    return true;
}

PowerUpData::PW_ID PowerUpData::GetRewardPowerUp() const {
    // Picks one of the three effects of a grade, the grade's strength kind first.
    auto ofGrade = [](PW_ID strength) {
        // The offset is added to the grade's strength id, so the enum must keep strength,
        // accuracy, timing in that order. A draw of 40 in the iron grade gives 6 + 1,
        // IRON_ACCURACY.
        const int s = Random::Range(0, 90);
        const int effect = s < 30 ? 0 : (s < 60 ? 1 : 2);
        return static_cast<PW_ID>(strength + effect);
    };
    const int r = Random::Range(0, 100);
    // The thresholds are cumulative and must be tested in rising order. A draw of 7 is gold, 8 to
    // 20 silver, 21 to 71 iron, and 72 to 99 one of the two specials. Entry 2 of the table takes
    // no part.
    if (r < Pw_Probability[0]) return ofGrade(GOLD_STRENGTH);
    if (r < Pw_Probability[1]) return ofGrade(SILVER_STRENGTH);
    if (r < Pw_Probability[3]) return ofGrade(IRON_STRENGTH);
    if (r < Pw_Probability[4]) {
        const int t = Random::Range(0, 100);
        return t <= 49 ? SUPER_SHOT : REVERSE_BALL;
    }
    return NONE;
}

void PowerUpData::ConnectPowerUpSprite(PW_ID pwid, SpritePtr sprite) {
    if (!IsValid(pwid)) {
        Debug::LogError(Debug::Str("PowerUpData: icon for unknown power-up ", static_cast<int>(pwid), " ignored"));
        return;
    }
    PW_Sprites[pwid] = std::move(sprite);
}

SpritePtr PowerUpData::GetIconSprite(PW_ID pwid) const {
    if (!IsValid(pwid)) return nullptr;
    // Empty until an icon has been registered for the kind.
    return PW_Sprites[pwid];
}
