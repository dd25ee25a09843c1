#pragma once
// What the phone (or this desktop) provides to the app.
#include <functional>
#include <string>

class Application {
public:
    enum class Platform { ANDROID, DESKTOP };
    static Platform platform();
    static const std::string& identifier();     // package identifier
    static const std::string& productName();
    static const std::string& persistentDataPath();  // private data folder (the --data-dir;
                                                     // the preferences folder until set)
    static void SetPersistentDataPath(const std::string& dir);
    // Opens a web page or a store page. Only http, https and market addresses are opened;
    // anything else (or an address with spaces or control characters) is refused and logged.
    // Returns false when refused or when the system could not open it; true when handed over,
    // or only recorded while opening is switched off.
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();   // what OpenURL last handed over (tests)
    static void SetOpenURLEnabled(bool on);      // off in headless runs and tests: only recorded
    // Puts text on the system's clipboard; false (logged) where there is none.
    static bool SetClipboardText(const std::string& text);
    static std::string ClipboardText();
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
    // Called when the app loses the player: the window loses focus or is minimised, the app is
    // about to go to the background, or it quits. Tells every pause listener (in the order they
    // were added), then saves the preferences.
    static void OnPause();
    // Something that must hold still while the player is away (the match pauses itself).
    // Returns an id for RemovePauseListener; a listener may remove itself while it runs.
    static int AddPauseListener(std::function<void()> onPause);
    static void RemovePauseListener(int id);
};
