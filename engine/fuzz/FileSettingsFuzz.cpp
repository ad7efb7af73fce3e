// Feeds arbitrary bytes to the settings-file reader as a file of one key: every get must
// either find a value or leave the caller's value alone, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/FileSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = (std::filesystem::temp_directory_path() / "vx3d_settings_fuzz").string();
    vx3d::system::FileSettings settings(root, "Fuzz", false);
    const std::string& path = settings.getFilePath();
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    for (const char* name : {"a", "Good", "int", "str", "x y"}) {
        int number = 0;
        bool flag = false;
        std::string text;
        settings.getInt(name, number);
        settings.getBool(name, flag);
        settings.getString(name, text);
    }
    settings.setInt("written", 1);  // rewrites what could be read
    return 0;
}
