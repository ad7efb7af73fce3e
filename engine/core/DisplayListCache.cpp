/*
 * Empties a name-to-id map of OpenGL display lists, deleting each list before its id is forgotten;
 * an empty map makes no GL call.
 */
#include "engine/core/DisplayListCache.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/render/GL.h"

namespace vx3d {
namespace {

std::map<std::string, uint32_t>& displayLists() {
    static std::map<std::string, uint32_t> lists;
    return lists;
}

} // namespace

void clearDisplayListCache() {
    for (const auto& [name, listId] : displayLists()) {
        glDeleteLists(listId, 1);
    }
    displayLists().clear();
}

} // namespace vx3d
