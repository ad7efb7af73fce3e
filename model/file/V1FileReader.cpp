/*
 * Decodes big-endian fields while keeping its own count of the file position. Fixed-size fields
 * pass through readExactly or readWord, which advance position only after a successful read.
 * getRemaining is worked out from that count, and requireRecords tests lengths against it before
 * getString allocates or skipRead seeks. Moving the file by other means while a reader is in use
 * would therefore make these checks wrong.
 */
#include "model/file/V1FileReader.h"

#include <bit>
#include <cerrno>
#include <cmath>

#include "engine/files/File.h"
#include "engine/files/FileIO.h"
#include "model/file/V1FileIOException.h"

namespace {

[[noreturn]] void refuseNotANumber(const std::string& name) {
    throwV1FileIOException(name.empty() ? "Damaged file: Invalid number" : "Damaged file: Invalid number (" + name + ")");
}

} // namespace

V1FileReader::V1FileReader(vx3d::File& file) : file(file) {
    const int32_t start = file.tell();
    // A negative tell cast to unsigned would be huge and leave getRemaining at 0, so it counts as
    // the start.
    position = start > 0 ? static_cast<uint64_t>(start) : 0;
    size = file.getSize();
}

void V1FileReader::readExactly(void* buffer, size_t count, const char* failure) {
    errno = 0;
    if (file.read(buffer, count, 1) != 1) {
        throwV1FileIOSystemException(failure);
    }
    position += count;
}

uint8_t V1FileReader::getChar8() {
    uint8_t byte = 0;
    readExactly(&byte, 1, "Could not read from file (getChar8)");
    return byte;
}

uint32_t V1FileReader::readWord(const char* failure) {
    uint32_t word = 0;
    errno = 0;
    if (!vx3d::readUInt32BE(file, word)) {
        throwV1FileIOSystemException(failure);
    }
    position += 4;
    return word;
}

int32_t V1FileReader::getInt32() {
    return static_cast<int32_t>(readWord("Could not read from file (getInt32)"));
}

float V1FileReader::getFloat32(const char* name) {
    const float value = std::bit_cast<float>(readWord("Could not read from file (getFloat32)"));
    if (!std::isfinite(value)) {
        refuseNotANumber(name != nullptr ? name : "");
    }
    return value;
}

void V1FileReader::getFloat32Block(float* out, size_t count, const std::function<std::string(size_t)>& nameOf) {
    if (count == 0) {
        return;
    }
    readExactly(out, count * 4, "Could not read from file (getFloat32)");
    auto* bytes = reinterpret_cast<const uint8_t*>(out);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* b = bytes + i * 4;
        // Converts in place: the four bytes of element i are combined before out[i] overwrites
        // them, and later elements are still raw. Bytes 3F 80 00 00 give 0x3F800000, which is
        // 1.0f.
        const uint32_t word = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
        out[i] = std::bit_cast<float>(word);
        if (!std::isfinite(out[i])) {
            refuseNotANumber(nameOf ? nameOf(i) : "");
        }
    }
}

vx3d::Vector3 V1FileReader::getVector3() {
    vx3d::Vector3 vector;
    vector.x = getFloat32();
    vector.y = getFloat32();
    vector.z = getFloat32();
    return vector;
}

std::string V1FileReader::getString() {
    const int32_t length = getInt32();
    // Must come before the cast to size_t, which would turn a negative length into a huge
    // allocation.
    requireRecords(length, 1, "Invalid string length");
    std::string text(static_cast<size_t>(length), '\0');
    if (length > 0) {
        readExactly(text.data(), text.size(), "Could not read from file (getChar8)");
    }
    return text;
}

void V1FileReader::skipRead(uint32_t count) {
    requireRecords(count, 1, "Invalid chunk size");
    if (count == 0) {
        return;
    }
    // Seeks are 32-bit signed; a skip past 2 GiB goes in two steps.
    uint64_t left = count;
    while (left > 0) {
        // A count of 0x90000000 takes 0x40000000 twice, then 0x10000000.
        const uint32_t step = left > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(left);
        errno = 0;
        if (!file.seek(static_cast<int32_t>(step), vx3d::File::kSeekCurrent)) {
            throwV1FileIOSystemException("Could not read from file (V1FileChunk::skipRead)");
        }
        left -= step;
    }
    position += count;
}

void V1FileReader::skipReserved(size_t count) {
    uint8_t bytes[64];
    while (count > 0) {
        // A count of 100 is read as 64 and then 36, so the local array is never overrun.
        const size_t step = count < sizeof bytes ? count : sizeof bytes;
        readExactly(bytes, step, "Could not read from file (getChar8)");
        count -= step;
    }
}

void V1FileReader::requireRecords(int64_t count, int64_t recordSize, const char* what) {
    // The sign is tested first because the casts would hide it. With 10 bytes left, 2 records of 4
    // pass and 3 are refused, needing 12.
    if (count < 0 || static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize) > getRemaining()) {
        throwV1FileIOException(std::string("Damaged file: ") + what);
    }
}
