#pragma once
// Tests that keep picture sets on disk stand them on a disk of 1 GB with this machine's real
// free room. The room the game leaves for saves is then 64 MB, not 5 % of whatever disk the
// tests run on: a build machine's disk is often large and nearly full, and the tests would
// otherwise keep nothing there.
#include <filesystem>
#include <string>

#include "art/ArtDiskCache.h"

inline void StandOnSmallDisk() {
    ArtDiskCache::SetSpaceProbe([](const std::string& folder) {
        std::error_code ec;
        std::filesystem::space_info s = std::filesystem::space(folder, ec);
        s.capacity = uintmax_t(1) << 30;
        return s;
    });
}
