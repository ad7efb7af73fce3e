/*
 * Gives a test its own directory under the system temp folder: construction clears and recreates
 * it, the helpers resolve names inside it, and destruction deletes the whole tree.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder for one test, removed with everything in it when the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag) {
        path = std::filesystem::temp_directory_path() /
               ("vx3d_" + tag + "_" + std::to_string(::getpid()));
        // A process id can come round again, so leftovers of an earlier run are cleared. Two live
        // objects with the same tag in one process would share this path.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Without owner rights the folder's entries could not be removed; the error_code overloads
        // keep the destructor from throwing.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path / name).string(); }

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << bytes;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path path;
};
