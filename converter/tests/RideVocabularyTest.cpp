/*
 * Checks the lookup tables that turn numbers from a design into colours, ride categories and
 * names. The name functions write to a stream, so two helpers capture that text and count how many
 * numbers have a name. Spot checks pin single entries and the totals pin the rest, so an entry
 * added or dropped by accident changes a count.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "converter/RideVocabulary.h"

namespace rct2vx {
namespace {

// Takes any function that writes a name to a stream for a number, so one helper serves ride types,
// operating modes and track pieces.
template <class F>
std::string nameOf(F write, int number) {
    std::ostringstream out;
    write(out, number);
    return out.str();
}

// Counts the numbers from 0 up to and including upTo whose text does not begin with the
// placeholder. The leading space belongs to the placeholder, and searching backwards from position
// 0 makes rfind a plain prefix test.
template <class F>
int namedCount(F write, int upTo) {
    int count = 0;
    for (int i = 0; i <= upTo; ++i) {
        count += nameOf(write, i).rfind(" UNKNOWN", 0) == 0 ? 0 : 1;
    }
    return count;
}

// 31 is the last entry; 32 and 255, the largest byte, both give white instead of reading past the
// table.
TEST(RideVocabulary, PaletteEndsAtThirtyOneAndAnswersWhiteBeyond) {
    EXPECT_EQ(paletteColour(0), VXcolour(47, 64, 63));
    EXPECT_EQ(paletteColour(16), VXcolour(255, 111, 16));
    EXPECT_EQ(paletteColour(31), VXcolour(143, 208, 239));
    EXPECT_EQ(paletteColour(32), VXcolour(255, 255, 255));
    EXPECT_EQ(paletteColour(255), VXcolour(255, 255, 255));
}

TEST(RideVocabulary, CoastersAndTransportRidesAreTwoSeparateLists) {
    int coasters = 0;
    int transport = 0;
    for (int type = 0; type < 256; ++type) {
        // The answers are added as 0 or 1, which makes the sums counts. No type may be in both
        // lists, but a type such as 12 may be in neither.
        coasters += isConvertibleRideType(type);
        transport += rideTypeFlags(type);
        EXPECT_FALSE(isConvertibleRideType(type) && rideTypeFlags(type)) << type;
    }
    EXPECT_EQ(coasters, 22);
    EXPECT_EQ(transport, 13);
    EXPECT_TRUE(isConvertibleRideType(76));
    EXPECT_TRUE(rideTypeFlags(79));
    EXPECT_FALSE(isConvertibleRideType(12));
    EXPECT_FALSE(rideTypeFlags(12));
}

TEST(RideVocabulary, NamesAndTheTextForUnnamedNumbers) {
    EXPECT_EQ(nameOf(rideTypeName, 0), "Wooden Roller Coaster");
    EXPECT_EQ(nameOf(rideTypeName, 63), "Suspended Monorail");
    EXPECT_EQ(nameOf(rideTypeName, 65), "Wooden Reverser Roller Coaster");
    EXPECT_EQ(nameOf(rideTypeName, 84), "Lemonade Stall");
    EXPECT_EQ(nameOf(rideTypeName, 64), " UNKNOWN ride type (64) ");
    EXPECT_EQ(nameOf(rideTypeName, 68), " UNKNOWN ride type (68) ");
    EXPECT_EQ(nameOf(rideTypeName, 85), " UNKNOWN ride type (85) ");
    // 0 to 84 are 85 numbers, less the unnamed 64 and 68.
    EXPECT_EQ(namedCount(rideTypeName, 255), 83);

    EXPECT_EQ(nameOf(operatingModeName, 2), "Reverse Incline Launched Shuttle Mode");
    EXPECT_EQ(nameOf(operatingModeName, 33), "Freefall Drop Mode");
    EXPECT_EQ(nameOf(operatingModeName, 34), " UNKNOWN operating mode (34) ");
    // The modes have no gaps: 0 to 33 are all named.
    EXPECT_EQ(namedCount(operatingModeName, 255), 34);

    EXPECT_EQ(nameOf(trackPieceName, 0), "flat");
    EXPECT_EQ(nameOf(trackPieceName, 100), "booster");
    EXPECT_EQ(nameOf(trackPieceName, 102), "left quarter banked large helix up");
    EXPECT_EQ(nameOf(trackPieceName, 116), "ride base 1x5");
    EXPECT_EQ(nameOf(trackPieceName, 171), "diagonal right bank");
    EXPECT_EQ(nameOf(trackPieceName, 204), "minigolf hole D");
    EXPECT_EQ(nameOf(trackPieceName, 215), "air thrust vertical down to level");
    EXPECT_EQ(nameOf(trackPieceName, 255), "end of track");
    EXPECT_EQ(nameOf(trackPieceName, 101), " UNKNOWN track segment (101) ");
    EXPECT_EQ(nameOf(trackPieceName, 210), " UNKNOWN track segment (210) ");
    EXPECT_EQ(nameOf(trackPieceName, 254), " UNKNOWN track segment (254) ");
    // 47 of the 256 byte values have no name, and 255 counts as named because it is the end
    // marker.
    EXPECT_EQ(namedCount(trackPieceName, 255), 209);
}

} // namespace
} // namespace rct2vx
