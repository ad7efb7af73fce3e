/*
 * Checks the byte layout of the track format's values, chunks, segment records and vertices. Each
 * object is written into a fresh stream, and the bytes are compared with literals or, for a whole
 * chunk tree, read back through the test parser. The expected sizes and offsets are spelled out as
 * numbers, so a field that moves or changes its width makes a test fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "converter/Heading.h"
#include "converter/VXchunk.h"
#include "converter/VXtracksegment.h"
#include "converter/VXvalues.h"
#include "converter/VXvertex.h"
#include "converter/tests/TrackParser.h"

namespace rct2vx {
namespace {

// Works for whatever has a const write(VXoutputStream&), so values, chunks, segments and vertices
// can share it.
std::vector<uint8_t> bytesOf(const auto& writable) {
    VXoutputStream out;
    writable.write(out);
    return out.bytes;
}

TEST(VXvalues, FieldsAreBigEndianWithFFForTrueAndColoursStoredBlueGreenRed) {
    EXPECT_EQ(bytesOf(VXboolValue{true}), (std::vector<uint8_t>{0xFF}));
    EXPECT_EQ(bytesOf(VXboolValue{false}), (std::vector<uint8_t>{0x00}));
    // Red 47, green 64 and blue 63 come out in reverse as 0x2F last, 0x40 and 0x3F, after an extra
    // byte of 0.
    EXPECT_EQ(bytesOf(VXcolourValue{VXcolour(47, 64, 63)}), (std::vector<uint8_t>{0x00, 0x3F, 0x40, 0x2F}));
    EXPECT_EQ(bytesOf(VXint32Value{-2}), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(bytesOf(VXuint32Value{0x42455A52}), (std::vector<uint8_t>{'B', 'E', 'Z', 'R'}));
    EXPECT_EQ(bytesOf(VXfloatValue{1.0}), (std::vector<uint8_t>{0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(bytesOf(VXstringValue{""}), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(VXstringValue{"ab"}), (std::vector<uint8_t>{0, 0, 0, 2, 'a', 'b'}));
    EXPECT_EQ(bytesOf(VXzeroBlock{3, "x"}), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(VXchunk, BaseWritesFourAsterisksAndItsRawData) {
    VXchunk chunk;
    chunk.rawData = {1, 2};
    EXPECT_EQ(chunk.getSize(), 2u);
    // The size counts the raw data, yet write() puts out the tag alone; the data comes from
    // writeData(), checked below.
    EXPECT_EQ(bytesOf(chunk), (std::vector<uint8_t>{'*', '*', '*', '*'}));
    VXoutputStream out;
    chunk.writeData(out);
    EXPECT_EQ(out.bytes, (std::vector<uint8_t>{1, 2}));
}

TEST(VXchunk, BezierChunkOfEightVerticesHasSizeWord516) {
    VXchunkBEZR bezr;
    for (int i = 0; i < 8; ++i) {
        bezr.vertices.push_back(std::make_unique<VXvertex>());
    }
    const std::vector<uint8_t> bytes = bytesOf(bezr);
    // 16 zero bytes, the vertex count word, 8 * 60 vertex bytes and 16 more zero bytes make 516,
    // or 0x0204. The tag, the size word itself and the child count at the end are not counted, so
    // the whole chunk is 12 bytes longer.
    EXPECT_EQ(bezr.getSize(), 516u);
    ASSERT_EQ(bytes.size(), 4 + 4 + 16 + 4 + 480 + 16 + 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{'B', 'E', 'Z', 'R', 0, 0, 0x02, 0x04}));
    // The vertex count follows the tag, the size word and 16 zero bytes: 4 + 4 + 16 = 24.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 24, bytes.begin() + 28), (std::vector<uint8_t>{0, 0, 0, 8}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(VXchunk, SizeWordsCountOwnDataAndChildSizeWordsOnly) {
    VXchunkVXIM vxim(VXchunkVXIM::kFormatVersion);
    vxim.trck = std::make_unique<VXchunkTRCK>();
    vxim.trck->trains.push_back(std::make_unique<VXtrain>());
    vxim.trck->info = std::make_unique<VXchunkINFO>("abc");
    vxim.trck->bezr = std::make_unique<VXchunkBEZR>();
    vxim.trck->bezr->vertices.push_back(std::make_unique<VXvertex>());
    vxim.trck->segm = std::make_unique<VXchunkSEGM>();
    vxim.trck->segm->segments.push_back(std::make_unique<VXplaintrack>());
    vxim.trck->segm->segments.push_back(std::make_unique<VXstationtrack>());

    const testing::ParsedTrack t = testing::parseTrack(bytesOf(vxim));
    EXPECT_EQ(t.info.sizeWord, 16 + 4 + 3u);
    EXPECT_EQ(t.bezr.sizeWord, 36 + 60u);
    EXPECT_EQ(t.segm.sizeWord, 37 + 37 + 163u);
    // 60 bytes of its own fields and a train of 28 bytes (8 + 4 for the empty name + 16 for four
    // colours). A child adds just the value of its size word, not the 12 bytes of tag, size word
    // and child count around it.
    EXPECT_EQ(t.trck.sizeWord, 60 + 28 + t.info.sizeWord + t.bezr.sizeWord + t.segm.sizeWord);
    EXPECT_EQ(t.vxim.sizeWord, 20 + t.trck.sizeWord);
    EXPECT_EQ(t.vxim.childCount, 1);
    EXPECT_EQ(t.trck.childCount, 3);
    EXPECT_EQ(t.info.childCount, 0);
    EXPECT_EQ(t.bezr.childCount, 0);
    EXPECT_EQ(t.segm.childCount, 0);
    EXPECT_EQ(t.version, 0x01000000);
    EXPECT_EQ(t.description, "abc");
}

TEST(VXtracksegment, RecordLengthsAndDefaultsOfEachKind) {
    struct Case { std::unique_ptr<VXtracksegment> segment; int32_t kind; size_t length; };
    Case cases[] = {
        {std::make_unique<VXplaintrack>(), 0, 37},
        {std::make_unique<VXstationtrack>(), 1, 163},
        {std::make_unique<VXlifttrack>(), 2, 73},
        {std::make_unique<VXtransporttrack>(), 3, 65},
        {std::make_unique<VXbraketrack>(), 4, 87},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = bytesOf(*c.segment);
        ASSERT_EQ(bytes.size(), c.length) << c.kind;
        EXPECT_EQ(c.segment->length(), c.length);
        // The kind is a big-endian int32, so a small value shows in its last byte.
        EXPECT_EQ(bytes[3], c.kind);
        EXPECT_EQ(bytes[4], 0x00) << "custom colours off";
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 9), (std::vector<uint8_t>{0, 255, 255, 255}));
        // The word at offset 33 is the length of what follows the common 37 bytes, such as 163 -
        // 37 = 126 for a station. The largest here fits one byte.
        EXPECT_EQ(bytes[33 + 3], uint8_t(c.length - 37)) << c.kind;
    }
    const std::vector<uint8_t> plain = bytesOf(VXplaintrack());
    EXPECT_EQ(std::vector<uint8_t>(plain.end() - 4, plain.end()), (std::vector<uint8_t>{0, 0, 0, 0}));

    VXoutputStream out;
    VXbraketrack().write(out);
    // Filled by hand with the bytes after the common part, so that the offsets below count from
    // the start of the extension, as they do for a parsed track.
    testing::ParsedSegment brake;
    brake.extension.assign(out.bytes.begin() + 37, out.bytes.end());
    EXPECT_FLOAT_EQ(brake.floatAt(0), float(12 / 3.6));
    EXPECT_FLOAT_EQ(brake.floatAt(4), float(1.5 * kGravity));
    EXPECT_FLOAT_EQ(brake.floatAt(16), 0.2f);
    EXPECT_TRUE(brake.boolAt(20));
    EXPECT_FALSE(brake.boolAt(21));
}

TEST(VXvertex, RollIsStoredInRadiansWithPiRoundedToElevenPlaces) {
    VXvertex vertex;
    vertex.roll = 180 * kDegreesToRadians;
    vertex.flag2 = true;
    const std::vector<uint8_t> bytes = bytesOf(vertex);
    ASSERT_EQ(bytes.size(), 60u);
    // Nine floats of position and handles come first, which puts the roll at byte 36 and the flags
    // at 40 to 42.
    const uint32_t bits = uint32_t(bytes[36]) << 24 | uint32_t(bytes[37]) << 16 | uint32_t(bytes[38]) << 8 | bytes[39];
    EXPECT_EQ(bits, testing::bitsOf(float(3.14159265358)));
    EXPECT_EQ(bytes[40], 0x00);
    EXPECT_EQ(bytes[41], 0xFF);
}

} // namespace
} // namespace rct2vx
