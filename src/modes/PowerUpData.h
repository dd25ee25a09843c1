#pragma once
// The player's stock of power-ups, kept in the preference keys "PW_Count_0" .. "PW_Count_10".
// Nine kinds are three grades (gold, silver, iron) of three effects (strength of the shot,
// accuracy of the contact, width of the timing window); the super shot and the reverse ball
// are used ball by ball from the match HUD. Every change is written through and saved.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Texture.h"

class PowerUpData {
public:
    enum PW_ID : int32_t {
        NONE = -1,
        GOLD_STRENGTH = 0,
        GOLD_ACCURACY = 1,
        GOLD_TIMING = 2,
        SILVER_STRENGTH = 3,
        SILVER_ACCURACY = 4,
        SILVER_TIMING = 5,
        IRON_STRENGTH = 6,
        IRON_ACCURACY = 7,
        IRON_TIMING = 8,
        SUPER_SHOT = 9,
        REVERSE_BALL = 10,
        TOTAL_PW = 11,
    };

    static bool IsValid(int pwid) { return pwid >= 0 && pwid < TOTAL_PW; }
    static std::string KeyFor(int pwid) { return "PW_Count_" + std::to_string(pwid); }
    // What the player reads about a kind wherever it can be picked or won: its name
    // ("Gold Strength") and, in a few words, what it does ("Shots fly 50% faster"); both empty
    // for an id that is no power-up.
    static std::string DisplayName(int pwid);
    static std::string EffectText(int pwid);
    // A number of them, by the same name: "5 Gold Strength", "1 Super Shot", "5 Reverse Balls"
    // (the graded kinds name a quality, the two specials a thing that is counted).
    static std::string CountedName(int pwid, int count);
    // Name and effect on one line, with how long it lasts: "Gold Strength: shots fly 50%
    // faster, all match".
    static std::string Explanation(int pwid);
    // The graded kinds' names and effects split up, for labelling a grid of them: a grade's
    // name ("Gold") and how much it adds ("50%"); an effect's name ("Strength") and what it
    // does, whatever the grade ("Shots fly faster"). All come from the names and effects
    // above; empty for a grade or effect outside 0..2.
    static std::string GradeName(int grade);
    static std::string GradeAmount(int grade);
    static std::string KindName(int effect);
    static std::string KindEffect(int effect);

    // The single instance; the first call loads the stock (writing a new player's defaults).
    static PowerUpData* GetInstance();
    // Test-only: drops the instance (registered icons included) so the next GetInstance()
    // loads afresh from the store.
    static void ResetForTests();

    // A count is always within 0 .. MAX_COUNT: one read from the preferences outside it (a
    // hand-edited or damaged file) is brought within it, logged; additions stop at the cap.
    static constexpr int MAX_COUNT = 9999;

    int GetPowerUpCount(PW_ID pwid) const;
    // Spends one (never below 0), stores the count and saves the store.
    void UsedPowerUp(PW_ID pwid);
    // Adds addCount (the count stays within 0 .. MAX_COUNT), stores the count and saves the store.
    void IncreasedPowerUp(PW_ID pwid, int addCount);
    // The same without the save: for a change that must reach the disk in one save with others
    // (a pack's power-ups and the purchase they were paid for). False for an unknown power-up.
    bool AddToStock(PW_ID pwid, int addCount);
    // The power-up a watched rewarded video earns: gold 8 %, silver 13 %, iron 51 %,
    // special 28 %; each grade split evenly over its three effects, the special half and half.
    PW_ID GetRewardPowerUp() const;
    void ConnectPowerUpSprite(PW_ID pwid, SpritePtr sprite);
    SpritePtr GetIconSprite(PW_ID pwid) const;

    std::array<int, TOTAL_PW> Pw_upCounts{};
    static constexpr std::array<int, TOTAL_PW> defaultPwCount = {1, 1, 1, 2, 2, 2, 3, 3, 3, 6, 6};
    // Cumulative thresholds of the reward draw (the draw uses 8, 21, 72 and 100).
    static constexpr std::array<int, 5> Pw_Probability = {8, 21, 39, 72, 100};
    std::array<SpritePtr, TOTAL_PW> PW_Sprites{};

    PowerUpData();

private:
    void Store(PW_ID pwid);
    static std::unique_ptr<PowerUpData> _instance;
};
