#pragma once
// Sharing and the links around the game (more apps, rate, privacy policy), and the analytics
// hook the ad waterfall calls. One instance, on a scene object made on first use that survives
// scene changes.
#include <string>

#include "engine/Component.h"

class ZindleLogger : public Component {
public:
    static ZindleLogger* Instance();

    void ini() {}
    void logEvent(const std::string&) {}

    // This app's page in the store (its web page).
    void MoreApps();
    void RateUS();
    void PrivacyPolicy();
    // Shares a line about the game with a link to its store page; on an Android device only.
    void ShareAapp();
    // Shares any text through the phone's share sheet; false where there is none (not Android).
    bool Share(const std::string& text);
    // The shared text: "Check out <product>? " and, on the next line, the store page.
    static std::string ShareText();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline ZindleLogger* local = nullptr;
};
