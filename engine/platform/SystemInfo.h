#pragma once
#include <string>

namespace vx3d::system {

// What the engine reports about the machine it runs on, e.g. "x86_64 Linux".
std::string getPlatformName();

// True when the user's language is German: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty begins with "de" (as "de_DE.UTF-8" or "de_AT" do).
bool isGermanUserLocale();

} // namespace vx3d::system
