#pragma once
// A folder that only this process made, below the temporary folder ($TMPDIR honoured), for
// fuzz targets whose reader takes a path: mkdtemp picks a fresh name with owner-only access, so
// nothing of another user's or another run's can stand in its place. Removed at exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline const std::string& privateTempFolder() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string& folder = *new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvelon_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(privateTempFolder(), ignored);
        });
        return pattern;
    }());
    return folder;
}

// Writes the bytes to name inside the private folder (replacing it) and answers its path.
inline std::string writePrivateTempFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = privateTempFolder() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr || (size > 0 && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}
