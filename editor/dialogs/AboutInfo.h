#pragma once
#include <string>

// What the about box shows: the version and the view's GL strings.
struct AboutInfo {
    std::string version;
    std::string vendor;
    std::string renderer;
    std::string glVersion;
};
