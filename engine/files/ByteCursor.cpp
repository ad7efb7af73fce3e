/*
 * Reads bounded binary data under one failure rule for memory and files. The typed reads go
 * through read(), which checks the length, fetches the bytes and advances the position; the skips
 * go through seek(). fail() sets a lasting flag and puts the position at the end, so remaining()
 * is 0 from then on. For a file, position mirrors the file's own offset, so nothing else may move
 * the file between calls.
 */
#include "engine/files/ByteCursor.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/files/ByteOrder.h"
#include "engine/files/File.h"

namespace vx3d {

namespace {

// The File interface seeks with a signed 32-bit offset.
constexpr uint64_t kFileSeekLimit = static_cast<uint64_t>(INT32_MAX);

} // namespace

ByteCursor::ByteCursor(const uint8_t* data, size_t end, Order order, size_t start)
    : data(data), order(order), endPosition(end) {
    // A start past the end is pulled back to it, giving an empty cursor; remaining() subtracts
    // unsigned numbers and would wrap otherwise.
    beginPosition = position = start <= end ? start : end;
}

ByteCursor::ByteCursor(File& file, uint64_t size, Order order) : file(&file), order(order) {
    const int32_t at = file.tell();
    position = at < 0 ? 0 : static_cast<uint64_t>(at);
    endPosition = size < kFileSeekLimit ? size : kFileSeekLimit;
    if (position > endPosition) {
        position = endPosition;
    }
    beginPosition = position;
}

void ByteCursor::fail() {
    failedRead = true;
    position = endPosition;
}

bool ByteCursor::read(void* out, uint64_t count) {
    // count is compared with what is left instead of being added to position, so a huge count
    // cannot overflow.
    if (failedRead || count > remaining()) {
        fail();
        return false;
    }
    if (count == 0) {
        return true;
    }
    if (file != nullptr) {
        // Asks for one item of count bytes, so any result but 1 means the bytes did not all
        // arrive.
        if (file->read(out, static_cast<size_t>(count), 1) != 1) {
            fail();
            return false;
        }
    } else {
        std::memcpy(out, data + position, static_cast<size_t>(count));
    }
    position += count;
    return true;
}

// Bytes 00 00 01 02 give 258 in big-endian and 33619968 in little-endian order.
uint32_t ByteCursor::word(const uint8_t* bytes) const {
    return order == Order::kBigEndian ? loadUInt32BE(bytes) : loadUInt32LE(bytes);
}

uint8_t ByteCursor::readByte() {
    uint8_t value = 0;
    return read(&value, 1) ? value : 0;
}

uint16_t ByteCursor::readUInt16() {
    uint8_t bytes[2];
    if (!read(bytes, sizeof bytes)) {
        return 0;
    }
    return order == Order::kBigEndian ? loadUInt16BE(bytes) : loadUInt16LE(bytes);
}

uint32_t ByteCursor::readUInt32() {
    uint8_t bytes[4];
    return read(bytes, sizeof bytes) ? word(bytes) : 0;
}

// The bits are taken as they are, so infinities and NaN pass through, unlike in readChunkFloat32.
// A failed read gives 0.0.
float ByteCursor::readFloat() { return std::bit_cast<float>(readUInt32()); }

std::string ByteCursor::readChars(int64_t length) {
    // Tested before the string is allocated, so a damaged length cannot ask for memory beyond the
    // bytes that are left.
    if (length < 0 || !has(length)) {
        fail();
        return {};
    }
    std::string text(static_cast<size_t>(length), '\0');
    if (!read(text.data(), static_cast<uint64_t>(length))) {
        return {};
    }
    return text;
}

std::string ByteCursor::readZeroTerminated(size_t maxChars) {
    std::string text;
    while (!failedRead && remaining() > 0) {
        const char c = static_cast<char>(readByte());
        if (c == '\0') {
            break;
        }
        // Bytes past the limit are still consumed: with maxChars 3, "abcdef" and its zero advance
        // the cursor by 7 and give "abc".
        if (text.size() < maxChars) {
            text.push_back(c);
        }
    }
    return text;
}

bool ByteCursor::skip(int64_t count) {
    if (failedRead || count < 0 || !has(count)) {
        fail();
        return false;
    }
    return seek(position + static_cast<uint64_t>(count));
}

void ByteCursor::skipAtMost(uint64_t count) {
    if (failedRead) {
        return;
    }
    const uint64_t step = count < remaining() ? count : remaining();
    if (!seek(position + step)) {
        fail();
    }
}

bool ByteCursor::seek(uint64_t target) {
    // Seeking does not revive a failed cursor. The lower bound keeps a sub-cursor from stepping
    // back into its parent's bytes.
    if (failedRead || target < beginPosition || target > endPosition) {
        fail();
        return false;
    }
    if (file != nullptr && !file->seek(static_cast<int32_t>(target), File::kSeekStart)) {
        fail();
        return false;
    }
    position = target;
    return true;
}

bool ByteCursor::sub(uint64_t length, ByteCursor& out) const {
    if (data == nullptr || length > remaining()) {
        return false;
    }
    // The end is absolute: at position 20, a length of 8 gives the bytes [20, 28). This cursor
    // does not advance, so the caller skips them itself.
    out = ByteCursor(data, static_cast<size_t>(position + length), order, static_cast<size_t>(position));
    return true;
}

} // namespace vx3d
