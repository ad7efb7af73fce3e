#include "engine/files/FileSystemManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/tests/PackageTestSupport.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;
using namespace package_test;

namespace {

int countOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(FileSystemManager, TheNewestMountIsAskedFirst) {
    TempFolder folder("fsm_newest");
    std::filesystem::create_directories(folder.path / "first");
    std::filesystem::create_directories(folder.path / "second");
    std::ofstream(folder.file("first/both.txt")) << "first";
    std::ofstream(folder.file("first/only.txt")) << "only";
    std::ofstream(folder.file("second/both.txt")) << "second";
    FileSystemManager manager(0);
    EXPECT_TRUE(manager.mountDirectory(folder.file("first")));
    EXPECT_TRUE(manager.mountDirectory(folder.file("second")));
    EXPECT_FALSE(manager.mountDirectory(folder.file("missing")));
    EXPECT_EQ(manager.getMountCount(), 2u);
    EXPECT_EQ(readText(manager.open("both.txt").get()), "second");
    EXPECT_EQ(readText(manager.open("only.txt").get()), "only");
    EXPECT_EQ(manager.open("none.txt"), nullptr);
}

struct PackageOrderCase {
    std::vector<const char*> packages;  // each holds "same.txt" with its own file name as text
    const char* winner;
};

TEST(FileSystemManager, PackagesLaterInTheSortedOrderOverrideEarlierOnes) {
    const PackageOrderCase cases[] = {
        {{"b.vxp", "a.vxpx"}, "b.vxp"},
        {{"a.vxp", "a.vxpx"}, "a.vxpx"},
        {{"A.vxpx", "a.vxp"}, "A.vxpx"},
        {{"c.vxp", "B.vxp", "a.vxp"}, "c.vxp"},
    };
    for (const PackageOrderCase& c : cases) {
        TempFolder folder("fsm_order");
        for (const char* name : c.packages) {
            std::vector<uint8_t> bytes = textPackage({{"same.txt", name}, {std::string("own-") + name, name}});
            const std::string path = folder.file(name);
            writeBytes(path, path.ends_with("vxpx") || path.ends_with("VXPX") ? enciphered(bytes) : bytes);
        }
        FileSystemManager manager(0);
        manager.mountPackages(folder.path.string());
        EXPECT_EQ(manager.getMountCount(), c.packages.size());
        EXPECT_EQ(readText(manager.open("same.txt").get()), c.winner);
        for (const char* name : c.packages) {
            EXPECT_EQ(readText(manager.open(std::string("OWN-") + name).get()), name);
        }
    }
}

TEST(FileSystemManager, UnreadablePackageIsSkippedWithOneLogLine) {
    TempFolder folder("fsm_unreadable");
    writeBytes(folder.file("a.vxp"), textPackage({{"good.txt", "good"}}));
    writeBytes(folder.file("b.vxp"), {'n', 'o', 't', ' ', 'z', 'i', 'p'});
    writeBytes(folder.file("c.vxpx"), textPackage({{"plain.txt", "not enciphered"}}));  // deciphers to noise
    std::filesystem::create_directories(folder.path / "d.vxp");
    logOpen();
    FileSystemManager manager(0);
    manager.mountPackages(folder.path.string());
    const std::string log = getCollectedLogText();
    logClose();
    EXPECT_EQ(manager.getMountCount(), 1u);
    EXPECT_EQ(readText(manager.open("good.txt").get()), "good");
    EXPECT_EQ(countOccurrences(log, "Found valid package: "), 1) << log;
    for (const char* name : {"b.vxp", "c.vxpx", "d.vxp"}) {
        EXPECT_EQ(countOccurrences(log, name), 1) << name << "\n" << log;
    }
}

TEST(FileSystemManager, InvalidArchiveIsReportedAndNotMounted) {
    logOpen();
    FileSystemManager manager(0);
    const std::vector<uint8_t> junk(100, 7);
    EXPECT_FALSE(manager.mountArchive(memoryPackage(junk)));
    EXPECT_TRUE(manager.mountArchive(memoryPackage(textPackage({{"x.txt", "x"}}))));
    EXPECT_EQ(getCollectedLogText(), "File-System is not valid\n");
    logClose();
    EXPECT_EQ(manager.getMountCount(), 1u);
}

TEST(FileSystemManager, OpenModeDecidesTheCaseRuleInsidePackages) {
    for (int openMode : {0, 1}) {
        FileSystemManager manager(openMode);
        ASSERT_TRUE(manager.mountArchive(memoryPackage(textPackage({{"Data/Sky.tga", "sky"}}))));
        EXPECT_EQ(readText(manager.open("data\\sky.TGA").get()), openMode == 0 ? "sky" : "<none>");
        EXPECT_EQ(readText(manager.open("Data\\Sky.tga").get()), "sky");
    }
}
