/*
 * Checks the chunked file format in both directions, byte by byte, and how damaged input and
 * failed saves are reported. Small chunk classes give a file with one root and two leaves, and
 * helper functions build the same bytes by hand, so reading and writing are each measured against
 * an independent image. Loading and saving return 0 or -1, with the reason kept as error text. A
 * loaded file keeps what it read, so the tests start each load with a new object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "model/tests/TrackFileBytes.h"
#include "engine/files/NormalFile.h"
#include "engine/tests/TempFolder.h"
#include "model/file/V1ChunkedFile.h"
#include "model/file/V1FileIOException.h"

namespace {

// A leaf that stores one number and one text.
class NoteChunk : public V1FileChunk {
public:
    explicit NoteChunk(uint32_t tag) : V1FileChunk(tag, 10) {}
    // The order of the fields is the format: read has to take them back in the same order and with
    // the same types.
    void serialize() override {
        appendInt32(number);
        appendString(text);
    }
    void read(V1FileReader& in) override {
        number = in.getInt32();
        text = in.getString();
        // Counts the calls, which lets a test see that a child was not read at all, as opposed to
        // read with zeros.
        ++reads;
    }
    int32_t number = 0;
    std::string text;
    int reads = 0;
};

// The root: one flag byte of its own and two children.
class RootChunk : public V1FileChunk {
public:
    // The children are members registered by address, and they are written in the order in which
    // they are added.
    RootChunk() : V1FileChunk(makeChunkTag("ROOT"), 10), first(makeChunkTag("AAAA")), second(makeChunkTag("BBBB")) {
        addChild(&first);
        addChild(&second);
    }
    void serialize() override {
        // Lets a test make a save fail partway, once writing has already been asked for.
        if (failSerialize) {
            throwV1FileIOException("serialize failed");
        }
        appendBool(flag);
    }
    void read(V1FileReader& in) override { flag = in.getBool(); }
    bool flag = false;
    bool failSerialize = false;
    NoteChunk first;
    NoteChunk second;
};

class TestFile : public V1ChunkedFile {
public:
    // The base is constructed before the member root, so at this point it can take the address but
    // must not yet use the chunk behind it.
    TestFile() : V1ChunkedFile(&root) {}
    RootChunk root;
};

void putText(Bytes& out, const std::string& text) {
    put32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A leaf record as written by NoteChunk.
void putNote(Bytes& out, const char (&tag)[5], int32_t number, const std::string& text) {
    put32(out, makeChunkTag(tag));
    // The size counts what follows the size field: the number, the text length, the text itself
    // and the child count. For "ab" that is 4 + 4 + 2 + 4 = 14.
    put32(out, static_cast<uint32_t>(4 + 4 + text.size() + 4));
    put32(out, static_cast<uint32_t>(number));
    putText(out, text);
    // A leaf also ends with a child count, which is zero.
    put32(out, 0);
}

// The root with the given child records.
Bytes assemble(const std::vector<Bytes>& childRecords, uint32_t childCount) {
    // A flag that is set is stored as 0xFF, not as 1.
    Bytes body{0xFF};
    // The count is passed separately from the records, so that a test can write one that does not
    // match them.
    put32(body, childCount);
    for (const Bytes& c : childRecords) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes file;
    put32(file, makeChunkTag("ROOT"));
    put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes note(const char (&tag)[5], int32_t number, const std::string& text) {
    Bytes out;
    putNote(out, tag, number, text);
    return out;
}

int loadBytes(TestFile& target, const Bytes& bytes) {
    auto file = memoryFileWith(bytes);
    return target.load(*file);
}

Bytes readDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(V1ChunkedFile, WritesTagSizeOwnDataChildCountAndChildrenBigEndian) {
    TestFile out;
    out.root.flag = true;
    out.root.first.number = 0x01020304;
    out.root.first.text = "ab";
    out.root.second.number = -2;
    auto file = vx3d::createMemoryFile();
    ASSERT_EQ(out.save(*file), 0);

    // The body holds 1 byte of flag, 4 of child count and the records of 22 and 20 bytes, so the
    // root's size field says 47 and the whole file has 55 bytes.
    const Bytes expected = assemble({note("AAAA", 0x01020304, "ab"), note("BBBB", -2, "")}, 2);
    EXPECT_EQ(contentsOf(static_cast<vx3d::intern::MemoryFile&>(*file)), expected);

    TestFile in;
    ASSERT_EQ(loadBytes(in, expected), 0);
    EXPECT_TRUE(in.root.flag);
    EXPECT_EQ(in.root.first.number, 0x01020304);
    EXPECT_EQ(in.root.first.text, "ab");
    EXPECT_EQ(in.root.second.number, -2);
}

TEST(V1ChunkedFile, SizeOfAChunkWithNothingIsFour) {
    NoteChunk empty(makeChunkTag("NONE"));
    // Serialize has not run, so there is no data of its own yet; the four bytes are the child
    // count.
    EXPECT_EQ(empty.getTotalSize(), 4u);
}

TEST(V1ChunkedFile, UnknownChildIsSkippedBySizeAndTheNextSiblingRead) {
    Bytes later;
    put32(later, makeChunkTag("ZZZZ"));
    // The size covers the whole unknown chunk, so the reader can step over 9 bytes without knowing
    // their layout and land on the tag of BBBB.
    put32(later, 9);
    later.insert(later.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    TestFile in;
    ASSERT_EQ(loadBytes(in, assemble({note("AAAA", 7, "x"), later, note("BBBB", 8, "yz")}, 3)), 0)
        << in.getErrorText();
    EXPECT_EQ(in.root.first.number, 7);
    EXPECT_EQ(in.root.second.number, 8);
    EXPECT_EQ(in.root.second.text, "yz");
}

TEST(V1ChunkedFile, ZeroOrNegativeChildCountReadsNoChildren) {
    // The count is taken as a signed number: 0xFFFFFFFF is -1 and 0x80000000 is the lowest value.
    // Both are treated like zero and the load still succeeds.
    for (const uint32_t count : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        TestFile in;
        ASSERT_EQ(loadBytes(in, assemble({}, count)), 0) << count;
        EXPECT_EQ(in.root.first.reads, 0);
    }
}

TEST(V1ChunkedFile, OtherFirstFourBytesAreAnUnknownFileFormat) {
    Bytes bytes = assemble({note("AAAA", 1, "")}, 1);
    bytes[0] = 'X';
    TestFile in;
    EXPECT_EQ(loadBytes(in, bytes), -1);
    EXPECT_EQ(in.getErrorText(), "Unknown file format");
    // The flag byte in this image is set, so a false value shows that loading stopped at the tag,
    // before the root's data.
    EXPECT_FALSE(in.root.flag);
}

TEST(V1ChunkedFile, LengthsAndCountsBeyondTheFileAreADamagedFile) {
    Bytes hugeString;
    put32(hugeString, makeChunkTag("AAAA"));
    put32(hugeString, 12);
    put32(hugeString, 1);
    put32(hugeString, 0x7FFFFFF0);  // string length
    Bytes negativeString = hugeString;
    // The record is tag, size, number, then the string length in bytes 12 to 15. Changing the
    // first and last of 7F FF FF F0 gives FF FF FF FF, a length of -1.
    negativeString[15] = 0xFF, negativeString[12] = 0xFF;
    Bytes hugeSkip;
    put32(hugeSkip, makeChunkTag("ZZZZ"));
    put32(hugeSkip, 0xFFFFFFF0);

    struct Case { const char* name; Bytes bytes; const char* error; };
    const Case cases[] = {
        {"string length", assemble({hugeString}, 1), "Damaged file: Invalid string length"},
        {"negative string length", assemble({negativeString}, 1), "Damaged file: Invalid string length"},
        {"unknown chunk size", assemble({hugeSkip}, 1), "Damaged file: Invalid chunk size"},
        {"child count", assemble({note("AAAA", 1, "")}, 0x7FFFFFFF), "Damaged file: Invalid child count"},
    };
    for (const Case& c : cases) {
        TestFile in;
        EXPECT_EQ(loadBytes(in, c.bytes), -1) << c.name;
        EXPECT_EQ(in.getErrorText(), c.error) << c.name;
    }
}

TEST(V1ChunkedFile, EveryTruncationFailsWithTheMessageOfTheShortRead) {
    const Bytes whole = assemble({note("AAAA", 5, "text"), note("BBBB", 6, "more")}, 2);
    // Cuts the file at every length from 0 to one byte short of the whole, so each field is broken
    // off at each of its bytes. Some cuts end in a short read, others are caught earlier by a
    // length that no longer fits, hence the two accepted messages.
    for (size_t length = 0; length < whole.size(); ++length) {
        TestFile in;
        ASSERT_EQ(loadBytes(in, Bytes(whole.begin(), whole.begin() + length)), -1) << length;
        const std::string error = in.getErrorText();
        EXPECT_TRUE(error.starts_with("Could not read from file") || error.starts_with("Damaged file"))
            << length << ": " << error;
    }
}

TEST(V1ChunkedFile, MissingFileIsReportedWithTheSystemText) {
    TempFolder folder("V1ChunkedFileMissing");
    auto file = vx3d::createNormalFile(folder.file("absent.vxtrack"));
    TestFile in;
    EXPECT_EQ(in.load(*file), -1);
    EXPECT_EQ(in.getErrorText(), "No such file or directory");
    std::string taken;
    // Taking the text hands it over and leaves the file with its default message, so a second look
    // does not report the old error again.
    in.takeErrorText(taken);
    EXPECT_EQ(taken, "No such file or directory");
    EXPECT_EQ(in.getErrorText(), "Unknown Error");
}

TEST(V1ChunkedFile, SaveToPathReplacesTheFileOnlyWhenEverythingWasWritten) {
    TempFolder folder("V1ChunkedFileSave");
    const std::string path = folder.file("track.vxtrack");
    TestFile out;
    out.root.first.text = "first";
    ASSERT_EQ(out.saveToPath(path), 0) << out.getErrorText();
    const Bytes saved = readDisk(path);
    auto image = vx3d::createMemoryFile();
    ASSERT_EQ(out.save(*image), 0);
    EXPECT_EQ(saved, contentsOf(static_cast<vx3d::intern::MemoryFile&>(*image)));

    out.root.first.text = "second";
    // The new text would change the file, but the failure must leave the saved bytes as they were.
    // The folder must also hold that single file, so nothing half-written stays behind.
    out.root.failSerialize = true;
    EXPECT_EQ(out.saveToPath(path), -1);
    EXPECT_EQ(out.getErrorText(), "serialize failed");
    EXPECT_EQ(readDisk(path), saved);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);

    out.root.failSerialize = false;
    // The parent folder does not exist, so here the save fails on the system side and carries the
    // system's text, not the one from the failed serialize above.
    EXPECT_EQ(out.saveToPath(folder.file("no/such/folder.vxtrack")), -1);
    EXPECT_EQ(out.getErrorText(), "No such file or directory");
}
