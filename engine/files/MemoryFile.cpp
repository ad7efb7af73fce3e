#include "engine/files/MemoryFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vx3d {

namespace intern {

MemoryFile::~MemoryFile() {
    std::free(data);
}

bool MemoryFile::openRead() {
    if (reading || writing) {
        return false;
    }
    position = 0;
    atEnd = false;
    reading = true;
    return true;
}

bool MemoryFile::openWrite() {
    if (reading || writing) {
        return false;
    }
    position = 0;
    atEnd = false;
    writing = true;
    return true;
}

bool MemoryFile::close() {
    if (!reading && !writing) {
        return false;
    }
    position = 0;
    reading = false;
    writing = false;
    atEnd = false;
    return true;
}

// Grows the block to hold need bytes: at least double the old capacity (and at least 4 kB),
// so that writing n bytes a few at a time copies O(n) bytes in all. A failed growth keeps the old block, capacity and contents; dropping them
// (or losing the old pointer to realloc's null) would corrupt a snapshot already written.
bool MemoryFile::reserve(size_t need) {
    if (need <= capacity) {
        return true;
    }
    if (need > kMaxLength) {
        return false;
    }
    constexpr size_t kMinimumCapacity = 4096;
    size_t newCapacity = std::max({need, capacity * 2, kMinimumCapacity});
    if (newCapacity > kMaxLength) {
        newCapacity = kMaxLength;
    }
    void* grown = std::realloc(data, newCapacity);
    if (!grown) {
        return false;
    }
    data = static_cast<uint8_t*>(grown);
    capacity = newCapacity;
    return true;
}

size_t MemoryFile::write(const void* buffer, size_t itemSize, size_t count) {
    if (!writing) {
        return 0;
    }
    if (itemSize != 0 && count > kMaxLength / itemSize) {
        return 0;  // more than the file can ever hold; also keeps the product from wrapping
    }
    const size_t bytes = itemSize * count;
    if (bytes == 0) {
        return count;
    }
    const size_t need = position + bytes;
    if (!reserve(need)) {
        return 0;
    }
    std::memcpy(data + position, buffer, bytes);
    position = need;
    if (need > length) {
        length = need;
    }
    return count;
}

size_t MemoryFile::read(void* buffer, size_t itemSize, size_t count) {
    if (!reading || itemSize == 0) {
        return 0;
    }
    const size_t remaining = length - position;
    if (count <= remaining / itemSize) {
        const size_t bytes = itemSize * count;
        if (bytes > 0) {
            std::memcpy(buffer, data + position, bytes);
        }
        position += bytes;
        return count;
    }
    // Past the end: deliver every remaining byte, a partial last item included, and count only
    // the whole items. The caller's buffer holds count items, so the rest fits.
    atEnd = true;
    if (remaining > 0) {
        std::memcpy(buffer, data + position, remaining);
    }
    position = length;
    return remaining / itemSize;
}

bool MemoryFile::seek(int32_t offset, int origin) {
    if (!reading && !writing) {
        return false;
    }
    int64_t target = 0;
    if (!seekTarget(offset, origin, static_cast<int64_t>(position), static_cast<int64_t>(length), target)) {
        return false;
    }
    position = static_cast<size_t>(target);
    return true;
}

std::unique_ptr<File> MemoryFile::clone() const {
    return std::make_unique<MemoryFile>();
}

} // namespace intern

std::unique_ptr<File> createMemoryFile() {
    return std::make_unique<intern::MemoryFile>();
}

} // namespace vx3d
