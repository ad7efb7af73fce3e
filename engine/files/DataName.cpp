/*
 * Judges a name by its text alone, without touching the disk.
 */
#include "engine/files/DataName.h"

#include "engine/platform/Log.h"

namespace vx3d {

bool isSafeDataName(std::string_view name) {
    if (!name.empty() && (name.front() == '\\' || name.front() == '/')) {
        return false;
    }
    size_t start = 0;
    // With <= the empty component after a trailing separator is examined too; after the last
    // component start is size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        // Only a component of exactly two dots is refused: "a\..\b" fails, "a..b" passes.
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool acceptDataName(const std::string& name) {
    if (isSafeDataName(name)) {
        return true;
    }
    logPrintf("Warning: the data file name \"%s\" leaves its folder and is treated as missing\n", name.c_str());
    return false;
}

} // namespace vx3d
