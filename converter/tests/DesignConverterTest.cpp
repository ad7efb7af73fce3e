/*
 * Runs whole conversions: a test builds a design piece by piece, converts it in memory and
 * examines the parsed track. convertOk insists on code 0 and empty error text, while tests that
 * look at the code themselves call runConversion directly. Vertices and segments are indexed in
 * track order, so the piece list of a test decides which index it looks at; merged flat pieces and
 * pieces with an added vertex shift the indices after them. Offsets passed to floatAt, intAt and
 * boolAt count from the start of a segment's extension.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "converter/Allocation.h"
#include "converter/Heading.h"
#include "converter/RideVocabulary.h"
#include "converter/VXtracksegment.h"
#include "converter/tests/ConversionRun.h"
#include "converter/tests/TrackParser.h"

namespace rct2vx {
namespace {

using testing::DesignBuilder;
using testing::ParsedTrack;

// Throws after a failed conversion, since ASSERT macros cannot be used in a function that returns
// a value, and the track is then empty and has nothing to parse.
ParsedTrack convertOk(const DesignBuilder& design, const std::string& path = "design.td4") {
    const testing::ConversionRun run = testing::runConversion(design, path);
    EXPECT_EQ(run.code, 0) << run.errorText;
    EXPECT_EQ(run.errorText, "");
    if (run.code != 0) {
        throw std::runtime_error("conversion failed");
    }
    return testing::parseTrack(run.track);
}

// Big-endian bytes of the BEZR chunk as the track reader expects them, made from float values.
struct BezierBytes {
    std::vector<uint8_t> bytes;
    // Most significant byte first: 516 goes in as 00 00 02 04.
    void word(uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
    }
    void real(float f) { word(testing::bitsOf(f)); }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // Takes the position, the handle before it and the handle after it. With the roll and 20
    // closing bytes this makes 60, in the order VXvertex::write uses. Roll and flags are fixed at
    // zero, so it suits level track only.
    void vertex(const float (&p)[3], const float (&in)[3], const float (&out)[3]) {
        for (float f : p) real(f);
        for (float f : in) real(f);
        for (float f : out) real(f);
        real(0.0f);       // roll
        zeros(3 + 1 + 16); // flags, reserved
    }
};

TEST(DesignConverter, ClosedRectangleBecomesTheExpectedVerticesByteForByte) {
    const ParsedTrack t = convertOk(testing::closedRectangle());
    // Runs of flat pieces keep their first vertex; positions are multiples of 2.8 about the
    // centre, 2 above the ground; handles are 2.1 beside flat pieces and 7.35 towards turns.
    BezierBytes expected;
    // The size word leaves out the tag, itself and the child count: 16 + 4 + 60 * 8 + 16 = 516.
    expected.word(36 + 60 * 8);
    expected.zeros(16);
    expected.word(8);
    // This side runs towards -z, so the handle before the vertex has the larger z: -5.6 + 2.1 =
    // -3.5 and -5.6 - 2.1 = -7.7.
    expected.vertex({-14, 2, -5.6f}, {-14, 2, -3.5f}, {-14, 2, -7.7f});
    // A flat piece before and a turn after give unequal handles: 2.1 back to -14.7, 7.35 on to
    // -24.15.
    expected.vertex({-14, 2, -16.8f}, {-14, 2, -14.7f}, {-14, 2, -24.15f});
    // Lies between two turns, so both handles are 7.35 long; the track now runs towards +x.
    expected.vertex({0, 2, -30.8f}, {-7.35f, 2, -30.8f}, {7.35f, 2, -30.8f});
    expected.vertex({14, 2, -16.8f}, {14, 2, -24.15f}, {14, 2, -14.7f});
    expected.vertex({14, 2, 16.8f}, {14, 2, 14.7f}, {14, 2, 24.15f});
    expected.vertex({0, 2, 30.8f}, {7.35f, 2, 30.8f}, {-7.35f, 2, 30.8f});
    expected.vertex({-14, 2, 16.8f}, {-14, 2, 24.15f}, {-14, 2, 14.7f});
    // Both handles are 1.4 here: 5.6 + 1.4 = 7.0 and 5.6 - 1.4 = 4.2.
    expected.vertex({-14, 2, 5.6f}, {-14, 2, 7.0f}, {-14, 2, 4.2f}); // station: middle of its block
    expected.zeros(16);
    expected.word(0);
    EXPECT_EQ(t.bezrBytes, expected.bytes);

    ASSERT_EQ(t.segments.size(), 8u);
    // One segment for each of the eight vertices, the last leading back to the first. The 4 is the
    // brake of the station begin piece, the 1 the station itself.
    const int32_t kinds[] = {0, 0, 0, 0, 0, 0, 4, 1};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(t.segments[i].kind, kinds[i]) << i;
    }
    EXPECT_TRUE(t.closed);
    EXPECT_EQ(t.styleId, 0);
    // 8 bytes of head, 4 for the length of an empty name and 16 for four colours.
    EXPECT_EQ(t.trainLengths, (std::vector<size_t>{28}));
}

TEST(DesignConverter, TrackSettingsColoursAndDescription) {
    DesignBuilder design = testing::closedRectangle();
    // Each pair is an offset into the design and the byte to put there.
    design.bytes = {{0x20, 1}, {0x21, 2}, {0x22, 3}, {9, 4}, {8, 5}, {37, 0x21}, {38, 10}, {39, 20}};
    // The upper-case extension has to be accepted, and the description must quote the path whole,
    // with its folder.
    const ParsedTrack t = convertOk(design, "/tmp/My Ride.TD4");
    auto stored = [](int index) {
        const VXcolour c = paletteColour(index);
        return testing::storedColour(c.red, c.green, c.blue);
    };
    // Bytes 0x20 to 0x22 give the first three colours, the third of them used twice; bytes 9 and 8
    // give the fifth and seventh. Palette entries 16 and 0 come from none of the bytes set above.
    const uint32_t expected[8] = {stored(1), stored(2), stored(3), stored(3), stored(4), stored(16), stored(5), stored(0)};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.trackColours[i], expected[i]) << i;
    }
    // The same four as the second half of the track's colours.
    EXPECT_EQ(t.trainColours, (std::vector<uint32_t>{stored(4), stored(16), stored(5), stored(0)}));
    EXPECT_EQ(t.carsWord, 0x21);
    const std::string prefix =
        "This Tarvelon coaster translated automatically from a Roller Coaster Tycoon coaster, originally called "
        "\"/tmp/My Ride.TD4\"\r\n\r\n";
    EXPECT_EQ(t.description.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(t.description.ends_with("\r\nRCT2VX DLL version 1.2.0.0"));
    size_t lineBreaks = 0;
    for (size_t at = 0; (at = t.description.find("\r\n", at)) != std::string::npos; at += 2) ++lineBreaks;
    EXPECT_EQ(lineBreaks, 5u); // blank line, credits' three lines, version line

    const testing::ParsedSegment& station = t.segments.back();
    EXPECT_EQ(station.kind, 1);
    // Bytes 38 and 39 hold the minimum 10 and the maximum 20; the average is (10 + 20) / 2 = 15.
    EXPECT_FLOAT_EQ(station.floatAt(0), 15.0f);  // average
    EXPECT_FLOAT_EQ(station.floatAt(4), 10.0f);  // minimum
    EXPECT_FLOAT_EQ(station.floatAt(8), 20.0f);  // maximum
    EXPECT_FLOAT_EQ(station.floatAt(12), 7.5f);  // deviation
    EXPECT_FLOAT_EQ(station.floatAt(20), float(1.5 * kGravity));
    EXPECT_FALSE(station.boolAt(28));
    EXPECT_TRUE(station.boolAt(49));
}

// A powered-launch station brings its arriving trains in at the drive's own 12 km/h and launches
// them: at 1.8 g, or weaker where the launch speed (in miles per hour) is low.
TEST(DesignConverter, PoweredLaunchStationLaunchesByItsSpeedInMilesPerHour) {
    // The speeds below rise, so each launch must be stronger than the one before; starting from 0
    // makes even the weakest a real launch.
    float previous = 0.0f;
    for (const uint8_t mph : {5, 8, 50}) {
        // Converted to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(mph));
        DesignBuilder design = testing::closedRectangle();
        design.mode = 3;
        design.bytes = {{40, mph}};
        const ParsedTrack t = convertOk(design);
        const testing::ParsedSegment& station = t.segments.back();
        EXPECT_FALSE(station.boolAt(28));                    // no pre-brake
        EXPECT_TRUE(station.boolAt(49));                     // the drive
        EXPECT_FLOAT_EQ(station.floatAt(50), float(12 / 3.6));
        EXPECT_FLOAT_EQ(station.floatAt(54), float(1.8 * kGravity));
        EXPECT_EQ(station.intAt(62), 0);                     // friction wheels
        EXPECT_TRUE(station.boolAt(70));                     // the launch
        const float launch = station.floatAt(66);
        EXPECT_GT(launch, previous);
        EXPECT_LE(launch, float(1.8 * kGravity));
        previous = launch;
    }
    // Holds the launch at 50, where the acceleration has reached its upper limit.
    EXPECT_FLOAT_EQ(previous, float(1.8 * kGravity));
}

// The other modes' stations launch nothing: the bytes after the drive stay zero.
TEST(DesignConverter, StoppingModesStationsHaveNoLaunch) {
    for (const uint8_t mode : {0, 1}) {
        DesignBuilder design = testing::closedRectangle();
        design.mode = mode;
        // The same launch speed byte as in the strongest case above, so the zeros show that the
        // mode decides about the launch, not the speed.
        design.bytes = {{40, 50}};
        // Taken by value: the parsed track is a temporary that ends with this statement, and a
        // reference into it would dangle.
        const testing::ParsedSegment station = convertOk(design).segments.back();
        ASSERT_EQ(station.extension.size(), 126u);
        EXPECT_FLOAT_EQ(station.floatAt(50), float(12 / 3.6));
        EXPECT_FLOAT_EQ(station.floatAt(54), float(0.6 * kGravity));
        // 126 - 62 = 64 bytes, from the friction wheel setting to the end of the extension.
        EXPECT_EQ(std::vector<uint8_t>(station.extension.begin() + 62, station.extension.end()),
                  std::vector<uint8_t>(64, 0));
    }
}

TEST(DesignConverter, BankedTurnRollsByTheRideTypesBankAngle) {
    struct Case { uint8_t rideType; int styleId; float clearance; double bank; };
    const Case cases[] = {{3, 4, 3, 50}, {15, 0, 2, 30}, {1, 7, 2, 30}, {19, 1, 2, 50}};
    for (const Case& c : cases) {
        DesignBuilder design;
        design.rideType = c.rideType;
        // The first vertex lies where piece 19 starts to bank and is still level. The next two, at
        // the ends of piece 23, carry the full angle, negative for this direction of turn.
        design.add(19).add(23).add(21).add(2).add(1);
        const ParsedTrack t = convertOk(design);
        ASSERT_EQ(t.vertices.size(), 5u);
        EXPECT_EQ(t.styleId, c.styleId);
        EXPECT_EQ(t.vertices[0].roll, 0.0f);
        EXPECT_EQ(t.vertices[1].roll, float(-c.bank * kDegreesToRadians)) << int(c.rideType);
        EXPECT_EQ(t.vertices[2].roll, float(-c.bank * kDegreesToRadians)) << int(c.rideType);
        EXPECT_EQ(t.vertices[0].position[1], c.clearance);
    }
}

TEST(DesignConverter, InvertedPiecesAndUpsideDownEntriesRollByTheirRules) {
    DesignBuilder design;
    // None of the first five pieces is merged or gets an added vertex, so vertices[i] is the start
    // of piece i up to index 4. The flag 0x40 makes the flat piece an inverted one.
    design.add(52).add(0, 0x40).add(54).add(18).add(32).add(20).add(2).add(1);
    const ParsedTrack t = convertOk(design);
    EXPECT_EQ(t.vertices[0].roll, 0.0f);
    EXPECT_EQ(t.vertices[1].roll, float(-180 * kDegreesToRadians)) << "inverted flat: 0 gets -180";
    EXPECT_EQ(t.vertices[2].roll, float(-180 * kDegreesToRadians)) << "54 entered upside down";
    EXPECT_TRUE(t.vertices[2].flags[0]);
    // The start of piece 32, after piece 18 has banked the track: the opposite sign to the turn
    // begun by piece 19 in the test above.
    EXPECT_EQ(t.vertices[4].roll, float(30 * kDegreesToRadians));
}

TEST(DesignConverter, VerticalLoopAddsATopVertexAndWritesItsSegmentTwice) {
    DesignBuilder design;
    // Five pieces but six vertices: the loop, second in the list, takes vertices 1 and 2, and
    // vertex 3 is where the track leaves it.
    design.add(6).add(40).add(15).add(2).add(1);
    const ParsedTrack t = convertOk(design);
    ASSERT_EQ(t.vertices.size(), 6u);
    ASSERT_EQ(t.segments.size(), 6u);
    const testing::ParsedVertex& a = t.vertices[1];
    const testing::ParsedVertex& top = t.vertices[2];
    const testing::ParsedVertex& b = t.vertices[3];
    EXPECT_EQ(a.position[1], 3.0f);
    EXPECT_FLOAT_EQ(top.position[0], (a.position[0] + b.position[0]) / 2);
    // Both ends are at height 3, so the top is at 3 + 19 = 22, the height its handle is checked
    // for below.
    EXPECT_FLOAT_EQ(top.position[1], (a.position[1] + b.position[1]) / 2 + 19);
    EXPECT_FLOAT_EQ(top.position[2], (a.position[2] + b.position[2]) / 2);
    EXPECT_EQ(top.roll, float(180 * kDegreesToRadians));
    EXPECT_TRUE(top.flags[0]);
    EXPECT_TRUE(top.flags[1]);
    EXPECT_FALSE(top.flags[2]);
    // Ends (2.8, 3, 5.6) and (-2.8, 3, -5.6): the handles sit a quarter in from each end and
    // are pushed out from the top by 1.2.
    EXPECT_NEAR(top.outHandle[0], -1.68, 1e-5);
    // At the top the track runs back towards +z, so the handle after it has the positive z: 5.6 *
    // 1.2 = 6.72. Its x starts a quarter of the width in from the far end: -2.8 + 5.6 / 4 = -1.4,
    // and -1.4 * 1.2 = -1.68. The handle before the top mirrors both.
    EXPECT_NEAR(top.outHandle[2], 6.72, 1e-5);
    EXPECT_NEAR(top.inHandle[0], 1.68, 1e-5);
    EXPECT_NEAR(top.inHandle[2], -6.72, 1e-5);
    EXPECT_EQ(top.inHandle[1], 22.0f);
    // The added vertex splits one piece in two, and a second copy of its segment keeps vertices
    // and segments equal in number.
    EXPECT_EQ(t.segments[1].bytes, t.segments[2].bytes);
    EXPECT_EQ(t.segments[1].kind, 0);
}

TEST(DesignConverter, WatersplashDipsBetweenItsEnds) {
    DesignBuilder design;
    design.add(0).add(117).add(0).add(0).add(2).add(1);
    const ParsedTrack t = convertOk(design);
    // Pieces: flat, watersplash, flat, flat (merged), station begin, station vertex.
    ASSERT_EQ(t.vertices.size(), 6u);
    const testing::ParsedVertex& a = t.vertices[1];
    const testing::ParsedVertex& dip = t.vertices[2];
    const testing::ParsedVertex& b = t.vertices[3];
    EXPECT_FLOAT_EQ(dip.position[1], a.position[1] - 1.5f);
    EXPECT_FLOAT_EQ(dip.position[2], (a.position[2] + b.position[2]) / 2);
    // The dip borrows the handle lengths of its neighbours. The track runs towards -z, so the
    // difference in brackets is negative and the handle before the dip ends up at a larger z than
    // the dip.
    EXPECT_FLOAT_EQ(dip.inHandle[2], dip.position[2] - (a.outHandle[2] - a.position[2]));
    EXPECT_FLOAT_EQ(dip.outHandle[2], dip.position[2] + (b.position[2] - b.inHandle[2]));
    EXPECT_FALSE(dip.flags[0]);
    EXPECT_TRUE(dip.flags[1]);
    EXPECT_EQ(t.segments[1].bytes, t.segments[2].bytes);
}

TEST(DesignConverter, BrakeSpeedComesFromTheNibbleWithAFloorOfSixKilometresPerHour) {
    // Every brake piece has drive tyres: at the floor they bring the train in, above it they set
    // a train the brake held going again, as the design's block brakes do.
    struct Case { uint8_t nibble; double limitKmh; bool tyres; double hysteresis; };
    // A step of the nibble is 7.6 km/h: 5 gives 38 and 15 gives 114, while 0 is raised to 6. The
    // last column, read at offset 8, is 1 km/h for the two low limits and a fifth of the limit for
    // the two high ones.
    const Case cases[] = {
        {0, 6, true, 1 / 3.6},
        {1, 7.6, true, 1 / 3.6},
        {5, 38, true, 0.2 * 38 / 3.6},
        {15, 114, true, 0.2 * 114 / 3.6},
    };
    for (const Case& c : cases) {
        DesignBuilder design;
        design.add(0).add(99, c.nibble).add(0).add(2).add(1);
        const ParsedTrack t = convertOk(design);
        const testing::ParsedSegment& brake = t.segments[1];
        ASSERT_EQ(brake.kind, 4);
        EXPECT_FLOAT_EQ(brake.floatAt(0), float(c.limitKmh / 3.6)) << int(c.nibble);
        EXPECT_EQ(brake.boolAt(21), c.tyres) << int(c.nibble);
        EXPECT_FLOAT_EQ(brake.floatAt(8), float(c.hysteresis)) << int(c.nibble);
        EXPECT_FALSE(brake.boolAt(36));
    }
}

TEST(DesignConverter, AStationBeginPieceBrakesAtTheFloorWhateverItsFlagByteHolds) {
    // Real designs set the station flag (bit 3) and a station number in the low bits.
    for (uint8_t flags : {0x00, 0x08, 0x09, 0x0B, 0x0F}) {
        // On a brake piece the low nibble would be a speed, 0x0F meaning 15 * 7.6 = 114 km/h. The
        // begin piece must stay at 6 km/h with any of these values.
        DesignBuilder design;
        design.add(0).add(2, flags).add(1, flags);
        const ParsedTrack t = convertOk(design);
        ASSERT_EQ(t.segments.size(), 3u);
        const testing::ParsedSegment& brake = t.segments[1];
        ASSERT_EQ(brake.kind, 4) << int(flags);
        EXPECT_FLOAT_EQ(brake.floatAt(0), float(6 / 3.6)) << int(flags);
        EXPECT_TRUE(brake.boolAt(21)) << "with its drive, " << int(flags);
        EXPECT_FLOAT_EQ(brake.floatAt(8), float(1 / 3.6)) << int(flags);
    }
}

TEST(DesignConverter, BrakeForDropAndSegmentKindsByPiece) {
    DesignBuilder design;
    // Eight pieces give eight segments, so an index below is also the place in this list. The two
    // flat pieces in a row are not merged, as the first carries the chain flag 0x80 and becomes a
    // lift.
    design.add(132).add(65).add(0, 0x80).add(0).add(100, 0x05).add(68).add(2).add(1);
    const ParsedTrack t = convertOk(design);
    ASSERT_EQ(t.segments.size(), 8u);
    const testing::ParsedSegment& drop = t.segments[0];
    EXPECT_EQ(drop.kind, 4);
    // 5 km/h, lower than the 6 km/h at which other brake pieces stop falling, and without the
    // drive tyres at offset 21.
    EXPECT_FLOAT_EQ(drop.floatAt(0), float(5 / 3.6));
    EXPECT_FLOAT_EQ(drop.floatAt(4), float(2 * kGravity));
    EXPECT_FLOAT_EQ(drop.floatAt(8), float(4 / 3.6));
    EXPECT_EQ(drop.floatAt(16), 0.0f);
    EXPECT_FALSE(drop.boolAt(21));
    EXPECT_TRUE(drop.boolAt(36));
    EXPECT_EQ(t.segments[1].kind, 0);
    EXPECT_EQ(t.segments[2].kind, 2) << "chain lift";
    EXPECT_EQ(t.segments[3].kind, 0);
    const testing::ParsedSegment& booster = t.segments[4];
    EXPECT_EQ(booster.kind, 3);
    // The flag nibble 5 gives 5 * 7.6 = 38 km/h, and the booster adds 4 percent.
    EXPECT_FLOAT_EQ(booster.floatAt(0), float(38 * 1.04 / 3.6));
    EXPECT_FLOAT_EQ(booster.floatAt(4), float(1.3 * kGravity));
    EXPECT_EQ(booster.intAt(12), 1);
    EXPECT_TRUE(t.segments[5].tunnel);
    EXPECT_FALSE(t.segments[4].tunnel);
    // The station begin piece with speed 0 is a brake at the floor speed.
    EXPECT_EQ(t.segments[6].kind, 4);
    EXPECT_FLOAT_EQ(t.segments[6].floatAt(0), float(6 / 3.6));
}

TEST(DesignConverter, PoweredLiftIsAFastTransportSegment) {
    DesignBuilder design;
    design.add(6).add(182).add(9).add(2).add(1);
    const ParsedTrack t = convertOk(design);
    const testing::ParsedSegment& lift = t.segments[1];
    EXPECT_EQ(lift.kind, 3);
    // A fixed 200 km/h, far above the 15 km/h of the transport ride in the next test, though both
    // use the same kind of segment.
    EXPECT_FLOAT_EQ(lift.floatAt(0), float(200 / 3.6));
    EXPECT_FLOAT_EQ(lift.floatAt(8), float(0.5 * kGravity));
}

TEST(DesignConverter, TransportRideTurnsEveryPieceButTheStationBeginIntoTransport) {
    DesignBuilder design;
    design.rideType = 5;
    // The chain flag on the third piece must not make a lift here, as the ride type comes first.
    // The station pieces 2, 3 and 1 give just two segments, the begin piece's brake and the
    // station.
    design.add(0).add(16).add(0, 0x80).add(2).add(3).add(1);
    const ParsedTrack t = convertOk(design);
    const int32_t kinds[] = {3, 3, 3, 4, 1};
    ASSERT_EQ(t.segments.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.segments[i].kind, kinds[i]) << i;
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(t.segments[i].floatAt(0), float(15 / 3.6));
        EXPECT_FLOAT_EQ(t.segments[i].floatAt(4), float(0.7 * kGravity));
        EXPECT_FLOAT_EQ(t.segments[i].floatAt(8), float(0.1 * kGravity));
        EXPECT_EQ(t.segments[i].intAt(12), 1);
    }
}

TEST(DesignConverter, ExtentLimitRefusesTracksLargerThanTheWorld) {
    struct Case { const char* what; DesignBuilder design; int code; };
    // A flat piece is 5.6 long: 76 of them make 425.6 and 77 make 431.2, one on each side of the
    // limit.
    auto straight = [](int flats) {
        DesignBuilder d;
        d.add(0, 0, flats).add(2).add(1);
        return d;
    };
    // Each piece 4 rises by 2, and pieces 6 and 9 together add 2 more: 71 * 2 + 2 = 144, 72 * 2 +
    // 2 = 146.
    auto climb = [](int up25) {
        DesignBuilder d;
        d.add(6).add(4, 0, up25).add(9).add(2).add(1);
        return d;
    };
    const Case cases[] = {
        {"425.6 long", straight(76), 0},
        {"431.2 long", straight(77), -30},
        {"144 high", climb(71), 0},
        {"146 high", climb(72), -30},
    };
    for (const Case& c : cases) {
        const testing::ConversionRun run = testing::runConversion(c.design);
        EXPECT_EQ(run.code, c.code) << c.what;
        EXPECT_EQ(run.errorText, c.code ? "RCT coaster exceeds boundaries permitted by Tarvelon\n" : "") << c.what;
    }
}

TEST(DesignConverter, PieceColourSchemesApplyOnlyToDesignsThatCarryThem) {
    for (bool extended : {false, true}) {
        DesignBuilder design;
        design.extended = extended;
        // A normal design's piece list starts where an extended one keeps these colours.
        if (extended) {
            // The three groups hold one kind of colour each. The piece flag 0x20 below has the
            // value 2 in bits 4 and 5, which selects the entries at + 2; the entries at + 0 are
            // the colours of the track as a whole.
            design.bytes = {{0x38 + 2, 5}, {0x3C + 2, 6}, {0x40 + 2, 7}, {0x38, 9}, {0x3C, 10}, {0x40, 11}};
        }
        design.add(0, 0x20).add(0).add(2).add(1);
        const ParsedTrack t = convertOk(design);
        EXPECT_EQ(t.segments[0].customColours, extended);
        EXPECT_FALSE(t.segments[1].customColours);
        if (extended) {
            const VXcolour c = paletteColour(6);
            // Index 1 is the second group: 0x3C + 2 holds 6 for the piece, 0x3C holds 10 for the
            // track.
            EXPECT_EQ(t.segments[0].colours[1], testing::storedColour(c.red, c.green, c.blue));
            const VXcolour track = paletteColour(10);
            EXPECT_EQ(t.trackColours[1], testing::storedColour(track.red, track.green, track.blue));
        } else {
            EXPECT_EQ(t.segments[0].colours[0], testing::storedColour(255, 255, 255));
        }
    }
}

TEST(DesignConverter, StationWithoutBeginOrMiddleStillEndsEveryWalk) {
    // No station begin: the extent, the piece walk and the merging each stop at the list's end
    // or at the first piece the conversion did not reach.
    DesignBuilder design;
    // Two stations of pieces 3 and 1, neither with a begin piece 2, and flat pieces before each.
    design.add(0, 0, 3).add(3).add(1).add(0, 0, 2).add(3).add(1);
    const testing::ConversionRun run = testing::runConversion(design);
    ASSERT_EQ(run.code, 0) << run.errorText;
    const ParsedTrack t = testing::parseTrack(run.track);
    // No count is fixed, just the rule that each vertex has its segment.
    EXPECT_EQ(t.vertices.size(), t.segments.size());
}

TEST(DesignConverter, DiagonalPiecesLengthenTheirHandles) {
    DesignBuilder design;
    // Vertex 1 is where piece 141 starts, after piece 133 has turned the track onto the diagonal.
    design.add(133).add(141).add(135).add(2).add(1);
    const ParsedTrack t = convertOk(design);
    const testing::ParsedVertex& diagonal = t.vertices[1];
    const double dx = diagonal.outHandle[0] - diagonal.position[0];
    const double dz = diagonal.outHandle[2] - diagonal.position[2];
    // Heading 315: 2.1 along the diagonal, then x and z each times the square root of 2.
    EXPECT_NEAR(std::hypot(dx, dz), 2.1 * std::sqrt(2.0), 1e-5);
    // Heading 315 lies between -x at 270 and -z at 0, so both parts are negative. Each is 2.1 /
    // sqrt(2) = 1.485 before lengthening and 2.1 after it.
    EXPECT_LT(dx, 0);
    EXPECT_LT(dz, 0);
}

} // namespace
} // namespace rct2vx

namespace rct2vx {
namespace {

// Sets the two things the tests below vary, the type of the piece before the station and the
// number of brakes the design has there; the rest of the circuit keeps its defaults.
DesignBuilder dropIntoStation(uint8_t approachType, int designBrakes) {
    testing::DropCircuit circuit;
    circuit.approachType = approachType;
    circuit.designBrakes = designBrakes;
    return testing::dropIntoStation(circuit);
}

TEST(DesignConverter, AFastEntryBrakesOverTheEndOfTheApproachAsTheStationPieceDoes) {
    const ParsedTrack t = convertOk(dropIntoStation(0, 0));
    // A flat piece, a turn (2 segments), the chain up (4), a turn (2), the drop (3), the
    // approach, the station begin, the station.
    ASSERT_EQ(t.segments.size(), 15u);
    // Counted from the list above: 1 + 2 + 4 + 2 + 3 = 12 segments come before the approach.
    const testing::ParsedSegment& approach = t.segments[12];
    const testing::ParsedSegment& begin = t.segments[13];
    ASSERT_EQ(approach.kind, 4);
    EXPECT_FLOAT_EQ(approach.floatAt(0), begin.floatAt(0)) << "the station piece's limit";
    EXPECT_FLOAT_EQ(approach.floatAt(8), begin.floatAt(8)) << "and its window";
    EXPECT_TRUE(approach.boolAt(21)) << "and its drive";
    EXPECT_FALSE(approach.boolAt(20)) << "a trim brake: no block of its own";
    // The part of the segment passed before the brake acts. Below 0.8, more than a fifth of it,
    // 6.8 of the 34 m, is left for braking.
    const float trigger = approach.floatAt(16);
    EXPECT_GT(trigger, 0.0f) << "only the end of 34 m brakes";
    EXPECT_LT(trigger, 0.8f);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_NE(t.segments[i].kind, 4) << i << ": nothing before the approach brakes";
    }

    // A tunnel on the approach stays a tunnel; the design's brake run before the station takes
    // the braking first, at the station piece's limit, and here it is long enough.
    const ParsedTrack covered = convertOk(dropIntoStation(68, 0));
    EXPECT_EQ(covered.segments[12].kind, 4);
    EXPECT_TRUE(covered.segments[12].tunnel);
    const ParsedTrack braked = convertOk(dropIntoStation(0, 4));
    // One more segment than without the brakes: the four brake pieces are merged into a single one
    // at index 13, between the flat approach and the station begin.
    ASSERT_EQ(braked.segments.size(), 16u);
    EXPECT_EQ(braked.segments[13].kind, 4);
    EXPECT_TRUE(braked.segments[13].boolAt(20)) << "the design's brake stays a block brake";
    EXPECT_FLOAT_EQ(braked.segments[13].floatAt(0), begin.floatAt(0));
    EXPECT_GT(braked.segments[13].floatAt(16), 0.0f) << "22 m of brakes need not brake all along";
    EXPECT_EQ(braked.segments[12].kind, 0) << "so the flat before them stays as it was";
}

TEST(DesignConverter, ABrakeOfTheApproachThatCannotBeMadeFailsTheConversionWithItsMessage) {
    // Every allocation fails in turn until one names the approach's brake; a failure leaves no
    // track, whatever was made of the approach by then.
    const DesignBuilder design = dropIntoStation(0, 0);
    bool named = false;
    // Ends early once the brake is named, or when a conversion succeeds because it makes fewer
    // than n allocations.
    for (int n = 1; n < 400 && !named; ++n) {
        failAllocationAfter(n);
        const testing::ConversionRun run = testing::runConversion(design);
        // Turned off before the checks, so that they can allocate again.
        failAllocationAfter(0);
        if (run.code == 0) {
            break;
        }
        // Segment 12 is the approach, as in the test of the fast entry. The line break in the
        // search text keeps #12 from matching a longer number such as #120.
        named = run.code == -51 && run.errorText.find("bytes to create VXbraketrack #12\n") != std::string::npos;
        EXPECT_TRUE(run.track.empty());
    }
    EXPECT_TRUE(named);
}

TEST(DesignConverter, ASlowEntryOrAChainBeforeTheStationLeavesTheApproachAsItWas) {
    // The drop ends in a chain to the station: the train comes in at the chain's speed.
    testing::DropCircuit chained;
    // The chain flag, the same bit that makes a flat piece a lift in the tests above.
    chained.approachFlags = 0x80;
    for (const testing::ParsedSegment& segment : convertOk(testing::dropIntoStation(chained)).segments) {
        // The station piece's brake has the default 0.2 at offset 16. A brake with any other value
        // there would be one put on the approach.
        EXPECT_NE(segment.kind == 4 && segment.floatAt(16) != 0.2f, true) << "no brake but the station piece's";
    }
}

} // namespace
} // namespace rct2vx
