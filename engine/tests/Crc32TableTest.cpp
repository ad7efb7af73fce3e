/*
 * Checks Crc32Table against well-known check values and zlib's crc32. init chooses the polynomial,
 * and update returns the checksum of everything fed since then or since the last reset.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

#include "engine/image/Crc32Table.h"

namespace {

TEST(Crc32Table, MatchesTheStandardCrc32AndRunsAcrossCalls) {
    vx3d::Crc32Table crc;
    crc.init(vx3d::Crc32Table::kPngPolynomial);
    const uint8_t check[] = "123456789";
    EXPECT_EQ(crc.update(check, 9), 0xCBF43926u);
    crc.reset();
    crc.update(check, 4);
    EXPECT_EQ(crc.update(check + 4, 5), 0xCBF43926u);

    uint8_t bytes[1000];
    for (size_t i = 0; i < sizeof(bytes); ++i) {
        // i * 37 alone would repeat every 256 bytes; the shifted index adds 32 per round and
        // breaks that up.
        bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 3));
    }
    crc.reset();
    EXPECT_EQ(crc.update(bytes, sizeof(bytes)), ::crc32(0, bytes, sizeof(bytes)));
}

TEST(Crc32Table, TheEmptyIendChunkHasItsWellKnownCrc) {
    vx3d::Crc32Table crc;
    crc.init(vx3d::Crc32Table::kPngPolynomial);
    crc.update(reinterpret_cast<const uint8_t*>("IEND"), 4);
    // An update of zero bytes just returns the running checksum, so no buffer is needed.
    EXPECT_EQ(crc.update(nullptr, 0), 0xAE426082u);
}

TEST(Crc32Table, AnotherPolynomialKeepsItsOwnTable) {
    vx3d::Crc32Table crc;
    crc.init(0x82F63B78u);  // CRC-32C
    const uint8_t check[] = "123456789";
    EXPECT_EQ(crc.update(check, 9), 0xE3069283u);
}

} // namespace
