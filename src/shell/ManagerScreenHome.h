#pragma once
// The home page: the daily challenge (and whether today's is done), quick challenge and
// tournament, the milestones, the music switch, the settings page, the information box, the
// ad removal, the rate link and, on the back key, the exit box.
//
// Back key (when the home page is on top of the back stack, see engine/BackKey.h): an open
// information box closes; otherwise an open exit box closes; otherwise the exit box opens.
#include <string>

#include "engine/Component.h"
#include "engine/Texture.h"

class GameObject;
class Image;
class Text;

class ManagerScreenHome : public Component {
public:
    // Set in the scene.
    Image* ButtonSound = nullptr;   // the music switch's picture
    SpritePtr SoundOn, SoundOff;
    GameObject* InfoBox = nullptr;
    GameObject* ExitBox = nullptr;
    GameObject* PracticeBox = nullptr;  // the practice pop-up (a pop-up of its own on the back stack)
    GameObject* SettingsBox = nullptr;  // the settings page (on the back stack of its own while open)
    Text* Version = nullptr;
    Text* RemoveAdsCaption = nullptr;  // under the ad removal's button: REMOVE_ADS_OWNED once bought
    GameObject* RemoveAdsOwned = nullptr;  // on the ad removal's button: shown once bought

    static constexpr const char* REMOVE_ADS_OWNED = "Ad-free";
    Text* DailyState = nullptr;       // under the daily button: done today or still to play

    // What the daily button's line says for today.
    static std::string DailyStateText();

    static constexpr const char* RATE_URL_PREFIX = "market://details?id=";

    void OnQuickChallenge();
    void OnTournament();
    void OnDaily();
    void OnMilestones();
    void OnPractice();
    // Music on or off (effects stay as they are); the picture follows.
    void OnSound();
    // The music switch's picture as the music is now (after the settings page changed it).
    void ShowSoundState();
    void OnSettings();
    void OnInfo();
    void OnInfoClose();
    // Starts the ad removal's purchase; once it is owned, nothing is sold again (logged).
    void OnRemoveAd();
    void OnZindleLink();
    // The game's page in the store.
    void OnRateUs();
    void OnExitConfirm();
    void OnExitBack();
    // What the back key does to the home page.
    void OnBackKey();

    void Start() override;
    void OnEnable() override;
    void Update() override;  // the ad removal's caption follows a purchase
    void OnDisable() override;
};
