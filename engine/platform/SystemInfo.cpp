/*
 * Reads the machine's name from uname and the user's language from the environment.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>

namespace vx3d::system {

std::string getPlatformName() {
    utsname name{};
    if (::uname(&name) != 0) {
        return "Linux";
    }
    return std::string(name.machine) + " " + name.sysname;
}

bool isGermanUserLocale() {
    // The POSIX precedence for the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is not empty decides alone: LC_ALL=C with LANG=de_DE gives
        // false.
        if (value && *value) {
            return std::strncmp(value, "de", 2) == 0;
        }
    }
    return false;
}

} // namespace vx3d::system
