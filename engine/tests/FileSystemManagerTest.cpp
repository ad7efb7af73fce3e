/*
 * Checks how a name is looked up across mounted folders, packages held in memory and the packages
 * of a folder. The newest mount is asked first, so the order of mounting decides which of several
 * equal names wins, and competing files hold different texts to show the winner. Tests of messages
 * open the log, make the calls and fetch the collected text before they close it again. The last
 * test checks the rule for acceptable names directly, without a manager.
 */
#include "engine/files/FileSystemManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/files/DataName.h"

#include "engine/platform/Log.h"
#include "engine/tests/PackageTestSupport.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;
using namespace package_test;

namespace {

// The search resumes one character after each hit, so overlapping hits count too: "aaa" holds "aa"
// twice.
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
    // A mount that fails adds nothing, so the count below stays at 2.
    EXPECT_FALSE(manager.mountDirectory(folder.file("missing")));
    EXPECT_EQ(manager.getMountCount(), 2u);
    EXPECT_EQ(readText(manager.open("both.txt").get()), "second");
    // The newer folder lacks this name, so the lookup goes on to the older one.
    EXPECT_EQ(readText(manager.open("only.txt").get()), "only");
    EXPECT_EQ(manager.open("none.txt"), nullptr);
}

// The packages are listed out of mounting order on purpose of the cases, and winner names the one
// that must end up mounted last.
struct PackageOrderCase {
    std::vector<const char*> packages;  // each holds "same.txt" with its own file name as text
    const char* winner;
};

TEST(FileSystemManager, PackagesLaterInTheSortedOrderOverrideEarlierOnes) {
    // Sorting ignores case: by byte value "A.vxpx" would come before "a.vxp" and lose, yet it has
    // to win. With equal stems the longer extension sorts later.
    const PackageOrderCase cases[] = {
        {{"b.vxp", "a.vxpx"}, "b.vxp"},
        {{"a.vxp", "a.vxpx"}, "a.vxpx"},
        {{"A.vxpx", "a.vxp"}, "A.vxpx"},
        {{"c.vxp", "B.vxp", "a.vxp"}, "c.vxp"},
    };
    for (const PackageOrderCase& c : cases) {
        TempFolder folder("fsm_order");
        for (const char* name : c.packages) {
            // The shared entry shows which package wins; the entry under the package's own name
            // shows that the others are mounted as well.
            std::vector<uint8_t> bytes = textPackage({{"same.txt", name}, {std::string("own-") + name, name}});
            const std::string path = folder.file(name);
            writeBytes(path, path.ends_with("vxpx") || path.ends_with("VXPX") ? enciphered(bytes) : bytes);
        }
        FileSystemManager manager(0);
        manager.mountPackages(folder.path.string());
        EXPECT_EQ(manager.getMountCount(), c.packages.size());
        EXPECT_EQ(readText(manager.open("same.txt").get()), c.winner);
        for (const char* name : c.packages) {
            // Overriding hides single files and not whole packages, so each package still serves
            // its own entry. The upper-case prefix relies on open mode 0 ignoring case.
            EXPECT_EQ(readText(manager.open(std::string("OWN-") + name).get()), name);
        }
    }
}

TEST(FileSystemManager, UnreadablePackageIsSkippedWithOneLogLine) {
    TempFolder folder("fsm_unreadable");
    writeBytes(folder.file("a.vxp"), textPackage({{"good.txt", "good"}}));
    writeBytes(folder.file("b.vxp"), {'n', 'o', 't', ' ', 'z', 'i', 'p'});
    writeBytes(folder.file("c.vxpx"), textPackage({{"plain.txt", "not enciphered"}}));  // deciphers to noise
    // A folder whose name ends like a package must be turned down with a message, just as the
    // broken files are.
    std::filesystem::create_directories(folder.path / "d.vxp");
    logOpen();
    FileSystemManager manager(0);
    manager.mountPackages(folder.path.string());
    const std::string log = getCollectedLogText();
    logClose();
    EXPECT_EQ(manager.getMountCount(), 1u);
    EXPECT_EQ(readText(manager.open("good.txt").get()), "good");
    EXPECT_EQ(countOccurrences(log, "Found valid package: "), 1) << log;
    // Each rejected name appears exactly once, so a failure is neither silent nor reported at
    // several levels.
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
    // The whole log is compared, so the successful mount must not add a line of its own.
    EXPECT_EQ(getCollectedLogText(), "File-System is not valid\n");
    logClose();
    EXPECT_EQ(manager.getMountCount(), 1u);
}

// Mode 0 ignores case and mode 1 wants the exact spelling. Backslashes match the slashes of the
// package in both modes.
TEST(FileSystemManager, OpenModeDecidesTheCaseRuleInsidePackages) {
    for (int openMode : {0, 1}) {
        FileSystemManager manager(openMode);
        ASSERT_TRUE(manager.mountArchive(memoryPackage(textPackage({{"Data/Sky.tga", "sky"}}))));
        EXPECT_EQ(readText(manager.open("data\\sky.TGA").get()), openMode == 0 ? "sky" : "<none>");
        EXPECT_EQ(readText(manager.open("Data\\Sky.tga").get()), "sky");
    }
}

TEST(FileSystemManager, NamesThatClimbOutOrStartAtARootAreMissingWithALogLineInEveryMount) {
    // Beside the mounted folder lies a secret; each mount also holds a file named as the
    // escaping names read, so a lookup that is not refused would find something.
    TempFolder folder("fsm_names");
    std::filesystem::create_directories(folder.path / "base" / "sub");
    std::ofstream(folder.file("secret.txt")) << "secret";
    std::ofstream(folder.file("base/sub/inside.txt")) << "inside";
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"sub/inside.txt", "inside"}, {"../secret.txt", "packaged secret"}, {"/secret.txt", "rooted secret"}};
    std::filesystem::create_directories(folder.path / "packages");
    writeBytes(folder.file("packages/p.vxp"), textPackage(entries));
    writeBytes(folder.file("packages/q.vxpx"), enciphered(textPackage(entries)));

    // An ASSERT inside these lambdas leaves just the lambda, so the loop checks the mount count
    // itself before it goes on.
    struct Mount { const char* kind; std::function<void(FileSystemManager&)> mount; };
    const Mount mounts[] = {
        {"folder", [&](FileSystemManager& m) { ASSERT_TRUE(m.mountDirectory(folder.file("base"))); }},
        {"package", [&](FileSystemManager& m) { ASSERT_TRUE(m.mountArchive(memoryPackage(textPackage(entries)))); }},
        {"packages of a folder", [&](FileSystemManager& m) { m.mountPackages(folder.file("packages")); }},
    };
    for (const Mount& mount : mounts) {
        // A new manager for each kind, so that no earlier mount can answer the lookup.
        FileSystemManager manager(0);
        mount.mount(manager);
        ASSERT_GT(manager.getMountCount(), 0u) << mount.kind;
        // Shows first that the mount serves files; otherwise a null for the names below would
        // prove nothing.
        EXPECT_EQ(readText(manager.open("sub\\inside.txt").get()), "inside") << mount.kind;
        // The third name enters sub and climbs twice, which ends beside the mounted folder
        // although it starts inside it.
        for (const char* name : {"..\\secret.txt", "../secret.txt", "sub\\..\\..\\secret.txt", "\\secret.txt",
                                 "/secret.txt", ".."}) {
            logOpen();
            EXPECT_EQ(manager.open(name), nullptr) << mount.kind << ": " << name;
            const std::string log = getCollectedLogText();
            logClose();
            // The folder of packages brings two mounts and still gives one line, so a name is
            // refused once per open and not once per mount.
            EXPECT_EQ(countOccurrences(log, "leaves its folder"), 1) << mount.kind << ": " << name << "\n" << log;
        }
    }
}

// A component counts as climbing when it is exactly "..", so "..a" and "b.." pass. Paths are not
// resolved: "a/../b" is refused even though it would stay inside. An empty name passes.
TEST(DataName, OnlyRootsAndWholeDotDotComponentsAreUnsafe) {
    const std::pair<const char*, bool> cases[] = {
        {"a.txt", true},        {"data\\tex\\a.tga", true}, {"..a\\b..", true},   {"a\\.\\b", true},
        {"", true},             {"..", false},             {"a\\..", false},     {"a/../b", false},
        {"\\a", false},         {"/a", false},             {"a\\..\\..\\b", false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(isSafeDataName(name), safe) << name;
    }
}
