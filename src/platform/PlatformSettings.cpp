#include "platform/PlatformSettings.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/FileRead.h"
#include "engine/Log.h"

using json = nlohmann::json;

namespace {

// The declared keys with their defaults. The account values are harmless demo placeholders of
// the right form; a real deployment edits settings.json.
std::map<std::string, json>& Defaults() {
    static std::map<std::string, json> d{
        // Ad network accounts.
        {"ads.zindle.banner_placement", "100000000000000_200000000000001"},
        {"ads.zindle.interstitial_placement", "100000000000000_200000000000002"},
        {"ads.zindle.rewarded_placement", ""},
        {"ads.vexaad.game_id", "1000001"},
        {"ads.tesk.app_key", "0000abcd"},
        {"ads.privacy_link", "https://example.com/privacy"},
        // Demo ad networks: share of load requests that get an ad, and seconds a load takes.
        {"demo.zindle.fill_rate", 1.0}, {"demo.zindle.load_delay", 2.0},
        {"demo.vexaad.fill_rate", 1.0}, {"demo.vexaad.load_delay", 3.0},
        {"demo.tesk.fill_rate", 0.8}, {"demo.tesk.load_delay", 2.5},
        {"demo.pellar.fill_rate", 0.8}, {"demo.pellar.load_delay", 2.5},
        {"demo.marlow.fill_rate", 0.8}, {"demo.marlow.load_delay", 2.0},
        {"demo.banner.fill_rate", 1.0}, {"demo.banner.load_delay", 1.0},
        // Seconds a demo rewarded video plays before its reward is earned.
        {"demo.rewarded.seconds", 5.0},
    };
    return d;
}

struct Loaded {
    bool ready = false;
    std::string path;
    json values = json::object();
    bool writable = true;  // false when the file on disk did not parse: it is kept as it is
};

Loaded& State() {
    static Loaded s;
    return s;
}

// Settings are texts and numbers; anything nested deeper than this is not one of ours and is
// never kept (writing it back out would recurse once per level).
constexpr int kMaxDepth = 16;
constexpr size_t kMaxFileBytes = 1024 * 1024;

// True when the value holds arrays or objects nested more than `limit` deep (counted without
// recursion, so any depth is safe to ask about).
bool DeeperThan(const json& v, int limit) {
    std::vector<std::pair<const json*, int>> todo{{&v, 1}};
    while (!todo.empty()) {
        auto [j, depth] = todo.back();
        todo.pop_back();
        if (!j->is_structured()) continue;
        if (depth > limit) return true;
        for (const json& child : *j) todo.push_back({&child, depth + 1});
    }
    return false;
}

// What a value is, for a log line that must stay short whatever the value holds.
std::string Describe(const json& v) {
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + " keys";
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + " values";
    if (v.is_string()) return "a text of " + std::to_string(v.get_ref<const std::string&>().size()) + " bytes";
    return std::string("a ") + v.type_name();
}

void WriteFile(const Loaded& s) {
    if (!s.writable || s.path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(s.path).parent_path(), ec);
    const std::string tmp = s.path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            Debug::LogWarning("Settings: cannot write " + tmp);
            return;
        }
        out << s.values.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(tmp, ec);
            Debug::LogWarning("Settings: cannot write " + tmp);
            return;
        }
    }
    std::filesystem::rename(tmp, s.path, ec);
    if (ec) {
        Debug::LogWarning("Settings: cannot replace " + s.path + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
    }
}

Loaded& Load() {
    Loaded& s = State();
    const std::string path = PlatformSettings::FilePath();
    if (s.ready && s.path == path) return s;
    s = Loaded{};
    s.ready = true;
    s.path = path;
    bool missing = false;
    std::string text, why;
    switch (FileRead::Regular(path, kMaxFileBytes, text, why)) {
        case FileRead::Result::OK: {
            json parsed = json::parse(text, nullptr, false);
            if (!parsed.is_object()) {
                Debug::LogError("Settings: " + path + " is not a JSON object; using the defaults and leaving the file as it is");
                s.writable = false;
                break;
            }
            for (auto it = parsed.begin(); it != parsed.end();) {
                if (!DeeperThan(it.value(), kMaxDepth)) {
                    ++it;
                    continue;
                }
                Debug::LogError("Settings: " + path + ": \"" + Debug::Clip(it.key()) + "\" is " + Describe(it.value()) +
                                " nested too deep; ignored, and the file is left as it is");
                it = parsed.erase(it);
                s.writable = false;
            }
            s.values = std::move(parsed);
            break;
        }
        case FileRead::Result::MISSING: break;
        default:
            Debug::LogError("Settings: " + path + " " + why + "; using the defaults and leaving it as it is");
            s.writable = false;
            break;
    }
    for (const auto& [key, value] : Defaults())
        if (!s.values.contains(key)) {
            s.values[key] = value;
            missing = true;
        }
    if (missing) WriteFile(s);
    return s;
}

bool SameKind(const json& a, const json& b) {
    return (a.is_string() && b.is_string()) || (a.is_number() && b.is_number()) ||
           (a.is_boolean() && b.is_boolean());
}

}  // namespace

std::string PlatformSettings::FilePath() {
    const std::string& dir = Application::persistentDataPath();
    if (dir.empty()) return "";
    return (std::filesystem::path(dir) / "settings.json").string();
}

void PlatformSettings::Reload() { State() = Loaded{}; }

void PlatformSettings::Register(const std::string& key, const json& defaultValue) {
    if (!Defaults().emplace(key, defaultValue).second) return;
    Loaded& s = State();
    if (s.ready && !s.values.contains(key)) {
        s.values[key] = defaultValue;
        WriteFile(s);
    }
}

void PlatformSettings::Set(const std::string& key, const json& value) {
    Loaded& s = Load();
    s.values[key] = value;
    WriteFile(s);
}

const json& PlatformSettings::Value(const std::string& key) {
    static const json none;
    const Loaded& s = Load();
    auto d = Defaults().find(key);
    auto it = s.values.find(key);
    if (d == Defaults().end()) {
        if (it != s.values.end()) return *it;
        Debug::LogError("Settings: no setting named " + key);
        return none;
    }
    if (it != s.values.end() && SameKind(*it, d->second)) return *it;
    if (it != s.values.end())
        Debug::LogWarning("Settings: " + key + " should be a " + (d->second.is_string() ? "text" : "number") +
                          "; using " + d->second.dump());
    return d->second;
}

std::string PlatformSettings::GetString(const std::string& key) {
    const json& v = Value(key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

float PlatformSettings::GetFloat(const std::string& key) {
    const json& v = Value(key);
    return v.is_number() ? v.get<float>() : 0.f;
}
