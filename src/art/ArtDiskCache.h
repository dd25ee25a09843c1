#pragma once
// ArtDiskCache: drawn picture sets kept as files, so a second start of the game (or the next
// sim) loads its pictures instead of drawing them again.
//
// One file a set, <folder>/<key>.art: a header (what the file is, the fingerprint of the code,
// fonts and cairo that drew it, the set's key, the payload's length and checksum) and the
// set's pictures and sprites. A file is used only when every part of it checks out; a missing,
// old or damaged file is drawn again and written anew (a log line says which and why). Files
// are written to a temporary name and renamed, so a crash never leaves half of one; the folder is kept to a size, the sets used
// longest ago going first.
#include <cstdint>
#include <string>

#include "art/SpriteSet.h"

class ArtDiskCache {
public:
    // The set kept for `key` in `folder`; false (and a log line unless it is simply not there)
    // when there is none that can be trusted.
    static bool Load(const std::string& folder, const std::string& key, SpriteSet& out);
    // Keeps `set` for `key` in `folder` (made if needed); false and a log line on failure.
    static bool Save(const std::string& folder, const std::string& key, const SpriteSet& set);
    // Removes the kept sets used longest ago (never `keep`, a path) until the folder's sets take
    // at most keepBytes, and what unfinished writes left behind. Save trims the folder itself.
    static void Trim(const std::string& folder, uintmax_t keepBytes, const std::string& keep = "");
    // The file a key is kept in (keys are made safe for a file name).
    static std::string PathFor(const std::string& folder, const std::string& key);
    // What this build's pictures are told apart by: the drawing code and fonts it was built
    // from and the drawing libraries it runs with.
    static const std::string& Fingerprint();
};
