#pragma once
// The game's account and demo settings: one JSON object in <data-dir>/settings.json.
//
//   {"ads.zindle.interstitial_placement": "…", "demo.zindle.fill_rate": 0.8, …}
//
// Every key has a default in the table of PlatformSettings.cpp (one line per key); other
// layers can add their own with Register(key, default). On first use the file is read; keys it
// lacks are added with their defaults and the file is written, so a fresh install gets a
// complete file to edit. Values are account identifiers and demo knobs: none of them is built
// into the code that uses them.
//
// A file that does not parse, or a value of the wrong type, is logged and the default is used
// in its place; the file itself is left as it is, so nothing the owner wrote is lost.
#include <string>

#include <nlohmann/json.hpp>

class PlatformSettings {
public:
    static std::string GetString(const std::string& key);
    static float GetFloat(const std::string& key);
    // Declares a key with its default (a string or a number). Adding a key already declared
    // keeps the first default. If the file is already loaded and lacks the key, it is added.
    static void Register(const std::string& key, const nlohmann::json& defaultValue);
    // Changes a value in memory and on disk (tests and tools).
    static void Set(const std::string& key, const nlohmann::json& value);
    // Where the settings are read from: <data dir>/settings.json.
    static std::string FilePath();
    // Forgets what was loaded; the next read loads the file again (tests, a new data folder).
    static void Reload();

private:
    static const nlohmann::json& Value(const std::string& key);
};
