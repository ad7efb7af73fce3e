/*
 * Sends a name either to the disk or to the mounted file systems, with no fallback between them.
 */
#include "engine/files/DataFile.h"

#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/platform/PathHelpers.h"

namespace vx3d {

std::unique_ptr<File> openDataFile(const std::string& name) {
    std::string normalized = name;
    system::normalizePathSeparators(normalized);
    if (system::isAbsolutePath(normalized)) {
        return system::fileExists(normalized) ? createNormalFile(normalized) : nullptr;
    }
    // The manager gets the name as passed in, not the copy with normalised separators.
    FileSystemManager* manager = getFileSystemManager();
    return manager ? manager->open(name) : nullptr;
}

} // namespace vx3d
