#pragma once
// The daily challenge's page: today's date and challenge (the two teams, the target), whether
// today's is done (its result) or still to play, the streak with its freezes, the best streak,
// and a row of the last 30 days, each won, lost, missed or forgiven by a freeze. PLAY starts
// today's challenge (as practice once today's result is in); SHARE shares today's result.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "modes/DailyRecord.h"

class GameObject;
class Image;
class Text;

class ManagerScreenDaily : public Component {
public:
    // Set in the scene.
    Text* DateText = nullptr;
    Image* UserLogo = nullptr;
    Image* OppLogo = nullptr;
    Text* UserName = nullptr;
    Text* OppName = nullptr;
    Text* ChallengeText = nullptr;
    Text* RulesText = nullptr;
    Text* StatusText = nullptr;
    Text* StreakText = nullptr;
    Text* BestText = nullptr;
    Text* FreezeText = nullptr;
    std::array<Image*, DailyRecord::ROW_DAYS> DayCells{};
    std::array<Text*, DailyRecord::ROW_DAYS> DayLetters{};
    Text* PlayCaption = nullptr;   // "PLAY" or "PRACTICE"
    GameObject* ShareButton = nullptr;
    Text* ShareNote = nullptr;

    // The colour and the letter of a day in the row (the letter, so the row reads without colour).
    static Color MarkColor(DailyRecord::DayMark m);
    static const char* MarkLetter(DailyRecord::DayMark m);
    // The line under the challenge: "Today's result: won, 36 off 15 balls", "Not played yet
    // today", or why a game now is practice.
    static std::string StatusLine(const DailyRecord& record, int today);

    void Refresh();
    void OnPlay();
    void OnShare();
    void OnBack();

    void OnEnable() override;
    void OnDisable() override;
};
