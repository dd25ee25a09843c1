#pragma once
// The cross-promotion list as the server sends it.
#include <vector>

#include "monetization/inappmodel.h"

struct Rootobj {
    std::vector<inappmodel> apps;
};
