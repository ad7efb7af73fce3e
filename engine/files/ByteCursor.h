#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx3d {

class File;

// Reads numbers and texts in one byte order from a bounded run of bytes, held in memory or
// read through a File, with a position that advances. Positions count from the start of the
// memory buffer (or of the file), so a window or a sub-cursor reports the positions of the
// whole buffer, as chunk walkers need.
//
// The truncation rule every reader of outside bytes shares: a read that would pass the end
// reads nothing, yields zero (or an empty text), leaves the cursor at its end and marks it
// failed. The failure stays, so a caller checks failed() once after a run of reads. Lengths
// and counts are compared with what is left in 64-bit arithmetic before anything is read.
class ByteCursor {
public:
    enum class Order { kBigEndian, kLittleEndian };

    ByteCursor() = default;
    // The bytes [start, end) of data.
    ByteCursor(const uint8_t* data, size_t end, Order order = Order::kBigEndian, size_t start = 0);
    // The file from its current position (0 when unknown) up to size bytes from its start.
    // Positions beyond what the File interface can seek to (2 GiB) count as past the end.
    ByteCursor(File& file, uint64_t size, Order order);

    // count bytes into out, all or nothing.
    bool read(void* out, uint64_t count);
    uint8_t readByte();
    bool readBool() { return readByte() != 0; }
    uint16_t readUInt16();
    uint32_t readUInt32();
    int32_t readInt32() { return static_cast<int32_t>(readUInt32()); }
    float readFloat();
    // length bytes as a text; a negative length or one beyond the end fails.
    std::string readChars(int64_t length);
    // An int32 length, then that many bytes.
    std::string readString() { return readChars(readInt32()); }
    // Through the zero byte, keeping at most maxChars characters so that a long text never
    // shifts what follows it. Running into the end also ends the text, without failing.
    std::string readZeroTerminated(size_t maxChars);

    // Moves past count bytes; beyond the end (or negative) fails.
    bool skip(int64_t count);
    // Moves past count bytes or to the end, whichever comes first; never fails. For the pad
    // byte a chunk may leave off at the very end of its parent.
    void skipAtMost(uint64_t count);
    // Moves to an absolute position inside the cursor's bytes (from where it began to its
    // end); elsewhere fails.
    bool seek(uint64_t position);

    // Whether count more bytes are left; never fails the cursor.
    bool has(int64_t count) const { return count >= 0 && static_cast<uint64_t>(count) <= remaining(); }
    uint64_t remaining() const { return endPosition - position; }
    uint64_t tell() const { return position; }
    uint64_t end() const { return endPosition; }
    // The bytes at the position, for a memory cursor; null for a file.
    const uint8_t* current() const { return data == nullptr ? nullptr : data + position; }
    bool failed() const { return failedRead; }
    // Marks the cursor failed (a value read was out of range); it then stands at its end.
    void fail();

    // The next length bytes of a memory cursor as a cursor of their own, which reports the
    // same positions; false (this cursor unchanged) when they are not all there.
    bool sub(uint64_t length, ByteCursor& out) const;

private:
    // Moves past count bytes and returns where they start, or fails and returns null.
    const uint8_t* take(uint64_t count);
    uint32_t word(const uint8_t* bytes) const;

    const uint8_t* data = nullptr;
    File* file = nullptr;
    Order order = Order::kBigEndian;
    uint64_t beginPosition = 0;
    uint64_t position = 0;
    uint64_t endPosition = 0;
    bool failedRead = false;
};

} // namespace vx3d
