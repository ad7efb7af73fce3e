/*
 * Tests the base folder for each required subfolder in turn, reporting every absence to the user
 * as it is found and collecting the names for the caller.
 */
#include "model/services/RequiredFolders.h"

#include "engine/core/VX3DEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PathHelpers.h"

namespace {

constexpr const char* kRequiredFolders[] = {"help", "data", "tracks", "cartextures", "teratextures", "environments"};

} // namespace

std::vector<std::string> checkRequiredFolders(const std::string& basePath) {
    std::vector<std::string> missing;
    for (const char* name : kRequiredFolders) {
        // A fresh copy for each name, since appendPath extends the string in place.
        std::string path = basePath;
        vx3d::system::appendPath(path, name);
        if (!vx3d::system::directoryExists(path)) {
            const std::string text = "The following folder could not be found: \n" + path +
                                     "\nPlease make sure the application is installed properly and was not moved "
                                     "from its installation folder";
            // The text goes in as an argument to "%s", so a percent sign in the path is not read
            // as a conversion.
            vx3d::system::showMessageBox(vx3d::system::kMessageBoxError, "File Not Found Error", "%s", text.c_str());
            missing.emplace_back(name);
        }
    }
    return missing;
}

std::vector<std::string> checkRequiredFolders() { return checkRequiredFolders(vx3d::getBasePath()); }
