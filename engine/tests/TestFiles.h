#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Writes bytes to a file made for a test, making its folders first.
inline void writeTestFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The whole file; empty when it cannot be read. Copied buffer by buffer: a character at a time,
// the unoptimized, sanitized test build spends seconds over a screenshot.
inline std::string readTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    return bytes.str();
}
