#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/ZipEntry.h"
#include "engine/files/ZipPackageWriter.h"

// Helpers shared by the package tests: contents made by code, packages made by the writer and
// held in memory, and the byte offsets of the ZIP records for tests that damage them.
namespace package_test {

inline std::vector<uint8_t> makeContent(size_t size, uint32_t seed) {
    // Text-like bytes with some repetition, so deflate has something to do.
    std::vector<uint8_t> out(size);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        out[i] = static_cast<uint8_t>((i % 7 == 0) ? 'a' + (state >> 16) % 26 : " xyz\n"[(state >> 20) % 5]);
    }
    return out;
}

inline std::unique_ptr<vx3d::File> memoryPackage(const std::vector<uint8_t>& bytes) {
    return vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                                                "package.vxp", "package.vxp");
}

// Offsets of every record with the signature, in file order.
inline std::vector<size_t> findRecords(const std::vector<uint8_t>& bytes, uint32_t signature) {
    std::vector<size_t> offsets;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (vx3d::loadUInt32LE(bytes.data() + i) == signature) {
            offsets.push_back(i);
        }
    }
    return offsets;
}

inline void putLE16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void putLE32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    putLE16(bytes, at, static_cast<uint16_t>(value));
    putLE16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

// Field offsets from the start of each record (signature included).
inline constexpr size_t kLocalFlags = 6;
inline constexpr size_t kLocalMethod = 8;
inline constexpr size_t kLocalUncompressedSize = 22;
inline constexpr size_t kLocalHeaderLength = 30;
inline constexpr size_t kCentralFlags = 8;
inline constexpr size_t kCentralMethod = 10;
inline constexpr size_t kCentralCrc = 16;
inline constexpr size_t kCentralUncompressedSize = 24;

} // namespace package_test

#include <fstream>

#include "engine/files/Encipher.h"

namespace package_test {

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> enciphered(std::vector<uint8_t> bytes) {
    EXPECT_TRUE(vx3d::encipherBuffer(vx3d::CipherScheme::Second, bytes.data(), bytes.size()));
    return bytes;
}

// A package with one text entry per (name, content) pair; the first is stored, the rest deflated.
inline std::vector<uint8_t> textPackage(const std::vector<std::pair<std::string, std::string>>& entries) {
    vx3d::ZipPackageWriter writer;
    bool deflate = false;
    for (const auto& [name, content] : entries) {
        EXPECT_TRUE(writer.addEntry(name, std::vector<uint8_t>(content.begin(), content.end()), deflate));
        deflate = true;
    }
    return writer.build();
}

inline std::string readText(vx3d::File* file) {
    if (!file || !file->openRead()) {
        return "<none>";
    }
    std::string text(file->getSize(), '\0');
    if (!text.empty() && file->read(text.data(), text.size(), 1) != 1) {
        return "<unreadable>";
    }
    return text;
}

} // namespace package_test
