/*
 * Builds the text a player shares after a match and finds the code again in such a text. Text puts
 * together the heading, the result, the row of balls, the code and its link; Share hands the text
 * to the platform's hook.
 */
#include "modes/ChallengeShare.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "modes/ChallengeCode.h"
#include "modes/DailyChallenge.h"
#include "modes/TeamData.h"

std::string ChallengeShare::Link(const std::string& code) {
    if (PageAddress.empty() || code.empty()) return "";
    return PageAddress + "?" + QUERY_KEY + "=" + ChallengeCode::Normalise(code);
}

// The challenge should be the record as the match began: one with no runs left to make, or stopped
// mid-over, has no code, and the text then ends after the row.
std::string ChallengeShare::Text(const Result& r) {
    const ChallengeManager::ChallengeDataBundle& c = r.challenge;
    const std::string game = Application::productName();
    std::string text;
    if (c.dailyDay >= 0) {
        text = game + " Daily " + DailyChallenge::DateText(c.dailyDay) + "\n";
    } else {
        const auto shortName = [](TeamData::TEAM_IDS t) {
            // The validity test guards the index into the name list.
            return TeamData::IsValid(t) ? TeamData::TeamShortNameList[t] : std::string("?");
        };
        text = game + " challenge: " + shortName(c.battingTeamId) + " v " + shortName(c.bowlingTeamId) + ", " +
               std::to_string(c.runsToMake) + " from " + std::to_string(c.ballToFace) + " balls\n";
    }
    text += std::string(r.won ? "Won" : "Lost") + ": " + std::to_string(r.runs) + " off " + std::to_string(r.balls) +
            (r.balls == 1 ? " ball\n" : " balls\n");
    if (!r.row.empty()) text += r.row + "\n";
    const std::string code = ChallengeCode::Encode(c);
    if (!code.empty()) {
        // The code must follow CODE_LEAD directly and end its line, since CodeIn cuts it out by
        // those two marks.
        text += CODE_LEAD + code;
        const std::string link = Link(code);
        if (!link.empty()) text += "\n" + link;
    }
    return text;
}

std::string ChallengeShare::Share(const std::string& text) {
    Debug::Log("Share: \"" + text + "\"");
    return ShareHook ? ShareHook(text) : std::string();
}

std::string ChallengeShare::CodeIn(const std::string& text) {
    const size_t at = text.find(CODE_LEAD);
    if (at == std::string::npos) return "";
    const size_t from = at + std::string(CODE_LEAD).size();
    // With no line break after the code, find gives npos and the length is larger than what
    // remains, so substr runs to the end of the text.
    return text.substr(from, text.find('\n', from) - from);
}
