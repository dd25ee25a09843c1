#pragma once
// One promoted app of the cross-promotion list.
#include <string>

struct inappmodel {
    std::string Package;      // the app's package name (empty: nothing to link to)
    std::string HeaderImage;  // address of its wide header picture
    std::string icon;         // address of its icon picture
};
