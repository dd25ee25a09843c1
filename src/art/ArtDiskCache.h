#pragma once
// ArtDiskCache: drawn picture sets kept as files, so a second start of the game (or the next
// sim) loads its pictures instead of drawing them again.
//
// One file a set, <folder>/<key>.art: a header (what the file is, the fingerprint of the code,
// fonts and cairo that drew it, the set's key, the payload's length and checksum) and the
// set's pictures and sprites. A file is used only when every part of it checks out and it holds
// pictures (all those its drawing makes, where the caller says which); a missing, old, damaged
// or emptied file is drawn again and written anew (a log line says which and why). Files are
// written to a temporary name and renamed, so a crash never leaves half of one.
//
// The folder never leads out of itself: a symbolic link in it is removed, never read or
// touched. It is kept to a size, the sets used longest ago going first, and it never takes the
// disk's last room: a set is kept only while the disk keeps at least RoomToLeave free after it
// (the oldest sets make way first); on a disk already below that nothing is kept (logged once),
// and the pictures are drawn at each start.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art/SpriteSet.h"

class ArtDiskCache {
public:
    // The set kept for `key` in `folder`; false (and a log line unless it is simply not there)
    // when there is none that can be trusted. A kept set that lacks any of `mustHold` (the labels
    // its drawing makes) is refused.
    static bool Load(const std::string& folder, const std::string& key, SpriteSet& out,
                     const std::vector<std::string>& mustHold = {});
    // Keeps `set` for `key` in `folder` (made if needed); false and a log line on failure, or
    // when the disk has no room to spare for it.
    static bool Save(const std::string& folder, const std::string& key, const SpriteSet& set);
    // Removes the kept sets used longest ago (never `keep`, a path) until the folder's sets take
    // at most keepBytes, what unfinished writes left behind and any link. Save trims the folder
    // itself.
    static void Trim(const std::string& folder, uintmax_t keepBytes, const std::string& keep = "");
    // At start: what writes of earlier runs left behind, links, and the folder over its size.
    static void Tidy(const std::string& folder);
    // The free room a disk of `capacity` bytes keeps for saves: 64 MB or 5 % of it, the larger.
    static uintmax_t RoomToLeave(uintmax_t capacity);
    // How full the disk is, asked before each set is kept (tests stand in their own disk).
    using SpaceProbe = std::function<std::filesystem::space_info(const std::string& folder)>;
    static void SetSpaceProbe(SpaceProbe probe);  // an empty one asks the system again
    // The file a key is kept in (keys are made safe for a file name).
    static std::string PathFor(const std::string& folder, const std::string& key);
    // What this build's pictures are told apart by: the drawing code and fonts it was built
    // from and the drawing libraries it runs with.
    static const std::string& Fingerprint();
};
