/*
 * Mounts a package by walking it once from the front, stepping over local entries and collecting
 * the central headers into entries. The constructor runs that walk and sets valid, which open()
 * tests before anything else. open() then searches the collected names and hands the matching
 * entry to a new ZipFile, which does the reading.
 */
#include "engine/files/ZipFileSystem.h"

#include "engine/files/ByteCursor.h"
#include "engine/files/ByteOrder.h"
#include "engine/files/DataName.h"
#include "engine/files/ZipFile.h"

namespace vx3d {

// When the file is null or does not open, valid stays false, and open() returns before it would
// use packageFile.
ZipFileSystem::ZipFileSystem(std::unique_ptr<File> file) : packageFile(std::move(file)) {
    if (packageFile && packageFile->openRead()) {
        valid = readDirectory();
        // Every opened entry reads through its own clone, so the package itself can be closed.
        packageFile->close();
    }
}

bool ZipFileSystem::readDirectory() {
    entries.clear();
    if (!packageFile->seek(0, File::kSeekStart)) {
        return false;
    }
    // Every position and length is checked against the package's size, so a damaged length
    // ends the walk instead of reaching past the end.
    ByteCursor reader(*packageFile, packageFile->getSize(), ByteCursor::Order::kLittleEndian);
    // Zero stands for no central header found.
    int64_t centralDirectoryOffset = 0;
    for (;;) {
        const uint32_t signature = reader.readUInt32();
        if (reader.failed()) {
            break;
        }
        if (signature == zip::kLocalHeaderSignature) {
            uint8_t header[zip::kLocalHeaderSize];
            if (!reader.read(header, sizeof header)) {
                break;
            }
            const uint16_t flags = loadUInt16LE(header + 2);
            const uint32_t compressedSize = loadUInt32LE(header + 14);
            const uint16_t nameLength = loadUInt16LE(header + 22);
            const uint16_t extraLength = loadUInt16LE(header + 24);
            // The skip needs the compressed size from this header; with a data descriptor it would
            // follow the data, and the next header could not be found. The sum is made in 64 bits,
            // so a large size cannot wrap.
            if ((flags & ZipEntry::kFlagDataDescriptor) != 0 ||
                !reader.skip(int64_t{nameLength} + extraLength + compressedSize)) {
                break;
            }
        } else if (signature == zip::kCentralHeaderSignature) {
            // The signature's 4 bytes are already consumed. A walk that breaks off after this
            // point still mounts, with the entries completed so far.
            centralDirectoryOffset = static_cast<int64_t>(reader.tell()) - 4;
            uint8_t header[zip::kCentralHeaderSize];
            if (!reader.read(header, sizeof header)) {
                break;
            }
            ZipEntry entry;
            entry.flags = loadUInt16LE(header + 4);
            entry.method = loadUInt16LE(header + 6);
            entry.crc32 = loadUInt32LE(header + 12);
            entry.compressedSize = loadUInt32LE(header + 16);
            entry.uncompressedSize = loadUInt32LE(header + 20);
            const uint16_t nameLength = loadUInt16LE(header + 24);
            const uint16_t extraLength = loadUInt16LE(header + 26);
            const uint16_t commentLength = loadUInt16LE(header + 28);
            // Kept as read; ZipFile::positionAtData() checks it when the entry is opened.
            entry.localHeaderOffset = loadUInt32LE(header + 38);
            entry.name.resize(nameLength);
            if (!reader.read(entry.name.data(), nameLength) ||
                !reader.skip(int64_t{extraLength} + commentLength)) {
                break;
            }
            // open() converts the wanted name the same way, so both sides compare with equal
            // separators.
            toPackageSeparators(entry.name);
            entries.push_back(std::move(entry));
        } else {
            // The end of the central directory, or anything unknown, ends the walk.
            break;
        }
    }
    return centralDirectoryOffset != 0;
}

// The ZipFile comes back unopened, and even for an entry it does not support; the caller learns
// that from isSupported() or a failing openRead().
std::unique_ptr<File> ZipFileSystem::open(const std::string& name, int openMode) {
    if (!valid || !isSafeDataName(name)) {
        return nullptr;
    }
    std::string wanted = name;
    toPackageSeparators(wanted);
    for (const ZipEntry& entry : entries) {
        if (packageNamesEqual(entry.name, wanted, openMode)) {
            // The clone is made from a closed package file; ZipFile::openRead() opens it.
            std::unique_ptr<File> packageClone = packageFile->clone();
            if (!packageClone) {
                return nullptr;
            }
            return std::make_unique<ZipFile>(entry, std::move(packageClone), openMode);
        }
    }
    return nullptr;
}

} // namespace vx3d
