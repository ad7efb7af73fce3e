#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder for one test, removed with everything in it when the test ends. The process
// id keeps concurrent runs of the same test apart.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("vx3d_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    const std::filesystem::path path;
};
