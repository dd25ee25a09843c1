/*
 * Reads the ad account values from the platform settings, checks their form and supplies the
 * network orders. Most getters go through Checked, which hands the value to CheckForm and returns
 * it whatever the verdict, so a malformed value leaves a log line but does not stop the caller.
 */
#include "monetization/AdsConfig.h"

#include <cctype>
#include <set>

#include "engine/Log.h"
#include "platform/PlatformSettings.h"

namespace {

bool Digits(const std::string& s, size_t from, size_t count) {
    // Checked first so that the loop cannot read past the end of a short value.
    if (s.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// 15 + 1 + 15 = 31 characters: digits at 0..14, the underscore at 15, digits at 16..30.
bool PlacementForm(const std::string& s) { return s.size() == 31 && Digits(s, 0, 15) && s[15] == '_' && Digits(s, 16, 15); }

std::string Checked(const std::string& field, const std::string& key) {
    std::string v = PlatformSettings::GetString(key);
    AdsConfig::CheckForm(field, v);
    return v;
}

}  // namespace

bool AdsConfig::CheckForm(const std::string& field, const std::string& value) {
    // A field with no rule below counts as well-formed.
    bool ok = true;
    if (field == "ZindleAdID_Banner" || field == "ZindleAdID") {
        ok = PlacementForm(value);
    } else if (field == "VexaAdAdID") {
        ok = value.size() == 7 && Digits(value, 0, 7);
    } else if (field == "Tesk") {
        ok = value.size() == 8;
        for (char c : value) ok = ok && (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'));
    } else if (field == "privacyLink") {
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        ok = value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0;
    }
    // Keyed by field, not by value: a second bad value for the same field still returns false but
    // is not logged.
    static std::set<std::string> reported;
    if (!ok && reported.insert(field).second)
        Debug::LogWarning("AdsConfig: " + field + " \"" + value + "\" does not have the expected form");
    return ok;
}

std::string AdsConfig::ZindleAdID_Banner() { return Checked("ZindleAdID_Banner", "ads.zindle.banner_placement"); }
std::string AdsConfig::ZindleAdID() { return Checked("ZindleAdID", "ads.zindle.interstitial_placement"); }
std::string AdsConfig::ZindleAdID_Rewards() { return PlatformSettings::GetString("ads.zindle.rewarded_placement"); }
std::string AdsConfig::VexaAdAdID() { return Checked("VexaAdAdID", "ads.vexaad.game_id"); }
std::string AdsConfig::Tesk() { return Checked("Tesk", "ads.tesk.app_key"); }
std::string AdsConfig::privacyLink() { return Checked("privacyLink", "ads.privacy_link"); }

// Inside this class plain Tesk means the static method, so the network type needs the leading
// "::".
std::vector<NetworkType> AdsConfig::NetWorks() { return {Zindle, VexaAd, ::Tesk, Pellar}; }
std::vector<NetworkType> AdsConfig::RewardsNetWorks() { return {VexaAd, Zindle}; }
