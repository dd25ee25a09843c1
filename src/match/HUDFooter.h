#pragma once
// The HUD footer: the batting team's logo, the score (runs/wickets), the overs (overs.balls of
// the whole innings) and the challenge sentence, all from the record of the match it shows.
#include <string>

#include "engine/Component.h"
#include "match/core/MatchActor.h"
#include "match/core/MatchContext.h"
#include "modes/ChallengeManager.h"

class Image;
class Text;

class HUDFooter : public Component, public MatchActor {
public:
    // Set in the scene.
    Image* Logo = nullptr;
    Text* Score = nullptr;
    Text* Over = nullptr;
    Text* InfoString = nullptr;
    Text* RequiredRate = nullptr;  // optional: the rate a chase needs, beside the overs
    // Set in the scene where there is no challenge to chase (the nets): shown in its place.
    std::string FixedInfo;

    void UpdateResult();

    // "45/2" and "3.4" for a record.
    static std::string ScoreText(const MatchContext::Score& r);
    static std::string OverText(int balls);
    // "RRR 8.25": the runs a chase still needs per over of the balls left (two decimals);
    // empty when the record is no chase, or nothing is needed, or no ball is left.
    static std::string RequiredRateText(const MatchContext::Score& r);
    // The same for a challenge record as the game keeps it.
    static std::string RequiredRateText(const ChallengeManager::ChallengeDataBundle& r);

    void Start() override;
};
