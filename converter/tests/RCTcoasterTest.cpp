/*
 * Builds ride designs in memory, encodes them as file bytes and drives RCTcoaster through its
 * stages: read and unpack, check ride type and mode, read the piece list, arrange it around the
 * station, check the joins. A stage hands on only after returning 0, so a test either calls the
 * stages one by one or uses checkAndArrange for everything after reading. Failures are compared
 * twice, by negative code and by the exact message in the error text, which all coasters share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/ErrorText.h"
#include "converter/RCTcoaster.h"
#include "converter/tests/DesignEncoder.h"

namespace rct2vx {
namespace {

using testing::DesignBuilder;

// Reads encoded file bytes as if they came from the named file.
int readBytes(RCTcoaster& coaster, const std::vector<uint8_t>& bytes) {
    // The error text belongs to no single coaster. Without this, a message left by the previous
    // case of a loop would show up in the comparison of the next one.
    clearErrorText();
    coaster.readDesignBytes(bytes.data(), bytes.size());
    // The result is taken from the errorCode field, so a read that went well must leave 0 there.
    return coaster.errorCode;
}

// Reads and checks a design up to and including the step that fails.
int readThrough(RCTcoaster& coaster, const DesignBuilder& design) {
    // A failed read keeps its own code, and the later stages are not run on a design that was
    // never unpacked.
    const int result = readBytes(coaster, testing::encodeDesign(design));
    return result != 0 ? result : coaster.checkAndArrange();
}

// Pieces are added without flags, in the order given. Each type is narrowed to one byte, so only 0
// to 255 can be asked for.
DesignBuilder designOf(const std::vector<int>& types) {
    DesignBuilder design;
    for (int type : types) {
        design.add(uint8_t(type));
    }
    return design;
}

// Flattens the piece list to its type numbers, in list order, so that a whole arrangement can be
// compared in one line.
std::vector<int> typesOf(const RCTcoaster& coaster) {
    std::vector<int> types;
    for (const auto& piece : coaster.pieces) {
        types.push_back(piece->type);
    }
    return types;
}

TEST(RCTcoasterReading, ChecksumIsAcceptedByExtension) {
    struct Case { const char* path; uint32_t relation; bool accepted; };
    // Negative offsets are kept as unsigned words, so that adding one wraps around and works as a
    // subtraction.
    const uint32_t minus108156 = uint32_t(-108156), minus110001 = uint32_t(-110001),
                   minus120001 = uint32_t(-120001);
    const Case cases[] = {
        {"r.td4", minus108156, true}, {"r.td4", minus120001, true}, {"r.TD4", minus108156, true},
        {"r.td4", minus110001, false}, {"r.td4", 108156, false},
        {"r.sv4", 108156, true}, {"r.sv4", 110001, true}, {"r.Sv4", 120001, true},
        {"r.sv4", minus108156, false},
        {"r.sc4", minus108156, true}, {"r.sc4", minus110001, true}, {"r.SC4", minus120001, true},
        {"r.sc4", 108156, false},
        {"r.td6", minus108156, false}, {"r.td6", 108156, false}, {"ride", minus108156, false},
    };
    const std::vector<uint8_t> packed = testing::packDesign(testing::closedRectangle().build());
    const uint32_t sum = testing::referenceChecksum(packed);
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = packed;
        // Wraps modulo 2 to the 32nd: a sum of 200000 with the offset -108156 is stored as 91844.
        const uint32_t stored = sum + c.relation;
        // The checksum follows the packed bytes with its lowest byte first.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(uint8_t(stored >> shift));
        }
        RCTcoaster coaster(c.path);
        EXPECT_EQ(readBytes(coaster, bytes), c.accepted ? 0 : -4) << c.path << " " << int32_t(c.relation);
        if (!c.accepted) {
            EXPECT_EQ(errorTextContents(), std::string("RCT file ") + c.path + " appears to have a bad checksum\n");
        }
    }
}

TEST(RCTcoasterReading, FileAndUnpackedSizeLimits) {
    // 499995 packed bytes of runs unpack far beyond the design limit: the file is read, then
    // refused for its unpacked size; one byte more and it is refused unread.
    for (size_t fileSize : {size_t(499999), size_t(500000), size_t(600000)}) {
        // Four bytes are left for the checksum, so the complete file has exactly fileSize bytes.
        // The checksum is correct, which leaves size as the only ground for refusal.
        std::vector<uint8_t> packed(fileSize - 4, 0x80);
        RCTcoaster coaster("big.td4");
        const int result = readBytes(coaster, testing::appendChecksum(packed, ".td4"));
        if (fileSize == 499999) {
            EXPECT_EQ(result, -5);
            EXPECT_EQ(errorTextContents(), "RCT file big.td4 unpacks too large\n");
        } else {
            EXPECT_EQ(result, -3) << fileSize;
            EXPECT_EQ(errorTextContents(), "RCT file big.td4 appears too big to read\n");
        }
    }
    // 80000 unpacked bytes are the most a design may have, and one more is refused. Padding
    // changes only the length of an otherwise valid design.
    for (size_t designSize : {size_t(80000), size_t(80001)}) {
        DesignBuilder design = testing::closedRectangle();
        design.padTo = designSize;
        RCTcoaster coaster("pad.td4");
        const int result = readBytes(coaster, testing::encodeDesign(design));
        if (designSize == 80000) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(coaster.unpackedSize, 80000u);
            // A byte from inside the design is compared too, which shows that the largest size is
            // really unpacked and not just counted.
            EXPECT_EQ(coaster.designBytes[56], 2);
        } else {
            EXPECT_EQ(result, -5);
            EXPECT_EQ(errorTextContents(), "RCT file pad.td4 unpacks too large\n");
        }
    }
}

// Each case is built to get past the checks before the one it aims at. The damaged contents carry
// a correct checksum, since otherwise they would all stop at -4 and never reach the unpacker or
// the header check.
TEST(RCTcoasterReading, DamagedFilesFailCleanly) {
    struct Case { const char* what; std::vector<uint8_t> bytes; int code; const char* message; };
    // One byte short of 56, and not marked as extended.
    const std::vector<uint8_t> shortDesign = testing::packDesign(std::vector<uint8_t>(55, 0));
    std::vector<uint8_t> extendedShort(100, 0);
    // This bit marks the design as extended. The 100 bytes would be enough for a plain header, so
    // the refusal must come from the longer header that an extended design needs.
    extendedShort[7] = 0x04;
    // No bytes at all give -2, while one to three bytes are too few to hold a checksum and give
    // -4. With a valid checksum, an empty content gets further and fails as damaged with -5.
    const Case cases[] = {
        {"empty", {}, -2, "RCT file d.td4 appears to be empty\n"},
        {"1 byte", {1}, -4, "RCT file d.td4 appears to have a bad checksum\n"},
        {"3 bytes", {1, 2, 3}, -4, "RCT file d.td4 appears to have a bad checksum\n"},
        {"only a checksum", testing::appendChecksum({}, ".td4"), -5, "RCT file d.td4 appears to be damaged\n"},
        {"literal past the end", testing::appendChecksum({0x10, 1, 2}, ".td4"), -5, "RCT file d.td4 appears to be damaged\n"},
        {"run without its byte", testing::appendChecksum({0x00, 1, 0x90}, ".td4"), -5, "RCT file d.td4 appears to be damaged\n"},
        {"shorter than the header", testing::appendChecksum(shortDesign, ".td4"), -5, "RCT file d.td4 appears to be damaged\n"},
        {"extended, shorter than its header", testing::appendChecksum(testing::packDesign(extendedShort), ".td4"), -5,
         "RCT file d.td4 appears to be damaged\n"},
    };
    for (const Case& c : cases) {
        RCTcoaster coaster("d.td4");
        EXPECT_EQ(readBytes(coaster, c.bytes), c.code) << c.what;
        EXPECT_EQ(errorTextContents(), c.message) << c.what;
    }
}

// Cuts a valid extended design at each possible length and tries the cut both bare and with a
// fresh checksum. The bare cut has its last bytes taken for a checksum, while the re-signed one
// carries the damage on into unpacking and the later stages.
TEST(RCTcoasterReading, EveryTruncationOfAValidDesignEndsCleanly) {
    DesignBuilder design = testing::closedRectangle();
    design.extended = true;
    const std::vector<uint8_t> full = testing::packDesign(design.build());
    // The bound is inclusive, so that the uncut design is tried as well.
    for (size_t length = 0; length <= full.size(); ++length) {
        const std::vector<uint8_t> cut(full.begin(), full.begin() + long(length));
        for (bool resign : {false, true}) {
            std::vector<uint8_t> bytes = resign ? testing::appendChecksum(cut, ".td4") : cut;
            RCTcoaster coaster("cut.td4");
            int result = readBytes(coaster, bytes);
            // A cut can still unpack to something readable, so the later stages have to get their
            // chance to refuse it.
            if (result == 0) result = coaster.checkAndArrange();
            // Which stage fails depends on where the cut falls, so any negative code will do. At
            // full length only the re-signed bytes must succeed; the bare ones have no checksum
            // and nothing is expected of them.
            if (length < full.size()) {
                EXPECT_LT(result, 0) << length << (resign ? " re-signed" : "");
            } else if (resign) {
                EXPECT_EQ(result, 0);
            }
        }
    }
}

TEST(RCTcoasterChecks, RideTypeAndModeRefusalsNameTheTypeOrMode) {
    struct Case { uint8_t rideType; uint8_t mode; int code; const char* message; };
    // Each refused case has just one wrong value, so the code shows which check fired. Numbers
    // without a name bring their own surrounding spaces, which is why two spaces follow the colon
    // and one precedes the line end.
    const Case cases[] = {
        {15, 0, 0, ""}, {15, 1, 0, ""}, {15, 3, 0, ""}, {5, 0, 0, ""}, {76, 0, 0, ""},
        {12, 0, -20, "RCT coaster m.td4 contains unconvertible coaster type: Whoa Belly Tower\n"},
        {64, 0, -20, "RCT coaster m.td4 contains unconvertible coaster type:  UNKNOWN ride type (64) \n"},
        {15, 2, -21, "RCT coaster m.td4 contains unconvertible operate mode: Reverse Incline Launched Shuttle Mode\n"},
        {15, 200, -21, "RCT coaster m.td4 contains unconvertible operate mode:  UNKNOWN operating mode (200) \n"},
    };
    for (const Case& c : cases) {
        DesignBuilder design = testing::closedRectangle();
        design.rideType = c.rideType;
        design.mode = c.mode;
        RCTcoaster coaster("m.td4");
        // Reading must accept even the refused types and modes, so that the code below can only
        // come from the check.
        ASSERT_EQ(readBytes(coaster, testing::encodeDesign(design)), 0);
        EXPECT_EQ(coaster.checkRideTypeAndMode(), c.code) << int(c.rideType) << "/" << int(c.mode);
        EXPECT_EQ(errorTextContents(), c.message);
    }
}

// The same three pieces are read from a plain and from an extended design, whose lists begin at
// different offsets. A wrong offset would turn header bytes into pieces and change the types.
TEST(RCTcoasterPieces, ListStartsAtTheOffsetOfTheDesignKindAndEndsAtTheMarker) {
    for (bool extended : {false, true}) {
        DesignBuilder design;
        design.extended = extended;
        // The second argument holds the flags: 0x08 sets the station flag and 0x40 marks the piece
        // as inverted. Type 201 has no geometry, yet reading keeps it; it is refused only when the
        // joins are checked.
        design.add(2, 0x08).add(201, 0x85).add(0, 0x40);
        RCTcoaster coaster("p.td4");
        ASSERT_EQ(readBytes(coaster, testing::encodeDesign(design)), 0);
        ASSERT_EQ(coaster.checkRideTypeAndMode(), 0);
        EXPECT_EQ(coaster.extended, extended ? 1 : 0);
        ASSERT_EQ(coaster.readPieces(), 0);
        EXPECT_EQ(typesOf(coaster), (std::vector<int>{2, 201, 0}));
        EXPECT_TRUE(coaster.pieces[0]->stationFlag);
        EXPECT_FALSE(coaster.pieces[1]->hasGeometry());
        EXPECT_TRUE(coaster.pieces[1]->chainLift);
        EXPECT_TRUE(coaster.pieces[2]->inverted);
    }
}

TEST(RCTcoasterPieces, ListWithoutEndMarkerIsRefused) {
    DesignBuilder design = testing::closedRectangle();
    design.terminate = false;
    RCTcoaster coaster("n.td4");
    ASSERT_EQ(readBytes(coaster, testing::encodeDesign(design)), 0);
    EXPECT_EQ(coaster.readPieces(), -10);
    // A refused list leaves no half-read pieces behind.
    EXPECT_TRUE(coaster.pieces.empty());
    EXPECT_EQ(errorTextContents(), "RCT file n.td4 appears to be damaged\n");
}

TEST(RCTcoasterArrangement, ListStartsAfterTheLastStationBlock) {
    struct Case { std::vector<int> input; std::vector<int> arranged; };
    // The list is a circuit, so it may be turned to begin elsewhere. In the two-block case it is
    // turned to start behind the 2, 1 that stood first in the input, giving 0, 0, 2, 3, 1, 0, 2,
    // 1. That block is now the last and stays, while 2, 3, 1 becomes flat track. The number of
    // pieces does not change.
    const Case cases[] = {
        {{2, 3, 1, 0, 0}, {0, 0, 2, 3, 1}},
        {{0, 0, 2, 3, 1}, {0, 0, 2, 3, 1}},
        {{0, 2, 3, 1, 0}, {0, 0, 2, 3, 1}},
        {{2, 1, 0, 0, 2, 3, 1, 0}, {0, 0, 0, 0, 0, 0, 2, 1}},  // two blocks: the last stays
        {{0, 0, 1, 0}, {0, 0, 0, 2}},                          // a lone end becomes a begin
        {{3, 0}, {0, 2}},
        {{0, 3, 1}, {0, 3, 1}},                                // no begin: left as it is
    };
    for (const Case& c : cases) {
        const DesignBuilder design = designOf(c.input);
        RCTcoaster coaster("a.td4");
        ASSERT_EQ(readBytes(coaster, testing::encodeDesign(design)), 0);
        ASSERT_EQ(coaster.readPieces(), 0);
        EXPECT_EQ(coaster.arrangeStation(), 0) << ::testing::PrintToString(c.input);
        EXPECT_EQ(typesOf(coaster), c.arranged) << ::testing::PrintToString(c.input);
    }
}

TEST(RCTcoasterArrangement, ListsWithoutAStationBlockToStartAfterAreRefused) {
    struct Case { std::vector<int> input; const char* message; };
    // All three are refused with the same -10, so only the message tells them apart, and an empty
    // list gives no message at all.
    const Case cases[] = {
        {{}, ""},
        {{0, 0, 4}, "RCT coaster s.td4 has no station\n"},
        {{2, 3, 3, 1}, "RCT coaster s.td4 has no track besides its station\n"},
    };
    for (const Case& c : cases) {
        const DesignBuilder design = designOf(c.input);
        RCTcoaster coaster("s.td4");
        ASSERT_EQ(readBytes(coaster, testing::encodeDesign(design)), 0);
        ASSERT_EQ(coaster.readPieces(), 0);
        EXPECT_EQ(coaster.arrangeStation(), -10) << ::testing::PrintToString(c.input);
        EXPECT_EQ(errorTextContents(), c.message);
    }
}

// The position in the message counts from 0 and names the second piece of the bad join. -11 stands
// for a piece without geometry, -12 for a pitch that does not match and -13 for a bank that does
// not match. A flat piece followed by an inverted flat piece fails on bank, not on pitch.
TEST(RCTcoasterValidation, CodesNameThePositionOfTheFirstBadJoin) {
    struct Piece { uint8_t type; uint8_t flags; };
    struct Case { std::vector<Piece> track; int code; const char* message; };
    const Case cases[] = {
        {{{0, 0}, {201, 0}}, -11, "at RCT track segment 1, unknown/invalid segment 201\n"},
        {{{0, 0}, {0, 0}, {4, 0}}, -12, "at RCT track segment 2, non-continuous pitch between segments\n"},
        {{{6, 0}, {12, 0}}, -12, "at RCT track segment 1, non-continuous pitch between segments\n"},
        {{{0, 0}, {32, 0}}, -13, "at RCT track segment 1, non-continuous bank between segments\n"},
        {{{0, 0}, {0, 0x40}}, -13, "at RCT track segment 1, non-continuous bank between segments\n"},
        {{{52, 0}, {0, 0x40}, {54, 0}}, 0, ""},         // upside down after a twist into it
        {{{18, 0}, {33, 0}}, -13, "at RCT track segment 1, non-continuous bank between segments\n"},
        {{{18, 0}, {32, 0}, {20, 0}, {6, 0}, {9, 0}}, 0, ""},
    };
    for (const Case& c : cases) {
        DesignBuilder design;
        for (const Piece& p : c.track) {
            design.add(p.type, p.flags);
        }
        design.add(2).add(1);  // the station block closes the list, so the track comes first
        RCTcoaster coaster("v.td4");
        // Arranging runs before the joins are checked. Because the station already stands last,
        // nothing is turned and the positions in the table stay those in the message.
        EXPECT_EQ(readThrough(coaster, design), c.code) << c.message;
        EXPECT_EQ(errorTextContents(), c.message);
    }
}

} // namespace
} // namespace rct2vx
