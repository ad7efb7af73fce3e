/*
 * Feeds the track reader files that are whole, cut short, damaged or foreign, many of them built
 * chunk by chunk, and checks that each gets the right result and that a refused file leaves the
 * open track as it was. The first tests call the parser on bytes in memory. The fixture's tests go
 * through the file readers and compare the messages shown to the user. The last one turns to
 * writing, where a failure must keep the old file whole and leave nothing else behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "model/tests/support/TrackRefusalCases.h"
#include "terraformer/tests/support/HandMadeTracks.h"
#include "terraformer/tests/support/TerraformerFixture.h"
#include "terraformer/terrain/TerrainFiles.h"
#include "terraformer/track/TrackFileReader.h"
#include "terraformer/track/TrackFileWriter.h"

namespace terraformer {
namespace {

using namespace handmade;

TrackParseResult parse(const Bytes& bytes, TrackImage& image) {
    return parseTrackFile(bytes.data(), bytes.size(), image);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// SCEN chunks nested depth deep.
Bytes nestedScenery(int depth) {
    // The innermost chunk counts as the first, so the loop adds depth - 1 wrappers around it, each
    // holding the previous chunk as its only child.
    Bytes chunk = frameChunk("SCEN", recordList(0, {}));
    for (int i = 1; i < depth; ++i) {
        chunk = frameChunk("SCEN", recordList(0, {}), {chunk});
    }
    return chunk;
}

// A track with one catwalk whose record states an extension of length bytes while present bytes
// really follow. Equal values make a whole file. With 0xFFFFFFF0 the 28 bytes before the extension
// plus its length would wrap round to 12 in 32 bits, so a reader has to compare the length with
// the bytes left instead of adding first.
Bytes withCatwalkExtension(uint32_t length, size_t present) {
    Bytes record;
    putZeros(record, 24);
    put32(record, length);
    putZeros(record, present);
    // The other four lists are present but empty, so the catwalk record is the only thing that can
    // decide the result.
    Bytes supports = frameChunk("SUPP", Bytes(32, 0),
                                {frameChunk("FUND", recordList(0, {})), frameChunk("RASC", recordList(0, {})),
                                 frameChunk("FREN", recordList(0, {})), frameChunk("TUBE", recordList(0, {})),
                                 frameChunk("CATW", recordList(1, record))});
    return trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}}), segmentData({segmentOfKind(0)}, false), 0,
                                 supports)});
}

// Places the terrain chunk beside a sound track chunk of two vertices and one segment, so that a
// refusal can only come from the terrain's bytes.
Bytes withTerrain(const Bytes& terrain) {
    return trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}}), segmentData({segmentOfKind(0)}, false)),
                      frameChunk("TERA", terrain)});
}

// Writes the two counts without any records behind them, so every count but 0 claims something the
// chunk does not hold. The counts are signed and stored as their bits: -1 becomes 0xFFFFFFFF,
// which must be refused rather than taken for a huge or an empty list.
Bytes withCounts(int32_t bezierCount, int32_t footerCount) {
    Bytes bezier(16, 0);
    put32(bezier, static_cast<uint32_t>(bezierCount));
    putZeros(bezier, 16);
    Bytes footers(16, 0);
    put32(footers, static_cast<uint32_t>(footerCount));
    putZeros(footers, 16);
    Bytes supports = frameChunk("SUPP", Bytes(32, 0),
                                {frameChunk("FUND", footers), frameChunk("RASC", recordList(0, {})),
                                 frameChunk("FREN", recordList(0, {})), frameChunk("TUBE", recordList(0, {})),
                                 frameChunk("CATW", recordList(0, {}))});
    return trackFile({trackChunk(bezier, segmentData({}, false), 0, supports)});
}

// The plain track with one size or count word changed.
Bytes plainWithWord(const char* tag, size_t offsetInChunk, uint32_t value) {
    // The offset counts from the tag's first letter: 4 is the chunk's size word and 8 the start of
    // its data. The tag has to occur in the plain track, and its first occurrence is the one used.
    std::string file = asText(plainTrack());
    const size_t at = file.find(tag) + offsetInChunk;
    // Most significant byte first: 0x00FFFFFF is written as 00 FF FF FF. The file keeps its
    // length, so the changed word is the only thing wrong with it.
    for (int k = 0; k < 4; ++k) {
        file[at + static_cast<size_t>(k)] = static_cast<char>(value >> (24 - 8 * k));
    }
    return Bytes(file.begin(), file.end());
}

// One file for the parser and the result it must give; the description is printed when the case
// fails.
struct ParseCase {
    const char* what;
    Bytes file;
    TrackParseResult result;
};

// The table of files behind the parse test: first those that must be accepted, then those whose
// first tag is wrong or incomplete, then the damaged ones. A new check in the parser needs a
// refused case here and, where it draws a limit, an accepted one next to it.
std::vector<ParseCase> parseCases() {
    // One height for each point of a 3 x 2 terrain.
    const std::vector<float> sixHeights(6, 1.0f);
    Bytes unknownInside = plainTrack();
    // Several cases mark a limit. A closed circuit may have as many segments as vertices, so one
    // and one pass, but three on two do not. Cell sizes of 0 pass for a terrain of 0 rows and are
    // refused once there are rows. A segment entry gives the kind, the stated block length and the
    // bytes really present: {7, 12, 12} is whole, {1, 126, 60} is cut short.
    return {
        {"plain track", plainTrack(), TrackParseResult::Ok},
        {"a segment of kind 7 with a 12-byte block",
         trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}}), segmentData({{7, 12, 12}}, false))}),
         TrackParseResult::Ok},
        {"a catwalk with a 12-byte extension", withCatwalkExtension(12, 12), TrackParseResult::Ok},
        {"a 3 x 2 terrain", withTerrain(terrainData(3, 2, 10.0f, 20.0f, sixHeights)), TrackParseResult::Ok},
        {"a terrain of 0 rows without heights", withTerrain(terrainData(3, 0, 0.0f, 0.0f, {})), TrackParseResult::Ok},
        {"an unknown chunk is passed over by its size",
         trackFile({frameChunk("XTRA", Bytes(7, 0xEE)), trackChunk(bezierData({{0, 1, 0}}), segmentData({}, false))}),
         TrackParseResult::Ok},
        {"a closed circuit of one vertex and one segment",
         trackFile({trackChunk(bezierData({{0, 1, 0}}), segmentData({segmentOfKind(2)}, true))}), TrackParseResult::Ok},

        {"another first tag", Bytes{'V', 'X', 'I', 'N', 0, 0, 0, 0}, TrackParseResult::NotATrackFile},
        {"three bytes", Bytes{'V', 'X', 'I'}, TrackParseResult::NotATrackFile},
        {"an empty file", Bytes{}, TrackParseResult::NotATrackFile},

        {"more segments than vertices",
         trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}}),
                               segmentData({segmentOfKind(0), segmentOfKind(0), segmentOfKind(0)}, true))}),
         TrackParseResult::Damaged},
        {"a station block cut short",
         trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}}), segmentData({{1, 126, 60}}, false, -1, false))}),
         TrackParseResult::Damaged},
        {"a block length beyond the chunk",
         trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}}), segmentData({{7, 0x7FFFFFF0u, 0}}, false))}),
         TrackParseResult::Damaged},
        {"a segment count beyond the chunk", plainWithWord("SEGM", 8, 0x10000000u), TrackParseResult::Damaged},
        {"a position that is not a number",
         trackFile({trackChunk(bezierData({{kNaN, 1, 0}}), segmentData({}, false))}), TrackParseResult::Damaged},
        {"an endless roll",
         trackFile({trackChunk(bezierData({{0, 1, 0, kInfinity}}), segmentData({}, false))}), TrackParseResult::Damaged},
        {"a negative vertex count", withCounts(-1, 0), TrackParseResult::Damaged},
        {"a negative footer count", withCounts(0, -1), TrackParseResult::Damaged},
        {"a footer count beyond the chunk", withCounts(0, 3), TrackParseResult::Damaged},
        {"a catwalk extension beyond the chunk", withCatwalkExtension(0xFFFFFFF0u, 4), TrackParseResult::Damaged},
        {"a terrain side of 513", withTerrain(terrainData(513, 1, 2.0f, 2.0f, std::vector<float>(513, 0.0f))),
         TrackParseResult::Damaged},
        {"a cell size of 0", withTerrain(terrainData(3, 2, 0.0f, 20.0f, sixHeights)), TrackParseResult::Damaged},
        {"a cell size that is not a number", withTerrain(terrainData(3, 2, 10.0f, kNaN, sixHeights)),
         TrackParseResult::Damaged},
        {"a height that is not finite",
         withTerrain(terrainData(3, 2, 10.0f, 20.0f, {1.0f, 2.0f, kInfinity, 4.0f, 5.0f, 6.0f})),
         TrackParseResult::Damaged},
        {"heights beyond the chunk", withTerrain(terrainData(3, 2, 10.0f, 20.0f, {1.0f, 2.0f})),
         TrackParseResult::Damaged},
        {"a root size beyond the file", plainWithWord("VXIM", 4, 0x00FFFFFFu), TrackParseResult::Damaged},
        {"a child size beyond its parent", plainWithWord("BEZR", 4, 0x00FFFFFFu), TrackParseResult::Damaged},
        {"a child count beyond the bytes", plainWithWord("SUPP", 8 + 32, 1000), TrackParseResult::Damaged},
        {"a description length beyond the chunk", plainWithWord("INFO", 8 + 16, 0x7FFFFFFFu),
         TrackParseResult::Damaged},
        {"a negative description length", plainWithWord("INFO", 8 + 16, 0xFFFFFFFBu), TrackParseResult::Damaged},
        {"chunks nested far deeper than a track's", trackFile({nestedScenery(40)}), TrackParseResult::Damaged},
    };
}

// Lets a failed comparison print words instead of a bare enum value.
std::string resultName(TrackParseResult result) {
    switch (result) {
    case TrackParseResult::Ok:
        return "Ok";
    case TrackParseResult::NotATrackFile:
        return "NotATrackFile";
    default:
        return "Damaged";
    }
}

// Adds a loaded track to the common fixture, for tests that go through real files and read the
// messages from the port.
class TrackFileRefusals : public TerraformerFixture {
protected:
    // An image holding the plain track, to show that a failed read leaves it as it was.
    TrackImage loadedImage() {
        // This file stays in the test's folder, which matters to a test that counts the entries
        // there.
        writeTestFile(file("good.vxtrack"), asText(plainTrack()));
        TrackImage image;
        EXPECT_TRUE(readTrackFile(image, file("good.vxtrack")));
        return image;
    }
};

// Compares the counts, which shows an image that was emptied or partly filled; the values inside
// the lists are not compared.
void expectSameImage(const TrackImage& a, const TrackImage& b) {
    EXPECT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_EQ(a.segmentCount, b.segmentCount);
    EXPECT_EQ(a.keptChunks.size(), b.keptChunks.size());
    EXPECT_EQ(a.segmentSamples.size(), b.segmentSamples.size());
}

} // namespace

TEST(TrackFileParse, SizesCountsAndValuesAreCheckedAgainstTheirParents) {
    for (const ParseCase& c : parseCases()) {
        TrackImage image;
        // A marker set before parsing. A refused file must not change it, so the parser may hand
        // over its result only once the whole file has been accepted.
        image.styleId = 77;
        const TrackParseResult result = parse(c.file, image);
        EXPECT_EQ(resultName(result), resultName(c.result)) << c.what;
        if (result != TrackParseResult::Ok) {
            EXPECT_EQ(image.styleId, 77) << c.what << ": the image is left as it was";
        }
    }
}

TEST(TrackFileParse, EveryTruncationOfAValidFileIsRefused) {
    std::vector<std::string> files;
    for (const char* name : {"decorated.vxtrack", "supports-and-every-kind.vxtrack", "makeassets-demo.vxtrack"}) {
        files.push_back(readTestFile(test_folders::testDataFolder() + "/tracks/" + name));
    }
    // Adds a file whose last chunk is a terrain, so that cuts inside the heights are covered too.
    files.push_back(asText(withTerrain(terrainData(3, 2, 10.0f, 20.0f, std::vector<float>(6, 1.0f)))));
    for (const std::string& file : files) {
        ASSERT_FALSE(file.empty());
        TrackImage image;
        // The whole file has to be accepted first; otherwise the refusals below would say nothing
        // about the cuts.
        ASSERT_EQ(parseTrackFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image),
                  TrackParseResult::Ok);
        // Runs through every proper beginning of the file, from no bytes to all but the last one.
        // Either refusal will do: the shortest pieces do not even hold the first tag, the longer
        // ones end inside a chunk.
        for (size_t length = 0; length < file.size(); ++length) {
            TrackImage cut;
            ASSERT_NE(parseTrackFile(reinterpret_cast<const uint8_t*>(file.data()), length, cut), TrackParseResult::Ok)
                << length;
        }
    }
}

TEST_F(TrackFileRefusals, AFailedReadSaysWhyAndKeepsTheOpenTrack) {
    struct MessageCase { const char* what; const char* path; std::string bytes; const char* message; };
    // The first line of a message tells the kind of failure, the second names the file without its
    // folder and gives the reason. Empty bytes mean that no file is written for the case.
    const MessageCase cases[] = {
        {"missing", "missing.vxtrack", "", "Could not open file!\n\"missing.vxtrack\": the file was not found."},
        {"a folder", "folder.vxtrack", "", "Could not open file!\n\"folder.vxtrack\": the file could not be opened."},
        {"another format", "other.vxtrack", "PK\x03\x04 not a track",
         "File is not a Tarvelon Track file!\n\"other.vxtrack\": it is not a track file."},
        {"damaged", "damaged.vxtrack", asText(plainWithWord("SEGM", 8, 7)),
         "The track file is damaged!\n\"damaged.vxtrack\": the track's segments are damaged."},
    };
    // A folder under the name of a track file: the path exists, so the message must say that it
    // could not be opened, not that it was not found.
    std::filesystem::create_directories(folder.path / "folder.vxtrack");
    for (const MessageCase& c : cases) {
        if (!c.bytes.empty()) {
            writeTestFile(file(c.path), c.bytes);
        }
        TrackImage image = loadedImage();
        const TrackImage before = image;
        // Cleared after the good track was loaded, so that the single message counted below
        // belongs to the refused file.
        port.messages.clear();
        EXPECT_FALSE(readTrackFile(image, file(c.path))) << c.what;
        ASSERT_EQ(port.messages.size(), 1u) << c.what;
        EXPECT_EQ(port.messages[0].text, c.message) << c.what;
        EXPECT_EQ(port.messages[0].title, "Error!") << c.what;
        EXPECT_EQ(port.messages[0].icon, MessageIcon::Warning) << c.what;
        expectSameImage(image, before);
    }
}

// The wording table through the terrain editor's own reader: each refused file is named with
// the reason in the words the simulator and the editor use for the same file.
TEST_F(TrackFileRefusals, ARefusedFileIsNamedWithTheReasonInAUsersWords) {
    const std::string whole = track_refusals::wholeTrackFile();
    TrackImage check;
    // The refused files are made from this one, so it must be accepted itself before their
    // refusals can be put down to the change made in each.
    ASSERT_EQ(parseTrackFile(reinterpret_cast<const uint8_t*>(whole.data()), whole.size(), check),
              TrackParseResult::Ok);
    for (const track_refusals::RefusalCase& c : track_refusals::kRefusals) {
        const std::string path = track_refusals::writeRefusedFile(c, whole, folder.path).string();
        TrackImage image = loadedImage();
        const TrackImage before = image;
        port.messages.clear();
        EXPECT_FALSE(readTrackFile(image, path)) << c.fileName;
        ASSERT_EQ(port.messages.size(), 1u) << c.fileName;
        const std::string& shown = port.messages[0].text;
        // The first line is the reader's own heading; the shared wording starts after the line
        // break, and only that part is compared.
        const size_t lineEnd = shown.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << shown;
        EXPECT_EQ(shown.substr(lineEnd + 1), track_refusals::expectedWords(c)) << c.fileName;
        expectSameImage(image, before);

        // Taking only the terrain of the same file says the same of it where it is refused.
        TerrainModel terrain;
        port.messages.clear();
        EXPECT_FALSE(loadTerrainFromTrack(terrain, path)) << c.fileName;
        ASSERT_EQ(port.messages.size(), 1u) << c.fileName;
        // The words are compared only for a message titled "Error!". The terrain may be refused
        // under another title, and then one message and a false result are all that is asked.
        if (port.messages[0].title == "Error!") {
            const std::string& terrainShown = port.messages[0].text;
            EXPECT_EQ(terrainShown.substr(terrainShown.find('\n') + 1), track_refusals::expectedWords(c)) << c.fileName;
        }
    }
}

TEST_F(TrackFileRefusals, AFailedWriteSaysSoAndLeavesTheOldFileWhole) {
    TrackImage image = loadedImage();
    const std::string path = file("old.vxtrack");
    const std::string old = "the old file's bytes";
    writeTestFile(path, old);

    // A disk that takes no more than 16 bytes per file: the new file cannot be written whole.
    struct rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write call fails instead, and the writer has to deal with that.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, including anything the test itself writes to a file.
    // The result is therefore only stored here and checked after the limit and then the signal
    // handler are back.
    const bool written = writeTrackFile(image, path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(port.lastText(), "Could not create file!");
    EXPECT_EQ(port.messages.back().title, "Error!");
    // The old text is 20 bytes long and no track, so a file that was opened for writing and
    // emptied or partly overwritten would show.
    EXPECT_EQ(readTestFile(path), old);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        ++entries;
    }
    // The two are good.vxtrack, written by loadedImage, and old.vxtrack.
    EXPECT_EQ(entries, 2u) << "no temporary file is left behind";

    port.messages.clear();
    EXPECT_FALSE(writeTrackFile(image, file("no/such/folder/x.vxtrack")));
    EXPECT_EQ(port.lastText(), "Could not create file!");
    // With the limit gone the same image goes to the same path and replaces the old text. The
    // bytes equal those the image was read from, so reading and writing lose nothing of the plain
    // track and the failed attempts left the image usable.
    EXPECT_TRUE(writeTrackFile(image, path));
    EXPECT_EQ(readTestFile(path), asText(plainTrack()));
}

} // namespace terraformer
