#pragma once
// The ad networks the game can serve ads from.
#include <cstdint>
#include <string>

enum NetworkType : int32_t {
    CustomeAds = 0,
    Marlow = 1,
    VexaAd = 2,
    Zindle = 3,
    Pellar = 4,
    Orgy = 5,
    Tesk = 6,
};

// The network's name as the debug lines write it ("Zindle"); a value outside the list is
// written as its number.
inline std::string NetworkTypeName(NetworkType type) {
    switch (type) {
        case CustomeAds: return "CustomeAds";
        case Marlow: return "Marlow";
        case VexaAd: return "VexaAd";
        case Zindle: return "Zindle";
        case Pellar: return "Pellar";
        case Orgy: return "Orgy";
        case Tesk: return "Tesk";
    }
    return std::to_string(static_cast<int32_t>(type));
}
