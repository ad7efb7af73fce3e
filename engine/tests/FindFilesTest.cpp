/*
 * Runs findFiles against real folders made by TempFolder and compares the entries it hands back.
 * The helper list walks the chain from its first entry, copies each one into a Found and frees the
 * chain through that same first entry; names then keeps just the names for comparison. The tests
 * cover pattern and order, the kind and path of an entry, and a folder that does not exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/FindFiles.h"
#include "engine/platform/PathHelpers.h"

using namespace vx3d::system;

namespace {

struct Found {
    std::string name;
    bool isDirectory;
    std::string path;
};

std::vector<Found> list(const std::string& directory, const std::string& pattern) {
    std::vector<Found> found;
    MyFindFile* first = findFiles(directory, pattern);
    // The copies are made before the chain is freed, so a test can still read them afterwards. No
    // match gives a null head: the loop is skipped and null goes to freeFindFiles, which must
    // accept it.
    for (MyFindFile* f = first; f; f = f->getNext()) {
        found.push_back({f->getName(), f->isDirectory(), f->getPath()});
    }
    freeFindFiles(first);
    return found;
}

std::vector<std::string> names(const std::vector<Found>& found) {
    std::vector<std::string> out;
    for (const auto& f : found) {
        out.push_back(f.name);
    }
    return out;
}

TEST(FindFiles, MatchesThePatternWithoutRegardToCaseInNameOrder) {
    TempFolder folder("findfiles");
    for (const char* name : {"b.VXP", "A.vxp", "c.vxpx", "x.abcd", "x.abc", "notes.txt"}) {
        writeTestFile(folder.path / name, "x");
    }
    // A folder whose name fits the pattern is listed among the files, in the same name order.
    std::filesystem::create_directories(folder.path / "Sub.vxp");

    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"*.vxp", {"A.vxp", "b.VXP", "Sub.vxp"}},
        {"*.VXPX", {"c.vxpx"}},
        {"*.abc", {"x.abc"}},  // never the longer extension
        {"?.*", {"A.vxp", "b.VXP", "c.vxpx", "x.abc", "x.abcd"}},
        {"*.none", {}},
    };
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(names(list(folder.path.string(), pattern)), expected) << pattern;
    }
}

TEST(FindFiles, EntriesCarryTheirKindAndASystemPath) {
    TempFolder folder("findfiles_kind");
    writeTestFile(folder.path / "data/Tex.TGA", "x");
    std::filesystem::create_directories(folder.path / "data" / "update16");

    // The folder is a system path: '\' separators and any case.
    const std::string directory = folder.path.string() + "\\DATA";
    const auto found = list(directory, "*");
    // An ASSERT, since the checks below index both entries.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "Tex.TGA");
    EXPECT_FALSE(found[0].isDirectory);
    // The path keeps the folder as the caller spelled it, DATA and not the data on disk; just the
    // separators are normalized.
    std::string expected = directory + "\\Tex.TGA";
    normalizePathSeparators(expected);
    EXPECT_EQ(found[0].path, expected);
    EXPECT_EQ(found[1].name, "update16");
    EXPECT_TRUE(found[1].isDirectory);
}

TEST(FindFiles, AMissingFolderGivesNothing) {
    TempFolder folder("findfiles_missing");
    EXPECT_EQ(findFiles(folder.file("missing"), "*"), nullptr);
    freeFindFiles(nullptr);
}

} // namespace
