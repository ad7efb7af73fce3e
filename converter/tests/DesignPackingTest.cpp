/*
 * Checks the run-length unpacking, the checksum and the extension lookup of design files.
 * Hand-written packed bytes pin down the format, and a round trip through the test encoder then
 * shows that writer and reader agree. Unpacking takes two calls: unpackedSize measures the output
 * and detects damage, and unpackDesign then fills a buffer of that size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "converter/DesignPacking.h"
#include "converter/tests/DesignEncoder.h"

namespace rct2vx {
namespace {

// For damaged input the unpacked field is left empty and not compared.
struct RunCase {
    std::vector<uint8_t> packed;
    std::vector<uint8_t> unpacked;
    bool damaged;
};

TEST(DesignPacking, ControlBytesCopyOrRepeatAndRunsPastTheEndAreDamage) {
    const RunCase cases[] = {
        {{0x80, 7}, std::vector<uint8_t>(129, 7), false},
        {{0xFF, 7}, {7, 7}, false},
        {{0x00, 9}, {9}, false},
        {{0x02, 1, 2, 3, 0xFE, 5}, {1, 2, 3, 5, 5, 5}, false},
        {{}, {}, false},
        {{0x80}, {}, true},
        {{0x03, 1, 2}, {}, true},
        {{0x00, 1, 0x00}, {}, true},
    };
    for (const RunCase& c : cases) {
        const UnpackedSize size = unpackedSize(c.packed.data(), c.packed.size(), 80000);
        EXPECT_EQ(size.damaged, c.damaged) << ::testing::PrintToString(c.packed);
        if (c.damaged) {
            continue;
        }
        ASSERT_EQ(size.size, c.unpacked.size());
        // The extra byte gives the buffer real storage even when the unpacked size is 0; it is
        // removed before the comparison.
        std::vector<uint8_t> out(size_t(size.size) + 1, 0xAA);
        unpackDesign(c.packed.data(), c.packed.size(), out.data(), size_t(size.size));
        out.pop_back();
        EXPECT_EQ(out, c.unpacked) << ::testing::PrintToString(c.packed);
    }
}

TEST(DesignPacking, EncoderPacksWhatTheReaderUnpacks) {
    std::vector<uint8_t> design;
    // No byte occurs three times in a row here, so these 1000 bytes pack as seven literal blocks
    // of 128 and one of 104. The 300 equal bytes that follow need runs of 129, 129 and 42, so both
    // length limits are crossed.
    for (int i = 0; i < 1000; ++i) {
        design.push_back(uint8_t(i % 7 == 0 ? 0 : i * 13));
    }
    design.insert(design.end(), 300, 0x42);
    const std::vector<uint8_t> packed = testing::packDesign(design);
    const UnpackedSize size = unpackedSize(packed.data(), packed.size(), 80000);
    ASSERT_FALSE(size.damaged);
    ASSERT_EQ(size.size, design.size());
    std::vector<uint8_t> out(design.size());
    unpackDesign(packed.data(), packed.size(), out.data(), out.size());
    EXPECT_EQ(out, design);
}

TEST(DesignPacking, ChecksumMatchesTheReferenceSum) {
    const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x80, 0x01, 0x7F, 0xFE, 0x33, 0x99, 0x10};
    EXPECT_EQ(designChecksum(bytes.data(), bytes.size()), testing::referenceChecksum(bytes));
    EXPECT_EQ(designChecksum(bytes.data(), 0), 0u);
    const uint8_t one = 1;
    // 1 rotated left by three bits is 8.
    EXPECT_EQ(designChecksum(&one, 1), 8u);
}

TEST(DesignPacking, ExtensionIsTheLowerCaseTextFromTheLastDot) {
    EXPECT_EQ(lowerCaseExtension("/a.b/Ride.TD4"), ".td4");
    EXPECT_EQ(lowerCaseExtension("ride"), "");
    // The last dot counts even when a slash follows it, so a dot in a folder name yields text that
    // is no real extension.
    EXPECT_EQ(lowerCaseExtension("dir.sv4/ride"), ".sv4/ride");
}

} // namespace
} // namespace rct2vx
