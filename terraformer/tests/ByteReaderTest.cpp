/*
 * Checks ByteReader against bytes in memory, first by reading back what ByteWriter produced, then
 * on arrays written by hand for byte order and failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "terraformer/file/ByteReader.h"
#include "terraformer/file/ByteWriter.h"

namespace terraformer {

TEST(ByteReader, ReadsWhatTheWriterWroteBigEndian) {
    ByteWriter out;
    out.writeTag(makeTag("TERA"));
    out.writeInt32(-2);
    out.writeFloat(0.5f);
    out.writeBool(true);
    out.writeBool(false);
    out.writeString("abc");
    out.writeZeros(2);
    out.writeChars("xy");
    // The explicit length is needed because the literal contains zero bytes. -2 is FF FF FF FE and
    // 0.5 is 3F 00 00 00, high byte first.
    ASSERT_EQ(out.bytes.substr(0, 12), std::string("TERA\xFF\xFF\xFF\xFE\x3F\x00\x00\x00", 12));

    ByteReader in(reinterpret_cast<const uint8_t*>(out.bytes.data()), out.bytes.size());
    EXPECT_EQ(in.readUInt32(), makeTag("TERA"));
    EXPECT_EQ(in.readInt32(), -2);
    EXPECT_EQ(in.readFloat(), 0.5f);
    EXPECT_TRUE(in.readBool());
    EXPECT_FALSE(in.readBool());
    EXPECT_EQ(in.readString(), "abc");
    in.skip(2);
    EXPECT_EQ(in.readChars(2), "xy");
    EXPECT_FALSE(in.failed());
    // Nothing left over shows that the reads used up exactly what the writes produced.
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteReader, TheLittleEndianCountAndAnyNonZeroBoolRead) {
    // Low byte first, 01 01 00 00 is 1 + 256 = 257.
    const uint8_t bytes[] = {0x01, 0x01, 0x00, 0x00, 0x7F};
    ByteReader in(bytes, sizeof bytes, ByteReader::Order::kLittleEndian);
    EXPECT_EQ(in.readInt32(), 257);
    EXPECT_TRUE(in.readBool());
}

TEST(ByteReader, AReadPastTheEndFailsAndTheFailureStays) {
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {"an int32 from three bytes", {1, 2, 3}},
        {"a length beyond the bytes", {0, 0, 0, 9, 'a'}},
        {"a negative length", {0xFF, 0xFF, 0xFF, 0xFE, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        ByteReader in(c.bytes.data(), c.bytes.size());
        // The three-byte case is the integer one; the others begin with a four-byte length, 9 with
        // one byte following and -2 with two.
        if (c.bytes.size() == 3) {
            EXPECT_EQ(in.readInt32(), 0) << c.what;
        } else {
            EXPECT_EQ(in.readString(), "") << c.what;
        }
        EXPECT_TRUE(in.failed()) << c.what;
        EXPECT_EQ(in.readByte(), 0) << c.what << ": nothing reads after a failure";
        EXPECT_FALSE(in.has(1)) << c.what;
    }
    const uint8_t four[] = {1, 2, 3, 4};
    ByteReader in(four, sizeof four);
    EXPECT_TRUE(in.has(4));
    EXPECT_FALSE(in.has(5));
    EXPECT_FALSE(in.has(-1));
    // A negative skip has to fail even though all four bytes are still unread.
    in.skip(-1);
    EXPECT_TRUE(in.failed());
}

} // namespace terraformer
