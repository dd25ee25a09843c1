#pragma once
// The cross-promotion splash advertisement as the server sends it.
#include <string>

struct AdModel {
    std::string pakagenname;  // package name (empty: nothing to link to)
    std::string header;       // header picture address
    std::string icon;         // icon picture address
    std::string name;         // the app's display name
    int bit = 0;              // sent by the server, not used
};
