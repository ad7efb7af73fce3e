/*
 * Serves reads from a private block of memory, filled once from another file or from a caller's
 * bytes. The complete flag governs what follows: without it read delivers nothing, seek refuses,
 * and openRead and close report false. read and seek move one shared position and keep it within
 * 0..size.
 */
#include "engine/files/MemCopiedFile.h"

#include <cstring>
#include <limits>
#include <new>

namespace vx3d {

namespace intern {

MemCopiedFile::MemCopiedFile(std::unique_ptr<File> source) {
    if (!source) {
        return;
    }
    path = source->getPath();
    name = source->getName();
    if (source->openRead()) {
        size = source->getSize();
        // Positions are 32-bit signed; a larger source cannot be addressed and stays incomplete.
        if (size > 0 && size <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            data.reset(new (std::nothrow) uint8_t[size]);
            // The whole source is read as one item, so a source that delivers fewer bytes than its
            // stated size counts as failed. A failed allocation leaves data null and skips the
            // read.
            complete = data && source->read(data.get(), size, 1) == 1;
        }
        source->close();
    }
    // A partly filled block is dropped, so no half-read content can be served; name and path stay
    // available.
    if (!complete) {
        data.reset();
        size = 0;
    }
}

std::unique_ptr<MemCopiedFile> MemCopiedFile::MemCopiedFileFromMemory(const void* data,
                                                                      uint32_t size,
                                                                      const std::string& name,
                                                                      const std::string& path) {
    std::unique_ptr<MemCopiedFile> file(new MemCopiedFile());
    file->name = name;
    file->path = path;
    if (size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        return file;  // incomplete: positions could not reach the end
    }
    if (size > 0) {
        file->data.reset(new (std::nothrow) uint8_t[size]);
        // A failed allocation still returns a file object, one that is not marked complete, rather
        // than null.
        if (!file->data) {
            return file;
        }
        std::memcpy(file->data.get(), data, size);
    }
    file->size = size;
    file->complete = true;
    return file;
}

bool MemCopiedFile::openRead() {
    reading = true;
    position = 0;
    atEnd = false;
    return complete;
}

size_t MemCopiedFile::read(void* buffer, size_t itemSize, size_t count) {
    if (!complete || itemSize == 0) {
        return 0;
    }
    // Counts in whole items: with size 10, position 4 and two items of 4 bytes asked for, 6 / 4
    // gives one item, the position moves to 8 and the last 2 bytes stay unread. The zero check
    // above keeps this division valid.
    const size_t available = (size - position) / itemSize;
    const size_t items = count < available ? count : available;
    if (items < count) {
        atEnd = true;  // fewer bytes than one more item are left
    }
    if (items > 0) {
        std::memcpy(buffer, data.get() + position, items * itemSize);
        position += static_cast<uint32_t>(items * itemSize);
    }
    return items;
}

bool MemCopiedFile::seek(int32_t offset, int origin) {
    if (!complete) {
        return false;
    }
    int64_t target = 0;
    // The target is stored only after it passes the range check, so a refused seek leaves the
    // position where it was.
    if (!seekTarget(offset, origin, position, size, target)) {
        return false;
    }
    position = static_cast<uint32_t>(target);
    return true;
}

bool MemCopiedFile::close() {
    reading = false;
    return complete;
}

std::unique_ptr<File> MemCopiedFile::clone() const {
    // Built by hand, because MemCopiedFileFromMemory would mark an empty copy as complete.
    if (!complete) {
        std::unique_ptr<MemCopiedFile> copy(new MemCopiedFile());
        copy->name = name;
        copy->path = path;
        return copy;
    }
    // Copies the bytes again, so the clone has its own block and position and may outlive this
    // file.
    return MemCopiedFileFromMemory(data.get(), size, name, path);
}

} // namespace intern

std::unique_ptr<File> createMemCopiedFile(std::unique_ptr<File> file) {
    if (!file) {
        return nullptr;
    }
    return std::make_unique<intern::MemCopiedFile>(std::move(file));
}

} // namespace vx3d
