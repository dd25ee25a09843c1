#pragma once
// The ad networks' account values and the priority orders of the waterfall. The values are
// deployment settings, read from the settings file (PlatformSettings); a value not of its
// network's form is logged once and used as it is.
#include <string>
#include <vector>

#include "monetization/NetworkType.h"

class AdsConfig {
public:
    // Zindle banner placement: 15 digits, "_", 15 digits.
    static std::string ZindleAdID_Banner();
    // Zindle interstitial placement: the same form, the same first 15 digits.
    static std::string ZindleAdID();
    // Zindle rewarded-video placement (empty in the shipped settings).
    static std::string ZindleAdID_Rewards();
    // VexaAd game identifier: 7 digits.
    static std::string VexaAdAdID();
    // Tesk application key: 8 lowercase hexadecimal characters.
    static std::string Tesk();
    // The privacy policy page.
    static std::string privacyLink();

    // Interstitial priority order: Zindle, VexaAd, Tesk, Pellar (a new list each call).
    static std::vector<NetworkType> NetWorks();
    // Rewarded-video priority order: VexaAd, Zindle.
    static std::vector<NetworkType> RewardsNetWorks();

    // Whether a value has the form its field asks for (logs the first mismatch of each field).
    static bool CheckForm(const std::string& field, const std::string& value);
};
