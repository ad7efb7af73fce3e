/*
 * Checks how a piece's type and flag byte are decoded and what the geometry table holds per type.
 * Selected rows are compared field by field, with emphasis on mirrored, covered and diagonal
 * pieces, and a count over the byte range guards the set of known types.
 */
#include <gtest/gtest.h>

#include "converter/RCTPiece.h"

namespace rct2vx {
namespace {

TEST(RCTPiece, FlagByteDecodesLiftInversionSchemeStationAndSpeed) {
    // With all bits set the low four bits give 15 and the speed is 15 * 7.6 = 114; 0x25 below
    // gives 5 * 7.6 = 38, and its bits 4 and 5 give colour scheme 2.
    const RCTPiece station(2, 0xFF);
    EXPECT_TRUE(station.chainLift);
    EXPECT_TRUE(station.inverted);
    EXPECT_EQ(station.colourScheme, 3);
    EXPECT_TRUE(station.stationFlag);
    EXPECT_DOUBLE_EQ(station.speed, 114.0);

    const RCTPiece flat(0, 0xFF);
    // The same flag byte yields no station flag on a flat piece, so the flag depends on the type
    // too.
    EXPECT_FALSE(flat.stationFlag);
    EXPECT_TRUE(flat.chainLift);

    const RCTPiece plain(99, 0x25);
    EXPECT_FALSE(plain.chainLift);
    EXPECT_FALSE(plain.inverted);
    EXPECT_EQ(plain.colourScheme, 2);
    EXPECT_DOUBLE_EQ(plain.speed, 38.0);
}

struct GeometryCase {
    int type;
    ClassPair entry, exit;
    int headingClass;
    double dx, dy, dz, lengthFactor;
};

TEST(RCTPiece, GeometryTableSpotChecksIncludingMirrorTwinsCoveredAndDiagonals) {
    // Rows 16 and 17 show the mirror rule: dx changes sign and heading class 0 becomes 4, while
    // dy, dz and the length factor stay.
    const GeometryCase cases[] = {
        {0, {0, 0}, {0, 0}, 2, 0, 0, -2, 1},
        {16, {0, 0}, {0, 0}, 0, -5, 0, -5, 3.5},
        {17, {0, 0}, {0, 0}, 4, 5, 0, -5, 3.5},      // mirror of 16
        {23, {0, 2}, {0, 2}, 4, 5, 0, -5, 3.5},      // mirror of 22: banks swap
        {27, {1, 0}, {0, 2}, 2, 0, 1, -2, 1},        // mirror of 26
        {53, {0, 0}, {0, 3}, 2, 0, -2, -6, 3},       // upside down stays
        {57, {0, 3}, {2, 0}, 5, 0, -15, 2, 6.2},
        {73, {3, 0}, {1, 0}, 2, 0, 4, -2, 1},        // covered twin of 8
        {86, {0, 0}, {0, 0}, 4, 3, 0, -3, 2.3},      // covered twin of 43
        {88, {0, 2}, {0, 2}, 5, 6, 2, 0, 5.5},       // mirror keeps the 180 turn
        {136, {0, 0}, {0, 0}, 3, 5, 0, -2, 2.5},     // eighths are listed one by one
        {141, {0, 0}, {0, 0}, 2, 2, 0, -2, 1},       // diagonal flat
        {145, {1, 0}, {3, 0}, 2, 2, 4, -2, 1},       // diagonal of 7
        {159, {0, 0}, {0, 2}, 2, 2, 0, -2, 1},       // diagonal of 19, still 2 to the right
        {184, {1, 0}, {0, 3}, 5, 2, 31, -4, 11},
        {196, {0, 0}, {0, 3}, 4, 3, -6, -3, 3.2},
    };
    for (const GeometryCase& c : cases) {
        const RCTPieceGeometry* g = pieceGeometry(c.type);
        // Stops the test before a missing entry is dereferenced.
        ASSERT_NE(g, nullptr) << c.type;
        EXPECT_EQ(g->entry, c.entry) << c.type;
        EXPECT_EQ(g->exit, c.exit) << c.type;
        EXPECT_EQ(g->headingClass, c.headingClass) << c.type;
        // Doubles are compared exactly, so the table must hold these very values; a -0.0 from
        // mirroring a zero would still equal 0.
        EXPECT_EQ(g->displacement.x, c.dx) << c.type;
        EXPECT_EQ(g->displacement.y, c.dy) << c.type;
        EXPECT_EQ(g->displacement.z, c.dz) << c.type;
        EXPECT_EQ(g->lengthFactor, c.lengthFactor) << c.type;
    }
}

TEST(RCTPiece, ExactlyTheTableTypesHaveGeometry) {
    int count = 0;
    for (int type = 0; type < 256; ++type) {
        count += pieceGeometry(type) != nullptr;
    }
    // Adding or removing a type changes this total, so the number has to be updated with the
    // table.
    EXPECT_EQ(count, 179);
    // A sample of the gaps, including 197 just past the highest type checked above. hasGeometry
    // must agree with the null pointer.
    for (int type : {66, 67, 101, 110, 113, 115, 116, 118, 125, 172, 197, 255}) {
        EXPECT_EQ(pieceGeometry(type), nullptr) << type;
        EXPECT_FALSE(RCTPiece(uint8_t(type), 0).hasGeometry()) << type;
    }
}

} // namespace
} // namespace rct2vx
