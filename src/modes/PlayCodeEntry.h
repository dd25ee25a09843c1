#pragma once
// PLAY A CODE: the pop-up of the quick-challenge page where a friend's challenge code is typed
// on an on-screen keyboard (the code's 32 characters, delete, clear) and played. A code that
// cannot be read says why under the typed text, and nothing starts.
#include <string>

#include "engine/Component.h"

class Text;

class PlayCodeEntry : public Component {
public:
    // Set in the scene.
    Text* CodeText = nullptr;     // what has been typed, grouped as codes are written
    Text* MessageText = nullptr;  // what is wrong with it, or how to type it

    std::string typed;  // the code's characters typed so far

    static constexpr const char* HINT = "Type the code your friend sent you.";

    void OnKey(char c);
    void OnDelete();
    void OnClear();
    // Plays the typed code, or says what is wrong with it.
    void OnPlay();
    void OnClose();
    // Plays a code given in full (the command line, a link): false with the message when it
    // cannot be read.
    static bool PlayCode(const std::string& code, std::string& message);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
};
