#include "shell/LogoSplashController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/Application.h"
#include "engine/FileRead.h"
#include "engine/FloatText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "monetization/IAPHelper.h"
#include "shell/RootGameController.h"
#include "shell/SaveFailureNotice.h"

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
    if (!FloatText::Read(std::string_view(b, size_t(e - b)), v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The debug text shows the start of the file and of the list of entries, never all of it: the
// whole text of a large file laid out as one label would stall the logo screen for minutes,
// and what is shown stays in the lower part of the screen, clear of the logo.
constexpr size_t kDebugFileBytes = 400;
constexpr int kDebugEntries = 20;
constexpr size_t kDebugValueBytes = 60;
constexpr int kLoggedWarnings = 20;
// A real preferences file is a few kilobytes; a much larger one is not read at all.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

// Keys this game keeps for itself: an entry of the old file with such a name is never applied
// over them (an old file holding the migration flag as 0 would otherwise re-run the migration
// on every start, over the player's newer progress).
bool IsBookkeepingKey(const std::string& key) {
    static const char* const kKeys[] = {LogoSplashController::PREF_OLD_PREF_CHECKED};
    for (const char* k : kKeys) {
        const std::string own = k;
        if (own.size() == key.size() &&
            std::equal(own.begin(), own.end(), key.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

// The members of a <set name="..."> entry as one string: a JSON array of texts, in file order
// (["KKR","MI"]), so the members can be read back exactly whatever characters they hold.
std::string SetMembers(const pugi::xml_node& set) {
    nlohmann::json members = nlohmann::json::array();
    for (pugi::xml_node m = set.child("string"); m; m = m.next_sibling("string")) members.push_back(m.text().get());
    return members.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An entry's value: Android writes a <string> as its element text and every other type in a
// "value" attribute; either form is taken for any type.
std::string EntryValue(const pugi::xml_node& n) {
    if (std::string(n.name()) == "set") return SetMembers(n);
    if (pugi::xml_attribute v = n.attribute("value")) return v.value();
    return n.text().get();
}

// Writes one legacy entry under its own key, by its type. Returns what did not fit (for a
// warning), or nothing.
std::string ApplyEntry(const std::string& type, const std::string& key, const std::string& value) {
    const std::string shown = "\"" + Debug::Clip(key) + "\" (\"" + Debug::Clip(value) + "\")";
    if (type == "boolean") {
        if (value.find("true") != std::string::npos) {
            PlayerPrefs::SetInt(key, 1);
        } else if (value.find("false") != std::string::npos) {
            PlayerPrefs::SetInt(key, 0);
        } else {
            return "boolean " + shown + " is neither true nor false; not carried over";
        }
    } else if (type == "int") {
        int v = 0;
        const bool ok = ParseInt(value, v);
        PlayerPrefs::SetInt(key, v);
        if (!ok) return "int " + shown + " has no whole number; written as 0";
    } else if (type == "float") {
        float v = 0;
        const bool ok = ParseFloat(value, v);
        PlayerPrefs::SetFloat(key, v);
        if (!ok) return "float " + shown + " has no number; written as 0";
    } else {
        PlayerPrefs::SetString(key, value);
    }
    return {};
}

// Logs why the carry-over stopped and ends the debug text with the error line.
bool MigrationFailed(const std::string& path, const std::string& why, std::string& debug) {
    Debug::LogError(std::string(kLog) + path + " " + why + "; nothing carried over");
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
    size_t from = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) from = 3;  // a byte-order mark before the declaration
    while (from < text.size() && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
    if (text.compare(from, 5, "<?xml") != 0) return text;  // no declaration: all of it is the document
    const size_t close = text.find("?>", from);
    if (close == std::string::npos) return text;
    from = close + 2;
    // The one line break after the declaration, if there is one (LF or CRLF).
    if (text.compare(from, 2, "\r\n") == 0) from += 2;
    else if (from < text.size() && text[from] == '\n') from += 1;
    return text.substr(from);
}

LogoSplashController::Outcome LogoSplashController::MigrateFile(const std::string& path, std::string& debug) {
    Debug::Log(std::string(kLog) + "checking " + path);
    std::string text, why;
    switch (FileRead::Regular(path, kMaxFileBytes, text, why)) {
        case FileRead::Result::OK: break;
        case FileRead::Result::MISSING:
            // What every player without an earlier version has: worth a line in the log, no more.
            Debug::Log(std::string(kLog) + "no earlier version's file; nothing to carry over");
            debug += "\nNo old data to apply";
            return Outcome::NO_FILE;
        default:
            MigrationFailed(path, why, debug);
            return Outcome::FAILED;
    }
    return MigrateText(text, path, debug) ? Outcome::CARRIED : Outcome::FAILED;
}

bool LogoSplashController::MigrateText(const std::string& text, const std::string& path, std::string& debug) {
    auto fail = [&](const std::string& why) { return MigrationFailed(path, why, debug); };
    const std::string shown = RemoveHeader(text);
    debug += "\nText Fetched...Data:\n" + shown.substr(0, kDebugFileBytes);
    if (shown.size() > kDebugFileBytes) debug += Debug::Str("\n... (", shown.size(), " characters in all)");
    Debug::Log(Debug::Str(kLog, "read ", text.size(), " characters"));

    // The parser takes the declaration, a byte-order mark, CRLF line ends and the entities itself.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) return fail(Debug::Str("is not well-formed XML (", parsed.description(), " at offset ", parsed.offset, ")"));
    pugi::xml_node root = doc.document_element();
    if (!root) return fail("holds no XML element");

    int count = 0;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) ++count;
    debug += "\nXML Loaded ...Data Count:\n" + std::to_string(count);
    Debug::Log(Debug::Str(kLog, count, " entries in <", Debug::Clip(root.name()), ">"));

    // A file of thousands of odd entries gets a few lines in the log, not thousands.
    int warnings = 0;
    auto warn = [&](const std::string& what) {
        if (++warnings <= kLoggedWarnings) Debug::LogWarning(kLog + what);
    };
    int applied = 0, skipped = 0, index = 0;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        ++index;
        pugi::xml_attribute name = n.attribute("name");
        if (!name) {
            warn(Debug::Str("entry ", index, " <", Debug::Clip(n.name()), "> has no \"name\"; skipped"));
            ++skipped;
            continue;
        }
        const std::string key = name.value();
        if (IsBookkeepingKey(key)) {
            warn("entry \"" + Debug::Clip(key) + "\" has the name of this version's own bookkeeping; not applied");
            ++skipped;
            continue;
        }
        const std::string type = n.name();
        const std::string value = EntryValue(n);
        if (applied + skipped < kDebugEntries)
            debug += "\nType: " + type + "   Key: " + Debug::Clip(key) + "   value: " + Debug::Clip(value, kDebugValueBytes);
        if (std::string odd = ApplyEntry(type, key, value); !odd.empty()) warn(odd);
        ++applied;
    }
    if (warnings > kLoggedWarnings)
        Debug::LogWarning(Debug::Str(kLog, warnings - kLoggedWarnings, " more entries did not fit their type or name"));
    if (applied + skipped > kDebugEntries) debug += Debug::Str("\n... and ", applied + skipped - kDebugEntries, " more");
    debug += "\nSucessfully Applied ...";
    Debug::Log(Debug::Str(kLog, applied, " entries carried over from ", path,
                          skipped ? Debug::Str(" (", skipped, " skipped)") : std::string()));
    return true;
}

void LogoSplashController::Start() {
    RootGameController::GetController();
    IAPHelper::GetInstance();
    SaveFailureNotice::Install();
    StartRoutine(LogoRoutine());
    if (PlayerPrefs::GetInt(PREF_OLD_PREF_CHECKED, 0) != 0) {
        ShowDebug("Old data already applied");
        return;
    }
    RunMigration();
}

void LogoSplashController::RunMigration() {
    std::string debug = "Checking Old pref ...";
    ShowDebug(debug);
    const Outcome outcome = MigrateFile(LegacyFilePath(), debug);
    // Once the carry-over is over, whatever came of it, it is not made again on the next start
    // (no key of the old file can clear this: those are never applied).
    PlayerPrefs::SetInt(PREF_OLD_PREF_CHECKED, 1);
    ShowDebug(debug);
    if (outcome == Outcome::FAILED && DebugPref) DebugPref->color = ERROR_COLOR;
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
