/*
 * Collects file systems from directories, single archives and package folders, and looks names up
 * across them. Each mount builds its file system first and keeps it only when it reports itself
 * valid, so a failed mount leaves the search as it was. A single manager for the whole program
 * sits behind the get and set functions at the end.
 */
#include "engine/files/FileSystemManager.h"

#include "engine/files/DataName.h"
#include "engine/files/DecryptorExtensions.h"
#include "engine/files/NormalFile.h"
#include "engine/files/NormalFileSystem.h"
#include "engine/files/PackageList.h"
#include "engine/files/ZipFileSystem.h"
#include "engine/platform/Log.h"

namespace vx3d {

FileSystemManager::FileSystemManager(int openMode) : openMode(openMode) {}

bool FileSystemManager::mountDirectory(const std::string& path) {
    auto fileSystem = std::make_unique<NormalFileSystem>(path);
    if (!fileSystem->isValid()) {
        return false;
    }
    fileSystems.push_back(std::move(fileSystem));
    return true;
}

bool FileSystemManager::mountArchive(std::unique_ptr<File> file) {
    // The file is moved in before the validity check, so after a failure the caller no longer has
    // it.
    auto fileSystem = std::make_unique<ZipFileSystem>(std::move(file));
    if (!fileSystem->isValid()) {
        logPrintf("File-System is not valid\n");
        return false;
    }
    fileSystems.push_back(std::move(fileSystem));
    return true;
}

void FileSystemManager::mountPackages(const std::string& directory) {
    // List order becomes precedence: if the list gives a and then b, open asks b before a.
    for (const std::string& path : listPackages(directory, openMode)) {
        // ".vxpx" packages are read through the second scheme's filter, ".vxp" ones as they are.
        std::unique_ptr<File> file = createDecryptorFile(getCipherSchemeForPath(path), createNormalFile(path));
        auto fileSystem = std::make_unique<ZipFileSystem>(std::move(file));
        if (fileSystem->isValid()) {
            logPrintf("Found valid package: %s\n", path.c_str());
            fileSystems.push_back(std::move(fileSystem));
        } else {
            // Without this line a damaged or unreadable package would vanish from the search
            // without a trace, and its files would silently come from elsewhere.
            logPrintf("Warning: package could not be read and is skipped: %s\n", path.c_str());
        }
    }
}

std::unique_ptr<File> FileSystemManager::open(const std::string& name) {
    // Runs before any file system sees the name; a refused name gives the caller the same null as
    // one not found.
    if (!acceptDataName(name)) {
        return nullptr;
    }
    for (auto it = fileSystems.rbegin(); it != fileSystems.rend(); ++it) {
        if (std::unique_ptr<File> file = (*it)->open(name, openMode)) {
            return file;
        }
    }
    return nullptr;
}

namespace {

// The holder is created empty on first use, so it does not depend on the order in which globals
// are initialized.
std::unique_ptr<FileSystemManager>& globalManager() {
    static std::unique_ptr<FileSystemManager> manager;
    return manager;
}

} // namespace

FileSystemManager* getFileSystemManager() {
    return globalManager().get();
}

void setFileSystemManager(std::unique_ptr<FileSystemManager> manager) {
    // The assignment deletes the previous manager together with its file systems, so pointers
    // obtained earlier from getFileSystemManager must not be used afterwards.
    globalManager() = std::move(manager);
}

} // namespace vx3d
