/*
 * Checks that an atomic write either replaces the whole file or changes nothing. Success is judged
 * by content, permissions and the folder's listing, failure by a neighbouring file that must stay
 * as it was.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/AtomicFile.h"

using namespace vx3d::system;

namespace {

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder("atomic");
    const std::string path = folder.file("track.vxtrack");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    std::filesystem::permissions(path, std::filesystem::perms(0640));

    // The length is given because the text holds a zero byte, where a plain C string would end.
    ASSERT_TRUE(writeFileAtomically(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(readTestFile(path), std::string("new\0bytes", 9));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        (void)entry;
        ++files;
    }
    // A temporary file left behind would make this 2.
    EXPECT_EQ(files, 1);
}

TEST(AtomicFile, AnImpossibleTargetFailsWithoutLeavingAnything) {
    TempFolder folder("atomic_fail");
    writeTestFile(folder.path / "file", "x");
    // Among them are a parent folder that does not exist and a plain file used as a folder.
    const std::string cases[] = {folder.file("missing/x"), folder.file("file/x"), folder.file("dir/"), ""};
    std::filesystem::create_directories(folder.path / "dir");
    for (const auto& path : cases) {
        EXPECT_FALSE(writeFileAtomically(path, "data")) << path;
    }
    EXPECT_EQ(readTestFile(folder.path / "file"), "x");
}

} // namespace
