/*
 * Turns a challenge record into a short typed code and back. Encode checks the record, lays its
 * fields out as one run of bits, cuts that into five-bit symbols and adds a check character.
 * Decode cleans the text with Normalise, refuses it at the first test it fails, then unpacks the
 * bits in the same order and judges the values. Both directions walk the one field list and its
 * widths, so a change to either alters what existing codes mean.
 */
#include "modes/ChallengeCode.h"

#include <array>
#include <cctype>
#include <cstring>

#include "engine/Log.h"

namespace {

constexpr int BASE = 32;
constexpr size_t DATA_CHARS = ChallengeCode::LENGTH - 1;  // 17 characters: 85 bits

// The fields in the order they are packed, and their widths in bits (82 of the 85; the last
// three bits are 0).
enum Field { VERSION, BATTING, BOWLING, OVERS, TARGET, BALLS_DONE, RUNS_DONE, WICKETS, FIRST_INNINGS, OPP_RUN,
             OPP_WICKET, SEED, FIELD_COUNT };
// The widths cap what a code can hold: 4 bits of overs is at most 15 overs (90 balls), 9 bits of
// target at most 511 runs. The 24 bits of seed match ChallengeManager::MAX_DELIVERY_SEED.
constexpr std::array<int, FIELD_COUNT> WIDTH{4, 5, 5, 4, 9, 5, 8, 4, 1, 9, 4, 24};

int ValueOf(char c) {
    const char* p = std::strchr(ChallengeCode::ALPHABET, c);
    // strchr also finds the terminating zero of ALPHABET, so a zero character has to be ruled out
    // separately or it would count as value 32.
    return c && p ? int(p - ChallengeCode::ALPHABET) : -1;
}

// Luhn's check over base 32: catches every single mistyped character and every swap of two
// neighbours.
int CheckValue(const std::string& symbols) {
    int sum = 0;
    bool twice = true;
    for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) {
        int v = ValueOf(*it);
        // The rightmost data symbol is doubled first, since the check character will stand
        // undoubled to its right. A doubled value has its two base-32 digits added: 20 gives 40,
        // then 1 + 8 = 9.
        if (twice) {
            v *= 2;
            v = v / BASE + v % BASE;
        }
        sum += v;
        twice = !twice;
    }
    // The outer remainder turns 32 into 0 when the sum already divides evenly, so the result stays
    // an index into ALPHABET. A sum of 70 gives 32 - 6 = 26.
    return (BASE - sum % BASE) % BASE;
}

// A bit buffer, highest bit of each value first. Put and Take share the one position, so it must
// go back to 0 between writing and reading; neither checks for running past the 85 bits.
struct Bits {
    std::array<bool, DATA_CHARS * 5> bit{};
    size_t at = 0;
    void Put(uint32_t v, int width) {
        for (int i = width - 1; i >= 0; --i) bit[at++] = (v >> i) & 1u;
    }
    uint32_t Take(int width) {
        uint32_t v = 0;
        for (int i = 0; i < width; ++i) v = (v << 1) | (bit[at++] ? 1u : 0u);
        return v;
    }
};

// The width must stay below 32 for the shift to be defined. A negative number cast to uint32_t is
// huge and so does not fit.
bool Fits(uint32_t v, int width) { return v < (1u << width); }

}  // namespace

bool ChallengeCode::Typable(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

std::string ChallengeCode::Normalise(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // Upper case comes first, so that o, i and l are also caught by the replacements below.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        out.push_back(c);
    }
    return out;
}

std::string ChallengeCode::Encode(const ChallengeManager::ChallengeDataBundle& c) {
    const bool chase = !c.isFirstInnings;
    const std::array<uint32_t, FIELD_COUNT> value{
        uint32_t(RULES_VERSION),
        uint32_t(c.battingTeamId),
        uint32_t(c.bowlingTeamId),
        uint32_t(c.ballToFace / 6),
        uint32_t(c.runsToMake),
        uint32_t(c.currentBall / 6),
        uint32_t(c.currentRun),
        uint32_t(c.currentWicket),
        c.isFirstInnings ? 1u : 0u,
        uint32_t(chase ? c.oppRun : 0),
        uint32_t(chase ? c.oppWicket : 0),
        c.deliverySeed,
    };
    // Balls are stored as whole overs, so a count that is not a multiple of six would lose its
    // remainder; such a record is turned away instead.
    const bool ok = TeamData::IsValid(c.battingTeamId) && TeamData::IsValid(c.bowlingTeamId) && c.ballToFace > 0 &&
                    c.ballToFace % 6 == 0 && c.runsToMake > 0 && c.currentBall >= 0 && c.currentBall % 6 == 0 &&
                    c.currentRun >= 0 && c.currentWicket >= 0 && c.currentWicket < 10 && c.oppRun >= 0 &&
                    c.oppWicket >= 0 && c.deliverySeed > 0;
    bool fits = ok;
    for (int f = 0; f < FIELD_COUNT && fits; ++f) fits = Fits(value[size_t(f)], WIDTH[size_t(f)]);
    if (!fits) {
        Debug::LogWarning(Debug::Str("Challenge code: this challenge cannot be written as a code (", c.runsToMake,
                                     " runs from ", c.ballToFace, " balls, seed ", c.deliverySeed, ")"));
        return "";
    }
    Bits bits;
    for (int f = 0; f < FIELD_COUNT; ++f) bits.Put(value[size_t(f)], WIDTH[size_t(f)]);
    bits.at = 0;
    std::string symbols;
    // Five bits at a time ignores the field borders: a symbol may hold the end of one field and
    // the start of the next.
    for (size_t i = 0; i < DATA_CHARS; ++i) symbols.push_back(ALPHABET[bits.Take(5)]);
    symbols.push_back(ALPHABET[CheckValue(symbols)]);
    std::string grouped;
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i && i % 6 == 0) grouped.push_back('-');
        grouped.push_back(symbols[i]);
    }
    return grouped;
}

ChallengeCode::Decoded ChallengeCode::Decode(const std::string& typed) {
    Decoded d;
    auto refuse = [&d](Problem p, std::string message) {
        d.problem = p;
        d.message = std::move(message);
        return d;
    };
    const std::string s = Normalise(typed);
    if (s.empty()) return refuse(Problem::EMPTY, "Type a challenge code first.");
    for (char c : s)
        if (ValueOf(c) < 0)
            return refuse(Problem::BAD_CHARACTER,
                          std::string("\"") + c + "\" is not in any challenge code: codes have only letters and digits.");
    // The version comes first, so a newer game's code is known as such whatever its length.
    const int version = ValueOf(s[0]) >> 1;
    // The first symbol holds the version's four bits and the top bit of the batting team, hence
    // the shift by one: both "2" and "3" mean version 1.
    d.version = version;
    if (s.size() != LENGTH) {
        // The check character is tested at whatever length was typed, so a code with characters
        // missing is not readily taken for one from a newer game.
        if (version > RULES_VERSION && CheckValue(s.substr(0, s.size() - 1)) == ValueOf(s.back()))
            return refuse(Problem::NEWER_VERSION,
                          "This challenge comes from a newer version of the game: update it to play this code.");
        return refuse(Problem::WRONG_LENGTH, "A challenge code has " + std::to_string(LENGTH) +
                                                 " letters and digits; this one has " + std::to_string(s.size()) + ".");
    }
    // Tested before the version, because a slip in the first character could otherwise pass for a
    // newer version.
    if (CheckValue(s.substr(0, DATA_CHARS)) != ValueOf(s.back()))
        return refuse(Problem::MISTYPED, "That code has a typing mistake in it: check it letter by letter.");
    if (version > RULES_VERSION)
        return refuse(Problem::NEWER_VERSION,
                      "This challenge comes from a newer version of the game: update it to play this code.");

    Bits bits;
    for (size_t i = 0; i < DATA_CHARS; ++i) bits.Put(uint32_t(ValueOf(s[i])), 5);
    bits.at = 0;
    std::array<uint32_t, FIELD_COUNT> v{};
    for (int f = 0; f < FIELD_COUNT; ++f) v[size_t(f)] = bits.Take(WIDTH[size_t(f)]);
    const uint32_t spare = bits.Take(3);

    ChallengeManager::ChallengeDataBundle& c = d.challenge;
    c.battingTeamId = static_cast<TeamData::TEAM_IDS>(v[BATTING]);
    c.bowlingTeamId = static_cast<TeamData::TEAM_IDS>(v[BOWLING]);
    c.ballToFace = int(v[OVERS]) * 6;
    c.runsToMake = int(v[TARGET]);
    c.currentBall = int(v[BALLS_DONE]) * 6;
    c.currentRun = int(v[RUNS_DONE]);
    c.currentWicket = int(v[WICKETS]);
    c.isFirstInnings = v[FIRST_INNINGS] != 0;
    c.oppRun = c.isFirstInnings ? 0 : int(v[OPP_RUN]);
    c.oppBall = c.isFirstInnings ? 0 : 120;
    c.oppWicket = c.isFirstInnings ? 0 : int(v[OPP_WICKET]);
    c.isTournament = false;
    c.isComplete = false;
    // The code does not carry the kind of match or the day, so a daily challenge that was shared
    // comes back as a quick one, still under the shared rules.
    c.challengeID = ChallengeManager::QUICK_CHALLENGE;
    c.deliverySeed = v[SEED];
    c.sharedRules = true;
    c.dailyDay = -1;
    // A matching check character does not make the values playable: eighteen zeros pass it with a
    // sum of 0 and are stopped here by version 0.
    const bool sound = version >= 1 && spare == 0 && TeamData::IsValid(c.battingTeamId) &&
                       TeamData::IsValid(c.bowlingTeamId) && c.battingTeamId != c.bowlingTeamId && c.ballToFace > 0 &&
                       c.runsToMake > 0 && c.currentWicket < 10 && c.oppWicket <= 10 && c.deliverySeed > 0 &&
                       (c.isFirstInnings || v[OPP_RUN] > 0);
    if (!sound)
        return refuse(Problem::NOT_A_CHALLENGE, "That code does not hold a challenge this game can play.");
    return d;
}
