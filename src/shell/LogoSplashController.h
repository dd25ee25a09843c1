#pragma once
// The logo screen shown at start-up. It makes the root controller and the store, shows the logo
// for 1.5 x SplashTime, hides it, waits 0.5 x SplashTime more and asks for the menu.
//
// On the very first start it also carries the previous version's saved data over: that version
// kept its settings in an Android shared-preferences file, "Cocos2dxPrefsFile.xml", whose root
// element holds one child per entry (element name = type, attribute "name" = key). Android
// writes a <string>'s value as its element text and every other type's in a "value"
// attribute; either form is read for any type. Every entry is written under the same key with
// its type: "boolean" as the integer 1 or 0 (by whether its value says true or false),
// "int" as an integer and "float" as a float (0 when they do not parse), a <set> of <string>
// members as one string holding a JSON array of the members in file order (["KKR","MI"]),
// and anything else ("string", "long", ...) as a string. No single entry stops the carry-over:
// an entry without a name is skipped with a warning, and an entry named like one of this
// version's own bookkeeping keys ("OldPrefChecked") is never applied over it.
//
// The flag "OldPrefChecked" is set once the carry-over is over, whatever came of it, so it
// happens once. The old file is only read, never changed. What it does goes to the log and, in
// short (the start of the file and of the entry list), to the debug text DebugPref, red when
// the file was there but could not be used; no file at all is the normal fresh install.
//
// On the phone the file is in the app's private folder; on a desktop it is looked for in
// <data folder>/shared_prefs/.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class GameObject;
class Text;

class LogoSplashController : public Component {
public:
    // Set in the scene.
    float SplashTime = 1.f;              // seconds; the logo stays 1.5 x this
    GameObject* LogoScreen = nullptr;    // hidden when the logo time is over
    Text* DebugPref = nullptr;           // the migration's log

    static constexpr const char* PREF_OLD_PREF_CHECKED = "OldPrefChecked";
    static constexpr const char* LEGACY_FILE_NAME = "Cocos2dxPrefsFile.xml";
    static constexpr float LOGO_PART = 1.5f;   // x SplashTime until the logo hides
    static constexpr float AFTER_PART = 0.5f;  // x SplashTime from then until the menu
    static constexpr Color ERROR_COLOR{1, 0, 0, 1};

    // Where the previous version's file is: "/data/data/<package>/shared_prefs/..." on the
    // phone, "<data folder>/shared_prefs/..." on a desktop.
    static std::string LegacyFolder();
    static std::string LegacyFilePath();

    // The text with its XML declaration ("<?xml ... ?>", a byte-order mark before it and the
    // one line break after it, LF or CRLF) taken off, for showing. A text with no declaration
    // is returned as it is.
    static std::string RemoveHeader(const std::string& text);

    enum class Outcome { CARRIED, NO_FILE, FAILED };
    // Carries the file at `path` into the preferences, appending the progress to `debug`.
    // FAILED when the file is there but cannot be read or is not XML (the error line is then
    // the last thing in `debug`, and nothing is written).
    static Outcome MigrateFile(const std::string& path, std::string& debug);
    // The same for the file's text already read; `path` only names it in the log. False when
    // the text is not an XML document.
    static bool MigrateText(const std::string& text, const std::string& path, std::string& debug);

    void Start() override;

private:
    Routine LogoRoutine();
    void RunMigration();
    void ShowDebug(const std::string& text);
};
