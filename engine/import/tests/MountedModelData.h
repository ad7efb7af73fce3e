#pragma once
// Model files read from one folder while the object lives: the folder is the data tree and the
// import library's readers are plugged in; both are taken back when it goes.
#include <filesystem>
#include <memory>

#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"

namespace vx3d::test {

class MountedModelData {
public:
    explicit MountedModelData(const std::filesystem::path& folder) {
        auto files = std::make_unique<FileSystemManager>(0);
        mounted = files->mountDirectory(folder.string());
        setFileSystemManager(std::move(files));
        registerModelImporters();
    }
    ~MountedModelData() {
        clearModelReaders();
        setFileSystemManager(nullptr);
    }
    MountedModelData(const MountedModelData&) = delete;
    MountedModelData& operator=(const MountedModelData&) = delete;

    // False when the folder could not be mounted (it does not exist).
    bool isMounted() const { return mounted; }

private:
    bool mounted = false;
};

} // namespace vx3d::test
