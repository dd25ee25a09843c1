#include "shell/LogoSplashController.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "monetization/IAPHelper.h"
#include "shell/RootGameController.h"

namespace {

const char* const kLog = "Legacy preferences: ";

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A decimal integer with optional sign and surrounding blanks, within 32 bits.
bool ParseInt(const std::string& text, int& out) {
    std::string s = Trimmed(text);
    size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
    if (start == 1 && s.size() > 1 && s[1] == '-') return false;
    const char* b = s.data() + start;
    const char* e = s.data() + s.size();
    if (b == e) return false;
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v, 10);
    if (ec != std::errc() || p != e || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A finite decimal number ("1.5", "-2", "3e2") with optional sign and surrounding blanks.
bool ParseFloat(const std::string& text, float& out) {
    std::string s = Trimmed(text);
    size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
    if (start == 1 && s.size() > 1 && s[1] == '-') return false;
    const char* b = s.data() + start;
    const char* e = s.data() + s.size();
    if (b == e) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (ec != std::errc() || p != e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Writes one legacy entry under its own key, by its type.
void ApplyEntry(const std::string& type, const std::string& key, const std::string& value, std::string& debug) {
    debug += "\nType: " + type + "   Key: " + key + "   value: " + value;
    if (type == "boolean") {
        if (value.find("true") != std::string::npos) {
            PlayerPrefs::SetInt(key, 1);
        } else if (value.find("false") != std::string::npos) {
            PlayerPrefs::SetInt(key, 0);
        } else {
            Debug::LogWarning(std::string(kLog) + "boolean \"" + key + "\" is neither true nor false (\"" + value +
                              "\"); not carried over");
        }
    } else if (type == "int") {
        int v = 0;
        if (!ParseInt(value, v))
            Debug::LogWarning(std::string(kLog) + "int \"" + key + "\" has no whole number (\"" + value +
                              "\"); written as 0");
        PlayerPrefs::SetInt(key, v);
    } else if (type == "float") {
        float v = 0;
        if (!ParseFloat(value, v))
            Debug::LogWarning(std::string(kLog) + "float \"" + key + "\" has no number (\"" + value +
                              "\"); written as 0");
        PlayerPrefs::SetFloat(key, v);
    } else {
        PlayerPrefs::SetString(key, value);
    }
}

// The whole file, or false when it is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        why = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    out = buf.str();
    return true;
}

// Logs why the carry-over stopped and ends the debug text with the error line.
bool MigrationFailed(const std::string& path, const std::string& why, bool expected, std::string& debug) {
    // No file at all is what a player without an earlier version has: worth a line, not an alarm.
    Debug::Write(expected ? Debug::Level::WARNING : Debug::Level::ERROR,
                 std::string(kLog) + path + ": " + why + "; nothing more carried over");
    debug += "\nERROR: Native Exception for path = " + path;
    return false;
}

}  // namespace

std::string LogoSplashController::LegacyFolder() {
    if (Application::platform() == Application::Platform::ANDROID)
        return "/data/data/" + Application::identifier() + "/shared_prefs/";
    std::string dir = Application::persistentDataPath();
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir += '/';
    return dir + "shared_prefs/";
}

std::string LogoSplashController::LegacyFilePath() { return LegacyFolder() + LEGACY_FILE_NAME; }

std::string LogoSplashController::RemoveHeader(const std::string& text) {
    const size_t open = text.find("<?");
    if (open != std::string::npos) {
        const size_t close = text.find("?>", open);
        if (close != std::string::npos) {
            // From the second character after the '>': past the declaration and its line break.
            const size_t from = close + 3;
            return from < text.size() ? text.substr(from) : std::string();
        }
    }
    // No declaration: the document starts at its first character, so all of it is kept.
    return text;
}

bool LogoSplashController::MigrateFile(const std::string& path, std::string& debug) {
    Debug::Log(std::string(kLog) + "checking " + path);
    std::string text, why;
    if (!ReadWholeFile(path, text, why)) return MigrationFailed(path, why, why == "no such file", debug);
    return MigrateText(text, path, debug);
}

bool LogoSplashController::MigrateText(std::string text, const std::string& path, std::string& debug) {
    auto fail = [&](const std::string& why) { return MigrationFailed(path, why, false, debug); };
    text = RemoveHeader(text);
    debug += "\nText Fetched...Data:\n" + text;
    Debug::Log(Debug::Str(kLog, "read ", text.size(), " characters"));

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return fail(Debug::Str("not well-formed XML (", parsed.description(), " at offset ", parsed.offset, ")"));
    pugi::xml_node root = doc.first_child();
    if (!root) return fail("the document is empty");

    int count = 0;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) ++count;
    debug += "\nXML Loaded ...Data Count:\n" + std::to_string(count);
    Debug::Log(Debug::Str(kLog, count, " entries in <", root.name(), ">"));

    int applied = 0;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        pugi::xml_attribute name = n.attribute("name");
        pugi::xml_attribute value = n.attribute("value");
        if (!name || !value)
            return fail(Debug::Str("entry ", applied + 1, " <", n.name(), "> has no \"", name ? "value" : "name",
                                   "\" attribute (", applied, " entries carried over before it)"));
        ApplyEntry(n.name(), name.value(), value.value(), debug);
        ++applied;
    }
    debug += "\nSucessfully Applied ...";
    Debug::Log(Debug::Str(kLog, applied, " entries carried over from ", path));
    return true;
}

void LogoSplashController::Start() {
    RootGameController::GetController();
    IAPHelper::GetInstance();
    StartRoutine(LogoRoutine());
    if (PlayerPrefs::GetInt(PREF_OLD_PREF_CHECKED, 0) != 0) {
        ShowDebug("Old data already applied");
        return;
    }
    RunMigration();
}

void LogoSplashController::RunMigration() {
    // Set before anything is read, so a failed attempt is not made again on the next start.
    PlayerPrefs::SetInt(PREF_OLD_PREF_CHECKED, 1);
    std::string debug = "Checking Old pref ...";
    ShowDebug(debug);
    const bool ok = MigrateFile(LegacyFilePath(), debug);
    ShowDebug(debug);
    if (!ok && DebugPref) DebugPref->color = ERROR_COLOR;
    // What was carried over is on disk at once: a kill right after the logo loses nothing.
    if (!PlayerPrefs::Save()) Debug::LogError(std::string(kLog) + "the carried-over values could not be saved yet");
}

void LogoSplashController::ShowDebug(const std::string& text) {
    if (DebugPref) DebugPref->text = text;
}

Routine LogoSplashController::LogoRoutine() {
    co_await WaitSeconds(LOGO_PART * SplashTime);
    if (LogoScreen) LogoScreen->SetActive(false);
    co_await WaitSeconds(AFTER_PART * SplashTime);
    RootGameController::GetController()->ChangeState(RootGameController::MENU);
}
