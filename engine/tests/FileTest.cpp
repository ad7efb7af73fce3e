/*
 * Puts three implementations of one file interface through the same kinds of calls: a growable
 * block in memory, a copy of another file's contents, and a file on disk. A file has to be opened
 * for reading or writing before data moves, and closed before it is opened again. The helpers
 * write or read a whole file and leave it closed, so a test can chain them. Much of the rest
 * concerns limits: partial items, seeks out of range, and sources that cannot be read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/files/FileIO.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/files/NormalFile.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;

namespace {

// Reads everything as one item of the full size, so a result of 1 means that no byte was missing.
// An empty file skips the read, as there is no item to ask for.
std::string contents(File& file) {
    std::string out(file.getSize(), '\0');
    file.openRead();
    file.seek(0, File::kSeekStart);
    if (!out.empty()) {
        EXPECT_EQ(file.read(out.data(), out.size(), 1), 1u);
    }
    file.close();
    return out;
}

// Items of one byte make the result equal to the byte count. A failed ASSERT leaves this helper
// alone; the calling test carries on.
void writeAll(File& file, const std::string& bytes) {
    ASSERT_TRUE(file.openWrite());
    ASSERT_EQ(file.write(bytes.data(), 1, bytes.size()), bytes.size());
    ASSERT_TRUE(file.close());
}

TEST(MemoryFile, ReopenedForWritingOverwritesFromTheStartAndKeepsTheLength) {
    auto file = createMemoryFile();
    writeAll(*file, "0123456789");
    // Opening for writing goes back to the start without cutting the file: "abcd" replaces "0123"
    // and "456789" stays.
    writeAll(*file, "abcd");
    EXPECT_EQ(file->getSize(), 10u);
    EXPECT_EQ(contents(*file), "abcd456789");
}

TEST(MemoryFile, AReadPastTheEndDeliversTheRestAndCountsWholeItems) {
    auto file = createMemoryFile();
    writeAll(*file, "0123456789");
    ASSERT_TRUE(file->openRead());
    char buffer[12] = {};
    // Twelve bytes are asked for and ten exist, which makes two whole items of four. The two bytes
    // of the unfinished third item are copied as well, and the position moves on to 10, not 8.
    EXPECT_EQ(file->read(buffer, 4, 3), 2u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_TRUE(file->isEof());
    EXPECT_EQ(file->tell(), 10);
    EXPECT_EQ(file->read(buffer, 1, 1), 0u);
}

TEST(MemoryFile, OpensOnlyWhenClosedAndKeepsItsContentsAcrossClosing) {
    auto file = createMemoryFile();
    EXPECT_FALSE(file->close());
    EXPECT_FALSE(file->seek(0, File::kSeekStart));
    ASSERT_TRUE(file->openWrite());
    // A refused open must not disturb the one in progress: the write below still succeeds.
    EXPECT_FALSE(file->openRead());
    EXPECT_FALSE(file->openWrite());
    char byte = 'x';
    EXPECT_EQ(file->read(&byte, 1, 1), 0u);  // not open for reading
    EXPECT_EQ(file->write("ab", 1, 2), 2u);
    EXPECT_TRUE(file->close());
    ASSERT_TRUE(file->openRead());
    EXPECT_EQ(file->write("c", 1, 1), 0u);  // not open for writing
    EXPECT_EQ(readByte(*file), 'a');
    EXPECT_STREQ(file->getName(), "memory file");
    EXPECT_STREQ(file->getPath(), "memory file");
}

// A refused seek leaves the position at 4. An accepted one may reach 10, just behind the last
// byte.
struct SeekCase {
    int32_t offset;
    int origin;
    bool ok;
    int32_t position;  // after the call, starting from position 4 of 10
};

TEST(MemoryFile, SeekStaysWithinTheContents) {
    // Origin 3 is none of the three known ones. INT32_MAX counted from the end would be 10 more
    // than 32 bits can hold, and must be refused instead of wrapping round to a negative position.
    const SeekCase cases[] = {
        {0, File::kSeekStart, true, 0},     {10, File::kSeekStart, true, 10},
        {11, File::kSeekStart, false, 4},   {-1, File::kSeekStart, false, 4},
        {-4, File::kSeekCurrent, true, 0},  {-5, File::kSeekCurrent, false, 4},
        {6, File::kSeekCurrent, true, 10},  {0, File::kSeekEnd, true, 10},
        {-10, File::kSeekEnd, true, 0},     {1, File::kSeekEnd, false, 4},
        {0, 3, false, 4},
        {INT32_MIN, File::kSeekCurrent, false, 4}, {INT32_MAX, File::kSeekEnd, false, 4},
    };
    auto file = createMemoryFile();
    writeAll(*file, "0123456789");
    for (const auto& c : cases) {
        // Each case opens the file anew and seeks to 4, so the result of one case does not carry
        // into the next. The close at the end is needed because an open file refuses to open.
        ASSERT_TRUE(file->openRead());
        ASSERT_TRUE(file->seek(4, File::kSeekStart));
        EXPECT_EQ(file->seek(c.offset, c.origin), c.ok) << c.offset << " from " << c.origin;
        EXPECT_EQ(file->tell(), c.position) << c.offset << " from " << c.origin;
        file->close();
    }
}

TEST(MemoryFile, AWriteThatCannotGrowTheBlockFailsAloneAndKeepsTheContents) {
    auto file = createMemoryFile();
    ASSERT_TRUE(file->openWrite());
    ASSERT_EQ(file->write("snapshot", 1, 8), 8u);
    // More than the file can address: refused before any allocation or copy.
    const char byte = 0;
    // These are 2^32 bytes, more than a 32-bit position can express. The source is a single byte,
    // so the refusal has to come before any copying.
    EXPECT_EQ(file->write(&byte, 1u << 20, 1u << 12), 0u);
    // The product does not fit size_t, so the size cannot be judged by simply multiplying.
    EXPECT_EQ(file->write(&byte, SIZE_MAX / 2, 3), 0u);
    EXPECT_EQ(file->tell(), 8);
    // The file is still open at position 8, so this byte lands directly behind "snapshot".
    ASSERT_EQ(file->write("!", 1, 1), 1u);
    file->close();
    EXPECT_EQ(contents(*file), "snapshot!");
}

TEST(MemoryFile, CloneIsEmpty) {
    auto file = createMemoryFile();
    writeAll(*file, "data");
    // Cloning a memory file yields a new file without contents, unlike the copied file below,
    // whose clone carries them along.
    auto copy = file->clone();
    EXPECT_EQ(copy->getSize(), 0u);
    EXPECT_EQ(file->getSize(), 4u);
}

TEST(MemCopiedFile, CopiesTheWholeSourceAndClonesItsContents) {
    auto source = createMemoryFile();
    writeAll(*source, "0123456789");
    // Takes over the source and keeps its name, which is why the name below is still that of the
    // memory file.
    auto file = createMemCopiedFile(std::move(source));
    ASSERT_TRUE(file->openRead());
    EXPECT_EQ(file->getSize(), 10u);
    EXPECT_STREQ(file->getName(), "memory file");
    // The clone is separate and starts closed, so reading it through does not move the original,
    // which continues at position 0.
    auto copy = file->clone();
    EXPECT_EQ(contents(*copy), "0123456789");

    char buffer[12] = {};
    EXPECT_EQ(file->read(buffer, 4, 3), 2u);
    // Just the two whole items arrive here, where the memory file also delivers the rest. The
    // zeroed buffer ends the string after eight characters.
    EXPECT_EQ(std::string(buffer), "01234567");
    EXPECT_TRUE(file->isEof());
    EXPECT_TRUE(file->seek(-3, File::kSeekEnd));
    EXPECT_EQ(readByte(*file), '7');
    EXPECT_FALSE(file->seek(11, File::kSeekStart));
    EXPECT_FALSE(file->seek(0, 5));
}

TEST(MemCopiedFile, ASourceThatCannotBeReadWholeLeavesItIncomplete) {
    const TempFolder dir("memcopied");
    std::ofstream(dir.file("empty.bin")).close();
    std::unique_ptr<File> sources[] = {
        createMemoryFile(),                          // empty
        createNormalFile(dir.file("empty.bin")),     // empty on disk
        createNormalFile(dir.file("missing.bin")),   // cannot be opened
    };
    for (auto& source : sources) {
        // Has to be fetched before the source is moved away in the next step.
        const std::string path = source->getPath();
        auto file = createMemCopiedFile(std::move(source));
        // A source that cannot be read still yields an object; the failure shows when it is
        // opened, and its clone behaves the same. A null source is different and gives null.
        EXPECT_FALSE(file->openRead()) << path;
        char byte = 0;
        EXPECT_EQ(file->read(&byte, 1, 1), 0u) << path;
        EXPECT_FALSE(file->seek(0, File::kSeekStart)) << path;
        EXPECT_EQ(file->getSize(), 0u) << path;
        EXPECT_FALSE(file->clone()->openRead()) << path;
    }
    EXPECT_EQ(createMemCopiedFile(nullptr), nullptr);
}

TEST(NormalFile, WritesAndReadsBackThroughSystemPaths) {
    const TempFolder dir("normalfile");
    // The last separator is a backslash, and the name must still be split off behind it while the
    // path stays as it was given.
    const std::string path = dir.path.string() + "\\track.bin";
    auto file = createNormalFile(path);
    EXPECT_STREQ(file->getName(), "track.bin");
    EXPECT_STREQ(file->getPath(), path.c_str());
    EXPECT_EQ(file->tell(), -1);
    EXPECT_FALSE(file->close());
    writeAll(*file, "0123456789");
    EXPECT_EQ(contents(*file), "0123456789");

    ASSERT_TRUE(file->openRead());
    EXPECT_TRUE(file->seek(-2, File::kSeekEnd));
    EXPECT_EQ(file->tell(), 8);
    char buffer[4] = {};
    // From position 8 two bytes remain, less than one item of four, so the count is 0 and the end
    // is reached.
    EXPECT_EQ(file->read(buffer, 4, 1), 0u);
    EXPECT_TRUE(file->isEof());
    EXPECT_FALSE(file->seek(0, 7));
    EXPECT_TRUE(file->close());
}

TEST(NormalFile, OpensAFileWhoseNameDiffersInCase) {
    const TempFolder dir("normalcase");
    std::filesystem::create_directories(dir.path / "DATA");
    std::ofstream(dir.path / "DATA" / "Tex.TGA", std::ios::binary) << "abc";
    // Folder and file both differ in case from what is on disk, so each component has to be
    // matched, for the size as well as for opening.
    auto file = createNormalFile(dir.path.string() + "\\data\\tex.tga");
    EXPECT_EQ(file->getSize(), 3u);
    ASSERT_TRUE(file->openRead());
    EXPECT_EQ(readByte(*file), 'a');
}

TEST(NormalFile, SizeOfAClosedFileLeavesItClosedAndOfAnOpenOneKeepsThePosition) {
    const TempFolder dir("normalsize");
    std::ofstream(dir.file("f.bin"), std::ios::binary) << "0123456789";
    auto file = createNormalFile(dir.file("f.bin"));
    // Asking a closed file for its size must leave it closed, so the position is still reported as
    // -1 afterwards.
    EXPECT_EQ(file->getSize(), 10u);
    EXPECT_FALSE(file->isOpenForRead());
    EXPECT_EQ(file->tell(), -1);
    ASSERT_TRUE(file->openRead());
    ASSERT_TRUE(file->seek(3, File::kSeekStart));
    // With the file open, the size must come without losing the position at 3.
    EXPECT_EQ(file->getSize(), 10u);
    EXPECT_EQ(file->tell(), 3);
    // A missing file reports 0, the same as an empty one, so the size does not tell them apart.
    EXPECT_EQ(createNormalFile(dir.file("missing"))->getSize(), 0u);
    // The clone refers to the same file on disk and has its own open state, so it reads from the
    // start while the original stays open at 3.
    EXPECT_EQ(contents(*file->clone()), "0123456789");
}

} // namespace
