/*
 * Drives ByteCursor over a few known bytes and checks the values it reads, its position and its
 * failure state. CursorSource puts the same bytes in memory or in a file, so the first two tests
 * hold both backings to the same expectations. A failure sticks to the cursor, which is why each
 * failure case gets a fresh one. The later tests cover reads that clamp to the end, and windows
 * whose positions count from the start of the whole buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/ByteCursor.h"
#include "engine/files/MemoryFile.h"

namespace vx3d {
namespace {

using Order = ByteCursor::Order;

// The same bytes behind a memory cursor and behind a file cursor, so every case runs on both.
class CursorSource {
public:
    // The memory cursor takes this->bytes because plain bytes names the parameter here, and the
    // caller's vector may not outlive the cursor. The file is closed after writing and opened
    // again for reading before a cursor is put on it.
    CursorSource(const std::vector<uint8_t>& bytes, bool overFile, Order order) : bytes(bytes) {
        if (!overFile) {
            cursor = ByteCursor(this->bytes.data(), this->bytes.size(), order);
            return;
        }
        file.openWrite();
        file.write(bytes.data(), 1, bytes.size());
        file.close();
        file.openRead();
        cursor = ByteCursor(file, bytes.size(), order);
    }

    // Declared ahead of the cursor, so the bytes and the file are destroyed after it.
    std::vector<uint8_t> bytes;
    intern::MemoryFile file;
    ByteCursor cursor;
};

// Bytes 4 to 7 are 1.0f in big-endian order, and the first four, taken as a big-endian count, far
// exceed the ten bytes there are.
const std::vector<uint8_t> kSample = {0x12, 0x34, 0x56, 0x78, 0x3F, 0x80, 0x00, 0x00, 'a', 'b'};

TEST(ByteCursor, NumbersReadInTheCursorsByteOrderFromMemoryAndFromAFile) {
    struct Case { Order order; uint16_t first16; uint32_t next32; };
    // The same six bytes in both orders: 12 34 gives 0x1234 or 0x3412, and 56 78 3F 80 gives
    // 0x56783F80 or 0x803F7856.
    const Case cases[] = {
        {Order::kBigEndian, 0x1234, 0x56783F80},
        {Order::kLittleEndian, 0x3412, 0x803F7856},
    };
    for (bool overFile : {false, true}) {
        for (const Case& c : cases) {
            CursorSource source(kSample, overFile, c.order);
            ByteCursor& in = source.cursor;
            const std::string where = overFile ? "file" : "memory";
            EXPECT_EQ(in.readUInt16(), c.first16) << where;
            EXPECT_EQ(in.readUInt32(), c.next32) << where;
            EXPECT_EQ(in.tell(), 6u) << where;
            EXPECT_EQ(in.readUInt16(), 0u) << where;
            EXPECT_EQ(in.readChars(2), "ab") << where;
            EXPECT_FALSE(in.failed()) << where;
            EXPECT_EQ(in.remaining(), 0u) << where;
        }
        CursorSource source(kSample, overFile, Order::kBigEndian);
        source.cursor.skip(4);
        EXPECT_EQ(source.cursor.readFloat(), 1.0f);
    }
}

TEST(ByteCursor, AReadPastTheEndFailsLeavesTheCursorAtItsEndAndTheFailureStays) {
    struct Case {
        const char* what;
        size_t size;  // bytes of kSample the cursor sees
        void (*read)(ByteCursor&);
    };
    const Case cases[] = {
        {"a 16-bit number from one byte", 1, [](ByteCursor& in) { EXPECT_EQ(in.readUInt16(), 0u); }},
        {"a 32-bit number from three bytes", 3, [](ByteCursor& in) { EXPECT_EQ(in.readUInt32(), 0u); }},
        {"a byte from none", 0, [](ByteCursor& in) { EXPECT_EQ(in.readByte(), 0u); }},
        {"a length beyond the bytes", 10, [](ByteCursor& in) { EXPECT_EQ(in.readChars(11), ""); }},
        {"a negative length", 10, [](ByteCursor& in) { EXPECT_EQ(in.readChars(-1), ""); }},
        {"a counted text whose count is huge", 10, [](ByteCursor& in) { EXPECT_EQ(in.readString(), ""); }},
        {"a skip past the end", 4, [](ByteCursor& in) { EXPECT_FALSE(in.skip(5)); }},
        {"a negative skip", 4, [](ByteCursor& in) { EXPECT_FALSE(in.skip(-1)); }},
        {"a seek past the end", 4, [](ByteCursor& in) { EXPECT_FALSE(in.seek(5)); }},
    };
    for (bool overFile : {false, true}) {
        for (const Case& c : cases) {
            const std::vector<uint8_t> bytes(kSample.begin(), kSample.begin() + static_cast<long>(c.size));
            CursorSource source(bytes, overFile, Order::kBigEndian);
            ByteCursor& in = source.cursor;
            // The entry checks its own return value; the checks below are the same for all kinds
            // of failure. A 32-bit read from three bytes, for example, leaves tell() at 3, not at
            // 0.
            c.read(in);
            const std::string where = std::string(c.what) + (overFile ? " (file)" : " (memory)");
            EXPECT_TRUE(in.failed()) << where;
            EXPECT_EQ(in.tell(), c.size) << where;
            EXPECT_EQ(in.remaining(), 0u) << where;
            EXPECT_FALSE(in.has(1)) << where;
            EXPECT_FALSE(in.seek(0)) << where << ": nothing moves a failed cursor";
            EXPECT_EQ(in.readByte(), 0u) << where << ": nothing reads after a failure";
            EXPECT_TRUE(in.failed()) << where;
        }
    }
}

TEST(ByteCursor, ReadsThatEndAtTheEndOrClampToItDoNotFail) {
    const uint8_t text[] = {'a', 'b', 0, 'c', 'd', 'e', 'f'};
    ByteCursor in(text, sizeof text, Order::kBigEndian);
    // The limit of 1 bounds what is returned, not what is consumed: the b and the zero go too,
    // which leaves the position at 3.
    EXPECT_EQ(in.readZeroTerminated(1), "a") << "a long text is cut, the rest of it passed over";
    EXPECT_EQ(in.tell(), 3u);
    EXPECT_EQ(in.readZeroTerminated(10), "cdef") << "the end also ends a text";
    EXPECT_FALSE(in.failed());

    ByteCursor padded(text, sizeof text, Order::kBigEndian, 6);
    padded.skipAtMost(2);
    EXPECT_FALSE(padded.failed()) << "a pad byte missing at the very end is no damage";
    EXPECT_EQ(padded.tell(), 7u);
}

TEST(ByteCursor, AWindowAndASubCursorReportThePositionsOfTheWholeBuffer) {
    // The size 8 counts from the start of the buffer, not from the window's start at 2, so 8 - 2 =
    // 6 bytes remain.
    ByteCursor window(kSample.data(), 8, Order::kBigEndian, 2);
    EXPECT_EQ(window.tell(), 2u);
    EXPECT_EQ(window.remaining(), 6u);
    EXPECT_EQ(window.readUInt16(), 0x5678u);

    ByteCursor part;
    EXPECT_FALSE(window.sub(5, part)) << "only four bytes are left";
    ASSERT_TRUE(window.sub(2, part));
    EXPECT_EQ(part.tell(), 4u);
    EXPECT_EQ(part.end(), 6u);
    EXPECT_EQ(part.readUInt32(), 0u) << "a sub-cursor stops at its own end";
    EXPECT_TRUE(part.failed());
    EXPECT_FALSE(window.failed()) << "its parent is untouched";
    // The failed part stands at its own end, 6, so its position still tells the parent where to go
    // on.
    EXPECT_TRUE(window.seek(part.tell()));
    EXPECT_EQ(window.tell(), 6u);
    EXPECT_FALSE(window.seek(1)) << "before where the window began";
}

} // namespace
} // namespace vx3d
