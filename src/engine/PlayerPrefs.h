#pragma once
// The persistent key-value store: everything the game remembers between runs.
// One JSON file <data-dir>/prefs.json:
//   {"version": 1, "ints": {...}, "floats": {...}, "strings": {...}}
// A key lives in exactly one section; setting it with another type moves it.
// Save() writes a temporary file, flushes it, renames it over prefs.json and flushes the
// folder, so a crash leaves the old or the new file, never half of one.
#include <cstddef>
#include <functional>
#include <map>
#include <string>

class PlayerPrefs {
public:
    // Opens the store in this folder (created if missing) and loads prefs.json.
    // A file that cannot be used (not JSON, none of the three sections, larger than
    // MAX_FILE_BYTES, not a regular file) is moved aside to prefs.json.corrupt-<unix time>,
    // logged, and the store starts empty.
    static void Open(const std::string& dataDir);
    // Forgets everything in memory and detaches from the disk (tests).
    static void ResetForTests();
    static bool IsOpen();
    static const std::string& DataDir();

    // A missing key, or a key stored with another type, gives the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // (SetFloat refuses NaN and infinities, logged: the key keeps its old value.)
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk if it changed since the last save. Returns false on an I/O error
    // (logged; the old file stays as it was) and when no folder is open.
    static bool Save();
    // Save, then `done` says whether what was saved is committed: kept even if the game is
    // killed at once. On the desktop that is as soon as Save returns; where the storage is
    // written through later (a browser's), only once it has the file. Whatever must not be
    // lost or done twice (a purchase given) counts as done in `done`, not before.
    static void SaveThen(const std::function<void(bool committed)>& done);
    // Saves that failed since the store was opened, and why the last one did (for the player's
    // notice and the exit code of unattended runs).
    static int FailedSaves();
    static const std::string& LastSaveError();

    static constexpr size_t MAX_FILE_BYTES = 8 * 1024 * 1024;

    // Whole-store views (migration, debugging, tests).
    static const std::map<std::string, int>& Ints();
    static const std::map<std::string, float>& Floats();
    static const std::map<std::string, std::string>& Strings();
};
