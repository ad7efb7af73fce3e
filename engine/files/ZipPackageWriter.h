#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx3d {

// Builds a ZIP package the engine can mount: local headers with their sizes (never a data
// descriptor), stored or raw-deflated entries, the central directory right after the last
// entry and the end record. Used by the package tool and by tests; the engine itself only reads.
class ZipPackageWriter {
public:
    // name is stored with '/' separators ('\' is turned into '/'); deflate chooses method 8
    // over stored. False when the package would outgrow the 32-bit ZIP fields.
    bool addEntry(const std::string& name, const std::vector<uint8_t>& data, bool deflate);

    // The finished package; the writer can go on adding entries afterwards.
    std::vector<uint8_t> build() const;

    // Writes the package to a disk file (system path); false when that fails.
    bool writeToFile(const std::string& path) const;

private:
    struct Record {
        std::string name;
        uint32_t localHeaderOffset;
        uint32_t compressedSize;
        uint32_t uncompressedSize;
        uint32_t crc32;
        uint16_t method;
    };

    static void putHeaderFields(std::vector<uint8_t>& out, const Record& record);

    std::vector<uint8_t> entryBytes;  // local headers and data, in order
    std::vector<Record> records;
};

} // namespace vx3d
