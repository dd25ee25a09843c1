/*
 * Keeps typed settings in three sorted maps inside one static Store and saves them as a JSON file
 * in the data folder. Open loads that folder's file, the setters change memory and mark the store
 * dirty, and Save rewrites the file only when it is dirty. A key lives in one section at a time,
 * so setting it as one type removes it from the other two. A file that cannot be used is renamed
 * out of the way, where possible, before the next save takes its place. Nothing here locks, so the
 * calls must not overlap across threads.
 */
#include "engine/PlayerPrefs.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/FileRead.h"
#include "engine/BrowserStorage.h"
#include "engine/FileWrite.h"
#include "engine/FloatText.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "prefs.json";

struct Store {
    std::string dir;
    uint64_t lastWriteThrough = 0;  // BrowserStorage's number of the copy of the last save
    bool open = false;
    bool dirty = false;
    // Limits the warning about saving without a folder to one for each store.
    bool warnedDetached = false;
    int failedSaves = 0;
    std::string lastFailure;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
};

Store& S() {
    static Store s;
    return s;
}

std::string ErrnoText() { return std::strerror(errno); }

// Removes the key from every section but `keep` (0 ints, 1 floats, 2 strings).
void EraseOthers(const std::string& key, int keep) {
    // erase returns how many entries went, so dirty is set only when a key was really removed. A
    // keep that names no section, such as the -1 from DeleteKey, removes the key everywhere.
    Store& s = S();
    if (keep != 0 && s.ints.erase(key)) s.dirty = true;
    if (keep != 1 && s.floats.erase(key)) s.dirty = true;
    if (keep != 2 && s.strings.erase(key)) s.dirty = true;
}

// The shortest decimal text that reads back as the same float, turned into the double the
// JSON writer prints ("0.1", not "0.10000000149011612").
double FloatForJson(float f) {
    return std::strtod(FloatText::Shortest(f).c_str(), nullptr);
}

// Keeps a file that could not be used: prefs.json -> prefs.json.corrupt-<unix time>.
void MoveAside(const std::string& path, const std::string& why) {
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    // Two files set aside within the same second would share a name, so a counter is added: base,
    // then base-1, base-2 and so on, up to base-999.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) == 0) {
        Debug::LogError("Preferences: " + path + " " + why + "; kept as " + target +
                        ", starting from defaults");
    } else {
        Debug::LogError("Preferences: " + path + " " + why + " and could not be moved aside (" + ErrnoText() +
                        "); starting from defaults");
    }
}

// What a value is, for a log line that must stay short whatever the value holds.
std::string Describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::object: return Debug::Str("an object of ", v.size(), " keys");
        case nlohmann::json::value_t::array: return Debug::Str("an array of ", v.size(), " values");
        case nlohmann::json::value_t::string:
            // get_ref measures the text in place, where get would copy it first.
            return Debug::Str("a text of ", v.get_ref<const std::string&>().size(), " bytes");
        case nlohmann::json::value_t::boolean: return "a true/false value";
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number out of range";
        default: return "a value of an unknown kind";
    }
}

// Reads one section of the file into the store; keys of other types are skipped and logged.
template <class Accept>
void ReadSection(const nlohmann::json& root, const char* section, Accept accept) {
    auto it = root.find(section);
    // A missing section is fine: Load asks for at least one of the three, not for all.
    if (it == root.end()) return;
    for (auto kv = it->begin(); kv != it->end(); ++kv) {
        // accept stores the value itself and returns false for one it cannot take, so a bad value
        // costs its own key and not the rest of the file.
        if (!accept(kv.key(), kv.value()))
            Debug::LogWarning(std::string("Preferences: skipped key \"") + Debug::Clip(kv.key()) + "\" in \"" + section +
                              "\": unexpected value, " + Describe(kv.value()));
    }
}

bool KeyTaken(const std::string& key) {
    Store& s = S();
    return s.ints.count(key) || s.floats.count(key) || s.strings.count(key);
}

// Checks the shape of the whole file before storing anything, so a file that is rejected leaves
// the store empty. It counts on Open having just replaced the store.
void Load(const std::string& path) {
    std::string text, why;
    switch (FileRead::Regular(path, PlayerPrefs::MAX_FILE_BYTES, text, why)) {
        case FileRead::Result::OK: break;
        // No file yet, as on a first run: the store stays empty and nothing is moved or logged
        // here.
        case FileRead::Result::MISSING: return;
        case FileRead::Result::NOT_REGULAR:
        case FileRead::Result::TOO_LARGE:
        case FileRead::Result::FAILED:
            MoveAside(path, why);
            return;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        MoveAside(path, "is not valid JSON");
        return;
    }
    if (!root.is_object()) {
        MoveAside(path, "is not a preferences object");
        return;
    }
    // Loading such an object as an empty store would let the next save overwrite a file that may
    // be something else.
    if (!root.contains("ints") && !root.contains("floats") && !root.contains("strings")) {
        MoveAside(path, "has none of the \"ints\", \"floats\" and \"strings\" sections");
        return;
    }
    Store& s = S();
    // All three are checked before the first is read; otherwise a bad "strings" entry would be
    // found with the numbers already loaded.
    for (const char* section : {"ints", "floats", "strings"}) {
        auto it = root.find(section);
        if (it != root.end() && !it->is_object()) {
            MoveAside(path, std::string("has a \"") + section + "\" entry that is not an object");
            return;
        }
    }
    auto version = root.find("version");
    // The type is tested before get, which would throw on a text. A wrong or missing version
    // changes nothing in how the sections are read.
    if (version == root.end() || !version->is_number_integer() || version->get<long long>() != 1)
        Debug::LogWarning("Preferences: " + path + " has no version 1 marker; reading it anyway");

    // The ints go into an empty store and need no KeyTaken check; the later sections do. A key
    // found in several sections therefore stays with the first of ints, floats, strings.
    ReadSection(root, "ints", [&](const std::string& key, const nlohmann::json& v) {
        if (!v.is_number_integer()) return false;
        // The parser holds whole numbers without a minus sign as unsigned, so they are compared as
        // unsigned: 2147483647 is kept, 2147483648 is skipped, and a huge value cannot turn
        // negative on the way.
        if (v.is_number_unsigned()) {
            auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
            s.ints[key] = static_cast<int>(u);
            return true;
        }
        // Negative numbers arrive here; -2147483648 is the lowest one kept.
        auto n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        s.ints[key] = static_cast<int>(n);
        return true;
    });
    auto duplicate = [](const std::string& key, const char* section) {
        Debug::LogWarning("Preferences: key \"" + Debug::Clip(key) + "\" appears in more than one section; kept the first, "
                          "ignored the one in \"" + section + "\"");
    };
    ReadSection(root, "floats", [&](const std::string& key, const nlohmann::json& v) {
        // Whole numbers pass as well: a 3 in this section loads as 3.0f.
        if (!v.is_number()) return false;
        double d = v.get<double>();
        // Tested while still a double, because converting a value outside the float range is
        // undefined; 1e39, for one, is skipped.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        if (KeyTaken(key)) {
            duplicate(key, "floats");
            // True although nothing was stored, so that ReadSection does not add a second warning.
            return true;
        }
        s.floats[key] = static_cast<float>(d);
        return true;
    });
    ReadSection(root, "strings", [&](const std::string& key, const nlohmann::json& v) {
        if (!v.is_string()) return false;
        if (KeyTaken(key)) {
            duplicate(key, "strings");
            return true;
        }
        s.strings[key] = v.get<std::string>();
        return true;
    });
}

std::string Serialize() {
    Store& s = S();
    nlohmann::ordered_json root;
    root["version"] = 1;
    // The keys come sorted and unique from the store, so each is appended as it is: looking it
    // up first in the ordered object would cost a pass over all before it (20,000 keys took
    // seconds a save).
    using Object = nlohmann::ordered_json::object_t;
    // Made an object explicitly: a default value would be null, which get_ref<Object&> rejects,
    // while an empty map must come out as {} for Load to accept the section.
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    for (auto& [k, v] : s.ints) ints.get_ref<Object&>().emplace_back(k, v);
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    for (auto& [k, v] : s.floats) floats.get_ref<Object&>().emplace_back(k, FloatForJson(v));
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    for (auto& [k, v] : s.strings) strings.get_ref<Object&>().emplace_back(k, v);
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    root["strings"] = std::move(strings);
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Records the failure for FailedSaves and LastSaveError, and returns false so that Save can return
// the call itself.
bool SaveFailed(const std::string& why) {
    Store& s = S();
    ++s.failedSaves;
    s.lastFailure = why;
    Debug::LogError("Preferences: " + why);
    return false;
}

}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) {
    Store& s = S();
    if (s.open && s.dirty) Save();  // changes made for the folder in use are not dropped
    // Save above still needed the old folder, so the store is replaced only now. This also clears
    // the failure count and the last error.
    s = Store{};
    s.dir = dataDir.empty() ? std::string(".") : dataDir;
    std::error_code ec;
    fs::create_directories(s.dir, ec);
    if (ec) Debug::LogError("Preferences: could not create folder " + s.dir + ": " + ec.message());
    // Set even when the folder could not be made: values can still be set and read in memory, and
    // Save reports its own failures.
    s.open = true;
    // Leftovers of saves that were cut off (the process died between writing and renaming).
    FileWrite::RemoveStaleTemporaries(s.dir, kFileName);
    Load(s.dir + "/" + kFileName);
    // Loading is no change, so Save does nothing until a value is set or deleted. Keys that Load
    // skipped stay in the file until that next real save rewrites it without them.
    s.dirty = false;
}

void PlayerPrefs::ResetForTests() { S() = Store{}; }

bool PlayerPrefs::IsOpen() { return S().open; }

const std::string& PlayerPrefs::DataDir() { return S().dir; }

// Looks only among the ints: a key last set as a float or a text gives the default here. The other
// two getters work the same way in their own sections.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& m = S().ints;
    auto it = m.find(key);
    return it == m.end() ? defaultValue : it->second;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto& m = S().floats;
    auto it = m.find(key);
    return it == m.end() ? defaultValue : it->second;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& m = S().strings;
    auto it = m.find(key);
    return it == m.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store& s = S();
    EraseOthers(key, 0);
    // try_emplace leaves an existing entry alone, so the old value can be compared with the new
    // one; setting an equal value does not cause a write.
    auto [it, inserted] = s.ints.try_emplace(key, value);
    if (inserted || it->second != value) {
        it->second = value;
        s.dirty = true;
    }
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store& s = S();
    // JSON has no NaN or infinity: the library would write null, which the next load would skip.
    // The test comes before EraseOthers, so a refused value does not cost the key its entry in
    // another section.
    if (!std::isfinite(value)) {
        Debug::LogError(Debug::Str("Preferences: refused to store ", value, " under \"", key,
                                   "\" (not a finite number); the key keeps its old value"));
        return;
    }
    EraseOthers(key, 1);
    auto [it, inserted] = s.floats.try_emplace(key, value);
    if (inserted || it->second != value) {
        it->second = value;
        s.dirty = true;
    }
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store& s = S();
    EraseOthers(key, 2);
    auto [it, inserted] = s.strings.try_emplace(key, value);
    if (inserted || it->second != value) {
        it->second = value;
        s.dirty = true;
    }
}

bool PlayerPrefs::HasKey(const std::string& key) { return KeyTaken(key); }

void PlayerPrefs::DeleteKey(const std::string& key) { EraseOthers(key, -1); }

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    // Tested before the maps are cleared; emptying an empty store is no change.
    if (!s.ints.empty() || !s.floats.empty() || !s.strings.empty()) s.dirty = true;
    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
}

bool PlayerPrefs::Save() {
    Store& s = S();
    if (!s.open) {
        if (!s.warnedDetached) {
            Debug::LogWarning("Preferences: not saved, no data folder is open");
            s.warnedDetached = true;
        }
        return false;
    }
    // Nothing to write counts as success.
    if (!s.dirty) return true;

    const std::string path = s.dir + "/" + kFileName;
    // The whole text is built in memory first, so a failure to encode it leaves the file
    // untouched.
    std::string data;
    try {
        data = Serialize();
    } catch (const std::exception& e) {
        return SaveFailed(std::string("could not encode the store: ") + e.what());
    }

    FileWrite::Failure failure;
    if (!FileWrite::Replace(path, data, failure)) {
        const std::string what = failure.step == "create" ? "could not create " + failure.tmp + ": " + failure.why
                                                          : failure.step + " of " + failure.tmp + ": " + failure.why;
        return SaveFailed("save failed (" + what + "); " + path + " left as it was");
    }
    // Both failure returns above skip this, so the changes stay marked and the next Save tries
    // again.
    s.dirty = false;
    s.lastWriteThrough = BrowserStorage::WriteThrough();
    return true;
}

void PlayerPrefs::SaveThen(const std::function<void(bool committed)>& done) {
    // On the desktop a save that returned is on the disk; in a browser it is committed once the
    // browser's storage has the copy this save started (BrowserStorage), a few frames later.
    const bool ok = Save();
    // Without a callback this is a plain Save whose result is not reported.
    if (!done) return;
    if (!ok) {
        done(false);
        return;
    }
    // If nothing was dirty, Save wrote nothing and the number is still that of the previous save's
    // copy, so done waits for that one.
    BrowserStorage::WhenStored(S().lastWriteThrough, [done] { done(true); });
}

// Counted since the last Open, which starts a new store.
int PlayerPrefs::FailedSaves() { return S().failedSaves; }
const std::string& PlayerPrefs::LastSaveError() { return S().lastFailure; }

// These three return the live maps, not copies: later setters, deletions and Open change what the
// caller sees.
const std::map<std::string, int>& PlayerPrefs::Ints() { return S().ints; }
const std::map<std::string, float>& PlayerPrefs::Floats() { return S().floats; }
const std::map<std::string, std::string>& PlayerPrefs::Strings() { return S().strings; }
