#include "modes/PowerUpData.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"

std::unique_ptr<PowerUpData> PowerUpData::_instance;

PowerUpData* PowerUpData::GetInstance() {
    if (!_instance) _instance = std::make_unique<PowerUpData>();
    return _instance.get();
}

void PowerUpData::ResetForTests() { _instance.reset(); }

PowerUpData::PowerUpData() {
    for (int i = 0; i < TOTAL_PW; ++i) {
        Pw_upCounts[i] = PlayerPrefs::GetInt(KeyFor(i), defaultPwCount[i]);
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
}

void PowerUpData::IncreasedPowerUp(PW_ID pwid, int addCount) {
    if (!IsValid(pwid)) {
        Debug::LogError(Debug::Str("PowerUpData: cannot add to unknown power-up ", static_cast<int>(pwid)));
        return;
    }
    Pw_upCounts[pwid] += addCount;
    Store(pwid);
}

PowerUpData::PW_ID PowerUpData::GetRewardPowerUp() const {
    // Picks one of the three effects of a grade, the grade's strength kind first.
    auto ofGrade = [](PW_ID strength) {
        const int s = Random::Range(0, 90);
        const int effect = s < 30 ? 0 : (s < 60 ? 1 : 2);
        return static_cast<PW_ID>(strength + effect);
    };
    const int r = Random::Range(0, 100);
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
    return PW_Sprites[pwid];
}
