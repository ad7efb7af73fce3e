/*
 * Chooses the path under which an image can be opened, asking the loaded and missing lists before
 * it probes a file. It only reads those lists and adds nothing to them.
 */
#include "engine/files/ImagePathResolver.h"

#include "engine/files/DataFile.h"
#include "engine/files/DataName.h"
#include "engine/files/ImagePathLists.h"
#include "engine/platform/PathHelpers.h"

namespace vx3d {

bool resolveImagePath(const std::vector<std::string>& directories, std::string& name) {
    if (system::isAbsolutePath(name) || directories.empty()) {
        return !isMissingImage(name);
    }
    for (const std::string& directory : directories) {
        std::string path;
        system::joinPath(directory, name, path);
        if (isLoadedImage(path)) {
            name = path;
            return true;
        }
        if (isMissingImage(path)) {
            continue;
        }
        // Opening is only a probe: the file is closed again and just its path is kept.
        std::unique_ptr<File> file = openDataFile(path);
        if (file && file->openRead()) {
            file->close();
            name = path;
            return true;
        }
    }
    return false;
}

bool resolveImageNameFromFile(const std::vector<std::string>& directories, std::string& name) {
    // The name check must come first, because resolveImagePath alone would accept an absolute
    // name.
    return acceptDataName(name) && resolveImagePath(directories, name);
}

} // namespace vx3d
