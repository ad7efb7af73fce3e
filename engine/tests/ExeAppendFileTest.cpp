/*
 * Checks reading a package that was appended to an executable. Such a file holds the program, the
 * appended data and a 20-byte trailer that names the offset and length of the data.
 * openAppendedFileSystemFile checks the trailer and gives a file limited to the data, or null, and
 * that file can be mounted in a FileSystemManager. The tests build executables in a temporary
 * folder, then mount one, damage trailers, or read and seek at the borders of the data.
 */
#include "engine/files/ExeAppendFile.h"

#include <gtest/gtest.h>

#include "engine/files/FileSystemManager.h"
#include "engine/tests/PackageTestSupport.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;
using namespace package_test;

namespace {

constexpr uint32_t kStubSize = 1000;  // stands for the program in front of the appended data

// Offset and length are written as given, without a check, so a test can make the trailer lie.
// They are true when offset is kStubSize and length is the size of appended.
std::vector<uint8_t> executableWith(const std::vector<uint8_t>& appended, uint32_t offset, uint32_t length) {
    std::vector<uint8_t> bytes = makeContent(kStubSize, 42);
    bytes.insert(bytes.end(), appended.begin(), appended.end());
    const auto trailer = AppendedFileSystemTrailer::encode(offset, length);
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

} // namespace

TEST(ExeAppendFile, ValidTrailerMountsTheEncipheredPackage) {
    TempFolder folder("exeappend_valid");
    const std::vector<uint8_t> package = textPackage({{"intro.txt", "hello"}, {"data/sky.tga", "sky texels"}});
    const std::string exe = folder.file("sim");
    // The package goes in enciphered and the texts below come out plain, so deciphering happens on
    // the way through the mounted file.
    writeBytes(exe, executableWith(enciphered(package), kStubSize, static_cast<uint32_t>(package.size())));

    std::unique_ptr<File> file = openAppendedFileSystemFile(exe);
    ASSERT_TRUE(file);
    FileSystemManager manager(0);
    // The manager takes over the file, so file is empty after this call.
    ASSERT_TRUE(manager.mountArchive(std::move(file)));
    EXPECT_EQ(readText(manager.open("intro.txt").get()), "hello");
    // The lookup ignores case and accepts a backslash as separator, since the entry is stored as
    // data/sky.tga.
    EXPECT_EQ(readText(manager.open("DATA\\SKY.TGA").get()), "sky texels");
}

TEST(ExeAppendFile, BrokenTrailersAreRefused) {
    const std::vector<uint8_t> appended = makeContent(300, 7);
    const uint32_t length = static_cast<uint32_t>(appended.size());
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    std::vector<uint8_t> badStart = executableWith(appended, kStubSize, length);
    // The trailer is the last 20 bytes, so this flips one bit in its first byte. Offset and length
    // stay right, and only the marker can give the fault away.
    badStart[badStart.size() - 20] ^= 1;
    std::vector<uint8_t> badEnd = executableWith(appended, kStubSize, length);
    badEnd[badEnd.size() - 5] ^= 1;
    // A true trailer adds up to the file size: 1000 + 300 + 20 = 1320. The first two rows give
    // 1319 and 1321. The zero rows do add up, 0 + 1300 + 20 = 1320 and 1000 + 0 + 20 = 1020, so
    // they need checks of their own.
    const Case cases[] = {
        {"size sum one short", executableWith(appended, kStubSize, length - 1)},
        {"size sum one over", executableWith(appended, kStubSize + 1, length)},
        // offset + length + 20 wraps round to the file size in 32 bits, not in 64
        {"sum wraps in 32 bits", executableWith(appended, 0xFFFFFF00u, kStubSize + length + 0x100)},
        {"zero offset", executableWith(appended, 0, kStubSize + length)},
        {"zero length", executableWith({}, kStubSize, 0)},
        {"start marker", badStart},
        {"end marker", badEnd},
        {"shorter than a trailer", std::vector<uint8_t>(19, 0x3D)},
        {"empty", {}},
    };
    TempFolder folder("exeappend_broken");
    for (const Case& c : cases) {
        const std::string exe = folder.file("sim");
        writeBytes(exe, c.bytes);
        EXPECT_EQ(openAppendedFileSystemFile(exe), nullptr) << c.what;
        intern::ExeAppendFile file(exe);
        EXPECT_FALSE(file.checkTrailer()) << c.what;
        // After a failed check the file behaves as empty and refuses to open, so no wrong offset
        // or length is ever used for reading.
        EXPECT_EQ(file.getSize(), 0u) << c.what;
        EXPECT_FALSE(file.openRead()) << c.what;
    }
    EXPECT_EQ(openAppendedFileSystemFile(folder.file("missing")), nullptr);
}

TEST(ExeAppendFile, ReadsAndSeeksStayInsideTheWindow) {
    TempFolder folder("exeappend_window");
    const std::vector<uint8_t> appended = makeContent(300, 7);
    const std::string exe = folder.file("sim");
    writeBytes(exe, executableWith(appended, kStubSize, 300));
    intern::ExeAppendFile file(exe);
    ASSERT_TRUE(file.checkTrailer());
    EXPECT_EQ(file.getSize(), 300u);
    ASSERT_TRUE(file.openRead());
    EXPECT_FALSE(file.openRead());
    EXPECT_EQ(file.tell(), 0);

    uint8_t bytes[400];
    // Four items of 100 bytes are asked for, but the window holds 300, so three are counted and
    // the end flag is set.
    EXPECT_EQ(file.read(bytes, 100, 4), 3u) << "only whole items inside the window";
    EXPECT_TRUE(file.isEof());
    EXPECT_EQ(std::memcmp(bytes, appended.data(), 300), 0);

    // The second argument works as in fseek: 0 is the start, 1 the current position and 2 the end.
    // The end is that of the window, so -50 lands on 300 - 50 = 250.
    ASSERT_TRUE(file.seek(-50, 2));
    EXPECT_EQ(file.tell(), 250);
    EXPECT_EQ(file.read(bytes, 1, 400), 50u) << "the trailer is not part of the window";
    EXPECT_EQ(std::memcmp(bytes, appended.data() + 250, 50), 0);

    // The position right behind the last byte is allowed and reads nothing. One byte further, a
    // negative position and an unknown origin are all refused.
    EXPECT_TRUE(file.seek(300, 0));
    EXPECT_EQ(file.read(bytes, 1, 1), 0u);
    EXPECT_TRUE(file.isEof());
    EXPECT_FALSE(file.seek(301, 0));
    EXPECT_FALSE(file.seek(-1, 0));
    EXPECT_FALSE(file.seek(0, 7));
    ASSERT_TRUE(file.seek(10, 0));
    ASSERT_TRUE(file.seek(5, 1));
    EXPECT_EQ(file.tell(), 15);

    std::unique_ptr<File> copy = file.clone();
    ASSERT_TRUE(copy->openRead()) << "a clone is already checked";
    EXPECT_EQ(copy->read(bytes, 10, 1), 1u);
    // The clone has its own position: it reads from the start of the window although the original
    // stands at 15.
    EXPECT_EQ(std::memcmp(bytes, appended.data(), 10), 0);
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.isEof()) << "closing clears the end flag";
}
