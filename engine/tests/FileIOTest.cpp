/*
 * Checks the helpers that read and write numbers, bytes and lines through the File interface.
 * Readers report success as their result and hand the value out by reference; those ending in BE
 * put the highest byte first, the others the lowest. Most tests use a memory file that was
 * written, closed and opened again for reading. The line reader also runs on a copied block and a
 * file on disk, because it has to seek back when two line-end characters do not belong together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/files/FileIO.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/files/NormalFile.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;

namespace {

// The file must be closed after writing and opened again, which keeps the content and puts the
// position at the start. The length comes from the string, so zero bytes inside it are written
// too.
std::unique_ptr<File> memoryFileWith(const std::string& bytes) {
    auto file = createMemoryFile();
    file->openWrite();
    file->write(bytes.data(), 1, bytes.size());
    file->close();
    file->openRead();
    return file;
}

TEST(FileIO, TypedReadersAssembleTheirByteOrder) {
    // The explicit length is needed because a string made from the bare literal would end at its
    // first zero byte. Read highest byte first, the bytes are 0x00000102 = 258; lowest first they
    // are 0x02010000 = 33619968.
    const std::string bytes("\x00\x00\x01\x02", 4);
    uint32_t value = 0;
    EXPECT_TRUE(readUInt32BE(*memoryFileWith(bytes), value));
    EXPECT_EQ(value, 258u);
    EXPECT_TRUE(readUInt32(*memoryFileWith(bytes), value));
    EXPECT_EQ(value, 33619968u);

    uint16_t half = 0;
    EXPECT_TRUE(readUInt16(*memoryFileWith("\x01\x02"), half));
    EXPECT_EQ(half, 0x0201);
    EXPECT_TRUE(readUInt16BE(*memoryFileWith("\x01\x02"), half));
    EXPECT_EQ(half, 0x0102);

    float f = 0;
    // 1.0f is 0x3F800000 and -1.0f is 0xBF800000, so the second string holds its bytes in reverse.
    EXPECT_TRUE(readFloat32BE(*memoryFileWith(std::string("\x3F\x80\x00\x00", 4)), f));
    EXPECT_EQ(f, 1.0f);
    EXPECT_TRUE(readFloat32(*memoryFileWith(std::string("\x00\x00\x80\xBF", 4)), f));
    EXPECT_EQ(f, -1.0f);
}

TEST(FileIO, ReadByteGivesEveryValueAndMinusOneOnlyAtTheEnd) {
    auto file = memoryFileWith(std::string("\xFF\x00\x7F", 3));
    // The byte 0xFF must come back as 255. If it were sign-extended it would be -1 and look like
    // the end of the file.
    EXPECT_EQ(readByte(*file), 255);
    EXPECT_EQ(readByte(*file), 0);
    EXPECT_EQ(readByte(*file), 127);
    EXPECT_EQ(readByte(*file), -1);
    EXPECT_TRUE(file->isEof());
}

TEST(FileIO, AShortReadFailsAndLeavesTheOutputUntouched) {
    // Each entry gives true when something went wrong, either because the read claimed success or
    // because v lost its 7. The loop therefore expects false.
    const std::function<bool(File&)> readers[] = {
        [](File& f) { uint16_t v = 7; return readUInt16(f, v) || v != 7; },
        [](File& f) { uint16_t v = 7; return readUInt16BE(f, v) || v != 7; },
        [](File& f) { uint32_t v = 7; return readUInt32(f, v) || v != 7; },
        [](File& f) { uint32_t v = 7; return readUInt32BE(f, v) || v != 7; },
        [](File& f) { float v = 7; return readFloat32(f, v) || v != 7; },
        [](File& f) { float v = 7; return readFloat32BE(f, v) || v != 7; },
    };
    int index = 0;
    for (const auto& reader : readers) {
        // One byte is too short even for the two-byte readers, yet not empty, so each reader stops
        // in the middle of a value.
        auto file = memoryFileWith("\x01");
        EXPECT_FALSE(reader(*file)) << "reader " << index;
        ++index;
    }
}

TEST(FileIO, WritersProduceTheStoredByteOrder) {
    auto file = createMemoryFile();
    file->openWrite();
    // Only the low byte is stored: 0x1AB becomes 0xAB.
    EXPECT_TRUE(writeByte(*file, 0x1AB));
    EXPECT_TRUE(writeUInt16(*file, 0x0102));
    EXPECT_TRUE(writeUInt32(*file, 0x01020304));
    EXPECT_TRUE(writeUInt32BE(*file, 0x01020304));
    EXPECT_TRUE(writeFloat32BE(*file, 1.0f));
    file->close();
    const std::vector<uint8_t> expected = {0xAB, 0x02, 0x01, 0x04, 0x03, 0x02, 0x01,
                                           0x01, 0x02, 0x03, 0x04, 0x3F, 0x80, 0x00, 0x00};
    ASSERT_EQ(file->getSize(), expected.size());
    // getData belongs to the concrete class, so the cast relies on createMemoryFile returning an
    // intern::MemoryFile.
    const auto* memory = static_cast<intern::MemoryFile*>(file.get());
    EXPECT_EQ(std::vector<uint8_t>(memory->getData(), memory->getData() + expected.size()),
              expected);
}

TEST(FileIO, WritersFailOnAFileNotOpenForWriting) {
    auto file = createMemoryFile();
    EXPECT_FALSE(writeUInt32BE(*file, 1));
    EXPECT_FALSE(writeByte(*file, 1));
}

TEST(FileIO, UnreadByteStepsBackButNotBeforeTheStart) {
    auto file = memoryFileWith("xy");
    // At position 0 there is nothing to step back over, so the call must do nothing. After a read
    // it makes the same byte come again.
    unreadByte(*file);
    EXPECT_EQ(file->tell(), 0);
    EXPECT_EQ(readByte(*file), 'x');
    unreadByte(*file);
    EXPECT_EQ(readByte(*file), 'x');
    EXPECT_EQ(readByte(*file), 'y');
}

struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

std::vector<std::string> readAllLines(File& file) {
    std::vector<std::string> lines;
    std::string line;
    // readLine gives false only when nothing is left, so an empty line still counts as a line and
    // the loop goes on.
    while (readLine(file, line)) {
        lines.push_back(line);
    }
    EXPECT_TRUE(file.isEof());
    return lines;
}

// Every readable kind, so each one's seek-back serves the line-end pairing.
std::vector<std::pair<const char*, std::unique_ptr<File>>> readableKinds(const std::string& bytes,
                                                                         const std::string& dir) {
    std::vector<std::pair<const char*, std::unique_ptr<File>>> kinds;
    kinds.emplace_back("memory", memoryFileWith(bytes));
    auto copied = intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(),
                                                                 uint32_t(bytes.size()), "n", "p");
    copied->openRead();
    kinds.emplace_back("copied", std::move(copied));
    const std::string path = dir + "/lines.txt";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the file is opened below. Binary mode keeps the line ends as they are.
    std::ofstream(path, std::ios::binary) << bytes;
    auto normal = createNormalFile(path);
    normal->openRead();
    kinds.emplace_back("normal", std::move(normal));
    return kinds;
}

TEST(FileIO, ReadLineEndsLinesAtLfCrCrLfAndLfCr) {
    // Two different characters in a row, CR LF or LF CR, end one line; two equal ones end two and
    // leave an empty line between. So LF CR LF CR is two ends, giving a, an empty line and b. A
    // line end at the very end adds no further line: a CR b LF is two lines, a lone LF is one
    // empty line and an empty file has none.
    const LineCase cases[] = {
        {"a\r\nb\n\rc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\n\rb", {"a", "", "b"}},
        {"a\rb\n", {"a", "b"}},
        {"", {}},
        {"\n", {""}},
        {"one line", {"one line"}},
    };
    const TempFolder dir("readline");
    for (const auto& c : cases) {
        for (auto& [kind, file] : readableKinds(c.bytes, dir.path.string())) {
            EXPECT_EQ(readAllLines(*file), c.lines)
                << kind << " " << testing::PrintToString(c.bytes);
        }
    }
}

} // namespace
