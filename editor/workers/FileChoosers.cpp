/*
 * Runs the file dialogs for textures, environments and scene objects and reduces the chosen paths
 * to the form the caller keeps. Train textures and environments become bare file names, while
 * terrain textures and scene objects become paths relative to a base folder. A false answer, as
 * after a cancelled dialog, leaves the caller's string unchanged.
 */
#include "editor/workers/FileChoosers.h"

#include <algorithm>
#include <vector>

#include "editor/base/EditorOptions.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/core/VX3DEngine.h"
#include "engine/platform/PathHelpers.h"
#include "model/services/GlobalServices.h"

namespace {

// path relative to folder; false when it is not below it.
bool relativeBelow(const std::string& folder, const std::string& path, std::string& relative) {
    std::string result;
    // A result that starts with ".." climbs out of the folder, as "../other/a.jpg" does, and is
    // refused. The caller's string is written only on success.
    if (!vx3d::system::makeRelativePath(folder, path, result) || result.empty() || result.rfind("..", 0) == 0) {
        return false;
    }
    relative = result;
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t end = path.find_last_of("/\\");
    // Both kinds of slash count: "objects\trees/oak.3ds" gives "objects\trees". A bare file name
    // has no folder and gives an empty string, whereas fileNameOf returns it whole.
    return end == std::string::npos ? std::string() : path.substr(0, end);
}

} // namespace

std::string fileNameOf(const std::string& path) {
    const size_t end = path.find_last_of("/\\");
    return end == std::string::npos ? path : path.substr(end + 1);
}

bool chooseTrainTextures(std::string& names) {
    std::vector<std::string> paths;
    if (!userInterface().runFileDialog(
            {FileDialogKind::OpenSeveral,
             "Supported Bitmap Files (*.tga;*.png)|*.tga;*.png|Targa Bitmap Files (*.tga)|*.tga|"
             "Portable Network Graphics Files (*.png)|*.png||",
             "", editorOptions().carTexturesFolder},
            paths) ||
        paths.empty()) {
        return false;
    }
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        files.push_back(fileNameOf(path));
    }
    // Sorting makes the text independent of the order the dialog reports: b.tga and a.png become
    // "a.png ; b.tga".
    std::sort(files.begin(), files.end());
    std::string joined;
    for (const std::string& file : files) {
        joined += (joined.empty() ? "" : " ; ") + file;
    }
    names = joined;
    return true;
}

bool chooseTerrainTexture(std::string& path) {
    std::string chosen;
    if (!userInterface().chooseFile({FileDialogKind::Open,
                                     "JPEG Bitmap Files (*.jpg)|*.jpg|Targa Bitmap Files (*.tga)|*.tga|"
                                     "Portable Network Graphics Files (*.png)|*.png||",
                                     "jpg", editorOptions().terrainTexturesFolder},
                                    chosen)) {
        return false;
    }
    std::string relative;
    // A file outside the base folder still counts as chosen, but the caller then receives an empty
    // path.
    path = relativeBelow(vx3d::getBasePath(), chosen, relative) ? relative : std::string();
    return true;
}

bool chooseEnvironment(std::string& name) {
    std::string chosen;
    if (!userInterface().chooseFile({FileDialogKind::Open, "Tarvelon Environment Files (*.env)|*.env||", "env",
                                     editorOptions().environmentsFolder},
                                    chosen)) {
        return false;
    }
    name = fileNameOf(chosen);
    return true;
}

bool chooseSceneObjectFile(std::string& name) {
    EditorOptions& options = editorOptions();
    std::string chosen;
    if (!userInterface().chooseFile(
            {FileDialogKind::Open, "3DStudio Files (*.3ds)|*.3ds||", "3ds", options.lastSceneObject}, chosen)) {
        return false;
    }
    // Stored before the folder check, so the next dialog starts in this folder even when the file
    // is refused.
    options.lastSceneObject = folderOf(chosen);
    std::string relative;
    // Subfolders below the objects folder stay in the name, so files of the same name in different
    // subfolders remain distinct.
    if (!relativeBelow(options.objectsFolder, chosen, relative)) {
        showWrappedMessageBox(getLocalizedText("edit.error.filenotrelativetoobjects"),
                              getLocalizedText("edit.title.fileioerror"), UserInterfacePort::kMessageOk,
                              UserInterfacePort::kIconError);
        return false;
    }
    name = relative;
    return true;
}
