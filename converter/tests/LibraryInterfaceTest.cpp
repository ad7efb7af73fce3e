/*
 * Drives the converter through its exported functions, as a calling program would: convert a file,
 * fetch the track into a buffer of the answered size, or read the error text. The track and the
 * message are held between calls, so initialize and the disarming of allocation failures keep one
 * test from affecting the next. Negative results are checked together with their messages and with
 * the rule that no track is held after a failure. Later tests make successive allocations fail and
 * cut a file at each length.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "converter/Allocation.h"
#include "converter/RCT2VX.h"
#include "converter/tests/ConversionRun.h"
#include "converter/tests/DesignEncoder.h"

namespace rct2vx {
namespace {

using testing::DesignBuilder;

// A design with a loop and a brake, so that every kind of record is allocated.
DesignBuilder everyRecordDesign() {
    // The order matters to the allocation test below, which spells out piece numbers in its
    // messages: the chained piece is at index 5, counted from zero, and is expected as VXlifttrack
    // #5.
    DesignBuilder d;
    d.add(6).add(40).add(15).add(99).add(117).add(0, 0x80).add(2).add(1);
    return d;
}

std::vector<uint8_t> fetchTrack(int32_t size) {
    // One guard byte sits behind the answered size, so a write past the end shows up as a changed
    // 0xAB. A zero or negative size still leaves that byte, which keeps back() valid.
    std::vector<uint8_t> bytes(size_t(size > 0 ? size : 0) + 1, 0xAB);
    EXPECT_EQ(getVXTrack(bytes.data()), size);
    EXPECT_EQ(bytes.back(), 0xAB) << "wrote past the answered size";
    bytes.pop_back();
    return bytes;
}

class LibraryInterface : public ::testing::Test {
protected:
    void SetUp() override { initialize(); }
    void TearDown() override {
        // Disarm first, so that a failure still armed by a test cannot strike during initialize or
        // in the next test.
        failAllocationAfter(0);
        initialize();
    }
    testing::TempFolder folder;
};

TEST_F(LibraryInterface, VersionAndInfoText) {
    EXPECT_EQ(getVersion(), 0x01020000);
    EXPECT_STREQ(getInfoText(), "RCT2VX DLL version 1.2.0.0");
    // This compares the two pointers, not the characters: both calls must return the same storage.
    EXPECT_EQ(getInfoText(), getInfoText());
}

TEST_F(LibraryInterface, NothingIsHeldBeforeAConversionOrAfterAFailedOne) {
    unsigned char byte = 0x5A;
    EXPECT_EQ(getVXTrack(&byte), 0);
    // The untouched 0x5A shows that an answer of 0 also means nothing was written.
    EXPECT_EQ(byte, 0x5A);
    const std::string missing = (folder.path() / "missing.td4").string();
    EXPECT_EQ(convertRCT2VX(missing.c_str()), -1);
    EXPECT_EQ(getVXTrack(&byte), 0);
    EXPECT_EQ(std::string(getErrorText()), "unable to open file " + missing + " for reading\n");
    EXPECT_EQ(convertRCT2VX(nullptr), -1);
    // With nothing held, a null buffer is acceptable and the answer is still 0.
    EXPECT_EQ(getVXTrack(nullptr), 0);
}

TEST_F(LibraryInterface, ConvertedTrackMatchesTheInProcessConversionAndErrorTextIsEmpty) {
    const std::string path = folder.write("rect.td4", testing::encodeDesign(testing::closedRectangle()));
    const int32_t size = convertRCT2VX(path.c_str());
    ASSERT_GT(size, 0) << getErrorText();
    EXPECT_EQ(fetchTrack(size), testing::runConversion(testing::closedRectangle(), path).track);
    EXPECT_STREQ(getErrorText(), "");
    // initialize drops the held track, so a successful conversion has to be fetched before the
    // next call to it.
    initialize();
    unsigned char byte = 0;
    EXPECT_EQ(getVXTrack(&byte), 0);
}

TEST_F(LibraryInterface, ErrorTextIsAFreshCopyOnEachCall) {
    // encodeDesign uses the .td4 checksum by default, so under the .td6 name the same bytes are
    // expected to fail with -4.
    const std::string path = folder.write("bad.td6", testing::encodeDesign(testing::closedRectangle()));
    EXPECT_EQ(convertRCT2VX(path.c_str()), -4);
    const char* first = getErrorText();
    ASSERT_NE(first, nullptr);
    // Copied before the second call, so the comparison does not depend on how long the first
    // pointer stays valid. The second call also shows that reading the message does not clear it.
    const std::string firstText = first;
    const char* second = getErrorText();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second), firstText);
    EXPECT_EQ(firstText, "RCT file " + path + " appears to have a bad checksum\n");
}

TEST_F(LibraryInterface, SecondConversionReplacesTheFirst) {
    DesignBuilder small;
    small.add(0).add(16).add(2).add(1);
    const std::string rect = folder.write("rect.td4", testing::encodeDesign(testing::closedRectangle()));
    const std::string other = folder.write("small.sv4", testing::encodeDesign(small, ".sv4"));
    // Three bytes are fewer than the four a checksum takes, and this is expected to be reported as
    // a bad checksum.
    const std::string broken = folder.write("broken.td4", {1, 2, 3});

    const int32_t rectSize = convertRCT2VX(rect.c_str());
    ASSERT_GT(rectSize, 0);
    const int32_t otherSize = convertRCT2VX(other.c_str());
    ASSERT_GT(otherSize, 0);
    // The sizes must differ, otherwise a leftover first track could pass the size check in
    // fetchTrack.
    EXPECT_NE(otherSize, rectSize);
    EXPECT_EQ(fetchTrack(otherSize), testing::runConversion(small, other).track);

    EXPECT_EQ(convertRCT2VX(broken.c_str()), -4);
    unsigned char byte = 0;
    // The failed conversion has also discarded the track of the successful one before it.
    EXPECT_EQ(getVXTrack(&byte), 0);
    EXPECT_EQ(std::string(getErrorText()), "RCT file " + broken + " appears to have a bad checksum\n");
}

TEST_F(LibraryInterface, DesignWithoutPiecesAnswersMinusTenWithoutMessage) {
    // A default builder writes the header and the end marker with no pieces between them.
    const std::string path = folder.write("empty.td4", testing::encodeDesign(DesignBuilder{}));
    EXPECT_EQ(convertRCT2VX(path.c_str()), -10);
    // A negative result can come with an empty message, so callers must test the result and not
    // the text.
    EXPECT_STREQ(getErrorText(), "");
}

TEST_F(LibraryInterface, ReadingFailuresReachTheCallerWithTheirMessages) {
    DesignBuilder wheel = testing::closedRectangle();
    wheel.rideType = 12;
    DesignBuilder gap;
    // Piece 4 follows the flat piece directly, without the piece 6 that dropIntoStation puts
    // before its climb. The break is reported at segment 1, counted from zero.
    gap.add(0).add(4).add(2).add(1);
    struct Case { std::string name; std::vector<uint8_t> bytes; int code; std::string message; };
    const Case cases[] = {
        {"empty.td4", {}, -2, " appears to be empty\n"},
        {"wheel.td4", testing::encodeDesign(wheel), -20, " contains unconvertible coaster type: Whoa Belly Tower\n"},
        {"gap.td4", testing::encodeDesign(gap), -12, "at RCT track segment 1, non-continuous pitch between segments\n"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.write(c.name, c.bytes);
        EXPECT_EQ(convertRCT2VX(path.c_str()), c.code) << c.name;
        // Only the end is compared, because the beginning of a message can hold the file path.
        EXPECT_TRUE(std::string(getErrorText()).ends_with(c.message)) << getErrorText();
    }
}

TEST_F(LibraryInterface, EveryAllocationFailureGivesItsCodeAndMessageAndHoldsNothing) {
    const std::string path = folder.write("all.td4", testing::encodeDesign(everyRecordDesign()));
    struct Expected { int code; std::string start; std::string end; };
    const Expected expected[] = {
        {-40, "unable to allocate ", " bytes to stream in RCTcoaster\n"},
        {-5, "unable to allocate ", " bytes to unpack RCT file " + path + "\n"},
        {-41, "out of memory reading piece #", " of RCT track " + path},
        {-42, "unable to allocate memory to start converting track\n", ""},
        {-43, "unable to allocate memory track chunk\n", ""},
        {-44, "unable to allocate information chunk\n", ""},
        {-45, "unable to allocate ", " bytes to create VXchunkBEZR\n"},
        {-46, "unable to allocate ", " bytes to create VXchunkSEGM\n"},
        {-48, "unable to allocate ", " bytes to create VXtrain\n"},
        {-49, "unable to allocate ", "\n"},
        {-50, "unable to allocate ", " bytes to create VXlifttrack #5\n"},
        {-51, "unable to allocate ", "\n"},
        {-55, "unable to allocate ", " bytes to create VXstationtrack\n"},
        {-56, "unable to allocate ", "\n"},
        {-57, "unable to allocate ", " bytes to create VXvertex at station\n"},
        {-58, "unable to allocate ", " bytes to create VXvertex at watersplash 5\n"},
        {-59, "unable to allocate ", " bytes to create VXvertex at loop 1\n"},
        {-60, "unable to allocate ", " bytes to store track\n"},
    };
    const std::map<int, std::string> inside = {
        {-49, " bytes to create VXplaintrack #"}, {-51, " bytes to create VXbraketrack #"},
        {-56, " bytes to create VXvertex #"}, {-41, "piece #"},
    };
    std::set<int> seen;
    int32_t result = -1;
    // Each round fails one allocation later than the round before, until n exceeds the number a
    // conversion makes and it succeeds. The limit of 200 keeps the loop finite if that never
    // happens.
    for (int n = 1; n < 200 && result < 0; ++n) {
        failAllocationAfter(n);
        result = convertRCT2VX(path.c_str());
        // Disarmed before the message is read, since getErrorText allocates its copy.
        failAllocationAfter(0);
        if (result > 0) {
            break;
        }
        seen.insert(result);
        const std::string text = getErrorText();
        bool known = false;
        for (const Expected& e : expected) {
            if (e.code == result) {
                known = true;
                EXPECT_TRUE(text.starts_with(e.start)) << n << ": " << text;
                EXPECT_TRUE(text.ends_with(e.end)) << n << ": " << text;
                // These messages carry a piece number that changes from round to round, so the
                // fixed part in the middle is searched for separately.
                if (inside.count(e.code)) {
                    EXPECT_NE(text.find(inside.at(e.code)), std::string::npos) << n << ": " << text;
                }
            }
        }
        // Together with the loop over expected at the end, this ties the table to the code both
        // ways: no unlisted code may appear, and each listed one must. A new allocation with its
        // own code needs a new row.
        EXPECT_TRUE(known) << "allocation " << n << " gave " << result << ": " << text;
        unsigned char byte = 0;
        EXPECT_EQ(getVXTrack(&byte), 0);
    }
    EXPECT_GT(result, 0) << "the conversion never got through";
    for (const Expected& e : expected) {
        EXPECT_TRUE(seen.count(e.code)) << "never saw " << e.code;
    }
}

TEST_F(LibraryInterface, PieceAllocationMessageHasNoNewline) {
    const std::string path = folder.write("p.td4", testing::encodeDesign(testing::closedRectangle()));
    // Record, unpacked bytes, then the pieces: the third piece fails.
    failAllocationAfter(5);
    // Two allocations come before the pieces, so number 5 is the third piece, and this message
    // counts pieces from one.
    EXPECT_EQ(convertRCT2VX(path.c_str()), -41);
    EXPECT_EQ(std::string(getErrorText()), "out of memory reading piece #3 of RCT track " + path);
}

TEST_F(LibraryInterface, NoExceptionCrossesTheBoundary) {
    const std::string path = folder.write("all.td4", testing::encodeDesign(everyRecordDesign()));
    int32_t result = -1;
    for (int n = 1; n < 200 && result < 0; ++n) {
        failAllocationAfter(n, true);
        // Only a negative result and a readable message are required here; the exact codes are
        // left to the test above.
        EXPECT_NO_THROW(result = convertRCT2VX(path.c_str())) << n;
        failAllocationAfter(0);
        if (result < 0) {
            EXPECT_LT(result, 0);
            const char* text = nullptr;
            EXPECT_NO_THROW(text = getErrorText());
            // Building a std::string from null is undefined, so the test has to stop here if there
            // is no text.
            ASSERT_NE(text, nullptr);
            EXPECT_NE(std::string(text), "");
        }
    }
    EXPECT_GT(result, 0);
    // The error text copy itself cannot be allocated: null, and nothing thrown.
    failAllocationAfter(1, true);
    // The last conversion succeeded, so the text would be empty; null therefore tells a failed
    // copy apart from having no message.
    EXPECT_EQ(getErrorText(), nullptr);
    failAllocationAfter(1);
    EXPECT_EQ(getErrorText(), nullptr);
}

} // namespace
} // namespace rct2vx

namespace rct2vx {
namespace {

// This is not a fixture test, so it calls initialize itself before and after.
TEST(LibraryInterfaceTruncation, EveryCutOfADesignFileFailsCleanly) {
    initialize();
    testing::TempFolder folder;
    const std::vector<uint8_t> full = testing::encodeDesign(everyRecordDesign());
    const std::string path = (folder.path() / "cut.td4").string();
    for (size_t length = 0; length <= full.size(); ++length) {
        // Each write replaces the previous file, so the path always holds exactly the first length
        // bytes. A cut puts other bytes where the four checksum bytes are looked for; the uncut
        // file in the last round must still convert.
        folder.write("cut.td4", std::vector<uint8_t>(full.begin(), full.begin() + long(length)));
        const int32_t result = convertRCT2VX(path.c_str());
        if (length < full.size()) {
            EXPECT_LT(result, 0) << length;
            ASSERT_NE(getErrorText(), nullptr);
            EXPECT_NE(std::string(getErrorText()), "") << length;
        } else {
            EXPECT_GT(result, 0);
        }
    }
    initialize();
}

} // namespace
} // namespace rct2vx
