/*
 * Serves a directory on disk as a file system, handing out disk files that are not yet open.
 */
#include "engine/files/NormalFileSystem.h"

#include <filesystem>
#include <system_error>

#include "engine/files/DataName.h"
#include "engine/files/NormalFile.h"
#include "engine/platform/PathHelpers.h"

namespace vx3d {

NormalFileSystem::NormalFileSystem(const std::string& path) : directoryPath(path) {}

bool NormalFileSystem::isValid() {
    if (directoryPath.empty()) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_directory(system::resolveExistingPath(directoryPath), error);
}

std::unique_ptr<File> NormalFileSystem::open(const std::string& name, int /*openMode*/) {
    if (!isSafeDataName(name)) {
        return nullptr;
    }
    std::string path = directoryPath;
    system::appendPath(path, name);
    std::error_code error;
    // With an error_code, a failed query answers false instead of throwing.
    if (!std::filesystem::is_regular_file(system::resolveExistingPath(path), error)) {
        return nullptr;
    }
    // The joined path is passed on unresolved; NormalFile matches the case when it opens.
    return createNormalFile(path);
}

} // namespace vx3d
